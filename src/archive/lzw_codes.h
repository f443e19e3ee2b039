#pragma once

// The LZW code space shared by the packer's encoder and lzd: 9 to 13 bit codes.
inline constexpr int kClearCode = 256;
inline constexpr int kEndCode = 257;
inline constexpr int kFirstFree = 258;
inline constexpr int kMinBits = 9;
inline constexpr int kMaxBits = 13;
inline constexpr int kDictSize = 1 << kMaxBits;
