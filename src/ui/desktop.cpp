#include "ui/desktop.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <optional>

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

/// The part of the title bar of a window `width` wide, from its top left corner, that shows its
/// icon and its caption, which the style draws in the middle of what the icon and the buttons
/// leave.
QSize TitleOf(const QMdiSubWindow& frame, int width) {
  const QStyle& style = *frame.style();
  const int height = frame.widget() != nullptr ? frame.widget()->y() : 0;
  const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &frame);
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.rect = QRect(border, border, width - 2 * border, height - border);
  option.text = frame.windowTitle();
  option.icon = frame.windowIcon();
  option.titleBarFlags = frame.windowFlags();
  const QRect label =
      style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame);
  const QFontMetrics font(QApplication::font("QMdiSubWindowTitleBar"));
  const int caption = std::min(font.horizontalAdvance(frame.windowTitle()), label.width());
  const int last = label.center().x() + (caption + 1) / 2;  // The caption's last column.
  return {last + 1, height};
}

/// Knows where it lies when it is neither maximised nor minimised, which its base keeps to itself.
/// Restored from its icon, it comes back as it was before, also where it was maximised: its base
/// would show it at its normal size, after the buttons and the system menu of the icon and a
/// double click on it.
class Frame : public QMdiSubWindow {
 public:
  QRect normal() const { return IsNormal() ? geometry() : normal_; }

  /// Takes the size wanted, as far as the room allows and never below its least size.
  void Fit(QSize wanted, QSize room) {
    wanted_ = wanted;
    resize(wanted.boundedTo(room).expandedTo(minimumSizeHint()));
  }
  /// Where it now lies, it follows the room as the area changes, until something else moves it or
  /// changes its size: the area has its final size only once the window manager has framed the
  /// main window, which may be after the first window opened.
  void FollowRoom() { followed_ = geometry(); }
  void RoomChanged(QSize room) {
    if (!followed_ || geometry() != *followed_ || !IsNormal()) {
      followed_.reset();
      return;
    }
    Fit(wanted_, room);
    move(MovedInto(geometry(), room));
    followed_ = geometry();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return QMdiSubWindow::changeEvent(event);
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool was_minimised = before.testFlag(Qt::WindowMinimized);
    if (isMinimized() && !was_minimised) {
      minimised_from_maximised_ = before.testFlag(Qt::WindowMaximized);
    }
    QMdiSubWindow::changeEvent(event);
    if (was_minimised && IsNormal() && std::exchange(minimised_from_maximised_, false)) {
      // Once the keys are back where they were, which a second change at once would upset; it is
      // not drawn at its normal size meanwhile.
      setUpdatesEnabled(false);
      QTimer::singleShot(0, this, [this] {
        showMaximized();
        setUpdatesEnabled(true);
      });
    }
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
  QSize wanted_;
  std::optional<QRect> followed_;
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
  if (event->type() == QEvent::Resize && watched == area_.viewport()) {
    const QSize room = area_.viewport()->size();
    for (QMdiSubWindow* frame : area_.subWindowList()) {
      if (auto* own = dynamic_cast<Frame*>(frame)) own->RoomChanged(room);
      // One that stays on top is to stay in sight where the area becomes smaller, as when the
      // window manager frames the main window after the start.
      if (StaysOnTop(*frame) && !frame->isHidden()) frame->move(MovedInto(frame->geometry(), room));
    }
  }
  // The area brings a window to the top only as it activates it, and so would leave the active one
  // where it lies, under others, however often it is clicked.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    for (auto* at = static_cast<QWidget*>(watched); at != nullptr && !at->isWindow();
         at = at->parentWidget()) {
      if (auto* frame = qobject_cast<QMdiSubWindow*>(at); frame && frame->mdiArea() == &area_) {
        frame->raise();
        break;
      }
    }
  }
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
  frame->Fit(frame->sizeHint(), area_.viewport()->size());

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
  frame->FollowRoom();
  if (state == Qt::WindowMaximized) frame->showMaximized();
  window->BringToFront();
  if (first != nullptr) first->setFocus();
  if (state == Qt::WindowMinimized) frame->showMinimized();
}

void Desktop::TileWindows() {
  std::vector<QMdiSubWindow*> frames = Arranged();
  // The active one is the first.
  std::ranges::reverse(frames);
  std::vector<TileWindow> windows;
  for (const QMdiSubWindow* frame : frames) {
    const QSize least = frame->minimumSizeHint();
    windows.push_back({least, TitleOf(*frame, least.width())});
  }
  const std::vector<QRect> places = TileRects(windows, Room());
  for (size_t index = 0; index < frames.size(); ++index) frames[index]->setGeometry(places[index]);
  for (const size_t index : StackingOrder(places, 0)) frames[index]->raise();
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
    static_cast<Frame&>(frame).Fit({width, height}, room.size());  // As `Show` made it.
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
