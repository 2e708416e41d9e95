/*
 * Fills the methods of the catalog with source text. Each source that was found goes, with its own
 * methods, to the reader for its kind, and an `Error` from a reader costs that source alone. When
 * all sources are done, each method's text is trimmed at its end and given its digests, whichever
 * reader it came from.
 */
#include "import/read_sources.h"

#include <algorithm>

#include "core/explain.h"
#include "import/object_reader.h"
#include "import/program_reader.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

using profile::SourceKind;
using profile::SourceLine;

// Kinds without readable code differ in what they leave behind: an application marks its methods
// as not found without a word, an unknown kind also reports it, and an executable or a library
// leaves its methods unmarked.
void ReadByKind(const SourceReading& reading) {
  switch (reading.source.row.kind) {
    case SourceKind::Program:
      return ReadProgram(reading, Dialect::FoxPro);
    case SourceKind::Tsql:
      return ReadProgram(reading, Dialect::Tsql);
    case SourceKind::Database:
      return ReadDatabase(reading);
    case SourceKind::ClassLibrary:
    case SourceKind::Form:
    case SourceKind::Report:
    case SourceKind::Label:
      return ReadObjects(reading);
    case SourceKind::Other:
      reading.Report(Text::XXLog_UnknownFileSource, {{"%File%", reading.name()}});
      return reading.MarkAllNotFound();
    case SourceKind::Application:
      return reading.MarkAllNotFound();
    case SourceKind::Executable:
    case SourceKind::Library:
      return;
  }
}

void ReadSource(const SourceReading& reading) {
  try {
    ReadByKind(reading);
  } catch (const Error& error) {
    // A reader may have filled some methods before it failed. Giving up clears these lines too, so
    // no half-read text remains.
    reading.GiveUp();
    reading.Report(
        Text::XXLog_FileSourceNotOpen, {{"%File%", reading.name()}},
        std::to_string(error.code()) + " - " + core::Explain(error, reading.services.texts));
  }
}

void FinishText(LoggedMethod& method) {
  std::optional<std::int32_t> last_filled;
  for (const SourceLine& line : method.lines) {
    if (platform::Trim(line.text, platform::kWhiteSpace).empty()) continue;
    last_filled = std::max(last_filled.value_or(line.line), line.line);
  }
  std::erase_if(method.lines,
                [&](const SourceLine& line) { return !last_filled || line.line > *last_filled; });

  std::vector<const SourceLine*> in_order;
  for (SourceLine& line : method.lines) {
    line.method_id = method.row.id;
    line.digest = platform::Sha1(line.text);
    in_order.push_back(&line);
  }
  // Sorts pointers only: the digest needs the text in reading order, while `method.lines` keeps
  // its own. The pointers hold because nothing is erased after this point.
  std::ranges::sort(in_order, {}, &SourceLine::line);
  std::string whole;
  for (const SourceLine* line : in_order) whole += line->text;
  method.row.digest = platform::Sha1(whole);
}

/// Returns how long each source took, for the output log.
std::string ReadAllSources(Catalog& catalog, bool log_has_depths, core::Services& services) {
  const core::Texts& texts = services.texts;
  core::LongOperation operation(
      services, "",
      {.total = catalog.sources.size() + catalog.methods.size(),
       .timing_line = texts.ReadString(Text::XXLog_ReadLogS_SourceLines)});
  auto methods_by_source = catalog.MethodsBySource();
  std::string timings;
  for (LoggedSource& source : catalog.sources) {
    // Stepped before a missing source is passed over, since the total counts all sources and
    // methods.
    operation.Step();
    // Taken away, so that a source that is listed twice is read once.
    const std::vector<LoggedMethod*> methods = std::move(methods_by_source[source.row.id]);
    if (source.row.missing()) continue;
    const SourceReading reading{source, methods, services, log_has_depths};
    operation.SetText(
        texts.ReadString(Text::XXF000_valDtl_ReadSource, {{"%File%", reading.name()}}));
    const core::Stopwatch stopwatch;
    ReadSource(reading);
    const std::string seconds = platform::FormatFixed(stopwatch.Elapsed().count(), 6);
    timings += timings.empty() ? "" : "\r\n\t";
    timings += texts.ReadString(
        Text::XXLog_FTProcess,
        {{"%File%", reading.name()}, {"%Time%", core::WithRegionalPoint(seconds)}});
  }
  // Covers methods whose source is missing as well, so that each one gets a digest and counts as a
  // step.
  for (LoggedMethod& method : catalog.methods) {
    FinishText(method);
    operation.Step();
  }
  return timings;
}

}  // namespace

void ReadSources(Catalog& catalog, bool log_has_depths, core::Services& services) {
  services.log.Note(ReadAllSources(catalog, log_has_depths, services));
}

}  // namespace zol::import
