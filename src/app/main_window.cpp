#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "app/console_feedback.h"
#include "app/dialog_feedback.h"
#include "app/help_viewer.h"
#include "app/main_menu.h"
#include "app/tool_bar.h"
#include "commands/application_commands.h"
#include "core/explain.h"
#include "core/remembered.h"
#include "dialogs/output_window.h"
#include "ui/status_strip.h"
#include "ui/status_texts.h"

namespace zol::app {
namespace {

core::Rectangle RectangleOf(QRect rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

MainWindow::MainWindow(Application& application, DialogFeedback& feedback)
    : application_(application),
      feedback_(feedback),
      desktop_(application.services, application.settings, application.ini.program_folder(),
               *new QMdiArea(this)),
      status_strip_(new ui::StatusStrip(desktop_)) {
  // The buttons of message boxes and the file dialogs are Qt's own.
  if (qt_texts_.load("qtbase_" + ui::ToQt(application_.services.texts.locale()),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts_);
  }
  setWindowTitle(desktop_.Say(Text::MainWindowCaption));
  setWindowIcon(desktop_.Picture("zol"));
  setAcceptDrops(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  desktop_.area().setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  desktop_.area().setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(&desktop_.area());
  statusBar()->addPermanentWidget(status_strip_);
  new ui::StatusTexts(*this);

  commands::AddApplicationCommands(workspace_);
  tool_bars_ = AddToolBars(*this, desktop_);
  AddMainMenu(*this);
  connect(&desktop_, &ui::Desktop::HelpWanted, this, &MainWindow::ShowHelp);
  connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::CommitData);
  qApp->installEventFilter(this);
  RestoreSettings();
  feedback_.Attach(this);
}

MainWindow::~MainWindow() {
  desktop_.DeleteWindows();
  feedback_.Attach(nullptr);
}

void MainWindow::OpenLater(std::vector<Path> files) {
  desktop_.WhenIdle(this, [this, files = std::move(files)] {
    for (const Path& file : files) commands::OpenByExtension(workspace_, file);
  });
}

void MainWindow::ShowStatus(const core::Status& status) {
  statusBar()->showMessage(ui::ToQt(status.text));
  status_strip_->Show(status.percent, status.indicator);
}

void MainWindow::ShowOutput(bool shown) {
  application_.services.options.output = shown;
  if (shown == (output_ != nullptr)) return;
  if (!shown) return output_->Release();
  output_ = new dialogs::OutputWindow(desktop_);
  connect(output_, &ui::Window::Closed, this, [this] {
    output_ = nullptr;
    application_.services.options.output = false;
  });
  desktop_.Show(output_, ui::Desktop::Place::Remembered);
}

void MainWindow::Quit() {
  QWidget* dialog = QApplication::activeModalWidget();
  // While an operation runs, closing waits for it and for its dialogs.
  if (dialog == nullptr || application_.services.operations.running()) {
    close();
  } else {
    dialog->close();
  }
}

void MainWindow::QuitOnSignal() {
  signalled_ = true;
  Quit();
  signalled_ = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (application_.services.operations.running()) {
    desktop_.WhenIdle(this, [this, signalled = signalled_] {
      signalled_ = signalled;
      close();
      signalled_ = false;
    });
    return event->ignore();
  }
  if (session_ends_) {
    workspace_.documents.ReleaseAll();
  } else if (!workspace_.documents.CloseAll()) {
    return event->ignore();
  }

  // Closing stores the output window's place, but the next start is to show it again.
  const bool had_output = output_ != nullptr;
  ShowOutput(false);
  application_.services.options.output = had_output;
  delete help_;
  const std::optional<std::string> failure = SaveSettings();
  if (!failure) return;
  if (signalled_) {
    application_.services.log.Repeat(*failure);
    return WriteToConsole(*failure);
  }
  // Nobody is there to close a message box where the session ends, and it would wait for it.
  if (!session_ends_) return feedback_.ShowMessage(core::MessageKind::Failure, *failure);
  // The checkpoint that came before met the same failure, perhaps by another of its reasons.
  if (told_at_checkpoint_.empty()) WriteToConsole(*failure);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The session manager's order to end, after which it waits for the program to be gone: a
  // question now would never be answered.
  if (watched == qApp && event->type() == QEvent::Quit) session_ends_ = true;
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!event->mimeData()->hasUrls() || desktop_.previewing()) return;
  event->setDropAction(Qt::CopyAction);  // After a move the source would delete the files.
  event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
  std::vector<Path> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    Path file = ui::ToPath(url.toLocalFile());
    std::error_code ignored;
    // A folder goes without a word, as do files that are neither logs nor profiles.
    if (!is_directory(file, ignored)) files.push_back(std::move(file));
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  OpenLater(std::move(files));
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QMainWindow::paintEvent(event);
  const std::optional<QRect> outer = std::exchange(outer_, std::nullopt);
  if (!outer || isMaximized()) return;
  QTimer::singleShot(0, this,
                     [this, outer] { setGeometry(*outer - windowHandle()->frameMargins()); });
}

void MainWindow::ShowHelp(int context) {
  // A modal dialog blocks every window but its own children.
  QWidget* parent = desktop_.dialog_parent();
  if (help_ && help_->parentWidget() != parent) delete help_;
  if (!help_) help_ = new HelpViewer(desktop_, parent);
  if (!help_->ShowPage(application_.language.help, context)) delete help_;
}

/// The session ends, or only keeps what its programs hold, which it does not say. Where the user
/// may be asked, each changed profile is offered to be saved, and Cancel refuses the end; the
/// settings are stored either way. The program stays open: where the session ends, it then ends
/// the program, which closes the profiles without another question.
void MainWindow::CommitData(QSessionManager& session) {
  if (session.allowsInteraction()) {
    // Nothing can be saved in the middle of an operation.
    if (application_.services.operations.running() || !workspace_.documents.OfferToSaveAll()) {
      session.cancel();
      return;
    }
  }
  // A box now would hold the session up.
  told_at_checkpoint_ = SaveSettings().value_or("");
  if (!told_at_checkpoint_.empty()) WriteToConsole(told_at_checkpoint_);
}

void MainWindow::RestoreSettings() {
  const platform::SettingsStore& settings = application_.settings;
  const auto [place, state, dockable] =
      core::RestoreScreen(settings, RectangleOf(screen()->availableGeometry()));
  outer_ = QRect(place.left, place.top, place.width, place.height);
  setGeometry(*outer_);
  if (state == core::WindowState::Maximised) setWindowState(Qt::WindowMaximized);

  workspace_.recent_files = core::RestoreHistory(settings, core::kRecentFiles);
  workspace_.find_values = core::RestoreHistory(settings, core::kFindValues);
  // It is placed within the area, which has no size before the window is shown.
  if (application_.services.options.output)
    QTimer::singleShot(0, this, [this] { ShowOutput(true); });
}

std::optional<std::string> MainWindow::SaveSettings() {
  using enum core::WindowState;
  platform::SettingsStore& settings = application_.settings;
  settings.TakeFailure();  // One of another time is no reason now.
  bool saved = core::SaveScreen(settings, {RectangleOf(frameGeometry()), isMaximized()   ? Maximised
                                                                         : isMinimized() ? Minimised
                                                                                         : Normal});
  saved &= core::SaveOptions(settings, application_.services.options);
  saved &= core::SaveHistory(settings, core::kRecentFiles, workspace_.recent_files);
  saved &= core::SaveHistory(settings, core::kFindValues, workspace_.find_values);
  for (const ToolBar* bar : tool_bars_) saved &= bar->SavePosition();
  if (saved) return std::nullopt;
  const core::Texts& texts = application_.services.texts;
  std::string failure =
      texts.ReadString(Text::SettingsNotSaved, {{"%File%", Application::SettingsFile().native()}});
  if (const std::optional<Error> reason = settings.TakeFailure()) {
    failure += "\r\n" + core::Explain(*reason, texts);
  }
  return failure;
}

}  // namespace zol::app
