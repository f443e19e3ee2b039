#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 0xAARRGGBB pixels as an RGB PNG. Returns false (with the reason in *error) on failure.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height,
              std::string* error);
// Reads a PNG as 0xAARRGGBB pixels.
bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height,
             std::string* error);
// The screen as it looks (palette applied, no pointer).
bool WriteScreenshot(const std::string& path, std::string* error);
