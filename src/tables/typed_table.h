#pragma once

#include <array>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

#include "tables/table.h"

namespace zol::tables {

/// How a value of type `T` is kept in a field. Specialise it for a type with a form of its own.
template <class T>
struct Codec {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_enum_v<T>);
  static T Read(const Record& record, const Field& field) {
    return static_cast<T>(record.Integer(field));
  }
  static void Write(RecordEditor& record, const Field& field, T value) {
    record.SetInteger(field, static_cast<std::int32_t>(value));
  }
};

template <>
struct Codec<double> {
  static double Read(const Record& record, const Field& field) { return record.Number(field); }
  static void Write(RecordEditor& record, const Field& field, double value) {
    record.SetNumber(field, value);
  }
};

template <>
struct Codec<std::string> {
  static std::string Read(const Record& record, const Field& field) {
    return std::string(record.Text(field));
  }
  static void Write(RecordEditor& record, const Field& field, const std::string& value) {
    record.SetText(field, value);
  }
};

template <size_t kSize>
struct Codec<std::array<char, kSize>> {
  static std::array<char, kSize> Read(const Record& record, const Field& field) {
    std::array<char, kSize> value{};
    record.Bytes(field).copy(value.data(), kSize);
    return value;
  }
  static void Write(RecordEditor& record, const Field& field,
                    const std::array<char, kSize>& value) {
    record.SetText(field, {value.data(), kSize});
  }
};

/// A table whose records are read and written as `Row`s.
///
/// `kColumns` is a tuple of objects with a `name` and a `member` of `Row`. Fields are found by
/// name, so their order and their types in the file do not matter, and a field that the file lacks
/// reads as 0 or empty.
template <class RowType, const auto& kColumns>
class TypedTable {
 public:
  using Row = RowType;
  static constexpr const auto& kColumnList = kColumns;

  class Iterator {
   public:
    Iterator(const TypedTable& table, RecordNumber record) : table_(&table), record_(record) {}
    Row operator*() const { return (*table_)[record_]; }
    void operator++() { ++record_; }
    bool operator==(const Iterator&) const = default;

   private:
    const TypedTable* table_;
    RecordNumber record_;
  };

  TypedTable() = default;
  explicit TypedTable(Table table) : table_(std::move(table)) { FindFields(); }

  const Table& table() const { return table_; }
  RecordNumber size() const { return table_.size(); }
  Iterator begin() const { return {*this, 1}; }
  Iterator end() const { return {*this, size() + 1}; }

  Row operator[](RecordNumber record) const { return Decode(table_[record]); }

  void Append(std::span<const Row> rows) {
    table_.Append(rows.size(), [&](size_t i, RecordEditor record) { Encode(rows[i], record); });
  }

  /// Passes `count` rows from `first` on through `change(RecordNumber, Row&)`.
  template <class Change>
  void Update(RecordNumber first, size_t count, Change change) {
    table_.Update(first, count, [&](RecordNumber number, RecordEditor record) {
      Row row = Decode(record);
      change(number, row);
      Encode(row, record);
    });
  }

  /// Lets `change(Table&)` work on the table itself, which it may pack or restructure.
  template <class Change>
  void Alter(Change change) {
    change(table_);
    FindFields();
  }

 private:
  static constexpr size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(kColumns)>>;

  /// Calls `visit(column, its field)` for each column.
  template <class Fields, class Visit>
  static void ForEachColumn(Fields& fields, Visit visit) {
    auto field = fields.begin();
    std::apply([&](const auto&... column) { (visit(column, *field++), ...); }, kColumns);
  }

  void FindFields() {
    ForEachColumn(fields_,
                  [&](const auto& column, Field& field) { field = table_.Find(column.name); });
  }

  // Flattened, each of these is one load or store per field, and none for a field left unused.
  [[gnu::flatten, gnu::always_inline]] Row Decode(const Record& record) const {
    Row row;
    ForEachColumn(fields_, [&](const auto& column, const Field& field) {
      auto& value = row.*column.member;
      value = Codec<std::remove_cvref_t<decltype(value)>>::Read(record, field);
    });
    return row;
  }

  [[gnu::flatten, gnu::always_inline]] void Encode(const Row& row, RecordEditor& record) const {
    ForEachColumn(fields_, [&](const auto& column, const Field& field) {
      const auto& value = row.*column.member;
      Codec<std::remove_cvref_t<decltype(value)>>::Write(record, field, value);
    });
  }

  Table table_;
  std::array<Field, kCount> fields_;
};

}  // namespace zol::tables
