#pragma once

#include <optional>

#include "platform/host_options.h"
#include "platform/window_state.h"

// Sizes of a window's inside, in pixels.
struct Size {
  int w, h;
  bool operator==(const Size&) const = default;
};

// The largest size no larger than `wanted` that fits `room`, keeping wanted's shape; at least
// 1 x 1.
Size FitSize(Size wanted, Size room);

// The size a window opens with: `scale` times the display's shape when a scale was given, else
// the size the last run left for the same aspect, else the shape once; fitted to `room`, the
// usable area of the screen less the window's frame. A given scale shrinks in whole steps while
// one still fits.
Size StartSize(const WindowLook& look, Size shape, const std::optional<WindowState>& saved,
               Size room);
