/*
 * Loads and saves the option table as lines of a key and a value word. Options a file does not
 * mention keep their values.
 */
#include "print/settings_file.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/stream.h"
#include "print/settings.h"
#include "text/splitargs.h"

namespace {

constexpr int kSettingsLineSize = 255;  // 254 characters at a time

}  // namespace

int16_t ReadPrintSettings(const char* path) {
  DosStream* in = DosFopen(path, "rt");
  if (!in) return -1;
  char line[kSettingsLineSize];
  while (DosFgets(line, sizeof line, in)) {
    char** words = SplitArgs(line);
    // A key without a value word says nothing: the line is skipped.
    if (!words[0] || !words[1]) continue;
    PrintOption* option = FindPrintOption(words[0]);
    // The lookup compares only the first kHotspotNameLength characters, so a longer word could
    // match there; this demands the whole key.
    if (!option || strcmp(option->key, words[0]) != 0) continue;
    if (IsTextOption(option)) {
      // The value is minus the capacity: -12 would give a size of 13, for 12 characters and the
      // NUL. Longer words are cut.
      snprintf(static_cast<char*>(option->data), -option->value + 1, "%s", words[1]);
      continue;
    }
    for (const PrintChoice* c = static_cast<const PrintChoice*>(option->data); c->label; ++c) {
      if (strcmp(c->key, words[1]) == 0) {
        option->value = c->value;
        break;
      }
    }
  }
  DosFclose(in);
  return 0;
}

int16_t WritePrintSettings(const char* path) {
  DosStream* out = DosFreplace(path, "wt");
  if (!out) return -1;
  for (const PrintOption* o = printOptions; o->label; ++o) {
    DosFputs(o->key, out);
    if (IsTextOption(o)) {
      DosFprintf(out, " %s", static_cast<const char*>(o->data));
    } else if (const PrintChoice* c = CurrentChoice(o)) {
      // An option with no current choice leaves its key alone on the line, which reading skips.
      DosFprintf(out, " %s", c->key);
    }
    DosFputc('\n', out);
  }
  return DosFclose(out) == 0 ? 0 : -1;
}
