/*
 * Holds the tables behind the Print Options dialog and keeps them consistent. A row of the option
 * table points at a choice list or, for the file name, at a text buffer. Preparing the dialog
 * loads saved values into the table, then rebuilds the text list from the loaded items, whose
 * labels and keys live in one shared pool. Resetting restores the starting values and gives the
 * pool back.
 */
#include "print/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/dos/errors.h"
#include "print/options_dialog.h"
#include "print/output_name.h"
#include "print/settings_file.h"
#include "state/paths.h"
#include "text/textitems.h"

PrintChoice graphicsChoices[] = {
    {"Do Not Print Graphics", "NOGRAF", kNoGraf, 0},
    {"Print Graphics", "GRAF", kGraf, KIND_GRAPHICS},
    {nullptr, nullptr, 0, 0},
};

// The two fixed choices, one per text item, and the end entry.
PrintChoice textChoices[2 + kMaxTextItems + 1] = {
    {"Do Not Print Text", "NOTEXT", kNoText, 0},
    {"All Text Items", "ALLTEXT", kAllText, KIND_TEXT},
};

PrintChoice formatChoices[] = {
    {"IBM/EPSON dot matrix", "IBM", kFormatIbm, 0},
    {"HP LaserJet II", "HP300", kFormatHp300, 0},
    {"HP ThinkJet", "THINKJET", kFormatThinkJet, 0},
    {"\".TIF\" (no text)", "TIF", kFormatTif, KIND_TEXT},
    {"\".PCX\" (no text)", "PCX", kFormatPcx, KIND_TEXT},
    {"ASCII (no graphics)", "NONE", kFormatNone, KIND_GRAPHICS},
    {"To Word Processor (no graphics)", "WPROC", kFormatWproc, KIND_GRAPHICS},
    {nullptr, nullptr, 0, 0},
};

PrintChoice destinationChoices[] = {
    {"LPT1 - Parallel Printer Port 1", "LPT1", 11, 0},
    {"LPT2 - Parallel Printer Port 2", "LPT2", 12, 0},
    {"LPT3 - Parallel Printer Port 3", "LPT3", 13, 0},
    {"LPT4 - Parallel Printer Port 4", "LPT4", 14, 0},
    {"COM1 - Serial Communications Port 1", "COM1", 21, 0},
    {"COM2 - Serial Communications Port 2", "COM2", 22, 0},
    {"COM3 - Serial Communications Port 3", "COM3", 23, 0},
    {"COM4 - Serial Communications Port 4", "COM4", 24, 0},
    {"Disk", "DISK", kDestDisk, 0},
    {nullptr, nullptr, 0, 0},
};

char* choicePool = nullptr;

PrintOption printOptions[] = {
    {"Graphics", "SELECT", graphicsChoices, kGraf, 0, SubOptionMenu},
    {"Text", "TEXT", textChoices, kNoText, 0, SubOptionMenu},
    {"Format", "FORMAT", formatChoices, kFormatHp300, 0, SubOptionMenu},
    {"Destination", "DEST", destinationChoices, kDestDisk, 0, OnDestinationClick},
    {"Filename", "PRTPATH", outputName, -kOutputNameLength, 0, OnFilenameClick},
    {nullptr, nullptr, nullptr, 0, 0, nullptr},
};

namespace {

// One slot holds a label, its NUL, and a key of up to two digits with its NUL.
constexpr int kPoolEntrySize = kChoicePoolSize / kMaxTextItems;

// Matched to printOptions by index, so a row added or moved there needs the same change here.
const int16_t kInitialValues[] = {kGraf, kNoText, kFormatHp300, kDestDisk, -kOutputNameLength};

}  // namespace

// Choice values are positive and a text option stores minus its capacity, so the sign tells them
// apart.
bool IsTextOption(const PrintOption* option) {
  return option->value < 0;
}

PrintOption* FindPrintOption(const char* key) {
  for (PrintOption* o = printOptions; o->label; ++o) {
    if (strncmp(o->key, key, kHotspotNameLength) == 0) return o;
  }
  return nullptr;
}

const PrintChoice* CurrentChoice(const PrintOption* option) {
  if (IsTextOption(option)) return nullptr;
  for (const PrintChoice* c = static_cast<const PrintChoice*>(option->data); c->label; ++c) {
    if (c->value == option->value) return c;
  }
  return nullptr;
}

// Item n takes entry 2 + n, after the fixed choices: item 3 becomes textChoices[5] with key "3"
// and value 13. Without a pool only the fixed choices remain.
int16_t BuildTextChoices() {
  int n = 0;
  for (; choicePool && n < textItemCount && n < kMaxTextItems; ++n) {
    const TextItem& item = textItems[n];
    char* label = choicePool + n * kPoolEntrySize;
    size_t len = 0;
    const char* from = item.label;
    if (item.label[0]) {
      len = strnlen(item.label, kTextLabelLength);
    } else {
      // An item without a label goes by the first word of its heading; the length is tested before
      // the character, so a heading that fills its field is not overrun.
      from = item.heading;
      while (len < kTextLabelLength && len < kTextHeadingLength && item.heading[len] &&
             !isspace(static_cast<unsigned char>(item.heading[len]))) {
        ++len;
      }
    }
    snprintf(label, kTextLabelLength + 1, "%.*s", static_cast<int>(len), from);
    char* key = label + strlen(label) + 1;
    snprintf(key, 3, "%d", n);
    textChoices[2 + n] = {label, key, static_cast<int16_t>(kTextItemBase + n), KIND_TEXT};
  }
  textChoices[2 + n] = {nullptr, nullptr, 0, 0};
  PrintOption* text = FindPrintOption("TEXT");
  if (!text) return -1;
  // The chosen item may be gone, for example value 15 with three items loaded (10 to 12); the
  // option then falls back to no text.
  if (!CurrentChoice(text)) text->value = kNoText;
  return 0;
}

int16_t PrepareSettings() {
  outputName[0] = '\0';
  if (settingsPath[0]) {
    ReadPrintSettings(settingsPath);
    RememberSavedFolder();
  }
  ForgetTypedName();
  return BuildTextChoices();
}

void ResetPrintSettings() {
  for (size_t i = 0; i < std::size(kInitialValues); ++i) {
    printOptions[i].value = kInitialValues[i];
    printOptions[i].valueWidth = 0;
  }
  ResetOutputName();
  // Item entries point into the pool, so the list is cut back to the fixed choices before the pool
  // is freed.
  textChoices[2] = {nullptr, nullptr, 0, 0};
  DosFree(choicePool);
  choicePool = nullptr;
}
