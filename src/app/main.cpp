#include <QCoreApplication>
#include <csignal>
#include <cstdlib>

#include "app/application.h"
#include "app/batch.h"
#include "app/console_feedback.h"

int main(int argc, char** argv) {
  using namespace zol::app;
  std::signal(SIGXFSZ, SIG_IGN);  // A limit on file sizes is then a failed write like any other.
  const CommandLine command_line = ParseCommandLine(std::span(argv, argc).subspan(1));
  const QCoreApplication qt(argc, argv);
  try {
    ConsoleFeedback feedback;
    Application application(feedback);
    application.services.log.Divert(WriteToConsole);
    application.services.log.Warn(Application::VersionText());
    return RunBatch(command_line, application.services) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    WriteToConsole(error.what());
    return EXIT_FAILURE;
  }
}
