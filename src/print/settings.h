#pragma once

#include <cstdint>

#include "ui/hotspot.h"

// Kinds of a choice: on a Graphics or Text choice what it prints, on a Format choice what the
// format cannot carry. A choice is not offered when its kinds meet another option's choice.
enum : uint16_t {
  KIND_GRAPHICS = 1,
  KIND_TEXT = 0x10,
};

// Choice values the print job acts on.
enum : int16_t {
  kNoGraf = 1,
  kGraf = 2,
  kNoText = 1,
  kAllText = 2,
  kTextItemBase = 10,  // text item n is 10 + n
  kFormatIbm = 1,
  kFormatHp300 = 5,
  kFormatThinkJet = 8,
  kFormatNone = 10,
  kFormatTif = 20,
  kFormatPcx = 25,
  kFormatWproc = 50,
  kDestLpt1 = 11,  // LPTn is 10 + n
  kDestCom1 = 21,  // COMn is 20 + n
  kDestDisk = 30,
};

// One selectable value of an option; a list ends with an entry whose label is null.
struct PrintChoice {
  const char* label;
  const char* key;  // the word for this choice in the settings file
  int16_t value;
  uint16_t kinds;
};

// One row of the Print Options dialog; the table ends with an entry whose label is null.
struct PrintOption {
  const char* label;
  const char* key;  // settings-file key and the name of the row's value Hotspot
  void* data;       // the PrintChoice list, or the text option's buffer
  int16_t value;    // the current choice's value, or minus the text option's capacity
  int16_t valueWidth;
  HotspotClickFn onClick;
};

inline constexpr int kChoicePoolSize = 888;  // 24 items of 37 bytes

extern PrintOption printOptions[];
extern PrintChoice graphicsChoices[];
extern PrintChoice textChoices[];
extern PrintChoice formatChoices[];
extern PrintChoice destinationChoices[];

// Labels and keys of the text item choices; allocated by the print job, kept for later jobs.
extern char* choicePool;

// The option whose key equals key (case-sensitive, at most 32 characters), or none.
PrintOption* FindPrintOption(const char* key);
// The choice of a choice option whose value is the option's value, or none.
const PrintChoice* CurrentChoice(const PrintOption* option);
bool IsTextOption(const PrintOption* option);

// One choice per loaded text item; 0, or -1 when no option is keyed "TEXT".
int16_t BuildTextChoices();
// What each opening of the dialog does before drawing: reads the settings file, remembers its
// drive and directory, forgets the typed name and extension, builds the text choices.
int16_t PrepareSettings();

void ResetPrintSettings();
