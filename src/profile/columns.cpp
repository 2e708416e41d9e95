/*
 * Chooses the table field for each kind of storage and translates source kinds to their stored
 * codes and back. The fields of sources, methods and depths get their type from the `IdWidth`
 * given for them.
 */
#include "profile/columns.h"

#include <algorithm>
#include <array>

namespace zol::profile {
namespace {

using tables::Field;

/// By `SourceKind`.
constexpr std::array<std::string_view, 11> kSourceKindCodes{" ", "A", "D",    "E", "L", "P",
                                                            "R", "S", "TSQL", "V", "X"};

}  // namespace

Field IdWidth::AsField(std::string name) const {
  return narrow() ? Field::Numeric(std::move(name), digits_) : Field::Integer(std::move(name));
}

void IdWidth::MakeRoomFor(std::int32_t value) {
  // Only ever widens: with two digits, 7 changes nothing, 100 makes it three, and 1000 needs four,
  // which the constructor turns into an integer.
  if (narrow()) *this = IdWidth(std::max<int>(digits_, std::to_string(value).size()));
}

std::string_view CodeOf(SourceKind kind) { return kSourceKindCodes.at(static_cast<size_t>(kind)); }

SourceKind SourceKindOfCode(std::string_view code) {
  const auto found = std::ranges::find(kSourceKindCodes, code);
  // An unknown code is no error.
  if (found == kSourceKindCodes.end()) return SourceKind::Other;
  // The position in the table is the enum value, so both must keep the same order.
  return static_cast<SourceKind>(found - kSourceKindCodes.begin());
}

Field FieldFor(const char* name, Storage storage, const KeyWidths& widths) {
  switch (storage) {
    case Storage::Integer:
      // Leaves the switch for the integer field at the end.
      break;
    case Storage::Seconds:
      return Field::Double(name, 6);
    case Storage::Memo:
      return Field::Memo(name);
    case Storage::Digest:
      return Field::Bytes(name, sizeof(platform::Digest));
    case Storage::NodeKind:
      return Field::Numeric(name, 2);
    case Storage::SourceKind:
      return Field::Varchar(name, kSourceKindWidth);
    case Storage::Source:
      return widths.source.AsField(name);
    case Storage::Method:
      return widths.method.AsField(name);
    case Storage::Depth:
      return widths.depth.AsField(name);
  }
  return Field::Integer(name);
}

}  // namespace zol::profile
