#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zol::ui {

/// A picture that is drawn in memory and handed out as a BMP file.
///
/// Columns count from 1 at the left, rows from 1 at the top, and ranges include both ends. An
/// operation whose range is empty or leaves the picture draws nothing and answers false.
class Bitmap {
 public:
  /// Red in the lowest byte, then green, then blue; where it says so, an entry of the palette.
  using Color = std::int32_t;

  /// Starts afresh, with every byte 0. False, and without pixels, for a depth other than 8 or 24
  /// bits and for a size that a BMP file cannot hold.
  bool New(int width, int height, int bits);

  int width() const { return width_; }
  int height() const { return height_; }

  /// From `from` in the first row to `to` in the last.
  bool FillGradient(int y1, int y2, int x1, int x2, Color from, Color to);
  /// At 8 bits `color` is an entry of the palette.
  bool FillSolid(int y1, int y2, int x1, int x2, Color color);

  /// A run along the height, down column `x`. At 8 bits `color` is an entry of the palette if
  /// `is_index`, and otherwise is given one; the 257th colour is refused.
  bool PutHLine(int x, int y1, int y2, Color color, bool is_index = false);
  /// Likewise along row `y`.
  bool PutVLine(int y, int x1, int x2, Color color, bool is_index = false);

  /// The bytes of the file.
  std::string PictureVal() const;

 private:
  bool Contains(int y1, int y2, int x1, int x2) const;
  bool Fill(int y1, int y2, int x1, int x2, Color color, bool is_index);
  std::optional<Color> PaletteIndexOf(Color color);

  int width_ = 0;
  int height_ = 0;
  int pixel_size_ = 3;
  size_t row_size_ = 0;         ///< With the padding to a multiple of four bytes.
  std::string pixels_;          ///< The lowest row first.
  std::vector<Color> palette_;  ///< The entries that are in use.
};

}  // namespace zol::ui
