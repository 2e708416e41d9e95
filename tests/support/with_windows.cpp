#include "support/with_windows.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

#include "commands/application_commands.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace zol::test {
namespace {

/// One for the whole process, which ends before Qt's own statics do.
class QtEnvironment : public testing::Environment {
 public:
  static void Start() {
    static char name[] = "zol";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    if (qApp != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      if (!text.startsWith("This plugin does not support")) std::cerr << text.toStdString() << '\n';
    });
    application_ = std::make_unique<QApplication>(argc, argv);
    qunsetenv("QT_QPA_PLATFORM");
  }
  void TearDown() override { application_.reset(); }

 private:
  static inline std::unique_ptr<QApplication> application_;
};

const auto* const kQtEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

WithWindows::WithWindows() {
  QtEnvironment::Start();
  dialog_watch_ = std::make_unique<QTimer>();
  // Through a timer of its own, since one that is still being served does not fire again.
  dialog_watch_->callOnTimeout(
      [this] { QTimer::singleShot(0, dialog_watch_.get(), [this] { ServeDialog(); }); });
  dialog_watch_->start(5);
  Start();
}

WithWindows::~WithWindows() {
  EXPECT_EQ(script_.size(), 0) << "a dialog that was expected did not open";
  Stop();
}

void WithWindows::Start() {
  application_ = std::make_unique<app::Application>(feedback_, ZOL_PROGRAM_FOLDER);
  main_window_ = std::make_unique<app::MainWindow>(*application_, feedback_);
  main_window_->show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(main_window_.get()));
  Settle();
}

void WithWindows::Stop() {
  main_window_.reset();
  application_.reset();
}

void WithWindows::Restart() {
  for (auto* window : workspace().documents.All<windows::ProfileWindow>()) window->Release();
  EXPECT_TRUE(main_window_->close());
  Stop();
  Start();
}

windows::ProfileWindow& WithWindows::Open(const Path& file) {
  const size_t before = workspace().documents.windows().size();
  commands::OpenByExtension(workspace(), In(file));
  Settle();
  return dynamic_cast<windows::ProfileWindow&>(*workspace().documents.windows().at(before));
}

Path WithWindows::WriteDemo() {
  Write("app/demo.prg", Crlf({"FOR i=1 TO 2", "DO calc", "ENDFOR", "PROCEDURE calc", "* note",
                              "x=1", "y=2", "PROCEDURE tail", "z=3"}));
  std::string log;
  for (const std::string step :
       {"0.1,,demo,1", "0.4,,demo,2", "0.1,,calc,6", "0.2,,calc,7", "0.1,,demo,3", "0.9,,demo,2",
        "0.3,,calc,6", "0.5,,calc,7", "0.1,,demo,3", "0.4,,tail,9"}) {
    const bool is_called = step.find("calc") != std::string::npos;
    log += step + R"(,c:\app\demo.fxp,)" + (is_called ? "2" : "1") + "\r\n";
  }
  return Write("app/demo.log", log);
}

ui::ActionResult WithWindows::Run(ui::Command command) {
  const ui::ActionResult result = desktop().actions().Run(desktop().actions().active(), command);
  Settle();
  return result;
}

bool WithWindows::IsOffered(ui::Command command) {
  return desktop().actions().GetFlag(desktop().actions().active(), command);
}

void WithWindows::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* top = desktop().dialog_parent();
  QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, key, modifiers);
  Settle();
}

Strings WithWindows::Entries(int pad) {
  auto& menu = Find<QMenu>(*main_window_, ("pad" + std::to_string(pad)).c_str());
  Q_EMIT menu.aboutToShow();
  Strings entries;
  for (const QAction* bar : menu.actions()) {
    const std::string text = bar->text().section('\t', 0, 0).remove('&').toStdString();
    entries.push_back(bar->isSeparator() ? "-" : bar->isEnabled() ? text : "[" + text + "]");
  }
  return entries;
}

void WithWindows::Choose(int bar) {
  for (QMenu* menu : main_window_->findChildren<QMenu*>(QRegularExpression("^pad"))) {
    Q_EMIT menu->aboutToShow();
    for (QMenu* submenu : menu->findChildren<QMenu*>()) Q_EMIT submenu->aboutToShow();
  }
  auto& entry = Find<QAction>(*main_window_, ("bar" + std::to_string(bar)).c_str());
  ASSERT_TRUE(entry.isEnabled()) << entry.text().toStdString();
  entry.trigger();
  Settle();
}

void WithWindows::Settle() {
  QTest::qWait(1);
  // This screen makes each window that it shows the active one, menus too, and keeps one that has
  // gone as such, which a real screen never does: there the window below a menu stays active, and
  // the toolkit activates the one below a dialog that had the keys. Where nothing is active, a
  // window manager would activate a window; without one, that is left to the program.
  const QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active->isVisible()) return;
  if ((active != nullptr || window_manager_) && main_window_->isVisible()) {
    desktop().dialog_parent()->activateWindow();
    QTest::qWait(1);
  }
}

void WithWindows::OnNextDialog(std::function<void(QWidget&)> act) {
  script_.push_back(std::move(act));
}

void WithWindows::AnswerNextMessage(const std::string& text, int button) {
  OnNextDialog([=](QWidget& dialog) {
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    EXPECT_THAT(box.text().toStdString(), testing::HasSubstr(text));
    box.button(static_cast<QMessageBox::StandardButton>(button))->click();
  });
}

void WithWindows::AnswerNextFileDialog(const Path& file) {
  OnNextDialog([this, file](QWidget& dialog) {
    QDialog& file_dialog = dynamic_cast<QFileDialog&>(dialog);
    if (file.empty()) return file_dialog.reject();
    // Typed where the keys are, as a user types it: a name typed into a box without them leaves
    // the file that the dialog chose at first selected, and that is the one it gives. The screen
    // may tell the window active before the toolkit has handed the keys to the box, so it is the
    // box that is waited for.
    auto& name = Find<QLineEdit>(dialog, "fileNameEdit");
    file_dialog.activateWindow();
    name.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return name.hasFocus(); }));
    name.setText(ui::PathToQt(In(file)));
    file_dialog.accept();
  });
}

Strings WithWindows::FromContextMenu(QWidget& control, QPoint at, const std::string& choice,
                                     std::function<void(QWidget&)> then) {
  Strings enabled;
  OnNextDialog([&](QWidget& menu) {
    for (QAction* bar : menu.actions()) {
      if (bar->isSeparator() || !bar->isEnabled()) continue;
      enabled.push_back(bar->text().remove('&').toStdString());
      if (enabled.back() == choice) static_cast<QMenu&>(menu).setActiveAction(bar);
    }
    QTest::keyClick(&menu, choice.empty() ? Qt::Key_Escape : Qt::Key_Return);
  });
  if (then) OnNextDialog(std::move(then));
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, control.mapToGlobal(at));
  QApplication::sendEvent(&control, &click);
  Settle();
  return enabled;
}

void WithWindows::ServeDialog() {
  QWidget* dialog = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (dialog == nullptr) dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || std::ranges::count(being_served_, dialog) > 0) return;
  being_served_.push_back(dialog);
  try {
    if (script_.empty()) throw std::runtime_error("nothing is scripted for it");
    const auto act = std::move(script_.front());
    script_.pop_front();
    act(*dialog);
  } catch (const std::exception& error) {
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    ADD_FAILURE() << "dialog " << (box ? box->text() : dialog->windowTitle()).toStdString() << ": "
                  << error.what();
    if (auto* closable = qobject_cast<QDialog*>(dialog)) closable->reject();
    dialog->close();
  }
  being_served_.pop_back();
}

}  // namespace zol::test
