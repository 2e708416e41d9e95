/*
 * Paints a watermark, a picture with words over it, onto a page that is already drawn. The
 * constructor reads the picture once, so a bad file throws before any page is painted, and `Draw`
 * can then be called for page after page. The picture is placed in page coordinates first; after
 * that the origin moves to the middle of the page and the words are turned about it.
 */
#include "reports/watermark.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace zol::reports {
namespace {

/// Enough for the words to be seen without hiding the figures below them.
constexpr double kTextOpacity = 0.35;

// The lowest byte is red, then green, then blue: 255 is pure red and 65280 pure green.
QColor ColourOf(int color) { return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF); }

QFont FontOf(const Watermark& watermark, double dpi) {
  QFont font(QString::fromStdString(watermark.font_name));
  font.setPixelSize(std::max(1, int(watermark.font_size / 72 * dpi)));
  font.setBold(platform::Contains(watermark.font_style, "B"));
  font.setItalic(platform::Contains(watermark.font_style, "I"));
  font.setUnderline(platform::Contains(watermark.font_style, "U"));
  font.setStrikeOut(platform::Contains(watermark.font_style, "S"));
  return font;
}

/// The file is read by our own means, so that a missing or closed one is told with the system's
/// reason; what it holds is then known by its content, whatever its name says.
QImage ReadPicture(const Path& file) {
  // `bytes` must outlive the buffer and the buffer the reader, as each only refers to the one
  // before.
  QByteArray bytes = QByteArray::fromStdString(platform::ReadFile(file));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  QImage picture;
  if (reader.read(&picture)) return picture;
  const bool known = reader.error() != QImageReader::UnsupportedFormatError;
  throw Error(file, known ? Reason::PictureDamaged : Reason::NotAPicture);
}

}  // namespace

WatermarkPainter::WatermarkPainter(Watermark watermark) : watermark_(std::move(watermark)) {
  // Without a file the picture stays null, and `Draw` passes over it.
  if (!watermark_.picture_file.empty()) picture_ = ReadPicture(watermark_.picture_file);
}

void WatermarkPainter::Draw(QPainter& painter, const QRectF& page, double dpi) const {
  if (watermark_.empty()) return;
  painter.save();
  if (!picture_.isNull()) DrawPicture(painter, page, dpi);
  painter.translate(page.center());
  // Qt turns clockwise for positive angles, so the minus makes 45 rise towards the right.
  if (watermark_.rotation > 0) painter.rotate(-watermark_.rotation);
  painter.setOpacity(kTextOpacity);
  const QFont font = FontOf(watermark_, dpi);
  // HTML wins over plain text where both are given.
  if (!watermark_.html.empty()) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setHtml(QString::fromStdString(watermark_.html));
    // Set before the size is asked for, since the height depends on where the lines wrap.
    document.setTextWidth(page.width() * 0.8);
    const QSizeF size = document.size();
    painter.translate(-size.width() / 2, -size.height() / 2);
    // Negative means no background; 0 is black and is painted.
    if (watermark_.back_color >= 0) {
      painter.fillRect(QRectF(QPointF(), size), ColourOf(watermark_.back_color));
    }
    document.drawContents(&painter);
  } else if (!watermark_.text.empty()) {
    painter.setFont(font);
    const QString text = QString::fromStdString(watermark_.text);
    QRectF box = painter.fontMetrics().boundingRect(text);
    box.moveCenter(QPointF());
    if (watermark_.back_color >= 0) painter.fillRect(box, ColourOf(watermark_.back_color));
    painter.setPen(watermark_.fore_color >= 0 ? ColourOf(watermark_.fore_color)
                                              : QColor(Qt::black));
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

void WatermarkPainter::DrawPicture(QPainter& painter, const QRectF& page, double dpi) const {
  // Device pixels to a pixel of the picture.
  const double scale = dpi / kPictureDpi;
  QRectF target(QPointF(), QSizeF(picture_.size()) * scale);
  // 2 fills the page whatever the proportions, and 1 takes the largest size that fits while
  // keeping them. Otherwise the picture keeps its own size.
  if (watermark_.picture_stretch == 2) {
    target = page;
  } else if (watermark_.picture_stretch == 1) {
    target.setSize(QSizeF(picture_.size()).scaled(page.size(), Qt::KeepAspectRatio));
  }
  target.moveCenter(page.center());
  // A transparency of 30 gives an opacity of 0.7; values outside 0 to 100 are held at the ends.
  painter.setOpacity(1 - std::clamp(watermark_.picture_transparency, 0, 100) / 100.0);
  if (watermark_.picture_stretch == 0) {
    // Clipped: what lies beyond the page is left out.
    const QRectF shown = target.intersected(page);
    // The visible part goes back into picture pixels. If 1000 device pixels are centred on a page
    // 800 wide at a scale of 2, the source begins at 50 and is 400 wide.
    const QRectF source((shown.topLeft() - target.topLeft()) / scale, shown.size() / scale);
    painter.drawImage(shown, picture_, source);
  } else {
    painter.drawImage(target, picture_);
  }
  painter.setOpacity(1);
}

}  // namespace zol::reports
