/*
 * Draws on Bitmap and checks the BMP file that PictureVal gives, both byte by byte and as Qt
 * decodes it. Rows and columns count from one, and both ends of a range belong to it.
 */
#include "ui/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include "tables/bytes.h"

namespace zol::ui {
namespace {

// Red is in the lowest byte and blue in the highest, the reverse of QRgb: this colour reads
// 0xff8000 in Qt.
constexpr Bitmap::Color kOrange = 0x0080ff;
constexpr Bitmap::Color kBlue = 0xff0000;

QImage Decoded(const Bitmap& bitmap) {
  return QImage::fromData(QByteArrayView(bitmap.PictureVal()), "BMP");
}

TEST(Bitmap, TheHeadersDescribePaddedRowsAndThePalette) {
  const struct {
    int width, height, bits, pixel_bytes, offset;
  } cases[] = {{10, 5, 24, 160, 54}, {4, 4, 8, 16, 1078}, {4, 1, 24, 12, 54}};
  // Rows are padded to four bytes: ten pixels of three bytes take 32, and five rows 160. With 8
  // bits, a palette of 1024 bytes moves the pixels from 54 to 1078.
  Bitmap bitmap;
  for (const auto [width, height, bits, pixel_bytes, offset] : cases) {
    ASSERT_TRUE(bitmap.New(width, height, bits));
    const std::string file = bitmap.PictureVal();
    std::vector<int> numbers;
    // Starting after the two letters of the signature, the header falls into 13 numbers of four
    // bytes. Planes and bits per pixel share one of them.
    for (int at = 2; at < 54; at += 4) numbers.push_back(tables::LoadLittle<int>(&file[at]));
    EXPECT_EQ(numbers, (std::vector{offset + pixel_bytes, 0, offset, 40, width, height,
                                    1 | bits << 16, 0, pixel_bytes, 0, 0, 0, 0}));
    EXPECT_EQ(file.substr(54), std::string(offset - 54, '\xff') + std::string(pixel_bytes, '\0'));
    // Leaves colour behind, so that the next round shows that New clears the pixels and the
    // palette.
    bitmap.FillSolid(1, height, 1, width, 1);
  }
}

TEST(Bitmap, AnotherReaderFindsWhatWasDrawnAtEitherDepth) {
  for (const int bits : {8, 24}) {
    Bitmap bitmap;
    bitmap.New(5, 3, bits);
    EXPECT_TRUE(bitmap.FillGradient(1, 3, 1, 5, 0x000000, 0x2040fe));
    // PutHLine runs down a column and PutVLine along a row: this colours rows 1 to 2 of column 1,
    // and the next line columns 4 to 5 of row 3.
    EXPECT_TRUE(bitmap.PutHLine(1, 1, 2, kOrange));
    EXPECT_TRUE(bitmap.PutVLine(3, 4, 5, kBlue));
    const QImage image = Decoded(bitmap);
    const std::vector<QRgb> expected = {0xff8000, 0x000000, 0x000000, 0x000000, 0x000000,  //
                                        0xff8000, 0x7f2010, 0x7f2010, 0x7f2010, 0x7f2010,  //
                                        0xfe4020, 0xfe4020, 0xfe4020, 0x0000ff, 0x0000ff};
    std::vector<QRgb> pixels;
    for (int at = 0; at < 15; ++at) pixels.push_back(image.pixel(at % 5, at / 5) & RGB_MASK);
    EXPECT_EQ(pixels, expected) << bits;
  }
}

TEST(Bitmap, ThePaletteHoldsEachColourOnceAndNoMoreThanItCan) {
  Bitmap bitmap;
  bitmap.New(3, 1, 8);
  for (Bitmap::Color color = 0; color < 256; ++color) {
    // Each colour replaces the last in the same pixel but keeps its palette entry, so 256 of them
    // fill the palette.
    ASSERT_TRUE(bitmap.PutVLine(1, 1, 1, color << 8));
  }
  EXPECT_FALSE(bitmap.PutVLine(1, 1, 1, kOrange));
  // This colour is already in entry 7, so a full palette does not matter. In the next line the
  // last argument makes 9 the entry itself rather than a colour.
  EXPECT_TRUE(bitmap.PutHLine(2, 1, 1, 7 << 8));
  EXPECT_TRUE(bitmap.PutHLine(3, 1, 1, 9, true));
  EXPECT_EQ(bitmap.PictureVal().substr(1078, 3), "\xff\x07\x09");
}

TEST(Bitmap, NothingIsDrawnOfWhatLeavesThePicture) {
  Bitmap bitmap;
  bitmap.New(4, 3, 24);
  const std::string blank = bitmap.PictureVal();
  for (const auto [y1, y2, x1, x2] : {std::array{0, 2, 1, 2},
                                      {1, 4, 1, 2},
                                      {2, 1, 1, 2},
                                      {1, 2, 0, 2},
                                      {1, 2, 1, 5},
                                      {1, 2, 2, 1}}) {
    // A range that is partly outside or reversed is refused as a whole, not clipped.
    EXPECT_FALSE(bitmap.FillSolid(y1, y2, x1, x2, kBlue));
    EXPECT_FALSE(bitmap.FillGradient(y1, y2, x1, x2, kBlue, kOrange));
  }
  EXPECT_FALSE(bitmap.PutHLine(1, 2, 4, kBlue));
  EXPECT_EQ(bitmap.PictureVal(), blank);

  EXPECT_FALSE(bitmap.New(100'000, 100'000, 24));
  // The refused New also gave up the earlier picture, so there is nothing left to draw on.
  EXPECT_FALSE(bitmap.PutVLine(1, 1, 1, kBlue));
}

}  // namespace
}  // namespace zol::ui
