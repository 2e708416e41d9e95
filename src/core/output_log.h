#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/options.h"

namespace zol::core {

/// The progress, timing, warning and error lines of the whole program, as one growing text.
///
/// An entry is a tabulator, its text and CR LF. Before each run of entries that belong to one
/// profile stand an empty line and that profile's file.
class OutputLog {
 public:
  explicit OutputLog(const Options& options) : options_(options) {}

  /// An ordinary line, which is dropped unless the option `log_debug` is on.
  void Note(std::string_view text);
  /// An important line.
  void Warn(std::string_view text);
  /// Runs one step of a larger piece of work and notes its name with the time that it took, as in
  /// "cbo.Requery: 0.0012 s".
  void NoteTime(std::string_view name, const std::function<void()>& step);
  /// An important line that a message to the user repeats, so that the output window keeps it.
  /// Batch mode writes messages where it writes the log, and so leaves it out.
  void Repeat(std::string_view text);

  /// For batch mode: from now on the bare texts go to `sink` and nothing is kept.
  void Divert(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

  /// From now on `listener` gets each piece that is appended. There is only one.
  void Listen(std::function<void(std::string_view)> listener) { listener_ = std::move(listener); }

  const std::string& text() const { return text_; }
  void Clear();

 private:
  friend class DocumentScope;

  const Options& options_;
  std::function<void(std::string_view)> sink_;
  std::function<void(std::string_view)> listener_;
  std::string text_;
  Path document_;
  Path last_document_;
};

/// While it lives, the lines of the output log belong to one profile. With none, they stay with
/// the profile of the scope around it, if there is one.
class DocumentScope {
 public:
  DocumentScope(OutputLog& log, const Path& document)
      : log_(log),
        outer_(document.empty() ? log.document_ : std::exchange(log.document_, document)) {}
  DocumentScope(const DocumentScope&) = delete;
  DocumentScope& operator=(const DocumentScope&) = delete;
  ~DocumentScope() { log_.document_ = std::move(outer_); }

 private:
  OutputLog& log_;
  Path outer_;
};

}  // namespace zol::core
