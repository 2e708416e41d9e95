#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/path.h"

namespace zol::core {

enum class MessageKind { Failure, Information };

/// Packing is part of saving, and shows both.
enum class Indicator { None, Working, Saving, Packing };

/// What the status bar shows while an operation runs.
struct Status {
  std::string text;
  std::optional<int> percent;
  Indicator indicator = Indicator::None;

  bool operator==(const Status&) const = default;
};

/// A file that a log names and that the user may know where to find.
struct LostFile {
  std::string name;  ///< The logged or guessed path.
  Path located;      ///< For the user to fill in.
};

/// How the lower layers reach the person at the program. Texts are UTF-8. Without a user interface
/// messages go to the standard error stream, and every question stays unanswered.
class Feedback {
 public:
  virtual ~Feedback() = default;

  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  /// True on Yes.
  virtual bool Ask(const std::string& /*question*/) { return false; }
  virtual void LocateProjects(std::span<LostFile> /*projects*/) {}
  virtual void LocateSources(std::span<LostFile> /*sources*/) {}

  /// An empty status once no operation runs.
  virtual void ShowStatus(const Status& /*status*/) {}
  /// Lets painting, timers and Esc through in the middle of an operation.
  virtual void ProcessEvents() {}
};

}  // namespace zol::core
