#pragma once

#include <cstdint>
#include <string_view>

#include "platform/path.h"
#include "tables/bytes.h"
#include "tables/field.h"

namespace zol::tables {

class MemoFile;

/// A view of one record, valid until its table is changed. Any field can be read as any kind of
/// value; what makes no sense reads as 0 or false.
class Record {
 public:
  Record(const char* bytes, const MemoFile* memos) : bytes_(bytes), memos_(memos) {}

  bool deleted() const { return bytes_[0] == '*'; }
  bool IsNull(const Field& field) const { return Bit(field.null_bit); }

  std::int32_t Integer(const Field& field) const {
    return field.type == FieldType::Integer ? LoadLittle<std::int32_t>(bytes_ + field.offset)
                                            : ConvertInteger(bytes_, field);
  }
  double Number(const Field& field) const {
    return field.type == FieldType::Double ? LoadLittle<double>(bytes_ + field.offset)
                                           : ConvertNumber(bytes_, field);
  }
  bool Logical(const Field& field) const;

  /// The text of a memo or a varchar; of any other field its bytes without the blanks that pad it.
  std::string_view Text(const Field& field) const;
  /// The bytes of the field as they lie in the record.
  std::string_view Bytes(const Field& field) const { return {bytes_ + field.offset, field.width}; }

 private:
  // Being pure, these let the compiler drop the fields of a row that nobody looks at.
  [[gnu::pure]] static std::int32_t ConvertInteger(const char* bytes, const Field& field) noexcept;
  [[gnu::pure]] static double ConvertNumber(const char* bytes, const Field& field) noexcept;
  bool Bit(std::uint32_t bit) const { return bit != 0 && (bytes_[bit / 8] >> bit % 8 & 1) != 0; }

  const char* bytes_;
  const MemoFile* memos_;
};

/// A record that is being written. A value that its field cannot hold is an `Error`, never cut; a
/// value for an absent field is passed over.
class RecordEditor : public Record {
 public:
  RecordEditor(char* bytes, MemoFile* memos, const Path* table)
      : Record(bytes, memos), target_(bytes), memo_target_(memos), table_(table) {}

  void SetDeleted(bool deleted) { target_[0] = deleted ? '*' : ' '; }

  void SetInteger(const Field& field, std::int32_t value) {
    if (field.type != FieldType::Integer) return ConvertAndSet(field, value);
    StoreLittle<std::int32_t>(target_ + field.offset, value);
  }
  void SetNumber(const Field& field, double value) {
    if (field.type != FieldType::Double) return ConvertAndSet(field, value);
    StoreLittle<double>(target_ + field.offset, value);
  }
  void SetLogical(const Field& field, bool value) { SetText(field, value ? "T" : "F"); }
  void SetText(const Field& field, std::string_view text);

  /// Takes over the value of `from`, a field of any type, in a record that shares the memo file.
  void Copy(const Field& field, const Record& record, const Field& from);

 private:
  void ConvertAndSet(const Field& field, double value);
  [[noreturn]] void Refuse(const Field& field) const;

  char* target_;
  MemoFile* memo_target_;
  const Path* table_;
};

}  // namespace zol::tables
