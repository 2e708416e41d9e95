/*
 * Finds and reads the files that may lie beside a log. The two lists go through `ReadList`, which
 * splits each line into values and counts the damaged ones, while a callback for each list checks
 * its values and adds an entry to the catalog. The width file is optional in every respect: if it
 * cannot be read, the default widths apply.
 */
#include "import/side_files.h"

#include <functional>

#include "import/damaged_lines.h"
#include "import/log_line.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

/// The first `count` values of a line; those that it lacks are empty.
std::vector<std::string_view> SplitDelimited(std::string_view line, size_t count) {
  std::vector<std::string_view> values;
  while (values.size() < count) {
    line = platform::TrimLeft(line);
    const bool quoted = line.starts_with('"');
    if (quoted) line.remove_prefix(1);
    // In `7, "a,b.prg"` the second value runs to the closing quote and gives `a,b.prg`. The search
    // for the next comma starts behind the value, so the comma inside the quotes does not split
    // it. Without a closing quote the value takes the rest of the line.
    const std::string_view value = line.substr(0, line.find(quoted ? '"' : ','));
    values.push_back(platform::TrimRight(value));
    const size_t comma = line.find(',', value.size());
    line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
  }
  return values;
}

// Text that is no number gives 0, which both lists reject as an id.
std::int32_t NumberOf(std::string_view text) {
  return platform::ParseNumber<std::int32_t>(text).value_or(0);
}

/// Hands the first `count` values of each line that is not blank to `take`, which returns false
/// for one that it cannot read.
void ReadList(const Path& file, size_t count, core::Services& services,
              const std::function<bool(const std::vector<std::string_view>&)>& take) {
  const std::string content = platform::ReadFile(file);
  DamagedLines damaged(file, Text::SideFileLineDamaged, services);
  std::uint64_t row = 0;
  std::uint64_t lines = 0;
  for (const std::string_view line : platform::SplitLines(content)) {
    // Blank lines count here but not in `lines`, so a damaged line is told by its true place in
    // the file.
    ++row;
    if (StripLogLine(line).empty()) continue;
    ++lines;
    if (!take(SplitDelimited(line, count))) damaged.Add(row);
  }
  damaged.Tell(lines);
}

}  // namespace

SideFile::SideFile(const Path& log, std::string_view extension)
    : path(platform::ChangeExtensionFromFile(log, extension)) {
  const std::optional<Path> found = platform::FindIgnoringCase(path);
  exists = found.has_value();
  // Takes the spelling found on disk. An absent file keeps the name made from the log's, which a
  // message about it can show.
  if (exists) path = *found;
}

void ReadSourceList(const Path& file, Catalog& catalog, core::Services& services) {
  ReadList(file, 2, services, [&](const std::vector<std::string_view>& values) {
    const platform::LoggedPath path = SourcePathOf(platform::LoggedPath(std::string(values[1])));
    const profile::Source source{.id = NumberOf(values[0]), .path = path, .kind = KindOf(path)};
    if (source.id <= 0 || values[1].empty()) return false;
    catalog.sources.push_back({source});
    return true;
  });
}

void ReadMethodList(const Path& file, Catalog& catalog, core::Services& services) {
  ReadList(file, 4, services, [&](const std::vector<std::string_view>& values) {
    const profile::Method method{.id = NumberOf(values[1]),
                                 .source_id = NumberOf(values[0]),
                                 .name = std::string(values[3])};
    if (method.id <= 0 || method.source_id <= 0 || method.name.empty()) return false;
    catalog.methods.push_back({method});
    return true;
  });
}

profile::KeyWidths ReadKeyWidths(const SideFile& file) {
  if (!file.exists) return {};
  try {
    // Values that the file lacks are passed on as 0, and any beyond the third are ignored.
    const std::string content = platform::ReadFile(file.path);
    const auto digits = SplitDelimited(platform::Trim(content, platform::kWhiteSpace), 3);
    return profile::KeyWidths::FromDigits(NumberOf(digits[0]), NumberOf(digits[1]),
                                          NumberOf(digits[2]));
  } catch (const Error&) {
    return {};
  }
}

}  // namespace zol::import
