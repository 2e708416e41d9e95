/*
 * Writes tables for tests from rows of plain strings. The form and project variants only fix the
 * list of fields and leave the rest to MakeTable, which converts each string according to its
 * field's type.
 */
#include "support/table_builder.h"

namespace zol::test {

using tables::Field;

Path MakeTable(const Path& path, const std::vector<Field>& fields, const Rows& rows) {
  std::filesystem::create_directories(platform::FolderOf(path));
  tables::Table table = tables::Table::Create(path, fields, {.memo_block_size = 33});
  table.Append(rows.size(), [&](size_t row, tables::RecordEditor record) {
    record.SetDeleted(rows[row][0] == "*");
    for (size_t i = 0; i < fields.size(); ++i) {
      const Field& field = table.fields()[i];
      // Entry 0 is the deleted mark, so field i takes entry i + 1: {"*", "a"} is a deleted row
      // whose first field is "a". A row needs one entry more than there are fields.
      const std::string& value = rows[row][i + 1];
      if (field.IsDecimal() || field.type == tables::FieldType::Integer) {
        // std::stoi throws on a text that does not start with a number, an empty one included.
        record.SetInteger(field, std::stoi(value));
      } else {
        record.SetText(field, value);
      }
    }
  });
  return path;
}

Path MakeObjectTable(const Path& path, const Rows& rows) {
  return MakeTable(path, {Field::Memo("PARENT"), Field::Memo("OBJNAME"), Field::Memo("METHODS")},
                   rows);
}

Path MakeProjectTable(const Path& path, const Rows& rows) {
  return MakeTable(path,
                   {Field::Memo("NAME"), Field::Character("TYPE", 1), Field::Character("KEY", 32),
                    Field::Logical("EXCLUDE"), Field::Logical("MAINPROG")},
                   rows);
}

std::string Code(const std::string& name, const std::vector<std::string>& body) {
  std::string code = "PROCEDURE " + name + "\r\n";
  for (const std::string& line : body) code += line + "\r\n";
  return code + "ENDPROC\r\n";
}

}  // namespace zol::test
