/*
 * Creates a small table with a memo file, changes it through Table, TableObject and TableGroup,
 * and checks the result by reading it again, both here and with the Python library dbfread. Most
 * tests begin with Create, which writes the three records of kItems to items.dbf in the sandbox.
 * The expected texts, offsets and record numbers follow from those records and from the field list
 * in Create, so a change to either must be carried through the tests. Where a test drops the
 * returned Table at once, the file is closed before the next step.
 */
#include "support/sandbox.h"
#include "tables/index_writer.h"
#include "tables/table_object.h"

namespace zol::tables {
namespace {

using test::FailsWith;
using testing::ElementsAre;

struct Item {
  std::int32_t count;
  double weight;
  double price;
  std::string name;
  bool sold;
  std::string note;
};

// The values sit at the edges of their fields: the largest 32-bit integer, a name that fills all
// ten characters, an empty memo and a double far outside the range of integers. The escape \x65 is
// a plain e, which written as a letter would be taken for another digit of \xE8.
const std::vector<Item> kItems{
    {1, 0.5, 12.25, "bolt", true, "first\r\nnote"},
    {-2, -1e100, -3, "\xE8\x65p", false, ""},
    {2147483647, 0, 0, "full width", true, std::string(70, 'x')},
};

class TableTest : public test::Sandbox {
 protected:
  // A record takes 35 bytes: the deletion mark, then 4, 8, 7, 10, 1 and 4 for the fields. The
  // header takes 488: 32, six descriptors of 32, one end byte and 263 reserved. Several tests
  // below calculate with these numbers.
  Table Create(std::uint16_t block_size = 1) {
    Table table = Table::Create(
        path,
        {Field::Integer("COUNT"), Field::Double("WEIGHT", 6), Field::Numeric("PRICE", 7, 2),
         Field::Character("NAME", 10), Field::Logical("SOLD"), Field::Memo("NOTE")},
        {.code_page_mark = 0xC8, .memo_block_size = block_size});
    const std::vector<Field>& fields = table.fields();
    table.Append(kItems.size(), [&](size_t i, RecordEditor record) {
      record.SetInteger(fields[0], kItems[i].count);
      record.SetNumber(fields[1], kItems[i].weight);
      record.SetNumber(fields[2], kItems[i].price);
      record.SetText(fields[3], kItems[i].name);
      record.SetLogical(fields[4], kItems[i].sold);
      record.SetText(fields[5], kItems[i].note);
    });
    return table;
  }

  // Gives one line for each record, as a Python list. dbfread leaves out deleted records and finds
  // the memo file beside the table by itself.
  std::string AsDbfreadSeesIt() const {
    return OutputOf("/usr/bin/python3",
                    {"-c",
                     "import sys, dbfread\n"
                     "for r in dbfread.DBF(sys.argv[1]): print(list(r.values()))",
                     path});
  }

  static test::Strings Texts(const Table& table, const char* field) {
    test::Strings texts;
    for (RecordNumber i = 1; i <= table.size(); ++i) {
      texts.emplace_back(table[i].Text(table.Require(field)));
    }
    return texts;
  }

  const Path path = In("items.dbf");
};

TEST_F(TableTest, IsReadByUsAndByDbfreadWithAnyMemoBlockSize) {
  // 33 does not divide the 512 bytes of the memo file's header, and 1024 is larger than that
  // header, so the first memo cannot simply follow it in every case.
  for (const int block_size : {1, 33, 64, 1024}) {
    SCOPED_TRACE(block_size);
    Create(block_size);
    // With the code page mark from Create, dbfread must read the byte 0xE8 as č. An empty memo is
    // None to it, but an empty text to Table.
    EXPECT_EQ(AsDbfreadSeesIt(),
              "[1, 0.5, 12.25, 'bolt', True, 'first\\r\\nnote']\n"
              "[-2, -1e+100, -3.0, 'čep', False, None]\n"
              "[2147483647, 0.0, 0.0, 'full width', True, '" +
                  kItems[2].note + "']\n");
    const Table table = Table::Open(path, Access::Read);
    EXPECT_THAT(Texts(table, "note"), ElementsAre(kItems[0].note, "", kItems[2].note));
    EXPECT_EQ(table[1].Number(table.Find("PRICE")), 12.25);
    EXPECT_EQ(table[2].Integer(table.Find("PRICE")), -3);
    EXPECT_EQ(table[2].Number(table.Find("WEIGHT")), -1e100);
    EXPECT_FALSE(table[2].Logical(table.Find("SOLD")));
    // Looking up an unknown name is no error here: the field that Find gives reads as zero.
    EXPECT_EQ(table[3].Integer(table.Find("NO_SUCH")), 0);
  }
}

TEST_F(TableTest, VarcharKeepsItsLengthInTheLastByteAndTheNullFlags) {
  Table table = Table::Create(path, {Field::Varchar("KIND", 4)});
  const test::Strings values{"P", " ", "", "TSQL"};
  table.Append(
      4, [&](size_t i, RecordEditor record) { record.SetText(table.fields()[0], values[i]); });
  EXPECT_EQ(Texts(table, "KIND"), values);
  using namespace std::string_literals;
  EXPECT_EQ(Read(path)[0], 0x32);
  // Each record is a deletion mark, four bytes of value and one of flags. A value shorter than the
  // field has its length in the fourth byte and the flag set: "P" becomes P, two spaces, 1 and
  // flag 1. TSQL needs all four bytes, so its flag is 0. The s suffix keeps the zero bytes in the
  // literal.
  EXPECT_THAT(Read(path), testing::EndsWith(" P  \1\1    \1\1    \0\1 TSQL\0\x1A"s));
}

TEST_F(TableTest, PackAndRestructureKeepTheValues) {
  Table table = Create();
  table.Update(2, 1, [](RecordNumber, RecordEditor record) { record.SetDeleted(true); });
  // Values follow their field by name into the new type and place. COUNT gets ten digits, just
  // enough for 2147483647, and ADDED, which has no earlier value, starts at 0.
  table.Restructure({Field::Memo("NOTE"), Field::Numeric("COUNT", 10), Field::Memo("NAME"),
                     Field::Integer("ADDED")});
  // Restructuring keeps the record and its mark; only Pack removes it, and the third record then
  // becomes the second.
  EXPECT_TRUE(table[2].deleted());
  table.Pack();
  EXPECT_EQ(AsDbfreadSeesIt(), "['first\\r\\nnote', 1, 'bolt', 0]\n['" + kItems[2].note +
                                   "', 2147483647, 'full width', 0]\n");
}

TEST_F(TableTest, AStampOutlastsEveryChangeAndOtherReadersPassOverIt) {
  const Stamp stamp = Stamp::Fresh();
  EXPECT_EQ(Stamp::FromText(stamp.Text()), stamp);
  // The length is right, but the last character is one that FromText must refuse.
  EXPECT_EQ(Stamp::FromText(stamp.Text().substr(1) + "g"), std::nullopt);
  const Path memos = In("items.fpt");
  Table table = Table::Create(path, {Field::Integer("COUNT")}, {.stamp = stamp});
  table.Append(2, [&](size_t i, RecordEditor record) {
    record.SetInteger(table.fields()[0], static_cast<std::int32_t>(i));
  });
  table.Update(1, 1, [](RecordNumber, RecordEditor record) { record.SetDeleted(true); });
  // The table had no memo field until now, so the stamp has to pass from the table to the memo
  // file that comes with NOTE.
  table.Restructure({Field::Integer("COUNT"), Field::Memo("NOTE")});
  table.Pack();
  table.SetStructuralIndex(true);
  EXPECT_EQ(ReadStamp(path), stamp);
  EXPECT_EQ(ReadStamp(memos), stamp);
  // The record with count 0 was deleted and packed away, which makes the one with count 1 the
  // first record; the index below is built for that one.
  EXPECT_EQ(AsDbfreadSeesIt(), "[1, None]\n");

  IndexWriter index(In("items.cdx"));
  index.AddTag({"COUNT", "COUNT", 4, KeyType::Number}, 1,
               [](RecordNumber, size_t, char* keys) { KeyWriter(keys).Integer(1); });
  index.Commit(stamp);
  EXPECT_EQ(ReadStamp(In("items.cdx")), stamp);
  EXPECT_EQ(OutputOf("index_dump", {"--type=num", In("items.cdx"), "COUNT"}), "1 1\n");
  EXPECT_EQ(Index(In("items.cdx")).Find("COUNT", KeyType::Number)->Seek(IntegerKey(1)), 1);

  table.Clear();
  EXPECT_EQ(ReadStamp(path), stamp);
  EXPECT_EQ(ReadStamp(In("items.txt")), std::nullopt);
}

TEST_F(TableTest, AValueThatDoesNotFitFailsAndChangesNothing) {
  Table table = Create();
  const std::string before = Read(path);
  // 2147483647 does not fit three digits. The same Table is used again below, so it must also stay
  // usable after the failure.
  EXPECT_THAT([&] { table.Restructure({Field::Numeric("COUNT", 3)}); },
              FailsWith(path, "does not fit the field COUNT"));
  const auto too_long = [&](size_t, RecordEditor record) {
    record.SetText(table.Find("NAME"), "eleven long");
  };
  EXPECT_THAT([&] { table.Append(1, too_long); }, FailsWith(path, "does not fit the field NAME"));
  // Both failures must come before a byte of the table file has changed.
  EXPECT_EQ(Read(path), before);
}

TEST_F(TableTest, DamageGivesAnErrorThatNamesTheFile) {
  // The first record starts at 488, and its memo pointer follows the 31 bytes of the mark and the
  // other fields.
  constexpr size_t kFirstMemoPointer = 488 + 31;
  struct Case {
    std::function<void()> damage;
    const char* file;
    const char* problem;
  };
  const auto cut = [this](const char* file, size_t size) {
    // Copies of the arguments are captured, since the lambda runs long after cut has returned;
    // patch does the same.
    return [=, this] { std::filesystem::resize_file(In(file), size); };
  };
  const auto patch = [this](const char* file, size_t offset, const std::string& bytes) {
    return [=, this] { Patch(file, offset, bytes); };
  };
  const Case cases[] = {
      {cut("items.dbf", 550), "items.dbf", "cut short"},
      {cut("items.dbf", 0), "items.dbf", "not a Visual FoxPro table"},
      {patch("items.dbf", 4, "\xFF\xFF\xFF\xFF"), "items.dbf", "cut short"},
      {patch("items.dbf", 10, "\x02"), "items.dbf", "list of fields"},
      {patch("items.dbf", 32 + 16, "\x01"), "items.dbf", "list of fields"},
      {patch("items.dbf", 32 + 11, "V"), "items.dbf", "list of fields"},
      {patch("items.dbf", kFirstMemoPointer, "\xFF\xFF\xFF\xFF"), "items.fpt", "outside the file"},
      {patch("items.fpt", 516, "\x7F"), "items.fpt", "outside the file"},
      {cut("items.fpt", 100), "items.fpt", "not a memo file"},
      {[&] { std::filesystem::remove(In("items.fpt")); }, "items.fpt", "cannot open"},
  };
  for (const Case& test : cases) {
    Create();
    test.damage();
    EXPECT_THAT([&] { Texts(Table::Open(path, Access::Read), "NOTE"); },
                FailsWith(test.file, test.problem));
  }
  EXPECT_THAT([&] { Create()[4]; }, FailsWith(path, "no record 4"));
}

TEST_F(TableTest, RecordsAndMemosBeyondTwoGibibytes) {
  // Files with holes: 150 million records of 35 bytes, and the next memo at 3 GiB.
  Create();
  // 150,000,000 is 0x08F0D180, stored with the lowest byte first. The size set next has to match
  // this number, or the table would count as cut short.
  Patch(path, 4, "\x80\xD1\xF0\x08");
  std::filesystem::resize_file(path, 488 + 150'000'000ULL * 35);
  std::filesystem::resize_file(In("items.fpt"), 3ULL << 30);
  {
    Table table = Table::Open(path, Access::Exclusive);
    table.Append(1,
                 [&](size_t, RecordEditor record) { record.SetText(table.Find("NOTE"), "far"); });
  }
  const Table table = Table::Open(path, Access::Read);
  EXPECT_EQ(table[150'000'001].Text(table.Find("NOTE")), "far");
}

TEST_F(TableTest, ATableInUseIsTriedAgainForAsLongAsTheUserWishes) {
  Table holder = Create();
  int waits = 0;
  int questions = 0;
  TableObject object(path, Access::Read,
                     {.wait =
                          [&](const Path&) {
                            // Assigning an empty Table closes the one that holds the file. This
                            // happens at the fifth wait of the second OpenTable.
                            if (++waits == 25) holder = {};
                          },
                      .try_again = [&](const Path&) { return ++questions == 1; }});
  EXPECT_FALSE(object.OpenTable());
  EXPECT_EQ(waits, 20);
  EXPECT_THAT(object.error()->what(), testing::HasSubstr("in use"));
  EXPECT_TRUE(object.OpenTable());
  EXPECT_EQ(waits, 25);
}

TEST_F(TableTest, AGroupStopsAtTheFirstTableThatFails) {
  Create();
  TableGroup group;
  // These references are used after further calls of Add, so the group must not move its objects
  // when it grows.
  const TableObject& first = group.Add(path, Access::Read);
  const TableObject& second = group.Add(In("none.dbf"), Access::Read);
  const TableObject& third = group.Add(path, Access::Read);
  EXPECT_FALSE(group.OpenTables());
  // A failure does not undo what was opened before it; CloseTables does that.
  EXPECT_TRUE(first.table().is_open());
  EXPECT_EQ(second.error()->code(), ENOENT);
  EXPECT_FALSE(third.table().is_open());
  EXPECT_TRUE(group.CloseTables());
  EXPECT_FALSE(first.table().is_open());
}

TEST_F(TableTest, ATableObjectSelectsChangesAndPacks) {
  Create().SetStructuralIndex(true);
  IndexWriter index(In("items.cdx"));
  // The callback ignores which records it is asked for and writes all three keys, which works only
  // if the writer asks for them in a single call.
  index.AddTag({"COUNT", "COUNT", 4, KeyType::Number}, 3, [](RecordNumber, size_t, char* keys) {
    KeyWriter writer(keys);
    for (const Item& item : kItems) writer.Integer(item.count);
  });
  index.Commit();

  TableObject object(path, Access::Exclusive);
  ASSERT_TRUE(object.OpenTable());
  // There is no order yet for a key to apply to, so it is refused, and the first Select below is
  // not narrowed by it.
  EXPECT_FALSE(object.SetKey(IntegerKey(1)));
  ASSERT_TRUE(object.SetOrder("count", KeyType::Number));
  // In key order the counts are -2, 1 and 2147483647, which belong to records 2, 1 and 3.
  EXPECT_THAT(object.Select(), ElementsAre(2, 1, 3));
  object.SetKey(IntegerKey(-5), IntegerKey(5));
  EXPECT_THAT(object.Select(), ElementsAre(2, 1));
  object.SetBeginFilter([](const Record& record) { return !record.deleted(); });
  ASSERT_TRUE(object.DeleteRecord(2));
  // The key range still holds and leaves records 2 and 1; the filter then drops the deleted one.
  EXPECT_THAT(object.Select(), ElementsAre(1));

  const Field name = object.table().Find("NAME");
  // An empty record number appends a new record, while one that does not exist, such as 9, is
  // refused.
  EXPECT_TRUE(object.SaveRecord({}, [&](RecordEditor record) { record.SetText(name, "nut"); }));
  EXPECT_FALSE(object.SaveRecord(9, [](RecordEditor) {}));
  EXPECT_FALSE(object.SetOrder("count", KeyType::Number)) << "the index lacks the new record";
  object.SetPack(true);
  // The pack that was asked for takes place on closing: record 2 goes, and the appended one moves
  // up to third.
  ASSERT_TRUE(object.CloseTable());
  EXPECT_THAT(Texts(Table::Open(path, Access::Read), "NAME"),
              ElementsAre("bolt", "full width", "nut"));
}

}  // namespace
}  // namespace zol::tables
