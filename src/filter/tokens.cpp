/*
 * Cuts a filter condition into separators and values, and brings typed dates into the form of
 * `ParseDate`. The tokens are views into the source, which must outlive them. `ReadTypedDate` only
 * rearranges characters and leaves the check of digits and calendar to `ParseDate`.
 */
#include "filter/tokens.h"

#include <QDate>

#include "platform/strings.h"

namespace zol::filter {
namespace {

std::size_t SeparatorSize(std::string_view text, Type type) {
  // By `Type`.
  constexpr std::string_view kSeparators[] = {"()&|=<>", "()&|=<>+-*/", "()&|=", "()&|=<>+-",
                                              "()&|=<>+-"};
  // Tested before the table, because a single dot belongs to a value: "1.5" stays whole, while
  // "1..5" gives 1, .. and 5.
  if (text.starts_with("..")) return 2;
  if (!platform::Contains(kSeparators[static_cast<int>(type)], text.substr(0, 1))) return 0;
  return text.starts_with("<>") || text.starts_with("<=") || text.starts_with(">=") ? 2 : 1;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view source, Type type) {
  std::vector<Token> tokens;
  std::size_t start = 0;
  const auto end_value = [&](std::size_t end) {
    const std::string_view value = platform::Trim(source.substr(start, end - start));
    if (!value.empty()) tokens.push_back({value, true});
  };
  for (std::size_t at = 0; at < source.size();) {
    if (source[at] == '\'' || source[at] == '[') {
      // The jump leaves `start` alone, so the value keeps its quotes or brackets. Without a
      // closing mark `at` becomes npos, the loop ends and the rest of the source is one value.
      at = source.find(source[at] == '[' ? ']' : '\'', at + 1);
      if (at != source.npos) ++at;
    } else if (const std::size_t size = SeparatorSize(source.substr(at), type)) {
      end_value(at);
      tokens.push_back({source.substr(at, size)});
      start = at += size;
    } else {
      ++at;
    }
  }
  end_value(source.size());
  return tokens;
}

std::optional<std::string> ReadTypedDate(std::string_view typed, Type type, DateOrder order) {
  // Each digit is a position in the typed date, 0 being the tenth.
  constexpr std::string_view kTemplates[3][4] = {
      {"7890-12-45", "78-12-45", "5678-12-34", "56-12-34"},
      {"7890-45-12", "78-45-12", "5678-34-12", "56-34-12"},
      {"1234-67-90", "12-45-78", "1234-56-78", "12-34-56"},
  };
  const bool is_short = typed.find_first_not_of("0123456789") == typed.npos;
  const std::size_t time_size = type == Type::Date ? 0 : is_short ? 6 : 9;
  // "31.12.2020 23:59:59" has 10 + 9 = 19 characters, its digits alone 8 + 6 = 14. Two fewer mean
  // a year without its century.
  const std::size_t full_size = (is_short ? 8 : 10) + time_size;
  const bool has_century = typed.size() == full_size;
  if (!has_century && typed.size() != full_size - 2) return std::nullopt;

  std::string text(kTemplates[static_cast<int>(order)][(is_short ? 2 : 0) + (has_century ? 0 : 1)]);
  for (char& c : text) {
    // With "7890-45-12", "31.12.2020" becomes "2020-12-31".
    if (c != '-') c = typed[c == '0' ? 9 : c - '1'];
  }
  if (!has_century) {
    // In 2020 the rollover is 2070, so 69 becomes 2069 and 70 becomes 1970.
    const int rollover = QDate::currentDate().year() + 50;
    const int year = platform::ParseNumber<int>(text.substr(0, 2)).value_or(0);
    text.insert(0, std::to_string(rollover / 100 - (year < rollover % 100 ? 0 : 1)));
  }
  if (time_size > 0) {
    std::string time(typed.substr(typed.size() - (is_short ? 6 : 8)));
    // The later colon goes in first, so that it does not shift the other: "235959", "2359:59",
    // "23:59:59".
    if (is_short) time.insert(4, 1, ':').insert(2, 1, ':');
    text.append(" ").append(time);
  }
  return ParseDate(text) ? std::optional(text) : std::nullopt;
}

}  // namespace zol::filter
