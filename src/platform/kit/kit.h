#pragma once

// The graphics kit: everything the subsystems draw with.
#include "platform/kit/bitmap.h"
#include "platform/kit/cursor.h"
#include "platform/kit/draw.h"
#include "platform/kit/grafix.h"
#include "platform/kit/image.h"
#include "platform/kit/mouse.h"
#include "platform/kit/palette.h"
#include "platform/kit/port.h"
#include "platform/kit/rect.h"
#include "platform/kit/text.h"
