#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "core/texts.h"

namespace zol::app {

struct CommandLine;

/// What the toolkit shows the windows on, chosen as the toolkit chooses it.
struct WindowSystem {
  /// The platforms that the toolkit tries in turn, as it reads them: names separated by ";", each
  /// with its options after ":". From `-platform`, else `QT_QPA_PLATFORM`, else its own default.
  std::string platform;
  /// The X display: from `-display`, else `DISPLAY`. Empty where there is none.
  std::string display;

  static WindowSystem Chosen(const CommandLine& command_line);

  /// False where it is known before the toolkit tries that it cannot start: X is its only
  /// platform, and there is no display or it cannot be opened.
  bool Opens() const;
  /// Why no window can be shown, once it did not start: the display that cannot be opened, or the
  /// platform that could not start.
  std::string Failure(const core::Texts& texts) const;
};

/// Starts the toolkit for windows. Where it cannot start on its platform after all, which it
/// answers with an abort and a core file, the program ends at once with the exit code that
/// `instead` gives, and the toolkit's own lines about the failure go unsaid.
std::unique_ptr<QApplication> StartWindows(int& argc, char** argv,
                                           const std::function<int()>& instead);

}  // namespace zol::app
