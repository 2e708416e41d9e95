/*
 * Judges a whole log by a sample of up to 64 KiB. The start is first moved past a byte order mark
 * and blanks; then up to 31 lines that are not blank are parsed, and one well-formed line among
 * them is enough to make it a coverage log.
 */
#include "import/log_survey.h"

#include <algorithm>

#include "import/log_line.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

constexpr size_t kSampleBytes = 64 << 10;
constexpr size_t kSampleLines = 31;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The bytes from the first line on; `survey.start` is moved there.
std::string ReadSample(const platform::File& log, LogSurvey& survey) {
  // The sample is read again after each skip, so blanks behind a byte order mark are passed too.
  for (;;) {
    std::string sample(std::min(kSampleBytes, survey.size - survey.start), '\0');
    log.ReadAt(survey.start, sample);
    const size_t skipped = survey.start == 0 && sample.starts_with(kByteOrderMark)
                               ? kByteOrderMark.size()
                               : StripLogLine(sample).data() - sample.data();
    if (skipped == 0) return sample;
    survey.start += skipped;
  }
}

}  // namespace

size_t LogSurvey::BlockSize() const {
  // Beyond a mebibyte a block only falls out of the cache.
  if (size > 100 << 20) return 1 << 20;
  return size > 1000 << 10 ? 100 << 10 : 10 << 10;
}

LogSurvey SurveyLog(const platform::File& log) {
  LogSurvey survey{.size = log.Size()};
  const std::string sample = ReadSample(log, survey);
  size_t lines = 0;
  size_t length = 0;
  size_t well_formed = 0;
  size_t with_depth = 0;
  for (const std::string_view text : platform::SplitLines(sample)) {
    if (StripLogLine(text).empty()) continue;
    // Whether the log has depths is not known yet; `false` lets a last field that is no number
    // count as part of the path.
    const LogLine line = ParseLogLine(StripLogLine(text), false);
    if (line.IsWellFormed()) ++well_formed;
    if (line.IsWellFormed() && line.depth) ++with_depth;
    length += text.size();
    if (++lines == kSampleLines) break;
  }
  // No counted line is empty, so the quotient is at least 1 and `EstimatedRows` cannot divide by
  // zero.
  if (lines > 1) survey.average_line_length = length / (lines - 1);
  if (lines > 0) {
    survey.is_coverage_log = well_formed > 0;
    survey.has_depths = with_depth > 0;
  }
  return survey;
}

}  // namespace zol::import
