/*
 * Turns the bytes of a table's header into a list of fields and back, and lays out new tables.
 * `Parse` and `For` both place the fields one after another from offset 1, behind the deleted
 * mark, and both let `AllotBits` number the short and null bits behind the last field. `Format`
 * and `BlankRecord` rely on these offsets and on `record_length`, so the fields must stay as they
 * were laid out.
 */
#include "tables/header.h"

#include <algorithm>
#include <ctime>

#include "platform/error.h"
#include "platform/strings.h"
#include "tables/bytes.h"
#include "tables/record.h"

namespace zol::tables {
namespace {

constexpr size_t kEntrySize = 32;
constexpr size_t kDatabaseLinkSize = 263;
constexpr char kEndOfFields = 0x0D;
constexpr char kVersion = 0x30;
constexpr char kVersionWithVarchar = 0x32;
constexpr char kMemoFlag = 2;
constexpr char kSystemField = 1;
constexpr char kNullableField = 2;
constexpr char kBinaryField = 4;

/// Hands out the bits of "_NullFlags", which lies at `offset`, and returns how many bytes they
/// take. A field that may be null comes with a `null_bit` other than 0.
std::uint32_t AllotBits(std::vector<Field>& fields, std::uint32_t offset) {
  // Bits count from the start of the record, so flags at offset 31 begin with bit 248. A single
  // varchar takes that bit, `bit` becomes 249, and (249 + 7) / 8 - 31 gives one byte. A varchar
  // that may be null takes two bits, the short one first.
  std::uint32_t bit = offset * 8;
  for (Field& field : fields) {
    field.short_bit = field.IsVariable() ? bit++ : 0;
    if (field.null_bit != 0) field.null_bit = bit++;
  }
  return (bit + 7) / 8 - offset;
}

bool HasSoundWidth(const Field& field) {
  if (field.type == FieldType::Integer || field.IsMemo()) return field.width == 4;
  if (field.type == FieldType::Double) return field.width == 8;
  return field.type != FieldType::Absent && field.width > 0;
}

Field ParseField(std::string_view entry, std::uint32_t offset) {
  // The offset stored in the entry is not used: the caller passes the end of the field before.
  // `null_bit` is just a yes or no until `AllotBits` replaces it with a bit number.
  return {.name = platform::ToUpper(platform::NullTermined(entry.substr(0, 11))),
          .type = static_cast<FieldType>(entry[11]),
          .width = static_cast<std::uint8_t>(entry[16]),
          .decimals = static_cast<std::uint8_t>(entry[17]),
          .binary = (entry[18] & kBinaryField) != 0,
          .offset = offset,
          .null_bit = (entry[18] & kNullableField) != 0};
}

std::string FormatField(const Field& field) {
  std::string entry(kEntrySize, '\0');
  // At most 10 characters are copied, so the eleventh byte of the name stays NUL.
  field.name.copy(entry.data(), 10);
  entry[11] = static_cast<char>(field.type);
  StoreLittle<std::uint32_t>(&entry[12], field.offset);
  entry[16] = field.width;
  entry[17] = field.decimals;
  if (field.binary) entry[18] |= kBinaryField;
  if (field.type == FieldType::NullFlags) entry[18] |= kSystemField;
  return entry;
}

std::uint32_t EndOfFields(const std::vector<Field>& fields) {
  return fields.empty() ? 1 : fields.back().offset + fields.back().width;
}

}  // namespace

Header Header::For(std::vector<Field> fields, std::uint8_t code_page_mark) {
  Header header{.fields = std::move(fields), .record_length = 1, .code_page_mark = code_page_mark};
  for (Field& field : header.fields) {
    field.offset = header.record_length;
    field.null_bit = 0;
    header.record_length += field.width;
  }
  // A character field of 10 bytes and a varchar of 20 lie at 1 and 11 and end at 31; one flag byte
  // makes the record 32 long. The hidden field needs an entry too, so the header takes 4 * 32 + 1
  // + 263 = 392 bytes.
  const std::uint32_t flag_bytes = AllotBits(header.fields, header.record_length);
  header.record_length += flag_bytes;
  const size_t entries = 1 + header.fields.size() + (flag_bytes > 0 ? 1 : 0);
  header.length = entries * kEntrySize + 1 + kDatabaseLinkSize;
  return header;
}

Header Header::Parse(std::string_view file, const Path& path) {
  if (file.size() < kEntrySize || file[0] < kVersion || file[0] > kVersionWithVarchar) {
    throw Error(path, Reason::NotATable);
  }
  Header header{.records = LoadLittle<std::uint32_t>(&file[kRecordsOffset]),
                .length = LoadLittle<std::uint16_t>(&file[8]),
                .record_length = LoadLittle<std::uint16_t>(&file[10]),
                .code_page_mark = static_cast<std::uint8_t>(file[29])};
  // Multiplied in 64 bits, since 3,000,000 records of 2,000 bytes already exceed 32. Bytes behind
  // the last record are accepted.
  if (file.size() < header.length + std::uint64_t{header.records} * header.record_length) {
    throw Error(path, Reason::TableCutShort);
  }

  bool sound = true;
  for (size_t at = kEntrySize; at + kEntrySize <= header.length && file[at] != kEndOfFields;
       at += kEntrySize) {
    header.fields.push_back(ParseField(file.substr(at, kEntrySize), EndOfFields(header.fields)));
    sound &= HasSoundWidth(header.fields.back());
  }
  sound &= !header.fields.empty() && EndOfFields(header.fields) == header.record_length;
  // The hidden field counts towards the record length checked above, but is then removed, so that
  // `AllotBits` starts at its first byte. The bits must fit into what is left of the record.
  if (sound && header.fields.back().type == FieldType::NullFlags) header.fields.pop_back();
  const std::uint32_t flags_offset = EndOfFields(header.fields);
  if (!sound || flags_offset + AllotBits(header.fields, flags_offset) > header.record_length) {
    throw Error(path, Reason::FieldListDamaged);
  }
  return header;
}

std::string Header::Format() const {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);

  std::string bytes(kEntrySize, '\0');
  bytes[0] = std::ranges::any_of(fields, &Field::IsVariable) ? kVersionWithVarchar : kVersion;
  // `tm_year` counts from 1900: 2024 is 124 and is stored as 24.
  bytes[1] = today.tm_year % 100;
  bytes[2] = today.tm_mon + 1;
  bytes[3] = today.tm_mday;
  StoreLittle<std::uint32_t>(&bytes[kRecordsOffset], records);
  StoreLittle<std::uint16_t>(&bytes[8], length);
  StoreLittle<std::uint16_t>(&bytes[10], record_length);
  bytes[kFlagsOffset] = HasMemo() ? kMemoFlag : 0;
  bytes[29] = code_page_mark;

  for (const Field& field : fields) bytes += FormatField(field);
  if (const std::uint32_t end = EndOfFields(fields); end < record_length) {
    bytes += FormatField({.name = "_NullFlags",
                          .type = FieldType::NullFlags,
                          .width = static_cast<std::uint8_t>(record_length - end),
                          .binary = true,
                          .offset = end});
  }
  return bytes + kEndOfFields + std::string(kDatabaseLinkSize, '\0');
}

std::string Header::BlankRecord() const {
  std::string record(record_length, '\0');
  RecordEditor editor(record.data(), nullptr, nullptr);
  editor.SetDeleted(false);
  for (const Field& field : fields) {
    if (field.IsVariable()) {
      editor.SetText(field, "");
    } else if (field.type != FieldType::Integer && field.type != FieldType::Double &&
               !field.IsMemo()) {
      // Integers, doubles and memo links are left as zero bytes; the other fields of fixed width
      // are blank when filled with spaces.
      record.replace(field.offset, field.width, field.width, ' ');
    }
  }
  return record;
}

bool Header::HasMemo() const { return std::ranges::any_of(fields, &Field::IsMemo); }

}  // namespace zol::tables
