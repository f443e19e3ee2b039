#pragma once

// Test pictures for the map image decoder and converter: a map-like 640 x 350 picture and a
// 4-bit indexed PNG writer.
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testpic {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;

// The display's power-on palette as RGB.
inline constexpr std::array<uint32_t, 16> kEgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A picture shaped like a map of a region: a white menu bar with black lettering, sea, a coast
// of smooth curves, land split into states of a few colours by one-pixel borders, two rivers,
// lakes, city dots and rows of label lettering. Colour indices 0-15.
inline std::vector<uint8_t> MapLike() {
  std::vector<uint8_t> px(kWidth * kHeight);
  uint32_t seed = 12345;
  auto random = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double coast = 520 + 40 * std::sin(y / 23.0) + 15 * std::sin(y / 7.0 + 1);
      double south = 300 + 20 * std::sin(x / 31.0);
      uint8_t c = 1;  // sea
      if (x < coast && y < south && y > 20) {
        int sx = static_cast<int>((x + 12 * std::sin(y / 17.0)) / 110);
        int sy = static_cast<int>((y + 10 * std::sin(x / 29.0)) / 90);
        static constexpr uint8_t kStates[] = {2, 14, 6, 10, 7};
        c = kStates[(sx * 3 + sy * 2) % 5];
        bool border = std::fmod(x + 12 * std::sin(y / 17.0), 110) < 1.0 ||
                      std::fmod(y + 10 * std::sin(x / 29.0), 90) < 1.0;
        if (border) c = 0;
        if (std::abs(y - (150 + 60 * std::sin(x / 50.0))) < 1.5 && x > 100) c = 9;
        if (std::abs(x - (250 + 30 * std::sin(y / 20.0))) < 1.0 && y > 150) c = 9;
        double lx = x - 180, ly = y - 90;
        if (lx * lx / 900 + ly * ly / 200 < 1) c = 9;
      }
      if (y < 14) c = 15;
      px[y * kWidth + x] = c;
    }
  }
  // Lettering: rows of 8 x 14 cells with pseudo-random strokes, in the menu bar and over land.
  auto letter = [&](int cx, int cy, uint8_t colour) {
    uint32_t bits = random() | random() << 16;
    for (int r = 0; r < 7; ++r) {
      for (int k = 0; k < 5; ++k) {
        if (bits >> (r * 5 + k) % 32 & 1) px[(cy + 3 + r) * kWidth + cx + 1 + k] = colour;
      }
    }
  };
  for (int i = 0; i < 40; ++i) letter(8 + 9 * i, 0, 0);
  for (int label = 0; label < 24; ++label) {
    int x0 = 20 + static_cast<int>(random() % 420), y0 = 30 + static_cast<int>(random() % 250);
    int n = 4 + static_cast<int>(random() % 9);
    for (int i = 0; i < n; ++i) letter(x0 + 8 * i, y0, 0);
    px[(y0 + 16) * kWidth + x0 + 2] = 4;  // the city
  }
  return px;
}

// Writes a 4-bit indexed PNG; rgb gives the 16 palette colours.
inline bool WriteIndexedPng(const std::string& path, const std::vector<uint8_t>& px,
                            const std::array<uint32_t, 16>& rgb, int width = kWidth,
                            int height = kHeight) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[16];
  for (int i = 0; i < 16; ++i) {
    colors[i] = {static_cast<png_byte>(rgb[i] >> 16), static_cast<png_byte>(rgb[i] >> 8),
                 static_cast<png_byte>(rgb[i])};
  }
  png_set_PLTE(png, info, colors, 16);
  png_write_info(png, info);
  png_set_packing(png);
  for (int y = 0; y < height; ++y) png_write_row(png, px.data() + y * width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return fclose(f) == 0;
}

// Plane k of a picture: bit k of each pixel's index, eight pixels a byte, leftmost in bit 7.
inline std::array<std::vector<uint8_t>, 4> PlanesOf(const std::vector<uint8_t>& px) {
  std::array<std::vector<uint8_t>, 4> planes;
  for (auto& p : planes) p.assign(px.size() / 8, 0);
  for (size_t i = 0; i < px.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      if (px[i] >> k & 1) planes[k][i / 8] |= 0x80 >> (i % 8);
    }
  }
  return planes;
}

}  // namespace testpic
