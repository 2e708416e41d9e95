#pragma once

#include <cstdint>
#include <string>

namespace zol::tables {

/// Records are numbered from 1.
using RecordNumber = std::uint32_t;

/// The letter in the table's header. Fields of types not named here can be read as raw text.
enum class FieldType : char {
  Absent = 0,
  Character = 'C',
  Varchar = 'V',
  Varbinary = 'Q',
  Memo = 'M',
  General = 'G',
  Blob = 'W',
  Numeric = 'N',
  Float = 'F',
  Integer = 'I',
  Double = 'B',
  Logical = 'L',
  NullFlags = '0',
};

/// A column of a table. The default is one that the table lacks: it reads as 0 or empty.
struct Field {
  std::string name;  ///< In upper case, at most 10 characters.
  FieldType type = FieldType::Absent;
  std::uint8_t width = 0;
  std::uint8_t decimals = 0;
  bool binary = false;  ///< Never translated between code pages.

  // Where it lies in a record; the table fills these in.
  std::uint32_t offset = 0;
  std::uint32_t short_bit = 0;  ///< Counted from the record's first byte; 0 when there is none.
  std::uint32_t null_bit = 0;

  bool IsMemo() const {
    return type == FieldType::Memo || type == FieldType::General || type == FieldType::Blob;
  }
  bool IsVariable() const { return type == FieldType::Varchar || type == FieldType::Varbinary; }
  bool IsDecimal() const { return type == FieldType::Numeric || type == FieldType::Float; }

  static Field Character(std::string name, std::uint8_t width) {
    return {std::move(name), FieldType::Character, width};
  }
  static Field Bytes(std::string name, std::uint8_t width) {
    return {std::move(name), FieldType::Character, width, 0, true};
  }
  static Field Varchar(std::string name, std::uint8_t width) {
    return {std::move(name), FieldType::Varchar, width};
  }
  static Field Memo(std::string name) { return {std::move(name), FieldType::Memo, 4}; }
  static Field Numeric(std::string name, std::uint8_t width, std::uint8_t decimals = 0) {
    return {std::move(name), FieldType::Numeric, width, decimals};
  }
  static Field Integer(std::string name) {
    return {std::move(name), FieldType::Integer, 4, 0, true};
  }
  static Field Double(std::string name, std::uint8_t decimals) {
    return {std::move(name), FieldType::Double, 8, decimals, true};
  }
  static Field Logical(std::string name) { return {std::move(name), FieldType::Logical, 1}; }
};

}  // namespace zol::tables
