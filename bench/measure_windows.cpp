// measure_windows run.log
//
// Drives the windows on make_log's log, on a screen that nobody sees, and prints its figures as
// measure does. Each is a first try, from the user's action to the repainted window.

#include <QApplication>
#include <QStatusBar>
#include <QTimer>
#include <clocale>
#include <cstdio>

#include "app/dialog_feedback.h"
#include "app/main_window.h"
#include "figures.h"
#include "platform/path.h"
#include "profilefiles/save.h"
#include "windows/profile_window.h"

namespace {

using namespace zol;
using ui::Command;

/// Prints the longest time for which `work` lets no event through, and so nothing is painted.
void LongestPause(const char* name, app::MainWindow& main, const std::function<void()>& work) {
  core::Stopwatch pause;
  double longest = 0;
  QString before;
  const auto note = [&] {
    longest = std::max(longest, pause.Elapsed().count());
    if (pause.Elapsed().count() > 0.2)
      qInfo() << name << pause.Elapsed().count() << before << main.statusBar()->currentMessage();
    before = main.statusBar()->currentMessage();
    pause = {};
  };
  QTimer timer;
  timer.callOnTimeout(note);
  timer.start(1);
  work();
  note();
  bench::PrintFigure(name, 0.25, longest);
}

}  // namespace

int main(int argc, char** argv) {
  // Nobody sees this screen, so a message box about a missing log would wait for ever.
  if (argc != 2 || !platform::FileExists(argv[1])) {
    std::fputs("usage: measure_windows LOG, where LOG is a log that exists\n", stderr);
    return 1;
  }
  const Path log = argv[1];
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QApplication qt(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  app::DialogFeedback feedback;
  app::Application application(feedback);
  core::Services& services = application.services;
  services.options.file_source = core::FileSource::Skip;
  app::MainWindow main(application, feedback);
  main.show();
  ui::ActionServer& actions = main.desktop().actions();

  LongestPause("Pause in an import", main, [&] { actions.Run(nullptr, Command::New, log); });
  windows::ProfileWindow& window = *main.workspace().documents.All<windows::ProfileWindow>().at(0);
  for (const auto& [name, extension] :
       {std::pair("Pause in saving a .zol", "zol"), std::pair("Pause in saving a .zolx", "zolx")}) {
    const Path target = platform::ChangeExtensionFromFile(log, extension);
    LongestPause(name, main, [&] {
      if (!profilefiles::Save(window.profile(), target, services)) std::exit(1);
    });
    platform::RemoveFile(target);
  }
}
