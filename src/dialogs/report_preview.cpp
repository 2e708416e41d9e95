/*
 * Shows a report one page at a time in a dialog laid over the main window's document area.
 * Buttons, page box and zoom list all lead to ShowPage, which limits the page number, works out a
 * resolution for the zoom and draws the page into an image for the label. Cover sets the dialog's
 * place, and runs again whenever the area or the main window moves or changes size.
 */
#include "dialogs/report_preview.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/inputs.h"
#include "ui/number_entry.h"

namespace zol::dialogs {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

// A document without pages still gives the page box a valid range, 1 to 1.
ReportPreview::ReportPreview(ui::Desktop& desktop, const reports::PrintJob& job,
                             const reports::ReportDocument& document,
                             const reports::WatermarkPainter* watermark)
    : Dialog(desktop, "Preview"),
      job_(job),
      document_(document),
      watermark_(watermark),
      scroll_(New<QScrollArea>("scrPage")),
      sheet_(NewText("imgPage")),
      number_(New<ui::NumberEntry>("spnPage", 1, std::max(1, document.page_count()))),
      count_(NewText("lblPages")) {
  auto* first = NewCaptioned<QPushButton>("cmdFirst");
  auto* previous = NewCaptioned<QPushButton>("cmdPrevious");
  auto* next = NewCaptioned<QPushButton>("cmdNext");
  auto* last = NewCaptioned<QPushButton>("cmdLast");
  auto* zoom = New<ui::ComboBox>("cboZoom");
  zoom->addItems({Caption("valPageWidth"), Caption("valWholePage"), Caption("valActual")});
  auto* close = NewCaptioned<QPushButton>("cmdClose");
  count_->setText(QStringLiteral("/ %1").arg(document.page_count()));

  connect(first, &QPushButton::clicked, this, [this] { ShowPage(0); });
  connect(previous, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
  connect(next, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
  connect(last, &QPushButton::clicked, this, [this] { ShowPage(document_.page_count() - 1); });
  connect(number_, &ui::NumberEntry::InteractiveChange, this,
          [this] { ShowPage(int(number_->value()) - 1); });
  connect(zoom, &QComboBox::activated, this, [this](int index) {
    // The index is cast directly, so the values of Zoom have to stand in the order of the items
    // added above.
    zoom_ = static_cast<Zoom>(index);
    ShowPage(page_);
  });
  connect(close, &QPushButton::clicked, this, &Window::Close);

  auto* bar = new QHBoxLayout;
  for (QWidget* control :
       std::initializer_list<QWidget*>{first, previous, number_, count_, next, last, zoom}) {
    bar->addWidget(control);
  }
  bar->addStretch();
  bar->addWidget(close);
  // The keys begin on the page, which they scroll, and Tab goes on along the bar as it is seen.
  QWidget* before = scroll_;
  for (QWidget* control :
       std::initializer_list<QWidget*>{first, previous, number_, next, last, zoom, close}) {
    // exchange passes on the previous control and moves `before` along, which chains scroll_ to
    // first, first to previous, and so on.
    setTabOrder(std::exchange(before, control), control);
  }
  scroll_->setFocus();
  scroll_->setWidget(sheet_);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);
  number_->installEventFilter(this);
  scroll_->installEventFilter(this);
  // Both are watched, because moving the main window shifts the area on the screen without moving
  // it inside its parent.
  desktop.area().installEventFilter(this);
  desktop.area().window()->installEventFilter(this);
  ShowPage(0);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == number_ || watched == scroll_) && event->type() == QEvent::KeyPress) {
    // Enter keeps the page typed, or shown, where the dialog would press its first button.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ShowPage(watched == number_ ? int(number_->value()) - 1 : page_);
      return true;
    }
  }
  const QMdiArea& area = desktop().area();
  const bool moves = event->type() == QEvent::Move || event->type() == QEvent::Resize;
  if (moves && (watched == &area || watched == area.window())) Cover();
  return Dialog::eventFilter(watched, event);
}

void ReportPreview::showEvent(QShowEvent* event) {
  Dialog::showEvent(event);
  Cover();
}

void ReportPreview::paintEvent(QPaintEvent* event) {
  Dialog::paintEvent(event);
  // Only once it is painted is it known how much of it the frame takes.
  if (!std::exchange(painted_, true)) QTimer::singleShot(0, this, &ReportPreview::Cover);
}

void ReportPreview::Cover() {
  QWidget* frame = window();
  if (frame == this || !isVisible()) return;
  const QMdiArea& area = desktop().area();
  const QRect room(area.mapToGlobal(QPoint()), area.size());
  const QWindow* handle = frame->windowHandle();
  // setGeometry places a window without its frame, so the frame's margins come off first. An area
  // of 1000 by 700 with margins of 8 at the sides and bottom and 30 on top leaves 984 by 662.
  // Without a window handle the margins count as zero.
  frame->setGeometry(room.marginsRemoved(handle ? handle->frameMargins() : QMargins()));
}

void ReportPreview::ShowPage(int page) {
  // Callers may step past either end: -1 becomes 0, and one past the last page becomes the last.
  // The inner max keeps the upper bound from falling below 0 when there are no pages, which clamp
  // does not allow.
  page_ = std::clamp(page, 0, std::max(0, document_.page_count() - 1));
  number_->SetValue(page_ + 1);
  setWindowTitle(QString::fromStdString(job_.caption) +
                 Say(Text::ReportPage, {{"%Page%", std::to_string(page_ + 1)}}));

  const QSizeF millimetres = document_.page_size();
  const double inches = millimetres.width() / kMillimetresPerInch;
  const int room = scroll_->viewport()->width() - 2 * Scaled(8);
  double dpi = logicalDpiX();
  if (zoom_ == Zoom::PageWidth) {
    // A page 210 mm wide is about 8.27 inches, so 827 pixels of room give about 100 dpi. The floor
    // of 20 keeps the image from shrinking to nothing while the viewport is still tiny.
    dpi = std::max(20.0, room / inches);
  } else if (zoom_ == Zoom::WholePage) {
    const double tall = millimetres.height() / kMillimetresPerInch;
    // The smaller of the two resolutions wins, so that neither width nor height overflows.
    dpi =
        std::max(20.0, std::min(room / inches, (scroll_->viewport()->height() - Scaled(8)) / tall));
  }
  const qreal ratio = devicePixelRatioF();
  // The image is sized in device pixels: 8.27 inches at 100 dpi and a ratio of 2 make about 1653
  // pixels across, shown as half as many logical ones.
  QImage image(QSize(int(inches * dpi * ratio),
                     int(millimetres.height() / kMillimetresPerInch * dpi * ratio)),
               QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  {
    // The block ends the painter before the finished image is turned into a pixmap.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The painter already scales by the image's ratio. This undoes it, so that DrawPage gets its
    // rectangle and resolution in device pixels.
    painter.scale(1 / ratio, 1 / ratio);
    document_.DrawPage(painter, page_, QRectF(QPointF(), QSizeF(image.size())), dpi * ratio,
                       watermark_);
  }
  sheet_->setPixmap(QPixmap::fromImage(image));
  // The scroll area does not size its widget by default, so the label has to take the size of the
  // new pixmap itself.
  sheet_->resize(sheet_->sizeHint());
}

}  // namespace zol::dialogs
