/*
 * Converts between C++ values and the fixed-width fields of a record. Reading is lenient and falls
 * back to 0 or false, while writing goes through checks that end in `Refuse`. A memo field holds
 * just a block number, so its text passes through the `MemoFile`. `RecordEditor` writes to the
 * same bytes that its base reads, so a getter sees what was set before, except for a new memo,
 * which needs a `Flush` first.
 */
#include "tables/record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/strings.h"
#include "tables/memo_file.h"

namespace zol::tables {
namespace {

// Also false for NaN, for which both comparisons fail.
bool FitsInteger(double value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

bool IsNumber(const Field& field) {
  return field.IsDecimal() || field.type == FieldType::Integer || field.type == FieldType::Double;
}

}  // namespace

bool Record::Logical(const Field& field) const {
  return field.type == FieldType::Logical && platform::Contains("TtYy", Bytes(field));
}

std::string_view Record::Text(const Field& field) const {
  const std::string_view bytes = Bytes(field);
  if (field.IsMemo()) return memos_->Read(LoadLittle<std::uint32_t>(bytes.data()));
  if (!field.IsVariable()) return platform::TrimRight(bytes, " ");
  // In a varchar shorter than its field the last byte holds the length: "abc" in a width of 10
  // ends with a byte of 3. A full one has its bit clear and uses all bytes as text.
  return Bit(field.short_bit) ? bytes.substr(0, static_cast<unsigned char>(bytes.back())) : bytes;
}

std::int32_t Record::ConvertInteger(const char* bytes, const Field& field) noexcept {
  // Narrow id columns are read once per log row, so plain digits take a short way.
  if (field.IsDecimal() && field.width <= 9) {
    const char* at = bytes + field.offset;
    const char* const end = at + field.width;
    while (at != end && *at == ' ') ++at;
    std::int32_t value = 0;
    for (; at != end && *at >= '0' && *at <= '9'; ++at) value = value * 10 + (*at - '0');
    if (at == end) return value;
  }
  const double value = ConvertNumber(bytes, field);
  // The range is tested first because casting a double outside it is undefined. The cast drops the
  // fraction, so 3.9 reads as 3.
  return FitsInteger(value) ? static_cast<std::int32_t>(value) : 0;
}

double Record::ConvertNumber(const char* bytes, const Field& field) noexcept {
  if (field.type == FieldType::Integer) return LoadLittle<std::int32_t>(bytes + field.offset);
  if (field.type == FieldType::Double) return LoadLittle<double>(bytes + field.offset);
  if (!field.IsDecimal()) return 0;
  return platform::ParseNumber<double>({bytes + field.offset, field.width}).value_or(0);
}

void RecordEditor::SetText(const Field& field, std::string_view text) {
  if (field.type == FieldType::Absent) return;
  char* const bytes = target_ + field.offset;
  if (field.IsMemo()) {
    // An unchanged memo keeps its block, so the file does not grow. The field must therefore hold
    // a block number already, 0 for none.
    if (memo_target_->Holds(LoadLittle<std::uint32_t>(bytes), text)) return;
    return StoreLittle<std::uint32_t>(bytes, memo_target_->Add(text));
  }
  // Tested before a byte is changed, so a refused text leaves the field as it was.
  if (text.size() > field.width || IsNumber(field)) Refuse(field);
  // The text may be a view into this same record, hence a move that allows overlap. An empty view
  // may have a null pointer, which must not be passed even for no bytes.
  std::memmove(bytes, text.empty() ? "" : text.data(), text.size());
  std::fill(bytes + text.size(), bytes + field.width, ' ');
  if (field.IsVariable()) {
    char& flags = target_[field.short_bit / 8];
    const int bit = 1 << field.short_bit % 8;
    const bool is_short = text.size() < field.width;
    flags = is_short ? flags | bit : flags & ~bit;
    // Comes after the padding, which would overwrite the length.
    if (is_short) bytes[field.width - 1] = static_cast<char>(text.size());
  }
}

void RecordEditor::Copy(const Field& field, const Record& record, const Field& from) {
  if (from.type == FieldType::Absent) return;
  // Equal layouts are copied byte for byte, a memo as its block number. A varchar cannot be,
  // because the bit that marks it as short lies outside its bytes.
  if (from.type == field.type && from.width == field.width && from.decimals == field.decimals &&
      !from.IsVariable()) {
    std::ranges::copy(record.Bytes(from), target_ + field.offset);
  } else if (IsNumber(from)) {
    SetNumber(field, record.Number(from));
  } else {
    SetText(field, record.Text(from));
  }
}

void RecordEditor::ConvertAndSet(const Field& field, double value) {
  char* const bytes = target_ + field.offset;
  if (field.IsDecimal() && std::isfinite(value)) {
    const std::to_chars_result text =
        field.decimals == 0 && FitsInteger(value) && value == std::trunc(value)
            ? std::to_chars(bytes, bytes + field.width, static_cast<std::int32_t>(value))
            : std::to_chars(bytes, bytes + field.width, value, std::chars_format::fixed,
                            field.decimals);
    if (text.ec != std::errc{}) Refuse(field);
    // Moves the digits to the right end and blanks what is left: 3.14159 with width 6 and 2
    // decimals is first written as "3.14" and becomes "  3.14". Source and target may overlap, so
    // the copy runs from the back.
    std::fill(bytes, std::copy_backward(bytes, text.ptr, bytes + field.width), ' ');
  } else if (field.type == FieldType::Double) {
    StoreLittle<double>(bytes, value);
  } else if (field.type == FieldType::Integer && FitsInteger(value)) {
    // Rounds halves away from zero, so 2.5 is stored as 3. The limits are whole numbers, so a
    // value within them stays within them when rounded.
    StoreLittle<std::int32_t>(bytes, static_cast<std::int32_t>(std::lround(value)));
  } else if (field.type != FieldType::Absent) {
    // Also reached by infinity and NaN for a decimal or integer field; a double field stores them.
    Refuse(field);
  }
}

void RecordEditor::Refuse(const Field& field) const {
  throw Error(*table_, Reason::ValueDoesNotFit, {.name = field.name});
}

}  // namespace zol::tables
