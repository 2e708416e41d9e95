/*
 * Lays a layout's bands over the data on A4 pages and paints single pages on demand. The
 * constructor sorts the objects into bands, compiles the field expressions and then runs `Fill`
 * page after page, keeping only where each page begins. `DrawPage` runs `Fill` again from such a
 * beginning, this time collecting the bands to paint. Both passes go through the same code, so a
 * page holds when drawn what it held when counted. Lengths are ten-thousandths of an inch until
 * `DrawPage` scales them to device pixels.
 */
#include "reports/report_document.h"

#include <QDate>
#include <QPainter>
#include <cmath>

#include "platform/error.h"
#include "platform/strings.h"

namespace zol::reports {
namespace {

constexpr double kUnitsPerMillimetre = 10000 / 25.4;
// Ten millimetres, about 3937 units, on all four sides.
constexpr double kMargin = 10 * kUnitsPerMillimetre;
constexpr QSizeF kA4(210, 297);

// Components are brought into the range that `QColor` accepts, so a pen of -1, -1, -1 comes out
// black.
QColor Colour(int red, int green, int blue) {
  return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

QFont FontOf(const LayoutObject& object, double dpi) {
  QFont font(QString::fromStdString(object.font_face));
  // Points become pixels of the given resolution: 9 points at 600 dpi are 75 pixels. A size of
  // zero or less counts as 9 points, and the result is at least 1 because Qt takes no smaller
  // pixel size.
  font.setPixelSize(
      std::max(1, int(std::lround((object.font_size > 0 ? object.font_size : 9) * dpi / 72))));
  font.setBold((object.font_style & kBold) != 0);
  font.setItalic((object.font_style & kItalic) != 0);
  font.setUnderline((object.font_style & kUnderline) != 0);
  font.setStrikeOut((object.font_style & kStrikeOut) != 0);
  return font;
}

/// A field's value as its format asks: "999.99" gives two decimals; without a format a number
/// shows its decimals only when it has some.
std::string Format(const filter::Value& value, std::string_view picture) {
  const auto* number = std::get_if<double>(&value);
  if (number == nullptr) return filter::ToText(value);
  // Tested before the decimals, so that a zero stays blank under "@Z 999.99" as well.
  if (picture.starts_with("@Z") && *number == 0) return {};
  if (const size_t point = picture.find('.'); point != std::string_view::npos) {
    // Only the nines behind the first point count; other characters of the format add no decimals.
    const auto decimals = std::ranges::count(picture.substr(point + 1), '9');
    return platform::FormatFixed(*number, int(decimals));
  }
  if (!picture.empty() || *number == std::trunc(*number)) {
    return platform::FormatFixed(*number, 0);
  }
  return filter::ToText(value);
}

// The alignment is kept in the object's `offset`; a value that is neither right nor centre gives
// left.
Qt::Alignment AlignmentOf(const LayoutObject& object) {
  switch (static_cast<Alignment>(object.offset)) {
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Centre:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace

// Items point into `layout_`, the document's own copy, so the caller's layout may go away.
// `columns_` is built from `data_`, which must therefore stay declared before it; the parameter
// `data` has been moved from by then.
ReportDocument::ReportDocument(const Layout& layout, ReportData data, bool landscape,
                               const std::string& layout_name)
    : layout_(layout), data_(std::move(data)), landscape_(landscape), columns_(data_.columns) {
  // `DrawPage` appends the values of these three in the same order behind the data's own; a change
  // here needs the same change there.
  columns_.push_back({kPageNumber, filter::Type::Numeric});
  columns_.push_back({kPageCount, filter::Type::Numeric});
  columns_.push_back({kToday, filter::Type::Character});

  // Bands lie one below the other in the order of the layout; an object belongs to the band
  // that its top falls into.
  std::vector<std::pair<const LayoutObject*, Band*>> bands;
  double top = 0;
  for (const LayoutObject& object : layout_) {
    if (!object.Is(ObjectType::Band)) continue;
    Band* band = nullptr;
    switch (static_cast<BandKind>(object.code)) {
      case BandKind::Title:
        band = &title_;
        break;
      case BandKind::PageHeader:
        band = &page_header_;
        break;
      case BandKind::GroupHeader:
        band = &group_header_;
        break;
      case BandKind::Detail:
        band = &detail_;
        break;
      case BandKind::GroupFooter:
        band = &group_footer_;
        break;
      case BandKind::PageFooter:
        band = &page_footer_;
        break;
      case BandKind::Summary:
        band = &summary_;
        break;
      default:
        break;
    }
    if (band == nullptr) continue;
    // A negative height would move the following bands upwards, so it counts as none.
    band->height = std::max(0.0, object.height);
    band->top = top;
    top += band->height;
    bands.emplace_back(&object, band);
  }
  for (const LayoutObject& object : layout_) {
    if (!IsVisual(object) || object.Is(ObjectType::Band)) continue;
    // The lower edge belongs to the next band. With a title 5000 high and a page header of 3000
    // below it, an object at 4999 is the title's and one at 5000 the header's.
    const auto owner = std::ranges::find_if(bands, [&](const auto& entry) {
      return object.top >= entry.second->top &&
             object.top < entry.second->top + entry.second->height;
    });
    // An object outside all the bands has no place on a page and is left out.
    if (owner == bands.end()) continue;
    Item item{&object, std::nullopt};
    if (object.Is(ObjectType::Field)) {
      // Compiled once for all rows, and here, so that an unreadable field is reported before a
      // page is shown.
      item.expression = filter::Expression::Compile(object.expression, columns_);
      if (!item.expression) {
        throw Error(Path(layout_name), Reason::ReportFieldUnreadable, {.name = object.expression});
      }
    }
    owner->second->items.push_back(std::move(item));
  }

  Position position;
  // The first page is noted before anything is known of the data, so an empty report still has one
  // page. The end position is not noted, as no page begins there.
  while (true) {
    pages_.push_back(position);
    const Position next = Fill(position, nullptr);
    if (next.stage == Stage::Done) break;
    position = next;
  }
}

QSizeF ReportDocument::page_size() const { return landscape_ ? kA4.transposed() : kA4; }

// Returns where the next page begins, or `Done`. Without `placed` it only measures, which is how
// pages are counted without fetching a row.
ReportDocument::Position ReportDocument::Fill(Position p, std::vector<Placed>* placed) const {
  // Measured from the top margin. Portrait A4 leaves about 109055 units between the margins, so a
  // footer of 5000 lets the bands run to about 104055.
  const double bottom =
      page_size().height() * kUnitsPerMillimetre - 2 * kMargin - page_footer_.height;
  double y = 0;
  const auto place = [&](const Band& band, size_t group, std::optional<size_t> row = {}) {
    // A band without height is not noted for drawing, but `y` moves alike in both passes.
    if (placed != nullptr && band.height > 0) placed->push_back({&band, group, row, y});
    y += band.height;
  };
  // A band that does not fit goes on the next page, unless the page holds nothing else.
  const auto fits = [&](double height, double empty_page) {
    // Without the second condition, a band taller than the page would be put off to the next page
    // for ever.
    return y + height <= bottom || y <= empty_page;
  };

  place(page_header_, 0);
  if (p.stage == Stage::Title) {
    place(title_, 0);
    p = {Stage::GroupHeader, 0, 0};
  } else if (p.stage == Stage::Detail && p.row > 0) {
    place(group_header_, p.group);  // The group goes on, so its heading comes again.
  }
  // Taken after the page header, title and repeated heading, so a page with nothing but these
  // counts as empty.
  const double empty_page = y;
  const size_t groups = data_.groups.size();
  while (true) {
    switch (p.stage) {
      case Stage::Title:
      case Stage::GroupHeader: {
        if (p.group >= groups) {
          p.stage = Stage::Summary;
          break;
        }
        // A heading is kept together with its first row, so that it does not stand alone at the
        // foot of a page.
        const double first_row = data_.groups[p.group].rows > 0 ? detail_.height : 0;
        if (!fits(group_header_.height + first_row, empty_page)) return p;
        place(group_header_, p.group);
        p.stage = Stage::Detail;
        p.row = 0;
        break;
      }
      case Stage::Detail: {
        const size_t rows = data_.groups[p.group].rows;
        // Also keeps a detail band without height away from the division below.
        if (p.row >= rows || detail_.height <= 0) {
          p.stage = Stage::GroupFooter;
          break;
        }
        // The rows that fit are worked out at once instead of one by one: 50000 units left and
        // rows of 2083 give 24. The result is held at 0 where `y` is already past the bottom.
        auto fit = size_t(std::max(0.0, std::floor((bottom - y) / detail_.height)));
        if (fit == 0) {
          if (y > empty_page) return p;
          fit = 1;
        }
        const size_t count = std::min(rows - p.row, fit);
        if (placed != nullptr) {
          for (size_t i = 0; i < count; ++i) place(detail_, p.group, p.row + i);
        } else {
          y += double(count) * detail_.height;
        }
        p.row += count;
        // `p.row` is now the first row not yet placed, which is where the next page takes up.
        // After the last row the loop comes back here and moves on to the footer.
        if (p.row < rows) return p;
        break;
      }
      case Stage::GroupFooter:
        if (!fits(group_footer_.height, empty_page)) return p;
        place(group_footer_, p.group);
        p = {Stage::GroupHeader, p.group + 1, 0};
        break;
      case Stage::Summary:
        if (!fits(summary_.height, empty_page)) return p;
        place(summary_, 0);
        p.stage = Stage::Done;
        break;
      case Stage::Done:
        return p;
    }
  }
}

void ReportDocument::DrawPage(QPainter& painter, int page, const QRectF& target, double dpi,
                              const WatermarkPainter* watermark) const {
  // Pixels to a unit: 0.06 at 600 dpi, so the margin of 3937 units becomes about 236 pixels.
  const double scale = dpi / 10000;
  painter.save();
  painter.fillRect(target, Qt::white);
  std::vector<Placed> placed;
  // A page number that does not exist throws from `at` before anything is laid out.
  Fill(pages_.at(size_t(page)), &placed);
  const double content = page_size().height() * kUnitsPerMillimetre - 2 * kMargin;
  // The footer stands at the bottom margin wherever the bands end, in the room that `Fill` kept
  // free for it.
  placed.push_back({&page_footer_, 0, std::nullopt, content - page_footer_.height});

  const QString today = QDate::currentDate().toString("dd.MM.yyyy");
  const QPointF origin = target.topLeft() + QPointF(kMargin, kMargin) * scale;
  for (const Placed& band : placed) {
    std::vector<filter::Value> row;
    if (band.group < data_.groups.size()) {
      const ReportData::Group& group = data_.groups[band.group];
      // Only a detail row calls `row`; other bands read the values of their group. With no groups
      // at all, the fields of the data stay empty.
      row = band.row ? group.row(*band.row) : group.values;
    }
    // Brought to the exact number of columns, so that the page number, page count and date land
    // where the compiled expressions look for them.
    row.resize(data_.columns.size(), filter::Value(std::string()));
    row.emplace_back(double(page + 1));
    row.emplace_back(double(page_count()));
    row.emplace_back(today.toStdString());
    DrawBand(painter, band, row, origin, scale, dpi);
  }
  if (watermark != nullptr) watermark->Draw(painter, target, dpi);
  painter.restore();
}

void ReportDocument::DrawBand(QPainter& painter, const Placed& placed,
                              const std::vector<filter::Value>& row, QPointF origin, double scale,
                              double dpi) const {
  for (const Item& item : placed.band->items) {
    const LayoutObject& o = *item.object;
    // An object keeps its distance from the top of its band. One at 6500 in a band that begins at
    // 5000, placed at 20000, lies at 21500 units, or 1290 pixels below the origin at 600 dpi.
    const QRectF box(origin.x() + o.left * scale,
                     origin.y() + (placed.y + o.top - placed.band->top) * scale, o.width * scale,
                     o.height * scale);
    const QColor pen = Colour(o.pen_red, o.pen_green, o.pen_blue);
    // A negative red stands for a fill without a colour.
    const bool filled = o.fill_pattern != 0 && o.fill_red >= 0;
    switch (o.object_type()) {
      case ObjectType::Label:
      case ObjectType::Field: {
        if (filled && o.mode == 0) {
          painter.fillRect(box, Colour(o.fill_red, o.fill_green, o.fill_blue));
        }
        std::string text;
        if (item.expression) {
          text = Format(item.expression->Evaluate(row), o.picture);
        } else {
          const std::string_view caption = o.expression;
          // A label holds its words in quotes, and the first and last characters are cut off
          // without looking at them.
          text = caption.size() >= 2 ? caption.substr(1, caption.size() - 2) : caption;
        }
        painter.setFont(FontOf(o, dpi));
        painter.setPen(pen);
        // Text too wide for its box ends in an ellipsis. The font must be set before this, because
        // the width is measured with it.
        const QString shown = painter.fontMetrics().elidedText(
            QString::fromStdString(platform::ReplaceAll(text, "\t", " ")), Qt::ElideRight,
            int(box.width()));
        painter.drawText(box, AlignmentOf(o) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        break;
      }
      case ObjectType::Line: {
        // Pen sizes count 96 to the inch, so 1 is 6.25 pixels at 600 dpi; no line is thinner than
        // one pixel.
        painter.setPen(QPen(pen, std::max(1.0, o.pen_size * dpi / 96)));
        // The longer side gives the direction, and the line runs through the middle of the box.
        if (box.width() >= box.height()) {
          painter.drawLine(QPointF(box.left(), box.center().y()),
                           QPointF(box.right(), box.center().y()));
        } else {
          painter.drawLine(QPointF(box.center().x(), box.top()),
                           QPointF(box.center().x(), box.bottom()));
        }
        break;
      }
      case ObjectType::Rectangle:
        if (filled) painter.fillRect(box, Colour(o.fill_red, o.fill_green, o.fill_blue));
        if (o.pen_pattern != 0) {
          painter.setPen(QPen(pen, std::max(1.0, o.pen_size * dpi / 96)));
          painter.setBrush(Qt::NoBrush);
          painter.drawRect(box);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace zol::reports
