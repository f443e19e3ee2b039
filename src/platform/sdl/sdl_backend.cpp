#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/bios/ticks.h"
#include "platform/ega/planes.h"
#include "platform/idle_wait.h"
#include "platform/kit/cursor.h"
#include "platform/kit/frame.h"
#include "platform/kit/mouse.h"
#include "platform/screenshot_file.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/view.h"
#include "platform/sdl/window_size.h"
#include "platform/sdl/window_title.h"
#include "platform/window_state.h"

namespace {

// How long a window manager may take to frame a new window.
constexpr auto kFrameWait = std::chrono::seconds(2);

// How long a note (where a screenshot went) stays in the title.
constexpr auto kNoteTime = std::chrono::seconds(3);

constexpr const char* kProgram = "atlas16";

// SDL falls back to an invisible window when there is no display; the program would then run
// unseen. Such a driver is taken only when SDL_VIDEODRIVER asks for it (tests do).
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool invisible = driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
  // The hint may be a comma-separated list of drivers, so the name is looked for anywhere in it.
  return !invisible || (asked && strstr(asked, driver));
}

bool Unset(const char* name) {
  const char* value = getenv(name);
  return !value || !*value;
}

void NoWindow(const char* why) {
  fprintf(stderr, "%s: cannot open a window: %s; use --headless for batch runs\n", kProgram, why);
}

// Why no display could be had, by what the environment names.
std::string DisplayFault() {
  if (!Unset("SDL_VIDEODRIVER")) return SDL_GetError();  // "x11 not available"
  if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  const char* name = Unset("WAYLAND_DISPLAY") ? getenv("DISPLAY") : getenv("WAYLAND_DISPLAY");
  return std::string("cannot connect to the display ") + name;
}

// Xlib converts the window title through the C library's character type: in the "C" one the
// UTF-8 title is refused and the title bar keeps the program's first title. The user's own
// type is taken when it is UTF-8, else the C library's UTF-8 one.
void UseUtf8CharacterType() {
  const char* taken = setlocale(LC_CTYPE, "");
  if (taken && strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!setlocale(LC_CTYPE, "C.UTF-8")) setlocale(LC_CTYPE, "C");
}

// Starts SDL's video, or says why it cannot. Wayland needs one of these two; without both its
// client library would print a complaint of its own.
bool StartVideo() {
  if (Unset("WAYLAND_DISPLAY") && Unset("XDG_RUNTIME_DIR") && Unset("SDL_VIDEODRIVER")) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_OVERRIDE);
  }
  UseUtf8CharacterType();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !RealDisplay()) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    NoWindow(DisplayFault().c_str());
    return false;
  }
  return true;
}

int ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
  }
  // Other buttons have no bit, so pressing them leaves the button mask as it was.
  return 0;
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const WindowLook& look)
      : look_(look), start_(std::chrono::steady_clock::now()) {}
  ~SdlBackend() override { StopDisplay(); }

  int StartDisplay(int width, int height) override;
  void StopDisplay() override;
  bool Poll() override;
  uint32_t Ticks() override;
  void PointerMoved(int x, int y) override;
  void ShowMapName(const char* name) override;

 private:
  bool Handle(const SDL_Event& e);
  bool HandleKey(const SDL_KeyboardEvent& key);
  bool HandleText(const char* text);
  bool HandlePointer(int wx, int wy);
  bool HandleWheel(const SDL_MouseWheelEvent& wheel);
  void ToggleFullscreen();
  bool FrameStale() const { return needPresent_ || EgaDirty() || !(CurrentOverlay() == shown_); }
  int IdleWait() const;
  void Present();
  void PresentPointer(const View& view);
  View ViewIn(int w, int h) const;
  View WindowView() const;
  void SaveScreenshot();
  void Note(const std::string& text);
  void UpdateTitle();
  void RememberWindowedSize();
  Size Room(int display, SDL_Rect* usable) const;
  void FitOnScreen();
  void FitWhenFramed();
  void SaveWindow();

  WindowLook look_;
  std::chrono::steady_clock::time_point start_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* pointerTexture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  int width_ = 0, height_ = 0;         // the screen
  int displayW_ = 0, displayH_ = 0;    // the shape it is shown in, at scale 1
  int windowedW_ = 0, windowedH_ = 0;  // the window's size out of full screen, when last seen
  std::optional<WindowState> saved_;   // what the last run left
  std::chrono::steady_clock::time_point fitUntil_;  // how long to wait for the window's frame
  std::string mapName_;
  std::string note_;
  std::chrono::steady_clock::time_point noteEnds_;
  std::vector<uint32_t> frame_;
  Overlay shown_;
  bool needPresent_ = false;
  bool tookInput_ = false;               // the last poll brought keys or pointer reports
  int pointerWx_ = -1, pointerWy_ = -1;  // the system pointer, window coordinates
  // Set from a warp by PointerMoved until the next motion event, which may be the echo of that
  // warp.
  bool warpPending_ = false;
  int warpWx_ = 0, warpWy_ = 0;
  int reportedX_ = -1, reportedY_ = -1, buttons_ = 0, reportedButtons_ = 0;
};

int SdlBackend::StartDisplay(int width, int height) {
  StopDisplay();
  if (!StartVideo()) return 1;
  videoUp_ = true;
  width_ = width;
  height_ = height;
  // Shown in the 4:3 shape of the monitor it was made for (640 x 350 as 640 x 480), unless square
  // pixels are asked for.
  displayW_ = width;
  displayH_ = look_.aspect == Aspect::FourThree ? width * 3 / 4 : height;
  bool fullscreen = look_.mode == WindowMode::Fullscreen;
  // The command line wins over what the last run left.
  std::string warning;
  std::optional<WindowState> saved = LoadWindowState(WindowStatePath(), &warning);
  if (saved && !look_.modeGiven) fullscreen = saved->fullscreen;
  if (!warning.empty()) fprintf(stderr, "%s\n", warning.c_str());
  Size start = StartSize(look_, {displayW_, displayH_}, saved, Room(0, nullptr));
  windowedW_ = start.w;
  windowedH_ = start.h;
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kProgram, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedW_,
                             windowedH_, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    NoWindow(SDL_GetError());
    StopDisplay();
    return 1;
  }
  saved_ = saved;
  fitUntil_ = std::chrono::steady_clock::now() + kFrameWait;
  if (!fullscreen) FitOnScreen();
  SDL_SetWindowMinimumSize(window_, displayW_ / 4, displayH_ / 4);
  UpdateTitle();
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  needPresent_ = true;
  return 0;
}

void SdlBackend::StopDisplay() {
  if (!videoUp_) return;
  // Must come before the window is destroyed, because SaveWindow asks SDL for its size and flags.
  if (window_) SaveWindow();
  // Textures belong to the renderer and the renderer to the window, so they are destroyed in that
  // order. Destroying the renderer first would free the textures and leave these pointers
  // dangling.
  if (pointerTexture_) SDL_DestroyTexture(pointerTexture_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  pointerTexture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  // With the size at zero, the first Present after a restart sees a mismatch and creates a new
  // texture.
  textureW_ = textureH_ = 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp_ = false;
}

bool SdlBackend::Poll() {
  if (!window_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(IdleWait()));
    return false;
  }
  bool fresh = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) fresh |= Handle(e);
  int wait = fresh ? 0 : IdleWait();
  if (wait > 0 && SDL_WaitEventTimeout(&e, wait)) {
    fresh = Handle(e);
    while (SDL_PollEvent(&e)) fresh |= Handle(e);
  }
  tookInput_ = fresh;
  FitWhenFramed();
  if (!note_.empty() && std::chrono::steady_clock::now() >= noteEnds_) {
    note_.clear();
    UpdateTitle();
  }
  if (FrameStale()) Present();
  return fresh;
}

// The program reads keys and pointer reports through separate polls, so input the poll before
// took may still wait to be read: that poll does not idle. Only right after it: input that a
// prompt never reads (a pointer report while it takes keys) must not keep every poll awake.
int SdlBackend::IdleWait() const {
  IdleFacts facts;
  facts.inputQueued = tookInput_ && (MouseReportPending() || KeyBufferCount() > 0);
  facts.frameStale = window_ && FrameStale();
  facts.atWork = ProgramAtWork();
  auto now = std::chrono::steady_clock::now();
  facts.sinceStart = now - start_;
  if (!note_.empty()) facts.noteEnds = noteEnds_ - start_;
  return IdleWaitMs(facts);
}

uint32_t SdlBackend::Ticks() {
  // Counts from the backend's construction rather than from StartDisplay, so restarting the
  // display does not set the ticks back.
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint32_t>(elapsed.count() * kTicksPerSecond);
}

// True when the event gave the program something (a key, a pointer report, a close request).
bool SdlBackend::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      RequestHostQuit();
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        needPresent_ = true;
      }
      return false;
    case SDL_KEYDOWN:
      return HandleKey(e.key);
    case SDL_TEXTINPUT:
      return HandleText(e.text.text);
    case SDL_MOUSEMOTION:
      if (warpPending_ && e.motion.x == warpWx_ && e.motion.y == warpWy_) {
        warpPending_ = false;
        return false;
      }
      warpPending_ = false;
      return HandlePointer(e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
      buttons_ |= ButtonBit(e.button.button);
      return HandlePointer(e.button.x, e.button.y);
    case SDL_MOUSEBUTTONUP:
      buttons_ &= ~ButtonBit(e.button.button);
      return HandlePointer(e.button.x, e.button.y);
    case SDL_MOUSEWHEEL:
      return HandleWheel(e.wheel);
  }
  return false;
}

bool SdlBackend::HandleKey(const SDL_KeyboardEvent& key) {
  SDL_Keycode sym = key.keysym.sym;
  // Alt+Enter and F12 are kept from the program. Their repeats are swallowed too, so holding the
  // key down acts once.
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat) ToggleFullscreen();
    return false;
  }
  if (sym == SDLK_F12) {
    if (!key.repeat) SaveScreenshot();
    return false;
  }
  // Zero means there is no BIOS key to push for this event, so Poll does not count it as input.
  uint16_t bios = BiosKeyOf(sym, key.keysym.mod);
  if (!bios) return false;
  PushKey(bios);
  return true;
}

bool SdlBackend::HandleText(const char* text) {
  bool any = false;
  // Only ASCII has a BIOS key; other characters (UTF-8 bytes of 0x80 and up) are dropped.
  for (const char* p = text; *p; ++p) {
    // Each byte is judged alone: the text "aé" is three bytes, of which only the first is pushed,
    // and the result is still true.
    if (static_cast<unsigned char>(*p) < 0x80) {
      PushKey(KeyForChar(*p));
      any = true;
    }
  }
  return any;
}

// Reports the pointer at a window position when its screen pixel or the buttons changed.
bool SdlBackend::HandlePointer(int wx, int wy) {
  pointerWx_ = wx;
  pointerWy_ = wy;
  int x, y;
  ScreenPointOf(WindowView(), width_, height_, wx, wy, &x, &y);
  // Window positions that fall on the same screen pixel give a single report unless the buttons
  // change.
  if (x == reportedX_ && y == reportedY_ && buttons_ == reportedButtons_) return false;
  reportedX_ = x;
  reportedY_ = y;
  reportedButtons_ = buttons_;
  PostMouseReport(x, y, buttons_);
  return true;
}

// SDL counts a turn away from the user as up, positive, unless the device says it is flipped.
bool SdlBackend::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? wheel.y : -wheel.y;
  if (notches == 0) return false;
  PostMouseWheel(notches);
  return true;
}

void SdlBackend::PointerMoved(int x, int y) {
  // Recorded even when no warp follows, so that a later event on this pixel is not reported as a
  // new move.
  reportedX_ = x;
  reportedY_ = y;
  // Without input focus the system pointer is left alone; warping it would disturb someone working
  // in another window.
  if (!window_ || !(SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS)) return;
  View view = WindowView();
  int px, py;
  ScreenPointOf(view, width_, height_, pointerWx_, pointerWy_, &px, &py);
  // The kit follows the device: moving the system pointer onto the pixel it is already over
  // would pull it back at every report.
  if (pointerWx_ >= 0 && px == x && py == y) return;
  // The target is kept in the members so that Handle can recognise the motion event the warp
  // brings.
  WindowPointOf(view, width_, height_, x, y, &warpWx_, &warpWy_);
  SDL_WarpMouseInWindow(window_, warpWx_, warpWy_);
  warpPending_ = true;
  // The pointer counts as moved at once, so another call for the same pixel before the event
  // arrives does not warp again.
  pointerWx_ = warpWx_;
  pointerWy_ = warpWy_;
}

void SdlBackend::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The size has to be read before the switch, as afterwards the window has its full-screen size.
  if (!full) RememberWindowedSize();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  needPresent_ = true;
}

View SdlBackend::ViewIn(int w, int h) const {
  // Both the window size and the renderer's output size are laid out through this one choice.
  // Using different fits for them would make clicks miss the pixels shown.
  return look_.scaleGiven ? FitViewWhole(w, h, displayW_, displayH_)
                          : FitView(w, h, displayW_, displayH_);
}

View SdlBackend::WindowView() const {
  int w = 0, h = 0;
  // Mouse events use window coordinates, so this asks for the window size where Present asks for
  // the renderer's output size.
  SDL_GetWindowSize(window_, &w, &h);
  return ViewIn(w, h);
}

void SdlBackend::ShowMapName(const char* name) {
  // Kept even while there is no window; StartDisplay puts it in the title through UpdateTitle.
  mapName_ = name;
  UpdateTitle();
}

void SdlBackend::Note(const std::string& text) {
  note_ = text;
  noteEnds_ = std::chrono::steady_clock::now() + kNoteTime;
  UpdateTitle();
}

void SdlBackend::UpdateTitle() {
  if (!window_) return;
  SDL_SetWindowTitle(window_, WindowTitle(mapName_, note_).c_str());
}

// F12: the program goes on whether or not the file could be written.
void SdlBackend::SaveScreenshot() {
  std::string path, error;
  if (SaveScreenshotFile(&path, &error)) {
    fprintf(stderr, "%s: screen saved in %s\n", kProgram, path.c_str());
    Note("saved " + path);
  } else {
    fprintf(stderr, "%s: screen not saved: %s\n", kProgram, error.c_str());
    Note("screen not saved: " + error);
  }
}

// Taken only while the window is out of full screen: size events around a switch may report
// the full-screen size.
void SdlBackend::RememberWindowedSize() {
  // In full screen the last size seen stays in place, so a run that ends there still saves the
  // size to return to.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
}

// The usable area of a display (without panels and docks) less the window's frame, when the
// window has one yet; 0 x 0 when the display does not say.
Size SdlBackend::Room(int display, SDL_Rect* usable) const {
  SDL_Rect area{};
  if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) return {0, 0};
  if (usable) *usable = area;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  return {std::max(area.w - left - right, 1), std::max(area.h - top - bottom, 1)};
}

// Once the window has its frame and its display, its size is fitted again and the window
// placed in the middle of the usable area, so that its title bar and menu bar can be reached.
void SdlBackend::FitOnScreen() {
  SDL_Rect usable{};
  Size room = Room(SDL_GetWindowDisplayIndex(window_), &usable);
  if (room.w <= 0 || room.h <= 0) return;
  Size fit = StartSize(look_, {displayW_, displayH_}, saved_, room);
  int x = 0, y = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
  bool inside = x - left >= usable.x && y - top >= usable.y &&
                x - left + fit.w <= usable.x + room.w && y - top + fit.h <= usable.y + room.h;
  if (fit.w == windowedW_ && fit.h == windowedH_ && inside) return;
  windowedW_ = fit.w;
  windowedH_ = fit.h;
  SDL_SetWindowSize(window_, fit.w, fit.h);
  // Managers place the frame's corner where a framed window is moved to.
  SDL_SetWindowPosition(window_, usable.x + (room.w - fit.w) / 2, usable.y + (room.h - fit.h) / 2);
}

// A window manager frames the window after it is shown: the size is fitted again once the frame
// is known, unless the user went to full screen first.
void SdlBackend::FitWhenFramed() {
  if (fitUntil_ == std::chrono::steady_clock::time_point{}) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  bool framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                top + left + bottom + right > 0;
  if (!framed && std::chrono::steady_clock::now() < fitUntil_) return;
  fitUntil_ = {};
  if (framed && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) FitOnScreen();
}

void SdlBackend::SaveWindow() {
  std::string path = WindowStatePath();
  if (path.empty()) return;
  RememberWindowedSize();
  WindowState state;
  // Never larger than the screen it was on, so that the next run opens in reach.
  Size kept = FitSize({windowedW_, windowedH_}, Room(SDL_GetWindowDisplayIndex(window_), nullptr));
  state.width = kept.w;
  state.height = kept.h;
  state.fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  state.aspect = look_.aspect;
  std::string error;
  if (!SaveWindowState(path, state, &error)) fprintf(stderr, "%s\n", error.c_str());
}

void SdlBackend::Present() {
  int w = 0, h = 0;
  ComposeFrame(&frame_, &w, &h);
  // What was just composed becomes the reference for FrameStale. All the marks are cleared before
  // the early returns below, so a frame that cannot be shown is not tried again at every poll.
  shown_ = CurrentOverlay();
  needPresent_ = false;
  EgaClearDirty();
  if (w <= 0 || h <= 0) return;
  // The texture is kept from frame to frame and replaced only when the composed size changes.
  if (w != textureW_ || h != textureH_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureW_ = w;
    textureH_ = h;
  }
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), w * static_cast<int>(sizeof(uint32_t)));
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  View view = ViewIn(outW, outH);
  SDL_Rect dst{view.x, view.y, view.w, view.h};
  // Clearing to black fills the margins where the view does not cover the whole window.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  // Must follow the screen's copy, which would otherwise cover the pointer.
  PresentPointer(view);
  SDL_RenderPresent(renderer_);
}

// The pointer is laid over the scaled screen in whole window pixels, so that it stays sharp
// however the screen's rows and columns are stretched.
void SdlBackend::PresentPointer(const View& view) {
  PointerImage pointer;
  // With no pointer to compose, the frame goes out with the screen alone.
  if (!ComposePointer(&pointer)) return;
  if (!pointerTexture_) {
    pointerTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kPointerSide, kPointerSide);
    if (!pointerTexture_) return;
    // Blending lets the screen show through the transparent pixels of the pointer's square image.
    SDL_SetTextureBlendMode(pointerTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pointerTexture_, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(pointerTexture_, nullptr, pointer.pixels,
                    kPointerSide * static_cast<int>(sizeof(uint32_t)));
  // The hot spot goes along with the cursor position, so that the image is placed by the pixel it
  // points with and not by its corner.
  View at = PointerView(view, width_, height_, CursorX(), CursorY(), pointer.hotX, pointer.hotY,
                        kPointerSide);
  SDL_Rect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopy(renderer_, pointerTexture_, nullptr, &dst);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const WindowLook& look) {
  return std::make_unique<SdlBackend>(look);
}

// The video system stays up for the window to come: starting it again would cost a second
// connection to the display before the window shows.
bool CanOpenWindow() {
  return StartVideo();
}
