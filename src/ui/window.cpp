/*
 * Carries what windows have in common: captions, commands, help, closing and resizing. The
 * constructor puts Close and Help into module_, which the desktop's actions work with while the
 * window is active. Close and Release both end in closeEvent, which decides and sets closed_ for
 * good. Size changes restart a timer that leads to ResizeEnd.
 */
#include "ui/window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/popup.h"

namespace zol::ui {
namespace {

constexpr char kHelpContext[] = "help_context";
constexpr std::chrono::milliseconds kResizePause{100};

int NextSerial() {
  static int last = 0;
  return ++last;
}

}  // namespace

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(kHelpContext, context); }

Window::Window(Desktop& desktop, std::string code)
    : desktop_(desktop), code_(std::move(code)), serial_(NextSerial()) {
  setObjectName(code_);
  setWindowTitle(ToQt(services().texts.ReadCaption(code_, "Caption")));
  setWindowIcon(desktop_.Picture("zoln"));
  module_.basic.Add(Command::Close, [this] { Close(); });
  module_.basic.Find(Command::Close)->keys.emplace_back(Qt::CTRL | Qt::Key_F4);
  module_.basic.Add(Command::Help, [this] { ShowContextHelp(); });

  resize_timer_.setSingleShot(true);
  resize_timer_.setInterval(kResizePause);
  connect(&resize_timer_, &QTimer::timeout, this, [this] {
    // While an operation runs outside a modal state, the timer tries again every 100 ms, so that
    // the costly work waits for its end.
    if (services().operations.running() && !desktop_.actions().modal()) {
      resize_timer_.start();
    } else if (!closed_) {
      ResizeEnd();
    }
  });
}

// A window can be destroyed without having been closed, and module_ goes with it.
Window::~Window() { desktop_.actions().Deactivate(module_); }

Window* Window::Of(const QWidget* widget) {
  for (QWidget* at = const_cast<QWidget*>(widget); at != nullptr; at = at->parentWidget()) {
    if (auto* window = qobject_cast<Window*>(at)) return window;
    // Ends at the widget's own top-level window, so a popup or dialog does not count as part of
    // the window that is its parent.
    if (at->isWindow()) break;
  }
  return nullptr;
}

QSize Window::design_size() const {
  // Never less than its layout needs to show every control whole, in any language and scale, nor
  // less than the bound that the window sets itself.
  return minimumSizeHint().expandedTo(minimumSize());
}

void Window::BringToFront() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame == nullptr || closed_) return;
  // Restored from its icon, the frame comes back maximised where it was so before.
  if (frame->isMinimized()) frame->showNormal();
  desktop_.area().setActiveSubWindow(frame);
  desktop_.actions().Activate(&module_);
}

// Goes through the frame, if there is one, so that the frame closes too.
bool Window::Close() { return (parentWidget() ? parentWidget() : this)->close(); }

void Window::Release() {
  // Must come before Close, as it lets closeEvent skip both the running operation and QueryUnload.
  released_ = true;
  Close();
}

QString Window::Caption(const std::string& control) const {
  return PromptToQt(services().texts.ReadCaption(code_, control));
}

// With a font 20 pixels high, 8 becomes 10.
int Window::Scaled(int pixels) const { return qRound(pixels * fontMetrics().height() / 16.0); }

QLabel* Window::NewText(const char* name, const QString& text) {
  auto* label = New<QLabel>(name);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

QLabel* Window::NewLabel(const char* name, QWidget* buddy) {
  // Only a label with a buddy knows of access keys.
  QLabel* label = NewText(
      name, buddy ? Caption(name) : ToQt(services().texts.ReadCaption(code_, name)).remove("\\<"));
  label->setBuddy(buddy);
  return label;
}

void Window::closeEvent(QCloseEvent* event) {
  // A further close event is accepted without asking again or repeating the signal.
  if (closed_) return;
  if (!released_ && (services().operations.running() || !QueryUnload())) return event->ignore();
  // Set before the signal, so that its receivers already see the window as closed.
  closed_ = true;
  desktop_.actions().Deactivate(module_);
  Q_EMIT Closed();
}

void Window::contextMenuEvent(QContextMenuEvent* event) {
  Popup popup(desktop_);
  if (desktop_.actions().GetFlag(&module_, Command::Close)) {
    popup.AddBar(11, [this] { Run(Command::Close); });
  } else {
    // Without an action when the command is not available.
    popup.AddBar(11, nullptr);
  }
  popup.AddSeparator();
  popup.AddBar(47, [this] { Run(Command::Help); });
  popup.Activate(event->globalPos());
}

void Window::resizeEvent(QResizeEvent*) { resize_timer_.start(); }

void Window::ShowContextHelp() {
  // The nearest page wins, from the focused control up to the window itself. A widget without the
  // property reads as 0 and is passed over.
  for (const QWidget* at = focusWidget() ? focusWidget() : this; at; at = at->parentWidget()) {
    if (const int context = at->property(kHelpContext).toInt(); context > 0) {
      Q_EMIT desktop_.HelpWanted(context);
      return;
    }
    if (at == this) return;
  }
}

}  // namespace zol::ui
