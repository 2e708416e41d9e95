#include "reports/watermark.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include "platform/strings.h"

namespace zol::reports {
namespace {

/// Enough for the words to be seen without hiding the figures below them.
constexpr double kTextOpacity = 0.35;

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

void DrawPicture(QPainter& painter, const QRectF& page, const Watermark& watermark) {
  const QImage image(QString::fromStdString(watermark.picture_file));
  if (image.isNull()) return;
  QRectF target(QPointF(), QSizeF(image.size()));
  if (watermark.picture_stretch == 2) {
    target = page;
  } else {
    if (watermark.picture_stretch == 1) {
      target.setSize(QSizeF(image.size()).scaled(page.size(), Qt::KeepAspectRatio));
    }
    target.moveCenter(page.center());
    target = target.intersected(page);
  }
  painter.setOpacity(1 - std::clamp(watermark.picture_transparency, 0, 100) / 100.0);
  if (watermark.picture_stretch == 0) {
    QRectF source(QPointF(), target.size());
    source.moveCenter(QRectF(QPointF(), QSizeF(image.size())).center());
    painter.drawImage(target, image, source);
  } else {
    painter.drawImage(target, image);
  }
  painter.setOpacity(1);
}

}  // namespace

void DrawWatermark(QPainter& painter, const QRectF& page, double dpi, const Watermark& watermark) {
  painter.save();
  if (!watermark.picture_file.empty()) DrawPicture(painter, page, watermark);
  painter.translate(page.center());
  if (watermark.rotation > 0) painter.rotate(-watermark.rotation);
  painter.setOpacity(kTextOpacity);
  const QFont font = FontOf(watermark, dpi);
  if (!watermark.html.empty()) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setHtml(QString::fromStdString(watermark.html));
    document.setTextWidth(page.width() * 0.8);
    const QSizeF size = document.size();
    painter.translate(-size.width() / 2, -size.height() / 2);
    if (watermark.back_color >= 0) {
      painter.fillRect(QRectF(QPointF(), size), ColourOf(watermark.back_color));
    }
    document.drawContents(&painter);
  } else if (!watermark.text.empty()) {
    painter.setFont(font);
    const QString text = QString::fromStdString(watermark.text);
    QRectF box = painter.fontMetrics().boundingRect(text);
    box.moveCenter(QPointF());
    if (watermark.back_color >= 0) painter.fillRect(box, ColourOf(watermark.back_color));
    painter.setPen(watermark.fore_color >= 0 ? ColourOf(watermark.fore_color) : QColor(Qt::black));
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

}  // namespace zol::reports
