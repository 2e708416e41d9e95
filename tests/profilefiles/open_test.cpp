/*
 * Opens profiles saved in each form and layout, as well as damaged or mixed ones, and checks that
 * the content comes back or that the refusal names the cause. ExportAs and ArchiveAs imitate older
 * layouts by storing the current one and then taking away columns, records and files. Dump turns a
 * profile into strings, so a profile that was upgraded or mended can be compared with the one
 * imported by the fixture. Files from which nothing else can be derived must lead to a refusal,
 * while trees and indexes are built again.
 */
#include <algorithm>

#include "platform/zip.h"
#include "profilefiles/saved_profile.h"

namespace zol::profilefiles {
namespace {

using profile::TableId;
using tables::Field;
using tables::Table;
using test::Strings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The layout that brought each of the later columns.
const std::map<std::string, std::string> kColumnSince{
    {"XXT300.XX303", "1.02"},  {"XXT300.XX304", "1.03"},  {"XXT200.XX201L", "1.04"},
    {"XXT100.XX505", "1.05"},  {"XXT505.XX514", "1.06"},  {"XXT505.XX100IP", "1.06"},
    {"XXT505.XX516", "1.07"},  {"XXT505.XX518", "1.07"},  {"XXT505.XX102", "1.08"},
    {"XXT505.XX502P", "1.08"}, {"XXT400.XX101O", "1.09"}, {"XXT500.XX590", "1.09"},
    {"XXT300.XX316", "1.10"},  {"XXT300.XX320", "1.10"},  {"XXT300.XX102L", "1.10"},
    {"XXT300.XX102H", "1.10"}, {"XXT300.XX391", "1.10"},  {"XXT400.XX316", "1.10"},
    {"XXT400.XX320", "1.10"},  {"XXT400.XX491", "1.10"}};

class OpenTest : public SavedProfileTest {
 protected:
  // Two source records lose their logged length before anything is stored, so that a profile
  // upgraded from an old layout can match this one exactly.
  OpenTest() {
    // No upgrade can know these again.
    imported->sources.Update(1, 2, [](auto, profile::Source& row) { row.logged_length = 0; });
    StoreTrees();
  }

  /// Exports the profile as "run.zoi", with the tables of an older layout.
  void ExportAs(const std::string& layout) {
    ASSERT_TRUE(Store(*imported, "run.zoi"));
    // The stored header is replaced as a whole, so it no longer holds anything but the version.
    Write("run.zoi", "[Environment]\r\nVersion = " + layout);
    for (const std::string code : {"XXT100", "XXT200", "XXT300", "XXT400", "XXT500", "XXT505"}) {
      // Restructure rewrites the table, hence the exclusive access.
      Table table = Table::Open(In("run_" + code + ".dbf"), tables::Access::Exclusive);
      std::vector<Field> fields = table.fields();
      std::erase_if(fields, [&](const Field& field) {
        const auto since = kColumnSince.find(code + "." + field.name);
        // Versions compare as text, which works because they all have one digit, a point and two
        // digits. For layout 1.05, XXT505.XX514 from 1.06 goes and XXT100.XX505 from 1.05 stays.
        return since != kColumnSince.end() && layout < since->second;
      });
      // Before 1.04 the source name was plain text instead of a memo, so the table needs no memo
      // file and the one left over is removed below. XX201 must still be the second field here.
      if (code == "XXT200" && layout < "1.04") fields[1] = Field::Character("XX201", 254);
      table.Restructure(fields);
    }
    if (layout < "1.04") std::filesystem::remove(In("run_XXT200.fpt"));
  }

  /// Packs the tables and memo files of "run.zoi" into "run.zol" as that layout did.
  void ArchiveAs(const std::string& layout) {
    std::vector<Strings> head{{"VERSION", "0", layout}};
    if (layout >= "1.04")
      head.insert(head.end(), {{"GUID", "0", "{1}"}, {"PACK_CLIENT", "0", "VUN"}});
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : List(".")) {
      if (!name.ends_with(".dbf") && !name.ends_with(".fpt")) continue;
      // The oldest layout leaves out the two trees, whose names sort from XXT500 on.
      if (layout == "0.00" && name >= "run_XXT500") continue;
      files.emplace_back(platform::ToUpper(name.substr(4)), Read(name));
    }
    std::vector<Strings> records;
    // Counted before the loop adds to head: the records so far, one for each file and the closing
    // one. With three records and ten files that is 14, so the first file begins at record 15.
    const size_t head_size = head.size() + files.size() + 1;
    for (const auto& [key, bytes] : files) {
      const std::string size = std::to_string(bytes.size());
      // Each entry gives the name, the number of its first data record, counted from 1, and the
      // size in bytes. The size is needed because the last piece may not fill its record.
      head.push_back({"FILES", "0",
                      key + "," + std::to_string(head_size + records.size() + 1) + "," + size +
                          (layout < "1.04"   ? ","
                           : layout < "1.06" ? ",,,"
                                             : ",,,-1,")});
      // Layout 0.00 has no head, so the size goes in a record ahead of the data of each file.
      if (layout == "0.00") records.push_back({key, "0", size});
      for (size_t at = 0; at < bytes.size(); at += 254) {
        records.push_back({key, "0", bytes.substr(at, 254)});
      }
    }
    head.push_back({"FILES", "1", "End of File list"});
    if (layout != "0.00") records.insert(records.begin(), head.begin(), head.end());

    Table table =
        Table::Create(In("run.zol"), {Field::Character("XX000", layout < "1.06" ? 11 : 20),
                                      Field::Character("XX001", 1), Field::Bytes("XX002", 254)});
    table.Append(records.size(), [&](size_t i, tables::RecordEditor record) {
      for (size_t field = 0; field < 3; ++field) {
        record.SetText(table.fields()[field], records[i][field]);
      }
    });
  }

  /// Writes "bad.zol": "run.zol" with a text overwritten.
  void Spoil(std::string_view text, std::string_view by) {
    std::string bytes = Read("run.zol");
    // As many bytes are overwritten as the new text has, so the archive keeps its length and the
    // record numbers stay right. A longer text also covers what follows the one found. If the text
    // is missing, replace() throws.
    Write("bad.zol", bytes.replace(bytes.find(text), by.size(), by));
  }
};

TEST_F(OpenTest, EveryLayoutGivesWhatAnImportGivesAndCanBeSavedAgain) {
  const Strings rows = Dump(*imported);
  for (const std::string layout : {"0.00", "1.00", "1.01", "1.02", "1.03", "1.04", "1.05", "1.06",
                                   "1.07", "1.08", "1.09", "1.10"}) {
    SCOPED_TRACE(layout);
    ExportAs(layout);
    ArchiveAs(layout);
    const auto opened = Opened("run.zol");
    EXPECT_EQ(Dump(*opened), rows);
    EXPECT_EQ(opened->version, "1.10");
    // An older layout is upgraded on opening, so the profile counts as changed and its tables as
    // not yet saved.
    EXPECT_EQ(opened->changed, layout != "1.10");
    EXPECT_EQ(opened->files.Main(TableId::Methods).saved, layout == "1.10");
    EXPECT_EQ(opened->source_tree[3].identity, imported->source_tree[3].identity);
    ASSERT_TRUE(Store(*opened, "again.zol"));
    EXPECT_EQ(Dump(*Opened("again.zol")), rows);

    // An export is upgraded in its own files instead. The table on disk then has the column XX391,
    // and the second opening reads the upgraded files.
    EXPECT_FALSE(Opened("run.zoi")->changed);
    EXPECT_EQ(Table::Open(In("run_XXT300.dbf"), tables::Access::Read).Find("XX391").width, 20);
    EXPECT_EQ(Dump(*Opened("run.zoi")), rows);
  }
  EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(OpenTest, ANewerLayoutOnlyWarnsAndTheContentBeatsTheName) {
  // No column is newer than 1.11, so the tables stay complete and only the version differs.
  ExportAs("1.11");
  ArchiveAs("1.11");
  EXPECT_EQ(Dump(*Opened("run.zol")), Dump(*imported));
  EXPECT_THAT(user.messages, ElementsAre(HasSubstr("has the layout 1.11")));

  ASSERT_TRUE(Store(*imported, "run.zolx"));
  // The bytes are those of a ZOLX file under the name of a ZOL file; the kind must come from the
  // content.
  const auto first = Opened(Write("other/run.zol", Read("run.zolx")));
  EXPECT_EQ(first->kind, profile::FileKind::Zolx);
  EXPECT_EQ(Dump(*Opened("run.zolx")), Dump(*first));
}

TEST_F(OpenTest, ADamagedTableArchiveIsRefused) {
  ASSERT_TRUE(Store(*imported, "run.zol"));
  const std::string entry = "XXT100.DBF,21,";
  // The cases built on entry keep the file name and first record and spoil only what follows: a
  // size beyond the data, a blank where a number belongs, or a pack utility that is not
  // configured.
  const std::string cases[][3] = {
      {"VERSION", "VERSIOM", "is not a profile"},
      {"XXT200.FPT,", "../../x.FPT,", "it lacks XXT200.FPT"},
      {entry, entry + "99999999999999999,,,5,", "XXT100.DBF is cut short"},
      {entry, entry + "5000,,,5,", "XXT100.DBF is cut short"},
      {entry, entry + "686,,,    ", "the entry of XXT100.DBF is not valid"},
      {entry, entry + "686,P,9,5,", "not one of the configured pack utilities"},
      {"XX302", "XX999", "\"Methods and procedures\" could not be opened"},
  };
  for (const auto& [text, by, message] : cases) {
    Spoil(text, by);
    EXPECT_THAT(RefusalOf("bad.zol"), HasSubstr(message)) << by;
  }
  Write("bad.zol", Read("run.zol").substr(0, 9000));
  EXPECT_THAT(RefusalOf("bad.zol"), HasSubstr("cut short"));
  EXPECT_THAT(RefusalOf("none.zol"), HasSubstr("does not exist"));
  EXPECT_THAT(RefusalOf("app/run.log"), HasSubstr("could not be opened"));
  // Once the fixture's own profile is gone, a working file still present would have been left by
  // one of the refused openings.
  imported.reset();
  EXPECT_THAT(WorkingFiles(), IsEmpty());
}

TEST_F(OpenTest, APackedArchiveNeedsItsUtilityAndSoundData) {
  UsePackUtility("GZIP,gzip,gzip,gzip_pack.so,");
  ASSERT_TRUE(Store(*imported, "run.zol"));
  // The first three bytes repeat the mark of gzip data, so the data is still taken for gzip and
  // fails only while unpacking.
  Spoil("\x1F\x8B\x08", "\x1F\x8B\x08\x01\x01\x01\x01\x01\x01\x01 damage");
  EXPECT_THAT(RefusalOf("bad.zol"), HasSubstr("XXT100.DBF could not be unpacked"));

  services.pack_utilities.clear();
  // The archive itself is sound here, so the refusal must come from the third field, the unpacker.
  UsePackUtility("GZIP,gzip,no-such-unpacker,gzip_pack.so,");
  EXPECT_THAT(RefusalOf("run.zol"), HasSubstr("no-such-unpacker cannot be used"));

  // The unpacker is found on the search path; what is missing is the plug-in.
  services.pack_utilities.clear();
  UsePackUtility("GZIP,gzip,gzip,no-such-plugin.so,");
  const std::string refusal = RefusalOf("run.zol");
  EXPECT_THAT(refusal, HasSubstr(ZOL_PROGRAM_FOLDER "/no-such-plugin.so cannot be used"));
  EXPECT_THAT(refusal, Not(HasSubstr("gzip ")));
}

TEST_F(OpenTest, AZipArchiveIsCheckedAndNamesNoFileOfItsOwn) {
  const auto write = [&](const Strings& extra_entries) {
    platform::ZipWriter zip(In("a.zolx"));
    for (const profile::StoredFile& stored : imported->files) {
      // Only the necessary files are packed; what is left out has to be built again on opening.
      if (stored.necessary) zip.AddBytes(stored.key, Read(stored.file), 1);
    }
    for (const std::string& name : extra_entries) zip.AddBytes(name, "[Environment]", 1);
    zip.Commit();
  };
  write({});
  EXPECT_THAT(RefusalOf("a.zolx"), HasSubstr("This is not aZOLX file."));

  // Two names point outside the working folder and one is that of an index with useless content.
  // The profile must open as if they were absent.
  write({"../evil", "../XXT100.DBF", "XXT100_XXI1001.CDX", "metadata.ini"});
  const auto opened = Opened("a.zolx");
  EXPECT_EQ(Dump(*opened), Dump(*imported));
  // One for the imported profile and one for the opened one, so the extra entries added nothing.
  EXPECT_EQ(WorkingFiles().size(), 2);

  const std::string sound = Read("a.zolx");
  // A single bit changes inside the first entry, which the checksum must notice.
  Patch("a.zolx", 100, std::string(1, sound[100] ^ 1));
  EXPECT_THAT(RefusalOf("a.zolx"), HasSubstr("entry XXT100.DBF of the archive"));
  // The closing record of a ZIP archive without a comment takes 22 bytes, so cutting 30 removes
  // it.
  Write("a.zolx", sound.substr(0, sound.size() - 30));
  EXPECT_THAT(RefusalOf("a.zolx"), HasSubstr("not a ZIP archive"));
}

TEST_F(OpenTest, ATreeWhoseLinksLoopIsBuiltAnew) {
  const Strings rows = Dump(*imported);
  // Record 2 is run 1, which now hangs from run 3. In the source tree, record 2 is node 1, which
  // becomes its own parent.
  imported->call_tree.Update(2, 1, [](auto, profile::Run& run) { run.parent_id = 3; });
  imported->source_tree.Update(2, 1, [](auto, profile::SourceNode& node) { node.parent_id = 1; });
  ASSERT_TRUE(Store(*imported, "run.zol"));
  EXPECT_EQ(Dump(*Opened("run.zol")), rows);
  EXPECT_THAT(services.log.text(), HasSubstr("\"Source tree\" could not be opened"));
  EXPECT_THAT(services.log.text(), HasSubstr("\"Call tree\" could not be opened"));
}

TEST_F(OpenTest, AnExportMendsWhatCanBeWorkedOutAndNeedsTheRest) {
  ASSERT_TRUE(Store(*imported, "run.zoi"));
  const std::string line_index = Read("run_XXT100_XXI1001.CDX");
  Write("run_XXT505.dbf", "damaged");
  // This index is intact but belongs to another table, so it has to be recognized by more than
  // being readable.
  Write("run_XXT400.cdx", Read("run_XXT300.cdx"));
  Write("run_XXT100_XXI1001.CDX", line_index.substr(0, 2048));
  EXPECT_EQ(Dump(*Opened("run.zoi")), Dump(*imported));
  // Built again as it was, as a file of the export.
  EXPECT_TRUE(Read("run_XXT100_XXI1001.CDX") == line_index);
  // The second opening reads the files that the first one mended.
  EXPECT_EQ(Dump(*Opened("run.zoi")), Dump(*imported));

  // The tables are looked for under the name of the header file, so a renamed copy finds none of
  // them.
  Write("renamed.zoi", Read("run.zoi"));
  EXPECT_THAT(RefusalOf("renamed.zoi"), HasSubstr("\"Executed lines\" could not be opened"));
  Write("run.zoi", "[Environment]");
  EXPECT_THAT(RefusalOf("run.zoi"), HasSubstr("is not a profile"));
}

TEST_F(OpenTest, AnExportWithATableOfAnotherIsRefusedAndBuildsWhatItCanAfresh) {
  ASSERT_TRUE(Store(*imported, "run.zoi"));
  // Taken before the next import, which replaces the profile in imported.
  const Strings rows = Dump(*imported);
  ASSERT_TRUE(Store(Import(test::LogOf("a:1:1")), "other.zoi"));
  std::string unstamped = Read("run_XXT300.dbf");  // As an earlier version wrote it.
  // Clears bytes 16 to 27 of the table header, where the stamp of the export lies.
  unstamped.replace(16, 12, 12, '\0');
  const struct {
    std::string file;
    std::string bytes;
    bool refused;
  } strangers[] = {
      {"run_XXT100.dbf", Read("other_XXT100.dbf"), true},
      {"run_XXT200.fpt", Read("other_XXT200.fpt"), true},
      {"run_XXT300.dbf", unstamped, true},
      {"run_XXT300.cdx", Read("other_XXT300.cdx"), false},
      {"run_XXT505.cdx", Read("other_XXT505.cdx"), false},
      {"run_XXT100_XXI1002.CDX", Read("other_XXT100_XXI1002.CDX"), false},
      {"run_XXT500.fpt", Read("other_XXT500.fpt"), false},
  };
  for (const auto& [file, bytes, refused] : strangers) {
    const std::string own = Read(file);
    Write(file, bytes);
    // A refused export is left as it was, so the test must put the file back. Otherwise the
    // opening itself replaces the foreign file with one that bears the stamp of this export, as
    // the check of the stamps shows.
    if (refused) {
      EXPECT_THAT(RefusalOf("run.zoi"),
                  HasSubstr("its file " + file + " comes from another export"));
      Write(file, own);
    } else {
      EXPECT_EQ(Dump(*Opened("run.zoi")), rows) << file;
      EXPECT_EQ(tables::ReadStamp(In(file)), tables::ReadStamp(In("run_XXT100.dbf"))) << file;
    }
  }
  EXPECT_EQ(Dump(*Opened("run.zoi")), rows);

  std::string header = Read("run.zoi");
  // Erases from the stamp to the end of the header. With no stamp there, the unstamped table that
  // was refused above is accepted.
  header.erase(header.find("Stamp = "));
  Write("run.zoi", header);
  Write("run_XXT300.dbf", unstamped);
  EXPECT_EQ(Dump(*Opened("run.zoi")), rows);
}

}  // namespace
}  // namespace zol::profilefiles
