#include "reports/pdf_file.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <exception>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "reports/report_document.h"

namespace zol::reports {
namespace {

constexpr int kPdfResolution = 300;

/// What the PDF writer writes, gathered into large pieces for an `AtomicFile`. An error must not
/// pass through the writer's code, so it waits for `Flush`.
class AtomicFileDevice : public QIODevice {
 public:
  explicit AtomicFileDevice(const Path& target) : file_(target) { open(QIODevice::WriteOnly); }

  bool isSequential() const override { return true; }

  /// Writes what is gathered, and throws what went wrong since the start.
  void Flush() {
    Send();
    if (failure_) std::rethrow_exception(failure_);
  }

  void Commit() { file_.Commit(); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }

  qint64 writeData(const char* bytes, qint64 size) override {
    if (failure_) return -1;
    pending_.append(bytes, size);
    if (pending_.size() >= kPiece) Send();
    return failure_ ? -1 : size;
  }

 private:
  static constexpr size_t kPiece = 1 << 20;

  void Send() {
    if (failure_) return;
    try {
      file_.Write(pending_);
    } catch (...) {
      failure_ = std::current_exception();
    }
    pending_.clear();
  }

  platform::AtomicFile file_;
  std::string pending_;
  std::exception_ptr failure_;
};

}  // namespace

void WritePdf(const Path& target, const PrintJob& job, const ReportDocument& document,
              const std::vector<int>& pages, const WatermarkPainter* watermark) {
  // The file appears under its name only when it is whole, and a killed writer leaves nothing
  // that lasts.
  AtomicFileDevice file(target);
  QPdfWriter writer(&file);
  writer.setResolution(kPdfResolution);
  writer.setTitle(QString::fromStdString(job.caption));
  writer.setCreator("Quorvel");
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageOrientation(document.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
  writer.setPageMargins(QMarginsF());
  QPainter painter;
  if (!painter.begin(&writer)) throw Error(target, Reason::CannotCreate);
  const QRectF page(QPointF(), writer.pageLayout().fullRectPixels(kPdfResolution).size());
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) writer.newPage();
    document.DrawPage(painter, pages[i], page, kPdfResolution, watermark);
  }
  const bool ended = painter.end();
  file.Flush();  // Its own failure first: it says why.
  if (!ended) throw Error(target, Reason::CannotWrite);
  file.Commit();
}

}  // namespace zol::reports
