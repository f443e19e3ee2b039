#pragma once

// Writes an archive message to the text buffer: a prefix chosen by the level, then the three
// texts; null texts are skipped. Levels (top bit ignored): 'w' warning, 'e' error, 'f' fatal,
// 'm' no prefix. Never ends the program.
void ZooMessage(int level, const char* text, const char* extra1 = nullptr,
                const char* extra2 = nullptr);

inline constexpr const char* kZooHigherVersion = "A higher version of Diz is needed to extract ";
