#include "import/side_files.h"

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
    const std::string_view value = line.substr(0, line.find(quoted ? '"' : ','));
    values.push_back(platform::TrimRight(value));
    const size_t comma = line.find(',', value.size());
    line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
  }
  return values;
}

std::int32_t NumberOf(std::string_view text) {
  return platform::ParseNumber<std::int32_t>(text).value_or(0);
}

}  // namespace

SideFile::SideFile(const Path& log, std::string_view extension)
    : path(platform::ChangeExtensionFromFile(log, extension)) {
  const std::optional<Path> found = platform::FindIgnoringCase(path);
  exists = found.has_value();
  if (exists) path = *found;
}

void ReadSourceList(const Path& file, Catalog& catalog) {
  const std::string content = platform::ReadFile(file);
  for (const std::string_view line : platform::SplitLines(content)) {
    const std::vector<std::string_view> values = SplitDelimited(line, 2);
    const platform::LoggedPath path = SourcePathOf(platform::LoggedPath(std::string(values[1])));
    const profile::Source source{.id = NumberOf(values[0]), .path = path, .kind = KindOf(path)};
    if (source.id > 0) catalog.sources.push_back({source});
  }
}

void ReadMethodList(const Path& file, Catalog& catalog) {
  const std::string content = platform::ReadFile(file);
  for (const std::string_view line : platform::SplitLines(content)) {
    const std::vector<std::string_view> values = SplitDelimited(line, 4);
    const profile::Method method{.id = NumberOf(values[1]),
                                 .source_id = NumberOf(values[0]),
                                 .name = std::string(values[3])};
    if (method.id > 0 && method.source_id > 0) catalog.methods.push_back({method});
  }
}

profile::KeyWidths ReadKeyWidths(const SideFile& file) {
  if (!file.exists) return {};
  try {
    const std::string content = platform::ReadFile(file.path);
    const auto digits = SplitDelimited(platform::Trim(content, platform::kWhiteSpace), 3);
    return profile::KeyWidths::FromDigits(NumberOf(digits[0]), NumberOf(digits[1]),
                                          NumberOf(digits[2]));
  } catch (const Error&) {
    return {};
  }
}

}  // namespace zol::import
