#include "core/output_log.h"

#include "core/formatting.h"

namespace zol::core {

void OutputLog::Note(std::string_view text) {
  if (options_.log_debug) Warn(text);
}

void OutputLog::Warn(std::string_view text) {
  if (sink_) return sink_(text);
  const size_t size_before = text_.size();
  if (document_ != last_document_ && !document_.empty()) {
    text_.append("\r\n").append(document_.native()).append("\r\n");
  }
  last_document_ = document_;
  text_.append("\t").append(text).append("\r\n");
  if (listener_) listener_(std::string_view(text_).substr(size_before));
}

void OutputLog::NoteTime(std::string_view name, const std::function<void()>& step) {
  const Stopwatch stopwatch;
  step();
  Note(std::string(name) + stopwatch.ElapsedText());
}

void OutputLog::Repeat(std::string_view text) {
  if (!sink_) Warn(text);
}

void OutputLog::Clear() {
  text_.clear();
  last_document_.clear();
}

}  // namespace zol::core
