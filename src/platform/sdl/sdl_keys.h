#pragma once

#include <SDL.h>

#include <cstdint>

// The BIOS key of a key that types no text (Enter, Esc, the arrows, F1..F10 ...), or 0. Printable
// characters come as text input instead.
uint16_t BiosKeyOf(SDL_Keycode sym, uint16_t mod);
