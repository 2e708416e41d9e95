#include <QApplication>
#include <csignal>
#include <cstdlib>

#include "app/application.h"
#include "app/batch.h"
#include "app/console_feedback.h"
#include "app/dialog_feedback.h"
#include "app/main_window.h"
#include "app/maintenance.h"
#include "app/window_system.h"
#include "core/file_types.h"
#include "platform/end_requests.h"
#include "platform/process.h"

namespace zol::app {
namespace {

/// Whether anything names a window system to try.
bool HasDisplay(const CommandLine& command_line) {
  return command_line.names_display || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

/// Why the program shows no window though no action asked for none.
using WhyNoWindows = std::function<std::string(const core::Texts&)>;

bool RunOnConsole(const CommandLine& command_line, core::Feedback& feedback,
                  const WhyNoWindows& why) {
  Application application(feedback);
  if (command_line.maintenance) return RunMaintenance(*command_line.maintenance, application);
  core::RegisterAppFile(application.ini.program_folder());
  core::Services& services = application.services;
  services.log.Divert(WriteToConsole);
  services.log.Warn(Application::VersionText());
  if (!command_line.action) WriteToConsole(why(services.texts));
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
  const platform::EndRequests end_requests([&window] { window.QuitOnSignal(); });
  window.show();
  // Where no window manager activates a new window, the keys would go nowhere until a click.
  window.activateWindow();
  window.OpenLater({command_line.file});
  return QApplication::exec() == 0;
}

template <class Feedback>
int Run(const CommandLine& command_line, auto run) {
  Feedback feedback;
  try {
    return run(command_line, feedback) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    feedback.ShowMessage(core::MessageKind::Failure, error.what());
    return EXIT_FAILURE;
  }
}

int RunWithoutWindows(const CommandLine& command_line, const WhyNoWindows& why) {
  return Run<ConsoleFeedback>(command_line, [&why](const CommandLine& line, auto& feedback) {
    return RunOnConsole(line, feedback, why);
  });
}

}  // namespace
}  // namespace zol::app

int main(int argc, char** argv) {
  using namespace zol::app;
  std::signal(SIGXFSZ, SIG_IGN);  // A limit on file sizes is then a failed write like any other.
  zol::platform::AllowDeepStack();
  const CommandLine command_line = ParseCommandLine(std::span(argv, argc).subspan(1));
  const auto without_windows = [&](const WhyNoWindows& why) {
    // The toolkit's own arguments are for windows alone, the session's among them.
    int no_arguments = 1;
    const QCoreApplication qt(no_arguments, argv);
    return RunWithoutWindows(command_line, why);
  };
  if (command_line.action || !HasDisplay(command_line)) {
    return without_windows(
        [](const zol::core::Texts& texts) { return texts.ReadString(zol::Text::NoDisplay); });
  }
  const WindowSystem system = WindowSystem::Chosen(command_line);
  const WhyNoWindows cannot_start = [&system](const zol::core::Texts& texts) {
    return system.Failure(texts);
  };
  if (!system.Opens()) return without_windows(cannot_start);
  // Where the toolkit cannot start after all, the run without windows takes its place at once.
  const auto qt =
      StartWindows(argc, argv, [&] { return RunWithoutWindows(command_line, cannot_start); });
  return Run<DialogFeedback>(command_line, RunWithWindows);
}
