#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The one seam to the outside: a backend shows the screen, delivers input and tells the time.
// The kit and the BIOS services call it; nothing else does.
class Backend {
 public:
  virtual ~Backend() = default;

  // Shows a screen of this size; 0 on success, else prints why on standard error and fails.
  virtual int StartDisplay(int width, int height) = 0;
  // Back to text mode: the window goes away.
  virtual void StopDisplay() = 0;
  // Takes what the outside has for the program (pointer reports, keys, a close request) and
  // shows the screen when it changed. Returns true when something new arrived; when nothing
  // did, it idles briefly (a real backend waits for the next event, a virtual clock ticks),
  // unless the program is at work (ProgramAtWork).
  virtual bool Poll() = 0;
  // The BIOS tick count since start.
  virtual uint32_t Ticks() = 0;
  // The kit moved the pointer: a real backend moves the system pointer too.
  virtual void PointerMoved(int /*x*/, int /*y*/) {}
  // Pointer hardware bits of QueryMouse.
  virtual uint16_t PointerHardware() { return 0x20; }
  // Adapter bits of QueryGraphics: an EGA with an enhanced colour display and 256 KB.
  virtual uint16_t AdapterBits() { return 0x0238; }
  // The map now shown, for a window's title; empty for none.
  virtual void ShowMapName(const char* /*name*/) {}
};

void SetBackend(Backend* backend);
// The program calls this when the map shown changes: a window names it in its title. The name
// ends at its NUL or after maxLength characters (a full fixed-size name has no NUL).
void SetWindowTitle(const char* mapName, size_t maxLength = SIZE_MAX);
// The name last given to SetWindowTitle (a print job is named after it).
const std::string& ShownMapName();
Backend* CurrentBackend();  // never null: a null backend until one is set

// While one lives the program is at work and polls only to look for input (a click that ends
// the opening screen, a key that stops a print): a real backend does not wait in those polls.
class AtWork {
 public:
  AtWork();
  ~AtWork();
  AtWork(const AtWork&) = delete;
  AtWork& operator=(const AtWork&) = delete;
};
bool ProgramAtWork();

// Set when the user closes the window or an input script ends; the program then ends as if
// Quit were chosen, and modal loops give up.
bool HostQuitRequested();
void RequestHostQuit();
void ResetHostQuit();
