#include "ui/desktop.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <numeric>

#include "core/remembered.h"
#include "ui/arrangement.h"
#include "ui/focus_keeper.h"
#include "ui/qt_text.h"
#include "ui/window.h"

namespace zol::ui {
namespace {

bool StaysOnTop(const QMdiSubWindow& frame) {
  return frame.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

/// Where a window at `place` lies within `room` as far as its size allows.
QPoint MovedInto(QRect place, QSize room) {
  return {std::clamp(place.left(), 0, std::max(0, room.width() - place.width())),
          std::clamp(place.top(), 0, std::max(0, room.height() - place.height()))};
}

/// Knows where it lies when it is neither maximised nor minimised, which its base keeps to itself,
/// and whether it was maximised when it was minimised, which its base forgets.
class Frame : public QMdiSubWindow {
 public:
  QRect normal() const { return IsNormal() ? geometry() : normal_; }
  bool minimised_from_maximised() const { return minimised_from_maximised_; }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      if (isMinimized() && !before.testFlag(Qt::WindowMinimized)) {
        minimised_from_maximised_ = before.testFlag(Qt::WindowMaximized);
      }
    }
    QMdiSubWindow::changeEvent(event);
  }
  bool event(QEvent* event) override {
    const bool handled = QMdiSubWindow::event(event);
    // The area keeps a window that stays on top above one that it activates, but not above one
    // that is raised.
    if (event->type() == QEvent::ZOrderChange && !StaysOnTop(*this) && mdiArea() != nullptr) {
      for (QMdiSubWindow* other : mdiArea()->subWindowList()) {
        if (StaysOnTop(*other)) other->raise();
      }
    }
    return handled;
  }
  void moveEvent(QMoveEvent* event) override {
    QMdiSubWindow::moveEvent(event);
    normal_ = normal();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMdiSubWindow::resizeEvent(event);
    normal_ = normal();
  }

 private:
  bool IsNormal() const { return !isMaximized() && !isMinimized(); }

  QRect normal_;
  bool minimised_from_maximised_ = false;
};

}  // namespace

Desktop::Desktop(core::Services& services, platform::SettingsStore& settings, Path program_folder,
                 QMdiArea& area)
    : services_(services),
      settings_(settings),
      program_folder_(std::move(program_folder)),
      area_(area),
      actions_(services) {
  // So a window that closes hands the activation back to the one that was active before it.
  area_.setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // The area also reports "none" whenever a dialog or another program takes the focus.
  connect(&area_, &QMdiArea::subWindowActivated, this, &Desktop::Activate);
  new FocusKeeper(area_);  // Each document window gets the keys back where it had them.
  qApp->installEventFilter(this);
}

bool Desktop::eventFilter(QObject* watched, QEvent* event) {
  // Coming back from a modal dialog activates the window below it, once the code that opened the
  // dialog has done with its answer, as a window manager's activation would.
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget->isWindow() && widget->isModal()) {
      QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget() == nullptr) Activate(area_.activeSubWindow());
      });
    }
  }
  // One that stays on top is to stay in sight where the area becomes smaller, as when the window
  // manager frames the main window after the start.
  if (event->type() == QEvent::Resize && watched == area_.viewport()) {
    for (QMdiSubWindow* frame : area_.subWindowList()) {
      if (StaysOnTop(*frame) && !frame->isHidden()) {
        frame->move(MovedInto(frame->geometry(), area_.viewport()->size()));
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void Desktop::Activate(QMdiSubWindow* frame) {
  auto* window = frame ? qobject_cast<Window*>(frame->widget()) : nullptr;
  if (window == nullptr || window->closed()) return;
  actions_.Activate(&window->module());
  Q_EMIT window->Activated();
}

void Desktop::DeleteWindows() {
  area_.disconnect(this);
  // Closed windows have left the area's list, but are still among its children.
  const auto frames = area_.findChildren<QMdiSubWindow*>();
  auto windows = area_.findChildren<Window*>();
  std::ranges::sort(windows, std::greater(), &Window::serial);
  qDeleteAll(windows);
  qDeleteAll(frames);
}

QWidget* Desktop::dialog_parent() const {
  QWidget* dialog = QApplication::activeModalWidget();
  return dialog ? dialog : area_.window();
}

QString Desktop::Say(Text id, core::Placeholders placeholders) const {
  return ToQt(services_.texts.ReadString(id, placeholders));
}

QIcon Desktop::Picture(const std::string& stem) {
  const auto [entry, is_new] = pictures_.try_emplace(stem);
  if (is_new) entry->second = QIcon(PathToQt(program_folder_ / "resources/ico16" / stem) + ".svg");
  return entry->second;
}

void Desktop::Show(Window* window, Place place) {
  // Taking the window into its frame clears the focus that it gave a control of its own.
  QWidget* first = window->focusWidget();
  auto* frame = new Frame;
  frame->setWidget(window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(window->windowIcon());
  area_.addSubWindow(frame, window->frame_flags());
  // Measured in the style and fonts that it is shown in. Where the area is smaller, the window
  // still opens at its least size, and the area scrolls.
  window->ensurePolished();
  window->setMinimumSize(window->design_size());
  const QSize room = area_.viewport()->size();
  frame->resize(frame->sizeHint().boundedTo(room).expandedTo(frame->minimumSizeHint()));

  Qt::WindowState state = Qt::WindowNoState;
  if (place == Place::Cascaded) {
    Cascade(*frame);
  } else {
    state = LoadPosition(window->code(), *frame);
    connect(window, &Window::Closed, this, [this, frame, record = window->code()] {
      SavePosition(record, *frame, frame->normal());
    });
  }
  frame->show();
  if (state == Qt::WindowMaximized) frame->showMaximized();
  window->BringToFront();
  if (first != nullptr) first->setFocus();
  if (state == Qt::WindowMinimized) frame->showMinimized();
}

void Desktop::Restore(QMdiSubWindow& frame) {
  const auto* own = dynamic_cast<const Frame*>(&frame);
  if (own != nullptr && own->minimised_from_maximised()) {
    frame.showMaximized();
  } else {
    frame.showNormal();
  }
}

void Desktop::TileWindows() {
  std::vector<QMdiSubWindow*> frames = Arranged();
  // The active one takes the first place.
  std::ranges::reverse(frames);
  std::vector<QSize> least;
  for (const QMdiSubWindow* frame : frames) least.push_back(frame->minimumSizeHint());
  const std::vector<QRect> places = TileRects(least, Room());
  for (size_t index = 0; index < frames.size(); ++index) frames[index]->setGeometry(places[index]);
  // Where they must overlap, each one lies over those to its left and above it, and so leaves
  // their title bars in sight.
  std::vector<size_t> order(frames.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](size_t index) {
    return std::pair(places[index].left(), places[index].top());
  });
  for (const size_t index : order) frames[index]->raise();
}

void Desktop::CascadeWindows() {
  const std::vector<QMdiSubWindow*> frames = Arranged();
  if (frames.empty()) return;
  std::vector<QSize> least;
  std::vector<QSize> wanted;
  for (const QMdiSubWindow* frame : frames) {
    least.push_back(frame->minimumSizeHint());
    wanted.push_back(frame->sizeHint());
  }
  const std::vector<QRect> places =
      CascadeRects(least, wanted, Room(), CascadeStep(*frames.front()));
  for (size_t index = 0; index < frames.size(); ++index) {
    frames[index]->setGeometry(places[index]);
    frames[index]->raise();
  }
  last_cascaded_ = places.back().topLeft();
}

QSize Desktop::Room() const {
  // The area as it is without scroll bars, which the windows once arranged within it need not.
  QSize room = area_.maximumViewportSize();
  // The icons of minimised windows lie in rows along the bottom, and keep their distance from it.
  const int bar_height = room.height() - area_.viewport()->height();
  for (const QMdiSubWindow* frame : area_.subWindowList()) {
    if (frame->isMinimized() && !frame->isHidden()) {
      room.setHeight(std::min(room.height(), frame->y() + bar_height));
    }
  }
  return room;
}

std::vector<QMdiSubWindow*> Desktop::Arranged() {
  // The windows move as the bars scroll, and so would move once more when the bars went.
  area_.horizontalScrollBar()->setValue(0);
  area_.verticalScrollBar()->setValue(0);
  std::vector<QMdiSubWindow*> frames;
  for (QMdiSubWindow* frame : area_.subWindowList(QMdiArea::ActivationHistoryOrder)) {
    // One that stays on top stays where the user put it, above the others.
    if (frame->isHidden() || frame->isMinimized() || StaysOnTop(*frame)) continue;
    if (frame->isMaximized()) frame->showNormal();
    frames.push_back(frame);
  }
  return frames;
}

void Desktop::WhenIdle(QObject* context, std::function<void()> work) {
  const bool busy = services_.operations.running() || QApplication::activeModalWidget();
  QTimer::singleShot(busy ? 100 : 0, context, [this, context, work = std::move(work)] {
    if (services_.operations.running() || QApplication::activeModalWidget()) {
      WhenIdle(context, work);
    } else {
      work();
    }
  });
}

void Desktop::SetPreviewing(bool previewing) {
  previewing_ = previewing;
  actions_.SetFlags();
}

void Desktop::Cascade(QMdiSubWindow& frame) {
  const int step = CascadeStep(frame);
  const QPoint last = last_cascaded_.value_or(QPoint(-step, -step));
  const QSize room = area_.viewport()->size();
  last_cascaded_ = {last.x() + step + frame.width() > room.width() ? 0 : last.x() + step,
                    last.y() + step + frame.height() > room.height() ? 0 : last.y() + step};
  frame.move(*last_cascaded_);
}

int Desktop::CascadeStep(const QMdiSubWindow& frame) const {
  const QStyle& style = *frame.style();
  return 2 * style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) +
         style.pixelMetric(QStyle::PM_TitleBarHeight);
}

Qt::WindowState Desktop::LoadPosition(const std::string& record, QMdiSubWindow& frame) {
  const QRect room = area_.viewport()->rect();
  const auto stored = core::RestoreWindow(settings_, record);
  const auto [left, top, width, height] = stored ? stored->rectangle : core::Rectangle();
  const bool is_within =
      left < room.width() && top < room.height() && top >= 0 && std::int64_t{left} + width >= 0;
  if (!stored || !is_within) {
    frame.move(std::max(0, (room.width() - frame.width()) / 2),
               std::max(0, (room.height() - frame.height()) / 2));
    return Qt::WindowNoState;
  }
  const QSize least = frame.minimumSizeHint();
  if (width >= least.width() && height >= least.height()) {
    frame.resize(QSize(width, height).boundedTo(room.size()).expandedTo(least));
  }
  // The area may be smaller than it was: the window moves in as far as its size allows.
  frame.move(MovedInto({QPoint(left, top), frame.size()}, room.size()));
  using enum core::WindowState;
  switch (stored->state) {
    case Maximised:
      return Qt::WindowMaximized;
    case Minimised:
      return Qt::WindowMinimized;
    case Normal:
      break;
  }
  return Qt::WindowNoState;
}

void Desktop::SavePosition(const std::string& record, const QMdiSubWindow& frame, QRect normal) {
  using enum core::WindowState;
  core::SaveWindow(settings_, record,
                   {.rectangle = {normal.x(), normal.y(), normal.width(), normal.height()},
                    .state = frame.isMaximized()   ? Maximised
                             : frame.isMinimized() ? Minimised
                                                   : Normal});
}

}  // namespace zol::ui
