#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <string>
#include <vector>

#include "reports/layout.h"
#include "reports/report_data.h"
#include "reports/watermark.h"

class QPainter;
class QRectF;

namespace zol::reports {

/// A layout laid out over its data on A4 pages. Band heights are fixed, so the pages are counted
/// at once and each is drawn only when it is wanted, whatever the number of rows.
class ReportDocument {
 public:
  /// Throws `Error` naming `layout_name` when a field's expression cannot be read.
  ReportDocument(const Layout& layout, ReportData data, bool landscape,
                 const std::string& layout_name);
  ReportDocument(const ReportDocument&) = delete;
  ReportDocument& operator=(const ReportDocument&) = delete;

  int page_count() const { return int(pages_.size()); }
  bool landscape() const { return landscape_; }
  /// In millimetres.
  QSizeF page_size() const;

  /// Draws page `page`, from 0, into `target`, which has `dpi` device pixels to the inch, and the
  /// watermark over it when there is one.
  void DrawPage(QPainter& painter, int page, const QRectF& target, double dpi,
                const WatermarkPainter* watermark = nullptr) const;

 private:
  struct Item {
    const LayoutObject* object;
    std::optional<filter::Expression> expression;  ///< Of a field.
  };
  struct Band {
    double height = 0;  ///< Ten-thousandths of an inch.
    double top = 0;     ///< Where its objects begin in the layout.
    std::vector<Item> items;
  };
  enum class Stage { Title, GroupHeader, Detail, GroupFooter, Summary, Done };
  /// Where a page begins.
  struct Position {
    Stage stage = Stage::Title;
    size_t group = 0;
    size_t row = 0;
  };
  /// A band in its place on a page.
  struct Placed {
    const Band* band;
    size_t group;
    std::optional<size_t> row;
    double y;
  };

  /// Lays out the page from `from`; with `placed` it notes every band and row on it.
  Position Fill(Position from, std::vector<Placed>* placed) const;
  void DrawBand(QPainter& painter, const Placed& placed, const std::vector<filter::Value>& row,
                QPointF origin, double scale, double dpi) const;

  const Layout layout_;
  ReportData data_;
  bool landscape_;
  std::vector<filter::Column> columns_;  ///< Those of the data and the three of every report.
  Band title_, page_header_, group_header_, detail_, group_footer_, page_footer_, summary_;
  std::vector<Position> pages_;
};

}  // namespace zol::reports
