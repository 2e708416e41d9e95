/*
 * Ties each row type to its stored table through a compile-time list of columns, each with a name,
 * a member and a kind of storage. The table types read their lists through `TypedTable`,
 * `FieldsOf` turns the same lists into fields, and `ColumnName` looks a member up in them, so a
 * column is described in one place. `KeyWidths` affects only the columns stored as `Source`,
 * `Method` or `Depth`. Two member types that are stored as text have their own `Codec`.
 */
#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "profile/rows.h"
#include "tables/typed_table.h"

/// How the rows are stored. Names, order and types of the columns are the file format.
namespace zol::profile {

/// How wide one kind of id is stored: as an integer, or as a number of one to three digits.
class IdWidth {
 public:
  // Without digits the id is a full integer.
  IdWidth() = default;
  /// Any other number of digits is an integer.
  explicit IdWidth(int digits) : digits_(digits >= 1 && digits <= 3 ? digits : 0) {}

  bool narrow() const { return digits_ != 0; }
  /// The bytes of its image in the keys that are as narrow as the column.
  int key_bytes() const { return digits_ == 1 || digits_ == 2 ? digits_ : 4; }
  tables::Field AsField(std::string name) const;
  /// Widens it if need be.
  void MakeRoomFor(std::int32_t value);

 private:
  // Zero stands for an integer, otherwise 1 to 3. Three digits are narrow as a column, yet
  // `key_bytes` gives 4 for them, as for an integer.
  int digits_ = 0;
};

// One set of widths serves all tables, so an id has the same type in each column that uses its
// storage.
struct KeyWidths {
  IdWidth source;
  IdWidth method;
  IdWidth depth;

  /// A method id never has only one digit.
  static KeyWidths FromDigits(int source, int method, int depth) {
    // Digits of 1, 1 and 2 give widths of 1, 2 and 2. A method width of 0 is left alone and still
    // means an integer.
    return {IdWidth(source), IdWidth(method == 1 ? 2 : method), IdWidth(depth)};
  }
  // One narrow id is enough.
  bool narrow() const { return source.narrow() || method.narrow() || depth.narrow(); }
};

// How a member is stored, where its C++ type does not settle it. A new kind needs its case in
// `FieldFor`, which otherwise makes it an integer.
enum class Storage { Integer, Seconds, Memo, Digest, NodeKind, SourceKind, Source, Method, Depth };

// Every code must fit; the longest is "TSQL" with four characters.
inline constexpr std::uint8_t kSourceKindWidth = 10;
std::string_view CodeOf(SourceKind kind);
SourceKind SourceKindOfCode(std::string_view code);

template <class Row, class Value>
struct Column {
  const char* name;
  // Its type differs from column to column, which is why the lists are tuples and not arrays.
  Value Row::*member;
  Storage storage = Storage::Integer;
};
// Takes the row and value types from the member pointer alone. `Rest` accepts the storage or its
// absence, so columns can be written with two or three arguments.
template <class Row, class Value, class... Rest>
Column(const char*, Value Row::*, Rest...) -> Column<Row, Value>;

// `id` and `run_id` are full integers whatever the widths are; only the source, the method and the
// depth may be narrow.
inline constexpr auto kLogRowColumns = std::tuple{
    Column{"XX100I", &LogRow::id},
    Column{"XX200I", &LogRow::source_id, Storage::Source},
    Column{"XX300I", &LogRow::method_id, Storage::Method},
    Column{"XX100", &LogRow::seconds, Storage::Seconds},
    Column{"XX101", &LogRow::line},
    Column{"XX102", &LogRow::depth, Storage::Depth},
    Column{"XX505", &LogRow::run_id},
};

// `path` and `kind` pass through the codecs below, which turn them into text.
inline constexpr auto kSourceColumns = std::tuple{
    Column{"XX200I", &Source::id, Storage::Source},
    Column{"XX201", &Source::path, Storage::Memo},
    Column{"XX202", &Source::kind, Storage::SourceKind},
    Column{"XX203", &Source::flags},
    Column{"XX201L", &Source::logged_length},
};

// The lowest and highest depth are full integers, unlike the depth of a log row, so
// `KeyWidths::depth` does not reach them.
inline constexpr auto kMethodColumns = std::tuple{
    Column{"XX300I", &Method::id, Storage::Method},
    Column{"XX200I", &Method::source_id, Storage::Source},
    Column{"XX301", &Method::class_name, Storage::Memo},
    Column{"XX302", &Method::name, Storage::Memo},
    Column{"XX303", &Method::flags},
    Column{"XX304", &Method::kind, Storage::NodeKind},
    Column{"XX316", &Method::seconds, Storage::Seconds},
    Column{"XX320", &Method::runs},
    Column{"XX102L", &Method::min_depth},
    Column{"XX102H", &Method::max_depth},
    Column{"XX391", &Method::digest, Storage::Digest},
};

// `method_id` shares the storage of `Method::id`, which keeps the two columns of one type.
inline constexpr auto kSourceLineColumns = std::tuple{
    Column{"XX300I", &SourceLine::method_id, Storage::Method},
    Column{"XX101", &SourceLine::line},
    Column{"XX400", &SourceLine::text, Storage::Memo},
    Column{"XX405", &SourceLine::flags},
    Column{"XX101O", &SourceLine::statement_line},
    Column{"XX316", &SourceLine::seconds, Storage::Seconds},
    Column{"XX320", &SourceLine::hits},
    Column{"XX491", &SourceLine::digest, Storage::Digest},
};

// `target_id` is a full integer here, while the call tree stores a column of the same name,
// "XX502", in the width of a method id. A name alone does not tell the type.
inline constexpr auto kSourceTreeColumns = std::tuple{
    Column{"XX500IP", &SourceNode::parent_id},
    Column{"XX500IM", &SourceNode::id},
    Column{"XX501", &SourceNode::kind, Storage::NodeKind},
    Column{"XX502", &SourceNode::target_id},
    Column{"XX503", &SourceNode::caption, Storage::Memo},
    Column{"XX590", &SourceNode::identity, Storage::Digest},
};

// The method and its caller share one width, so widening method ids changes both columns.
inline constexpr auto kCallTreeColumns = std::tuple{
    Column{"XX505IP", &Run::parent_id},
    Column{"XX505IM", &Run::id},
    Column{"XX501", &Run::kind, Storage::NodeKind},
    Column{"XX502", &Run::method_id, Storage::Method},
    Column{"XX100I", &Run::first_row},
    Column{"XX100IP", &Run::calling_row},
    Column{"XX514", &Run::ordinal},
    Column{"XX516", &Run::seconds, Storage::Seconds},
    Column{"XX518", &Run::rows},
    Column{"XX102", &Run::depth, Storage::Depth},
    Column{"XX502P", &Run::caller_id, Storage::Method},
};

}  // namespace zol::profile

namespace zol::tables {

// Must be declared before the table types below first use it, as must the codec after it.
template <>
struct Codec<platform::LoggedPath> {
  static platform::LoggedPath Read(const Record& record, const Field& field) {
    return platform::LoggedPath(std::string(record.Text(field)));
  }
  static void Write(RecordEditor& record, const Field& field, const platform::LoggedPath& path) {
    record.SetText(field, path.text());
  }
};

// Stores the code and not the enum value. A code that is not in the table is read as `Other`.
template <>
struct Codec<profile::SourceKind> {
  static profile::SourceKind Read(const Record& record, const Field& field) {
    return profile::SourceKindOfCode(record.Text(field));
  }
  static void Write(RecordEditor& record, const Field& field, profile::SourceKind kind) {
    record.SetText(field, profile::CodeOf(kind));
  }
};

}  // namespace zol::tables

namespace zol::profile {

using LogRows = tables::TypedTable<LogRow, kLogRowColumns>;
using Sources = tables::TypedTable<Source, kSourceColumns>;
using Methods = tables::TypedTable<Method, kMethodColumns>;
using SourceLines = tables::TypedTable<SourceLine, kSourceLineColumns>;
using SourceTree = tables::TypedTable<SourceNode, kSourceTreeColumns>;
using CallTree = tables::TypedTable<Run, kCallTreeColumns>;

tables::Field FieldFor(const char* name, Storage storage, const KeyWidths& widths);

/// The fields of a table in the present layout.
template <class Table>
std::vector<tables::Field> FieldsOf(const KeyWidths& widths) {
  return std::apply(
      [&](const auto&... column) {
        // The braces keep the order of the list, which is the order of the columns in the file.
        return std::vector{FieldFor(column.name, column.storage, widths)...};
      },
      Table::kColumnList);
}

/// The stored name of the column that holds `member`.
template <class Table, class Value>
std::string ColumnName(Value Table::Row::*member) {
  // Stays empty if the list has no column for `member`.
  std::string name;
  const auto match = [&](const auto& column) {
    // Pointers to members of different types cannot be compared, so such columns must be left out
    // at compile time. For `&LogRow::depth` only the columns of its type are compared, and the
    // match gives "XX102".
    if constexpr (std::is_same_v<decltype(column.member), Value Table::Row::*>) {
      if (column.member == member) name = column.name;
    }
  };
  std::apply([&](const auto&... column) { (match(column), ...); }, Table::kColumnList);
  return name;
}

}  // namespace zol::profile
