/*
 * Works on text as plain bytes and keeps no state. The functions that trim or split return views
 * into the caller's text, which must outlive them, while the others build new strings. Case is
 * changed for ASCII letters only, except that `FoldCase` hands text with other bytes to Qt.
 */
#include "platform/strings.h"

#include <QString>
#include <algorithm>
#include <array>

namespace zol::platform {
namespace {

// Bytes of a multi-byte UTF-8 character lie outside both letter ranges, so they pass unchanged.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
  // When all of the text is to go, the search gives `npos`, and `substr` would throw for a start
  // beyond the end.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
  // When nothing is to be kept, `npos + 1` wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimLeft(TrimRight(text, characters), characters);
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Upper);
  return result;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), Lower);
  return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Upper, Upper);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // `substr` stops at the end of a shorter text, which then differs from the prefix in length.
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string FoldCase(std::string_view utf8) {
  // The names of a crowded folder are folded one by one, and most are plain ASCII.
  if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return ToLower(utf8);
  }
  return QString::fromUtf8(utf8.data(), std::ssize(utf8)).toCaseFolded().toStdString();
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // `from` must not be empty: it would be found at 0 each time and the loop would not end.
  for (size_t found; (found = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

std::string Substitute(std::string_view text, Placeholders placeholders) {
  std::string result;
  while (!text.empty()) {
    // The first match in the list wins, so a name that begins with another must stand before it.
    // An empty name would match everywhere and consume nothing.
    const auto found = std::ranges::find_if(placeholders, [&](const Placeholder& candidate) {
      return text.starts_with(candidate.name);
    });
    const bool is_placeholder = found != placeholders.end();
    result += is_placeholder ? found->value : text.substr(0, 1);
    text.remove_prefix(is_placeholder ? found->name.size() : 1);
  }
  return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
  for (size_t found; (found = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, found));
    text.remove_prefix(found + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; });
    lines.emplace_back(text.begin(), end);
    text.remove_prefix(lines.back().size());
    // CR LF goes as one line end; taken singly, it would add an empty line.
    if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
  }
  return lines;
}

// A sign, 309 digits, the point and 30 decimals make 341 characters, which the buffer holds.
std::string FormatFixed(double value, int decimals) {
  std::array<char, 350> buffer;  // The largest double has 309 digits before the point.
  const auto result =
      std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, decimals);
  return {buffer.data(), result.ptr};
}

}  // namespace zol::platform
