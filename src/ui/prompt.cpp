#include "ui/prompt.h"

#include <cstdio>
#include <cstring>

#include "platform/bios/keyboard.h"
#include "platform/kit/kit.h"
#include "ui/window.h"

namespace {

constexpr int kHeight = 16;
constexpr int kBaseline = 12;
constexpr int kLabelX = 9;

char text[kPromptLength + 1];

// The field being edited. pos[i] is the Window-local left edge of character i as last drawn;
// entries move with their characters, so a redraw can tell which characters are already in place.
struct Field {
  int16_t pos[kPromptLength];
  int16_t endX;  // where the next character would go
  int16_t fieldX;
  int length;
  int cursor;
  bool insert;
  bool preset;  // an unchanged preset text is shown inverted
};

int16_t SlotX(const Field& f, int i) {
  return i < f.length ? f.pos[i] : f.endX;
}

void EraseColumns(int left, int right) {
  if (right < left) return;
  Rect r;
  SetRect(&r, left, 1, right, kHeight - 2);
  EraseRect(&r);
}

void CursorBox(const Field& f) {
  int x = SlotX(f, f.cursor);
  int right = f.cursor < f.length ? SlotX(f, f.cursor + 1) - 1 : x + 7;
  Rect r;
  SetRect(&r, x, f.insert ? 11 : 7, right, 13);
  InvertRect(&r);
}

// Draws the characters from i on with the pen starting at x, stopping at the first one that is
// already in place; erases what the text no longer covers.
void Redraw(Field& f, int i, int x) {
  for (; i < f.length; ++i) {
    if (f.pos[i] == x) return;
    f.pos[i] = static_cast<int16_t>(x);
    MoveTo(x, kBaseline);
    DrawChar(static_cast<unsigned char>(text[i]));
    x += CharWidth(static_cast<unsigned char>(text[i]));
  }
  EraseColumns(x, f.endX - 1);
  f.endX = static_cast<int16_t>(x);
}

void EndPresetLook(Field& f) {
  if (!f.preset) return;
  TextMode(kTextNormal);
  MoveTo(f.fieldX, kBaseline);
  for (int i = 0; i < f.length; ++i) DrawChar(static_cast<unsigned char>(text[i]));
  f.preset = false;
}

void Remove(Field& f, int i) {
  int16_t x = f.pos[i];
  memmove(text + i, text + i + 1, f.length - i - 1);
  memmove(f.pos + i, f.pos + i + 1, (f.length - i - 1) * sizeof f.pos[0]);
  --f.length;
  Redraw(f, i, x);
}

void Type(Field& f, int c) {
  if (f.preset) {
    EraseColumns(f.fieldX, f.endX - 1);
    f.length = f.cursor = 0;
    f.endX = f.fieldX;
    f.preset = false;
  }
  if (c < 32 || c > 126 || f.cursor > kPromptLength - 1) return;
  int k = f.cursor;
  int16_t x = SlotX(f, k);
  if (f.insert) {
    // With a full field the last character drops out.
    int moved = (f.length < kPromptLength ? f.length : kPromptLength - 1) - k;
    memmove(text + k + 1, text + k, moved);
    memmove(f.pos + k + 1, f.pos + k, moved * sizeof f.pos[0]);
    if (f.length < kPromptLength) ++f.length;
  } else if (k == f.length) {
    ++f.length;
  }
  text[k] = static_cast<char>(c);
  f.pos[k] = x;
  MoveTo(x, kBaseline);
  DrawChar(c);
  f.cursor = k + 1;
  Redraw(f, k + 1, x + CharWidth(c));
}

// Acts on one key; false when it finishes the edit.
bool EditKey(Field& f, uint16_t key) {
  int ch = key & 0xFF;
  if (key == 0 || ch == 13 || ch == 10) return false;  // 0: the run ended while waiting
  if (ch == 0) {
    switch (key) {
      case kKeyLeft:
        if (f.cursor > 0) {
          EndPresetLook(f);
          --f.cursor;
        }
        break;
      case kKeyRight:
        EndPresetLook(f);
        if (f.cursor < f.length) ++f.cursor;
        break;
      case kKeyIns:
        f.insert = !f.insert;
        break;
      case kKeyDel:
        EndPresetLook(f);
        if (f.cursor < f.length) Remove(f, f.cursor);
        break;
      default:
        break;
    }
  } else if (ch == 8) {
    if (f.cursor > 0) {
      EndPresetLook(f);
      --f.cursor;
      Remove(f, f.cursor);
    }
  } else {
    Type(f, ch);
  }
  return true;
}

}  // namespace

const char* prompt(const char* label, const char* preset) {
  Rect screen;
  ScreenRect(&screen);
  // The field has room for 64 digit-wide characters besides the label.
  char measure[kMaxStringLength + 1];
  snprintf(measure, sizeof measure, " %s%064d ", label, 0);
  int width = StringWidth(measure) + 2;
  if (width > screen.right - 14) width = screen.right - 14;
  int left = (screen.right + 1 - width) / 2;
  int top = screen.bottom - 22;

  HideCursor();
  Window* w = wopen("prompt", left, top, width, kHeight);
  if (!w) {
    ShowCursor();
    return nullptr;
  }
  EraseRect(&w->frame);
  FrameRect(&w->frame);
  Port* saved = nullptr;
  GetPort(&saved);
  SetPort(&w->port);
  // Glyph cells reach below the last row inside the frame; the frame stays whole.
  Rect inside = w->port.portRect;
  InsetRect(&inside, 1, 1);
  ClipRect(&inside);

  Field f{};
  f.insert = true;
  TextMode(kTextNormal);
  MoveTo(kLabelX, kBaseline);
  DrawString(label);
  f.fieldX = static_cast<int16_t>(kLabelX + StringWidth(label));
  f.endX = f.fieldX;
  if (preset) {
    TextMode(kTextInverse);
    MoveTo(f.fieldX, kBaseline);
    for (; f.length < kPromptLength && preset[f.length]; ++f.length) {
      int c = static_cast<unsigned char>(preset[f.length]);
      text[f.length] = static_cast<char>(c);
      f.pos[f.length] = f.endX;
      DrawChar(c);
      f.endX = static_cast<int16_t>(f.endX + CharWidth(c));
    }
    TextMode(kTextNormal);
    f.cursor = f.length;
    f.preset = f.length > 0;
  }

  for (;;) {
    CursorBox(f);
    uint16_t key = ReadKey();
    CursorBox(f);
    if (!EditKey(f, key)) break;
  }

  text[f.length] = '\0';
  SetPort(saved);
  wclose(w);
  ShowCursor();
  return text;
}
