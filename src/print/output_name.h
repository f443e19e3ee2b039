#pragma once

#include <cstdint>

inline constexpr int kOutputNameLength = 32;
inline constexpr int kRememberedDirLength = 65;
inline constexpr int kComposedDirLength = 18;
inline constexpr int kNameLength = 8;
inline constexpr int kExtLength = 4;  // the dot included

// The Filename option's value, and the parts of typed names kept for the next composition.
extern char outputName[kOutputNameLength + 1];
extern char rememberedDrive[3];
extern char rememberedDir[kRememberedDirLength + 1];
extern char rememberedName[kNameLength + 1];
extern char rememberedExt[kExtLength + 1];

// Rebuilds outputName from a typed name (or null: from what is remembered); 0, or -1 when no
// option is keyed "PRTPATH".
int16_t ComposeOutputName(const char* typed);
// False when -R restricts the drives and name is outside them.
bool OutputNameAllowed(const char* name);
// Remembers the drive and directory of the name the settings file gave (as -R allows) and
// forgets the name.
void RememberSavedFolder();
// Forgets the typed name and extension: each opening of the dialog chooses them again.
void ForgetTypedName();

void ResetOutputName();
