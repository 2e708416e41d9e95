/*
 * Imports small logs and compares the resulting tables, files and index orders with literal
 * values. Column layouts are read back by a separate DBF reader in Python, so a mistake shared by
 * the writer and the reader of the program would still show. Index orders come from scanning a tag
 * and listing its record numbers. The remaining tests watch the status bar during a large import
 * and vary the widths file that lies beside the log.
 */
#include <set>

#include "profile/indexes.h"
#include "support/log_builder.h"

namespace zol::profile {
namespace {

using test::LogOf;
using testing::ElementsAre;
using testing::HasSubstr;

class LayoutTest : public test::WithImport {
 protected:
  /// The fields and the number of records, as dbfread sees them.
  std::string Describe(TableId table) {
    // The script prints name:type and length for each field, then the record count, with no line
    // end, so the output compares exactly. Latin-1 gives every byte a character, so no text can
    // fail to decode.
    return OutputOf(
        "/usr/bin/python3",
        {"-c",
         "import sys, dbfread\n"
         "t = dbfread.DBF(sys.argv[1], encoding='latin1', ignore_missing_memofile=True)\n"
         "print(*(f'{f.name}:{f.type}{f.length}' for f in t.fields), len(list(t)), end='')",
         imported->files.Main(table).file});
  }

  std::vector<tables::RecordNumber> Order(TagId tag) {
    std::vector<tables::RecordNumber> records;
    for (const tables::IndexEntry entry : imported->tags.at(tag).Scan()) {
      records.push_back(entry.record);
    }
    return records;
  }
};

TEST_F(LayoutTest, TheTablesAreThoseOfTheFileFormat) {
  Write("app/main.prg", "x = 1\r\n");
  Profile& profile = Import(LogOf("main:1:1"));
  EXPECT_EQ(Describe(TableId::LogRows),
            "XX100I:I4 XX200I:I4 XX300I:I4 XX100:B8 XX101:I4 XX102:I4 XX505:I4 1");
  EXPECT_EQ(Describe(TableId::Sources),
            "XX200I:I4 XX201:M4 XX202:V10 XX203:I4 XX201L:I4 _NullFlags:01 1");
  EXPECT_EQ(Describe(TableId::Methods),
            "XX300I:I4 XX200I:I4 XX301:M4 XX302:M4 XX303:I4 XX304:N2 XX316:B8 XX320:I4 XX102L:I4 "
            "XX102H:I4 XX391:C20 1");
  EXPECT_EQ(Describe(TableId::SourceLines),
            "XX300I:I4 XX101:I4 XX400:M4 XX405:I4 XX101O:I4 XX316:B8 XX320:I4 XX491:C20 1");
  // The five nodes are the root, the group of programs, main.prg, its group of procedures and the
  // method main.
  EXPECT_EQ(Describe(TableId::SourceTree),
            "XX500IP:I4 XX500IM:I4 XX501:N2 XX502:I4 XX503:M4 XX590:C20 5");
  EXPECT_EQ(Describe(TableId::CallTree),
            "XX505IP:I4 XX505IM:I4 XX501:N2 XX502:I4 XX100I:I4 XX100IP:I4 XX514:I4 XX516:B8 "
            "XX518:I4 XX102:I4 XX502P:I4 2");

  // Each key is followed by "?" if the file is not to be saved and by "!" if it does not exist on
  // disk.
  std::string stored;
  for (const StoredFile& file : profile.files) {
    stored +=
        file.key + (file.GetSave() ? "" : "?") + (platform::FileExists(file.file) ? " " : "! ");
  }
  EXPECT_EQ(stored,
            "XXT100.DBF XXT200.DBF XXT200.FPT XXT300.DBF XXT300.FPT XXT400.DBF XXT400.FPT "
            "XXT500.DBF? XXT500.FPT? XXT500.CDX? XXT505.DBF? XXT505.CDX? XXT100_XXI1002.CDX "
            "XXT100_XXI1006.CDX XXT100_XXI1000.CDX XXT100_XXI1001.CDX XXT100_XXI1005.CDX! ");
  EXPECT_EQ(profile.files.Main(TableId::SourceTree).record_count, 5);
  EXPECT_THAT(Read(profile.files.LogIndex(TagId::RowsByRun).file),
              HasSubstr("BINTOC(XX505,4)+BINTOC(XX101,4)"));
  EXPECT_TRUE(profile.methods.table().HasStructuralIndex());
  EXPECT_FALSE(profile.log_rows.table().HasStructuralIndex());
}

TEST_F(LayoutTest, EachTagHasItsOrder) {
  Write("app/z.prg", "a = 1\r\nb = ;\r\n2\r\n");
  Write("app/b.prg", "PROCEDURE Zed\r\nx = 1\r\nPROCEDURE alpha\r\ny = 1\r\n");
  // The fields used here are seconds, method, line, file and depth. Methods are numbered as they
  // first appear: z is 1, Zed 2, alpha 3 and f 4.
  Profile& profile = Import(
      test::Crlf({"4,,z,3,z.fxp,1", "2,,Zed,2,b.fxp,2", "1,,z,1,z.fxp,1", "9,,alpha,4,b.fxp,2",
                  "3,,z,1,z.fxp,1", "0.5,,Zed,2,b.fxp,2", "0,,f,1,a.txt,3"}));
  // This index is made on request and must exist before the loop below scans it.
  CreateLogIndexes(profile, {TagId::RowsByTime}, services);
  // Ties keep the record order. In RunsByTime, run 1 has rows 1, 3 and 5 with 4 + 1 + 3 = 8
  // seconds, so its record 2 comes just before record 4, which has 9.
  const std::pair<TagId, std::vector<tables::RecordNumber>> orders[] = {
      {TagId::RowsBySource, {1, 3, 5, 2, 6, 4, 7}},
      {TagId::RowsByLine, {3, 5, 1, 2, 6, 4, 7}},
      {TagId::RowsById, {1, 2, 3, 4, 5, 6, 7}},
      {TagId::RowsByTime, {7, 6, 3, 2, 5, 1, 4}},
      {TagId::RowsByRun, {3, 5, 1, 2, 4, 6, 7}},
      {TagId::SourcesById, {1, 2, 3}},
      {TagId::SourceKinds, {3, 1}},
      {TagId::SourcesByKind, {3, 1, 2}},
      {TagId::MethodsBySource, {1, 2, 3, 4}},
      {TagId::MethodsById, {1, 2, 3, 4}},
      {TagId::MethodsByRuns, {1, 3, 4, 2}},
      {TagId::MethodsBySourceText, {1, 2, 3, 4}},
      {TagId::MethodsByTime, {4, 2, 1, 3}},
      {TagId::LinesByMethod, {1, 2, 3, 5, 4, 7, 6}},
      {TagId::LinesByStatement, {1, 2, 3, 5, 4, 7, 6}},
      {TagId::LinesByTime, {2, 5, 7, 4, 1, 3, 6}},
      {TagId::LinesByHits, {2, 5, 7, 3, 6, 1, 4}},
      {TagId::NodesByParent, {1, 2, 7, 3, 4, 5, 6, 8, 11, 9, 10, 12, 13, 14}},
      {TagId::NodesByCaption, {1, 2, 7, 3, 4, 5, 6, 11, 8, 9, 10, 12, 14, 13}},
      {TagId::NodesByTarget, {1, 5, 9, 12, 7, 2, 3, 10, 8, 13, 11, 14, 4, 6}},
      {TagId::RunsByParent, {1, 2, 3, 4, 5, 6}},
      {TagId::RunsByMethod, {1, 2, 3, 5, 4, 6}},
      {TagId::RunsByTime, {1, 6, 5, 3, 2, 4}},
  };
  for (const auto& [tag, records] : orders) EXPECT_EQ(Order(tag), records) << NameOf(tag);

  const auto seek = [&](TagId tag, const std::string& key) {
    return profile.tags.at(tag).Seek(key);
  };
  const platform::Digest identity = platform::Sha1("b.prg~alpha");
  EXPECT_EQ(seek(TagId::NodesByIdentity, {identity.data(), identity.size()}), 14);
  // The key joins an id with that of its parent. Run 6, the one of f, was called from run 5. No
  // run has the id 2, so from 3 on the id of a run equals its record number.
  EXPECT_EQ(seek(TagId::NodesById, tables::IntegerKey(10, 6)), 11);
  EXPECT_EQ(seek(TagId::RunsById, tables::IntegerKey(6, 5)), 6);
  EXPECT_EQ(seek(TagId::RunsByFirstRow, tables::IntegerKey(6)), 5);
  // Row 3 was the last of run 1 before row 4 began run 4.
  EXPECT_EQ(seek(TagId::RunsByCallingRow, tables::IntegerKey(3)), 4);
}

TEST_F(LayoutTest, TheBarStepsWhileEachIndexIsBuilt) {
  Write("app/main.prg", "x = 1\r\n");
  std::string log;
  for (int row = 0; row < 200'000; ++row) log += "1,,main,1,main.fxp,1\r\n";
  const std::string building = services.texts.ReadString(Text::XXLog_Open_CreateIndex,
                                                         {{"%INDEX%", NameOf(TagId::RowsById)}});
  std::set<int> shown;
  // The callback must be in place before the import. It keeps only the steps of this one index,
  // and -1 stands for a status without a percentage.
  user.on_status = [&] {
    if (user.status.text == building) shown.insert(user.status.percent.value_or(-1));
  };
  Import(log);
  ASSERT_FALSE(shown.empty());
  // A bar that jumps from 0 to 100 would fail, as three different values between them are needed.
  EXPECT_GE(std::ranges::count_if(shown, [](int percent) { return percent > 0 && percent < 100; }),
            3)
      << testing::PrintToString(shown);
}

TEST_F(LayoutTest, TheWidthFileNarrowsColumnsAsFarAsNoValueIsLost) {
  // The numbers apply to XX200I, XX300I and XX102 in turn. The depth 120 needs three digits, so a
  // width of 1 grows to N3; a width that is absent, 4, not positive or not a number leaves I4.
  const std::pair<const char*, const char*> cases[] = {
      {" 1, 1 ,1\r\n", "XX200I:N1 XX300I:N2 XX100:B8 XX101:I4 XX102:N3"},
      {"3,4", "XX200I:N3 XX300I:I4 XX100:B8 XX101:I4 XX102:I4"},
      {"0,-1,junk", "XX200I:I4 XX300I:I4 XX100:B8 XX101:I4 XX102:I4"},
  };
  for (const auto& [widths, fields] : cases) {
    Write("app/run.LOGIS", widths);
    Import(LogOf("a:1:1 b:1:120"));
    EXPECT_THAT(Describe(TableId::LogRows), HasSubstr(fields));
    EXPECT_THAT(test::Each(imported->call_tree, &profile::Run::depth), ElementsAre(0, 1, 120));
  }
  Write("app/run.LOGIS", "1,1,1");
  // Narrowing also shortens the index key: its first part is one byte, 1 with the high bit
  // flipped, ahead of an integer key. The row of b, record 2, must still be found.
  EXPECT_EQ(Import(LogOf("a:1:1 b:1:2"))
                .tags.at(TagId::RowsBySource)
                .Seek("\x81" + tables::IntegerKey(2)),
            2);
}

}  // namespace
}  // namespace zol::profile
