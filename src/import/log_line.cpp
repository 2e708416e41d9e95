#include "import/log_line.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/strings.h"

namespace zol::import {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Loops of our own instead of the general helpers: these run for every field of the log.
std::string_view WithoutBlanks(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

/// Walks over the fields of a line.
class Fields {
 public:
  explicit Fields(std::string_view text) : text_(text) { FindEnd(); }

  bool exists() const { return start_ <= text_.size(); }
  bool is_last() const { return end_ == text_.size(); }
  size_t start() const { return start_; }
  std::string_view text() const { return {text_.data() + start_, end_ - start_}; }
  /// The fields from the one at `start` up to this one, which is left out.
  std::string_view Since(size_t start) const { return text_.substr(start, start_ - 1 - start); }

  /// False when there is no further field.
  bool Advance() {
    start_ = end_ + 1;
    FindEnd();
    return exists();
  }

 private:
  void FindEnd() { end_ = std::min(text_.find(',', start_), text_.size()); }

  std::string_view text_;
  size_t start_ = 0;
  size_t end_ = 0;
};

/// A negative or overlarge number has its place among the fields but no value.
struct WholeNumber {
  bool is_one = false;
  std::optional<std::int32_t> value;
};

WholeNumber ParseWholeNumber(std::string_view field) {
  constexpr std::int64_t kTooLarge = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  field = WithoutBlanks(field);
  const bool negative = field.starts_with('-');
  if (negative) field.remove_prefix(1);
  std::int64_t value = 0;
  for (const char c : field) {
    if (!IsDigit(c)) return {};
    value = std::min(value * 10 + (c - '0'), kTooLarge);
  }
  if (field.empty() || negative || value == kTooLarge) return {!field.empty()};
  return {true, static_cast<std::int32_t>(value)};
}

std::optional<double> ParseSeconds(std::string_view field) {
  // Up to this many digits, both the digits and the power of ten are exact, and so is the quotient.
  constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  field = WithoutBlanks(field);
  std::uint64_t digits = 0;
  size_t point = field.size();
  for (size_t i = 0; i < field.size(); ++i) {
    if (IsDigit(field[i])) {
      digits = digits * 10 + (field[i] - '0');
    } else if (field[i] == '.' && point == field.size()) {
      point = i;
    } else {
      return std::nullopt;
    }
  }
  if (field.size() >= kPowers.size()) return platform::ParseNumber<double>(field);
  const size_t decimals = point == field.size() ? 0 : field.size() - point - 1;
  return static_cast<double>(digits) / kPowers[decimals];
}

/// Moves on from a fourth field that is no number to a later one that is: then the method holds
/// commas. A number that has no path behind it is not the line's, but its depth or run.
bool FindLaterLineNumber(Fields& fields) {
  for (Fields candidate = fields; candidate.Advance();) {
    if (!ParseWholeNumber(candidate.text()).is_one) continue;
    Fields path = candidate;
    if (!path.Advance() || ParseWholeNumber(path.text()).is_one) return false;
    fields = candidate;
    return true;
  }
  return false;
}

}  // namespace

LogLine ParseLogLine(std::string_view text, bool expects_depth) {
  LogLine result;
  Fields fields(text);
  result.seconds = ParseSeconds(fields.text());
  if (!fields.Advance()) return result;
  result.class_name = fields.text();
  if (!fields.Advance()) return result;
  result.method = fields.text();
  const size_t method_start = fields.start();
  if (!fields.Advance()) return result;

  WholeNumber line = ParseWholeNumber(fields.text());
  if (!line.is_one && FindLaterLineNumber(fields)) {
    result.method = fields.Since(method_start);
    line = ParseWholeNumber(fields.text());
  }
  result.line = line.value;
  if (!fields.Advance()) return result;

  const size_t path_start = fields.start();
  result.path = text.substr(path_start);
  while (fields.Advance()) {
    const WholeNumber depth = ParseWholeNumber(fields.text());
    if (depth.is_one || (expects_depth && fields.is_last())) {
      result.path = fields.Since(path_start);
      result.depth = depth.value;
      break;
    }
  }
  return result;
}

std::string_view StripLogLine(std::string_view line) {
  const auto is_blank = [](unsigned char c) { return c <= ' '; };
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace zol::import
