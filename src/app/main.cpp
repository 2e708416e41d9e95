#include <QApplication>
#include <csignal>
#include <cstdlib>

#include "app/application.h"
#include "app/batch.h"
#include "app/console_feedback.h"
#include "app/dialog_feedback.h"
#include "app/main_window.h"
#include "app/maintenance.h"
#include "core/file_types.h"
#include "platform/end_requests.h"
#include "platform/process.h"

namespace zol::app {
namespace {

/// Without one, Qt would abort.
bool HasDisplay(const CommandLine& command_line) {
  return command_line.names_display || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool RunOnConsole(const CommandLine& command_line, core::Feedback& feedback) {
  Application application(feedback);
  if (command_line.maintenance) return RunMaintenance(*command_line.maintenance, application);
  core::RegisterAppFile(application.ini.program_folder());
  core::Services& services = application.services;
  services.log.Divert(WriteToConsole);
  services.log.Warn(Application::VersionText());
  if (!command_line.action) WriteToConsole(services.texts.ReadString(Text::NoDisplay));
  // A signal ends a conversion at once, as ever: its output is written whole or not at all, and
  // the working files that it leaves go at the next start.
  return RunBatch(command_line, services);
}

bool RunWithWindows(const CommandLine& command_line, DialogFeedback& feedback) {
  Application application(feedback);
  if (command_line.maintenance) return RunMaintenance(*command_line.maintenance, application);
  core::RegisterAppFile(application.ini.program_folder());
  application.services.log.Warn(Application::VersionText());
  MainWindow window(application, feedback);
  const platform::EndRequests end_requests([&window] { window.Quit(); });
  window.show();
  // Where no window manager activates a new window, the keys would go nowhere until a click.
  window.activateWindow();
  window.OpenLater({command_line.file});
  return QApplication::exec() == 0;
}

/// `argc` and `argv` are what the toolkit sees of the command line.
template <class QtApplication, class Feedback>
int Run(int argc, char** argv, const CommandLine& command_line, auto run) {
  const QtApplication qt(argc, argv);
  Feedback feedback;
  try {
    return run(command_line, feedback) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    feedback.ShowMessage(core::MessageKind::Failure, error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace
}  // namespace zol::app

int main(int argc, char** argv) {
  using namespace zol::app;
  std::signal(SIGXFSZ, SIG_IGN);  // A limit on file sizes is then a failed write like any other.
  zol::platform::AllowDeepStack();
  const CommandLine command_line = ParseCommandLine(std::span(argv, argc).subspan(1));
  // The toolkit's own arguments are for windows alone, the session's among them.
  return command_line.action || !HasDisplay(command_line)
             ? Run<QCoreApplication, ConsoleFeedback>(1, argv, command_line, RunOnConsole)
             : Run<QApplication, DialogFeedback>(argc, argv, command_line, RunWithWindows);
}
