#pragma once

#include <QImage>
#include <string>

class QPainter;
class QRectF;

namespace zol::reports {

/// What is drawn across every page. Colours are red + 256 × green + 65536 × blue, and -1 is none.
struct Watermark {
  std::string font_name = "DejaVu Sans";
  std::string font_style;  ///< Of the letters "B", "I", "U" and "S", in this order.
  double font_size = 40;
  int fore_color = 0;
  int back_color = -1;
  int rotation = -1;  ///< Degrees counter-clockwise; -1 is none.
  std::string text;
  std::string html;
  std::string picture_file;
  int picture_transparency = 100;  ///< In per cent.
  int picture_stretch = 0;         ///< 0 clipped, 1 scaled to fit, 2 stretched over the page.

  bool empty() const { return text.empty() && html.empty() && picture_file.empty(); }
};

/// A watermark ready to be drawn over any number of pages, on any device: its picture is read
/// once, when it is made.
class WatermarkPainter {
 public:
  /// A picture's pixel is as large on every page as on a screen of this many to the inch, so that
  /// it takes the same part of the page in the preview as on paper and in a file.
  static constexpr double kPictureDpi = 96;

  /// Throws `Error` naming the picture where it cannot be read: a picture that was chosen is
  /// drawn, or the user is told why not before anything is printed.
  explicit WatermarkPainter(Watermark watermark);

  /// Over what is on `page` already, in device pixels of `dpi`; the text lets the page show
  /// through.
  void Draw(QPainter& painter, const QRectF& page, double dpi) const;

 private:
  void DrawPicture(QPainter& painter, const QRectF& page, double dpi) const;

  Watermark watermark_;
  QImage picture_;
};

}  // namespace zol::reports
