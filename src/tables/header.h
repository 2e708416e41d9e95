#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "tables/field.h"

namespace zol::tables {

/// The header of a Visual FoxPro table. Numbers are little-endian.
///
///     0  version, 0x30 to 0x32      16  reserved: a stamp of its set (tables/stamp.h)
///     1  date of the last change    28  flags: 1 structural index, 2 memo file
///     4  u32 records                29  code-page mark
///     8  u16 header length          32  32 bytes for each field, then 0x0D,
///    10  u16 record length              then 263 bytes that name the table's database
///
///     field:  0 name   11 type   12 u32 offset   16 width   17 decimals   18 flags
///
/// A record begins with its deleted mark. The hidden last field "_NullFlags" has a bit for each
/// varchar that is shorter than its field, and one for each field that may be null.
struct Header {
  static constexpr size_t kRecordsOffset = 4;
  static constexpr size_t kFlagsOffset = 28;
  static constexpr char kStructuralIndexFlag = 1;
  static constexpr std::string_view kEndOfFile = "\x1A";  ///< Behind the last record.

  std::vector<Field> fields;  ///< Without "_NullFlags".
  std::uint32_t records = 0;
  std::uint32_t length = 0;
  std::uint32_t record_length = 0;
  std::uint8_t code_page_mark = 0;

  /// Lays out an empty table.
  static Header For(std::vector<Field> fields, std::uint8_t code_page_mark);
  /// Reads the header of `file`, and throws `Error` unless all its records are there.
  static Header Parse(std::string_view file, const Path& path);

  /// The bytes of a header that `For` made.
  std::string Format() const;
  std::string BlankRecord() const;
  bool HasMemo() const;
  std::uint64_t OffsetOf(RecordNumber record) const {
    return length + std::uint64_t{record - 1} * record_length;
  }
};

}  // namespace zol::tables
