/*
 * Writes and reads the entry of one stored file in a table archive's file list, both with the same
 * field order, so the two functions must change together.
 */
#include "profilefiles/archive_format.h"

#include "platform/strings.h"

namespace zol::profilefiles::archive {

using platform::ParseNumber;

std::string FormatEntry(const profile::StoredFile& stored) {
  // An unpacked file leaves two fields empty, as in "XXT100.DBF,40,123456,,,1200,", so the count
  // stays sixth. An unknown count becomes "-1", since ParseEntry can insist on a field that is not
  // empty.
  return stored.key + "," + std::to_string(stored.first_record) + "," +
         std::to_string(stored.size) + "," +
         (stored.packed ? "P," + std::to_string(stored.packed_size) : ",") + "," +
         (stored.record_count ? std::to_string(*stored.record_count) : "-1") + ",";
}

bool ParseEntry(std::string_view entry, bool needs_record_count, profile::StoredFile& stored) {
  std::vector<std::string_view> fields = platform::Split(entry, ',');
  // Pads the short entries of older layouts with empty fields, so that the indexes below stay in
  // range.
  fields.resize(6);
  const auto first_record = ParseNumber<std::uint32_t>(fields[1]);
  const auto size = ParseNumber<std::uint64_t>(fields[2]);
  if (!first_record || !size || (needs_record_count && fields[5].empty())) return false;
  stored.first_record = *first_record;
  stored.size = *size;
  stored.packed = fields[3].starts_with('P');
  stored.packed_size = ParseNumber<std::uint64_t>(fields[4]).value_or(0);
  stored.record_count = ParseNumber<std::uint32_t>(fields[5]);
  return true;
}

}  // namespace zol::profilefiles::archive
