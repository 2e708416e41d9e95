// A table with its memo file and its index.

#include "harness.h"
#include "platform/identity.h"
#include "support/table_builder.h"
#include "tables/index.h"
#include "tables/index_writer.h"

namespace zol::fuzz {
namespace {

using tables::Direction;
using tables::Field;
using tables::KeyType;
using tables::Table;

// Record numbers start at 1, so the loop includes size() itself; an empty table reads nothing.
void ReadRecords(const Table& table) {
  for (tables::RecordNumber number = 1; number <= table.size(); ++number) {
    const tables::Record record = table[number];
    for (const Field& field : table.fields()) {
      // Hashed, so that every byte is read and no value is optimised away.
      platform::Sha1(std::to_string(record.IsNull(field) + record.Logical(field) +
                                    record.Number(field) + record.Integer(field))
                         .append(record.Text(field)));
    }
  }
}

// Walks the tag both ways, first whole and then between two bounds, and ends with a search. `last`
// is the final key of the bounded scan, or of the whole scan where no key lies in the range, or
// empty for an empty tag.
void ScanTag(const tables::Tag& tag) {
  for (const Direction direction : {Direction::Ascending, Direction::Descending}) {
    std::string last;
    for (const tables::IndexEntry entry : tag.Scan({}, direction)) last = entry.key;
    for (const tables::IndexEntry entry : tag.Scan({"B", "D"}, direction)) last = entry.key;
    tag.Seek(last);
  }
}

}  // namespace

// Returns two separate seeds, the table first and the index second, because ReadInput reads one or
// the other.
std::vector<Files> MakeSeeds(core::Services&) {
  test::MakeTable(
      "a.dbf",
      {Field::Character("NAME", 8), Field::Numeric("COUNT", 5), Field::Logical("DONE"),
       Field::Memo("NOTE"), Field::Integer("ID"), Field::Bytes("RAW", 3)},
      {{"", "one", "12", "T", "a memo", "1", "abc"}, {"*", "two", "-3", "F", "", "2", ""}});
  const Files table = TakeFiles();

  tables::IndexWriter index("a.cdx");
  // Long keys that share little fill several leaves.
  index.AddTag({"NAME", "name", 100}, 12, [](tables::RecordNumber first, size_t count, char* keys) {
    // The keys lie end to end, 100 bytes each without a terminator. Record 1 gets 100 times B and
    // record 12 100 times M, so the range from B to D in ScanTag meets some of them.
    for (size_t i = 0; i < count; ++i) std::fill_n(keys + i * 100, 100, 'A' + first + i);
  });
  index.Commit();
  return {table, TakeFiles()};
}

void ReadInput(core::Services&) {
  // An input with an index ends here, and the table is not opened for it.
  if (platform::FileExists("a.cdx")) {
    const tables::Index index("a.cdx");
    for (const std::string& name : index.TagNames()) {
      if (const auto tag = index.Find(name, KeyType::Character)) ScanTag(*tag);
    }
    return;
  }
  Table table = Table::Open("a.dbf", tables::Access::Exclusive);
  ReadRecords(table);
  // Fields that keep their name change their type: in the seed, NAME goes from character to memo
  // and NOTE from memo to character. DONE and RAW are left out. Reading again after Pack goes
  // through the converted values.
  table.Restructure({Field::Memo("NAME"), Field::Integer("COUNT"), Field::Character("NOTE", 20),
                     Field::Numeric("ID", 11)});
  table.Pack();
  ReadRecords(table);
}

}  // namespace zol::fuzz
