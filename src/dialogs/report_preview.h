#pragma once

#include "reports/print_job.h"
#include "reports/report_document.h"
#include "ui/dialog.h"

class QLabel;
class QScrollArea;

namespace zol::ui {
class NumberEntry;
}

namespace zol::dialogs {

/// The pages of a report over the whole main window, each drawn when it is turned to. Its title is
/// the job's caption and the page. Nothing can be opened while it is shown.
class ReportPreview : public ui::Dialog {
 public:
  /// `watermark` is drawn over the pages; may be null.
  ReportPreview(ui::Desktop& desktop, const reports::PrintJob& job,
                const reports::ReportDocument& document,
                const reports::WatermarkPainter* watermark);

  /// It follows the main window, however small that is made.
  QSize design_size() const override { return minimumSizeHint(); }
  int page() const { return page_; }
  void ShowPage(int page);

 protected:
  void ResizeEnd() override { ShowPage(page_); }
  /// Follows the place and the size of the main window's documents, and keeps the page typed.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Zoom { PageWidth, WholePage, Actual };

  /// Lays its frame over the main window's documents, the title bar included.
  void Cover();

  const reports::PrintJob& job_;
  const reports::ReportDocument& document_;
  const reports::WatermarkPainter* watermark_;
  QScrollArea* scroll_;
  QLabel* sheet_;
  ui::NumberEntry* number_;
  QLabel* count_;
  int page_ = 0;
  Zoom zoom_ = Zoom::PageWidth;
  bool painted_ = false;
};

}  // namespace zol::dialogs
