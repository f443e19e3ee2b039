#pragma once

#include <cstdint>

inline constexpr uint16_t kSequencerIndex = 0x3C4;
inline constexpr uint16_t kSequencerData = 0x3C5;
inline constexpr uint8_t kSeqMapMask = 2;

// Map Mask: each bit set enables writing to that plane.
uint8_t SequencerMapMask();
void SequencerWrite(uint16_t port, uint8_t value);
void SequencerReset();
