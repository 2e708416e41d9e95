#pragma once

#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Helpers over bytes. Only `FoldCase` knows more than ASCII.
namespace zol::platform {

inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kWhiteSpace = " \t\r\n";

std::string_view TrimLeft(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimRight(std::string_view text, std::string_view characters = kBlanks);
std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);

/// The text before its first NUL.
inline std::string_view NullTermined(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

/// UTF-8 text in a form that is equal for texts that differ only in case.
std::string FoldCase(std::string_view utf8);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Such as {"%File%", name}.
struct Placeholder {
  std::string_view name;
  std::string_view value;
};
using Placeholders = std::initializer_list<Placeholder>;

/// Replaces the placeholders in one pass, so a value that looks like one stays as it is.
std::string Substitute(std::string_view text, Placeholders placeholders);

/// The pieces between the separators; always one more than there are separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Splits at CR LF, a lone CR and a lone LF. A line end at the very end opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

/// The number that fills `text` but for blanks around it, whatever the locale.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

/// `value` with exactly `decimals` (at most 30) digits after a ".", whatever the locale.
std::string FormatFixed(double value, int decimals);

}  // namespace zol::platform
