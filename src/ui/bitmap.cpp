/*
 * Builds a picture as one block of bytes that already has the layout of BMP pixel data, so handing
 * out the file only puts headers and a palette in front. `New` must succeed before anything can be
 * drawn, since a picture without size contains no range. The drawing methods all end in `Fill`,
 * which checks the range, turns the colour into bytes and writes them. At 8 bits the palette grows
 * as drawing meets new colours.
 */
#include "ui/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/formatting.h"

namespace zol::ui {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kPaletteEntries = 256;
constexpr size_t kPaletteSize = 4 * kPaletteEntries;
// Leaves space for the headers and a full palette, so that the size of the whole file fits a
// signed 32-bit number at either depth.
constexpr size_t kMostPixelBytes =
    std::numeric_limits<std::int32_t>::max() - kFileHeaderSize - kInfoHeaderSize - kPaletteSize;

std::array<char, 3> BlueGreenRed(Bitmap::Color color) {
  const core::Rgb rgb = core::ColorToRgb(color);
  return {char(rgb.blue), char(rgb.green), char(rgb.red)};
}

Bitmap::Color Blend(core::Rgb from, core::Rgb to, double share) {
  const auto mix = [&](int a, int b) { return std::uint8_t(std::lround(a + (b - a) * share)); };
  return core::RgbToColor(
      {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)});
}

}  // namespace

bool Bitmap::New(int width, int height, int bits) {
  *this = {};
  if (width < 1 || height < 1 || (bits != 8 && bits != 24)) return false;
  // Rounded up to four bytes: 5 pixels at 24 bits take 15 bytes and get 16.
  const size_t row_size = (size_t(width) * (bits / 8) + 3) / 4 * 4;
  if (row_size * height > kMostPixelBytes) return false;
  try {
    pixels_.resize(row_size * height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set only once the bytes are there, so a failed call leaves a picture of size 0.
  width_ = width;
  height_ = height;
  pixel_size_ = bits / 8;
  row_size_ = row_size;
  return true;
}

bool Bitmap::FillGradient(int y1, int y2, int x1, int x2, Color from, Color to) {
  if (!Contains(y1, y2, x1, x2)) return false;
  for (int y = y1; y <= y2; ++y) {
    // A single row would divide by 0; the 1 makes its share 0, which gives `from`.
    const double share = double(y - y1) / std::max(y2 - y1, 1);
    const Color color = Blend(core::ColorToRgb(from), core::ColorToRgb(to), share);
    // At 8 bits each new shade takes a palette entry; when they run out, the rows above stay
    // drawn.
    if (!PutVLine(y, x1, x2, color)) return false;
  }
  return true;
}

bool Bitmap::FillSolid(int y1, int y2, int x1, int x2, Color color) {
  return Fill(y1, y2, x1, x2, color, true);
}

bool Bitmap::PutHLine(int x, int y1, int y2, Color color, bool is_index) {
  return Fill(y1, y2, x, x, color, is_index);
}

bool Bitmap::PutVLine(int y, int x1, int x2, Color color, bool is_index) {
  return Fill(y, y, x1, x2, color, is_index);
}

std::string Bitmap::PictureVal() const {
  const bool has_palette = pixel_size_ == 1;
  const size_t offset = kFileHeaderSize + kInfoHeaderSize + (has_palette ? kPaletteSize : 0);
  std::string file = "BM";
  const auto put = [&](size_t number, int size) {
    // Lowest byte first, as BMP wants its numbers.
    for (int byte = 0; byte < size; ++byte) file += char(number >> 8 * byte);
  };
  put(offset + pixels_.size(), 4);
  put(0, 4);  // Reserved.
  put(offset, 4);

  put(kInfoHeaderSize, 4);
  put(width_, 4);
  put(height_, 4);
  put(1, 2);  // Planes.
  put(8 * pixel_size_, 2);
  put(0, 4);  // Not compressed.
  put(pixels_.size(), 4);
  file.resize(kFileHeaderSize + kInfoHeaderSize);  // No resolution, no counts of colours.

  for (const Color color : palette_) file.append(BlueGreenRed(color).data(), 3).push_back('\0');
  // Fills unused palette entries with white; at 24 bits the size is already `offset`, and nothing
  // is added.
  file.resize(offset, '\xFF');
  return file += pixels_;
}

bool Bitmap::Contains(int y1, int y2, int x1, int x2) const {
  return 1 <= y1 && y1 <= y2 && y2 <= height_ && 1 <= x1 && x1 <= x2 && x2 <= width_;
}

bool Bitmap::Fill(int y1, int y2, int x1, int x2, Color color, bool is_index) {
  if (!Contains(y1, y2, x1, x2)) return false;
  const auto start_of = [&](int y) {
    // Row `height_` starts at byte 0, and row 1 comes last.
    return pixels_.data() + (height_ - y) * row_size_ + size_t(x1 - 1) * pixel_size_;
  };
  const size_t run_size = size_t(x2 - x1 + 1) * pixel_size_;
  char* const run = start_of(y1);
  if (pixel_size_ == 1) {
    const std::optional<Color> index = is_index ? color : PaletteIndexOf(color);
    if (!index) return false;
    std::fill_n(run, run_size, char(*index));
  } else {
    const auto pixel = BlueGreenRed(color);
    for (size_t at = 0; at < run_size; at += pixel.size()) std::ranges::copy(pixel, run + at);
  }
  // The other rows are copies of the first, so the colour is looked up only once.
  for (int y = y1 + 1; y <= y2; ++y) std::copy_n(run, run_size, start_of(y));
  return true;
}

std::optional<Bitmap::Color> Bitmap::PaletteIndexOf(Color color) {
  const size_t index = std::ranges::find(palette_, color) - palette_.begin();
  // Must come before the append: with 256 entries in use, a colour not found also gives 256, which
  // no byte can hold.
  if (index == kPaletteEntries) return std::nullopt;
  if (index == palette_.size()) palette_.push_back(color);
  return Color(index);
}

}  // namespace zol::ui
