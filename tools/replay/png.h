// 8-bit RGB PNG files without a library: the deflate stream is stored, not compressed, so
// a shot costs three bytes a pixel on disk and no toolkit at all.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Fills one row of a picture, `width` pixels of three bytes (red, green, blue).
using TPngRow = std::function<void(int y, std::uint8_t* rgb)>;

// Writes the picture row by row, so a large one needs no more memory than a row; false when
// the file cannot be made or written, which then is removed.
bool WritePng(const std::string& path, int width, int height, const TPngRow& row);
