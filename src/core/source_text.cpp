/*
 * Cuts source lines into code and comment, and reads and changes single values in a property list
 * kept as text. The cutting gives views of the caller's line, so a CodeLine must not outlive that
 * text. The getter and the setter share one search, so both act on the first line whose name
 * matches.
 */
#include "core/source_text.h"

#include <algorithm>

#include "platform/strings.h"

namespace zol::core {
namespace {

size_t CommentStart(std::string_view line) {
  const std::string_view text = platform::TrimLeft(line);
  if (text.starts_with('*') || platform::StartsWithIgnoringCase(text, "note")) {
    return line.size() - text.size();
  }
  // Where there is no mark, find gives npos and min turns that into the line's length, so the
  // whole line is code.
  return std::min(line.find("&&"), line.size());
}

std::string_view Inside(std::string_view text) {
  return text.size() < 2 ? std::string_view() : text.substr(1, text.size() - 2);
}

}  // namespace

CodeLine TrimSourceLine(std::string_view line) {
  const std::string_view code = line.substr(0, CommentStart(line));
  if (const std::string_view filled = platform::TrimRight(code); filled.ends_with(';')) {
    return {filled.substr(0, filled.size() - 1), Continuation::Statement};
  }
  // Reached only when the code has no ";" at its own end: in "x = 1 && more;" the mark carries on
  // the comment, not the statement.
  const bool comment_goes_on = platform::TrimRight(line.substr(code.size())).ends_with(';');
  return {code, comment_goes_on ? Continuation::Comment : Continuation::None};
}

std::string RepairSource(std::string_view text) {
  if (!platform::Contains(text, "\r")) return platform::ReplaceAll(text, "\n", "\r\n");
  if (!platform::Contains(text, "\n")) return platform::ReplaceAll(text, "\r", "\r\n");
  return std::string(text);
}

namespace {

/// The value of the line whose name is `name`, as it stands after the "=".
std::optional<std::string_view> FindValue(std::string_view properties, std::string_view name) {
  for (const std::string_view line : platform::SplitLines(properties)) {
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos &&
        platform::EqualsIgnoringCase(platform::Trim(line.substr(0, equals)), name)) {
      return line.substr(equals + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GetProperty(std::string_view properties, std::string_view name) {
  if (const auto found = FindValue(properties, name)) {
    std::string_view value = *found;
    if (value.starts_with(' ')) value.remove_prefix(1);
    if (value.starts_with('"')) value = Inside(value);
    return value.starts_with('(') ? std::string("=").append(Inside(value)) : std::string(value);
  }
  return std::nullopt;
}

void SetProperty(std::string& properties, std::string_view name, std::string_view value) {
  value = platform::TrimLeft(value, " ");
  // Writes what GetProperty undoes: "=Date()" is stored as " (Date())" and read back as "=Date()".
  std::string stored = " ";
  if (value.starts_with('=')) {
    stored.append("(").append(value.substr(1)).append(")");
  } else {
    stored.append(value);
  }
  if (const auto found = FindValue(properties, name)) {
    // The line views `properties`, so its offset is where the old value lies.
    const size_t start = found->data() - properties.data();
    properties.replace(start, found->size(), stored);
    return;
  }
  // A last line without its line end would otherwise run into the new one.
  if (!properties.empty() && !properties.ends_with("\r\n")) properties.append("\r\n");
  properties.append(name).append(" =").append(stored).append("\r\n");
}

}  // namespace zol::core
