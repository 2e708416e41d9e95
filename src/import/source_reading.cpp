/*
 * What the readers share for reporting trouble with one source and for marking what was not found.
 * The marks go straight into the catalog's rows, and a reader carries on or stops as it sees fit.
 * Waiting for a table in use is here too.
 */
#include "import/source_reading.h"

#include <thread>

namespace zol::import {

using profile::SourceKind;

void SourceReading::Report(Text text, core::Placeholders placeholders,
                           const std::string& reason) const {
  std::string line = services.texts.ReadString(text, placeholders);
  if (!reason.empty()) line += "\r\n" + reason;
  if (source.row.kind == SourceKind::Report || source.row.kind == SourceKind::Label) {
    services.log.Note(line);
  } else {
    services.log.Warn(line);
  }
}

void SourceReading::MarkAllNotFound() const {
  for (LoggedMethod* method : methods) {
    method->row.flags |= profile::Method::kNotFound;
    method->lines.clear();
  }
}

void SourceReading::GiveUp() const {
  source.row.flags |= profile::Source::kMissing;
  MarkAllNotFound();
}

// The method must have an anchor. The comparison is by value although one side is signed: anchor
// 120 in a text of 100 lines is reported.
bool SourceReading::CheckAnchor(const LoggedMethod& method, size_t line_count) const {
  if (std::cmp_less_equal(*method.anchor, line_count)) return true;
  Report(Text::XXF000_LogRowIsNotInSourceCode,
         {{"%ROW%", std::to_string(*method.anchor)}, {"%FILE%", name()}});
  return false;
}

tables::Patience PatienceOf(core::Services& services) {
  const auto wait = [&services](const Path& table) {
    core::LongOperation operation(
        services, services.texts.ReadString(Text::TableInUse, {{"%File%", table.native()}}), {});
    // One pause is cut into short sleeps with a step after each, and the notice lasts as long as
    // the pause.
    for (const core::Stopwatch waited; waited.Elapsed() < tables::Patience::kPause;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
      operation.Step();
    }
  };
  return {.wait = wait};
}

}  // namespace zol::import
