#pragma once

#include <cstdint>

#include "platform/kit/rect.h"
#include "ui/hotspot.h"

// Where the name of the label under the pointer is shown, at the bottom-left of the screen.
extern Rect nameBox;

// label left top right bottom name: a clickable area of the map (corners in any order) that
// leads to the map group of its name. -1 when a word is missing or a coordinate not a number.
int16_t LabelCommand(char** args);
// clearlabels: removes every label.
int16_t ClearLabelsCommand(char** args);
// Enter and leave callbacks of labels: the outline and the name box, and the screen put back.
int16_t ShowLabelName(Hotspot* label);
int16_t HideLabelName(Hotspot* label);

void ResetLabels();
