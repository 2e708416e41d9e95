#pragma once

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

/// Over what is on `page` already, in device pixels of `dpi`; the text lets the page show through.
void DrawWatermark(QPainter& painter, const QRectF& page, double dpi, const Watermark& watermark);

}  // namespace zol::reports
