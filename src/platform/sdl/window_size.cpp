#include "platform/sdl/window_size.h"

#include <algorithm>

Size FitSize(Size wanted, Size room) {
  Size fit = wanted;
  if (room.w > 0 && room.h > 0 && (wanted.w > room.w || wanted.h > room.h)) {
    // Scaled by the smaller of the two ratios, worked out in integers so that a side that fits
    // exactly stays exact.
    if (static_cast<long long>(room.w) * wanted.h <= static_cast<long long>(room.h) * wanted.w) {
      fit = {room.w, static_cast<int>(static_cast<long long>(wanted.h) * room.w / wanted.w)};
    } else {
      fit = {static_cast<int>(static_cast<long long>(wanted.w) * room.h / wanted.h), room.h};
    }
  }
  return {std::max(fit.w, 1), std::max(fit.h, 1)};
}

Size StartSize(const WindowLook& look, Size shape, const std::optional<WindowState>& saved,
               Size room) {
  if (look.scaleGiven) {
    int times = look.scale;
    bool known = room.w > 0 && room.h > 0;
    while (known && times > 1 && (shape.w * times > room.w || shape.h * times > room.h)) --times;
    return FitSize({shape.w * times, shape.h * times}, room);
  }
  // A size left for square pixels squeezes the 4:3 picture, and the other way round.
  if (saved && saved->aspect == look.aspect) return FitSize({saved->width, saved->height}, room);
  return FitSize(shape, room);
}
