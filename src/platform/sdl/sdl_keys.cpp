/*
 * Turns an SDL key symbol into a BIOS key word in three steps: a computed range for F1 to F10, a
 * table that applies under any modifier, then a keypad table consulted only while NumLock is off.
 * A symbol found in none of them gives 0.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/bios/keyboard.h"

namespace {

struct KeyMap {
  SDL_Keycode sym;
  uint16_t key;
};

constexpr KeyMap kKeys[] = {
    {SDLK_RETURN, kKeyEnter},
    {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_TAB, kKeyTab},
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_UP, kKeyUp},
    {SDLK_DOWN, kKeyDown},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_HOME, kKeyHome},
    {SDLK_END, kKeyEnd},
    {SDLK_PAGEUP, kKeyPgUp},
    {SDLK_PAGEDOWN, kKeyPgDn},
    {SDLK_INSERT, kKeyIns},
    {SDLK_DELETE, kKeyDel},
};

// With NumLock off the keypad moves the cursor; with it on, its digits come as text.
constexpr KeyMap kKeypad[] = {
    {SDLK_KP_8, kKeyUp},   {SDLK_KP_2, kKeyDown},     {SDLK_KP_4, kKeyLeft}, {SDLK_KP_6, kKeyRight},
    {SDLK_KP_7, kKeyHome}, {SDLK_KP_1, kKeyEnd},      {SDLK_KP_9, kKeyPgUp}, {SDLK_KP_3, kKeyPgDn},
    {SDLK_KP_0, kKeyIns},  {SDLK_KP_PERIOD, kKeyDel},
};

}  // namespace

uint16_t BiosKeyOf(SDL_Keycode sym, uint16_t mod) {
  // The high byte rises by one from key to key, so F3 gives kKeyF1 + 0x200. This relies on SDL
  // numbering F1 to F10 without gaps.
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return static_cast<uint16_t>(kKeyF1 + ((sym - SDLK_F1) << 8));
  for (const KeyMap& k : kKeys) {
    if (k.sym == sym) return k.key;
  }
  if (!(mod & KMOD_NUM)) {
    for (const KeyMap& k : kKeypad) {
      if (k.sym == sym) return k.key;
    }
  }
  return 0;
}
