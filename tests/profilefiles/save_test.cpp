/*
 * Stores an imported profile as .zol, .zolx and .zoi, opens it again and checks that its rows and
 * identity survive, also when the disk is full, the process is killed or two exports meet. Store
 * picks Export or Save by the extension, Opened reads the result back, and Dump turns the tables
 * into text that can be compared. Snapshots of a folder before and after show whether a refused or
 * broken run touched it. Messages and log text gather in the fixture's user and services until
 * they are cleared.
 */
#include <csignal>
#include <future>
#include <latch>

#include "profile/call_tree.h"
#include "profile/indexes.h"
#include "profilefiles/saved_profile.h"

namespace zol::profilefiles {
namespace {

using profile::TableId;
using profile::TagId;
using test::Strings;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string kGzip = "GZIP,gzip,gzip,gzip_pack.so,";

class SaveTest : public SavedProfileTest {
 protected:
  /// The files of a folder with all that they hold.
  std::map<std::string, std::string> Snapshot(const Path& folder) const {
    std::map<std::string, std::string> files;
    // Names and contents both count when snapshots are compared, so a temporary file left behind
    // shows up just as a changed byte does.
    for (const std::string& name : List(folder)) files[name] = Read(folder / name);
    return files;
  }

  // With -c, sys.argv[0] is the switch itself and the path is sys.argv[1]. The path may be a mere
  // prefix such as app/Run, which the script completes.
  std::string Python(const std::string& script, const Path& file) const {
    return OutputOf("/usr/bin/python3",
                    {"-c", "import sys, gzip\nfrom dbfread import DBF\n" + script, In(file)});
  }
};

TEST_F(SaveTest, AnyChainOfFilesKeepsEveryRowAndTheIdentity) {
  const Strings rows = Dump(*imported);
  UsePackUtility(kGzip);
  // imported is null after this move, so the dump and UsePackUtility, which both reach through it,
  // have to come first.
  std::unique_ptr<profile::Profile> current = std::move(imported);
  std::string guid;
  for (const Path name : {"a.zol", "b.ZolX", "c.zol", "d.zoi", "e.zoi", "f.zol", "g.zolx"}) {
    ASSERT_TRUE(Store(*current, name)) << name;
    if (guid.empty()) guid = current->guid;
    current = Opened(name);
    EXPECT_EQ(Dump(*current), rows) << name;
    EXPECT_EQ(current->guid, guid);
    EXPECT_FALSE(current->changed);
    // UsePackUtility names a pack client on the imported profile alone, so a.zol has packed log
    // rows, while c.zol and f.zol, stored from opened profiles, do not. The .zolx files are packed
    // either way.
    EXPECT_EQ(current->files.Main(TableId::LogRows).packed,
              name == "a.zol" || name == "b.ZolX" || name == "g.zolx");
  }
  EXPECT_EQ(guid.size(), 38);
  EXPECT_THAT(user.messages, IsEmpty());
  EXPECT_THAT(services.log.text(), IsEmpty());
}

TEST_F(SaveTest, ANewFileTakesTheOptionsAndBecomesTheProfilesFile) {
  imported->new_file = true;
  services.options.save_source_tree = true;
  // The last extension is .bak, so the save is refused, and the profile must still count as new,
  // changed and without a file.
  EXPECT_FALSE(Save(*imported, In("run.zol.bak"), services));
  EXPECT_TRUE(imported->file.empty() && imported->new_file && imported->changed);

  ASSERT_TRUE(Store(*imported, "run.zolx"));
  EXPECT_EQ(imported->file_log, In("run.LOG"));
  EXPECT_FALSE(imported->new_file || imported->changed);
  EXPECT_THAT(OutputOf("unzip", {"-t", In("run.zolx")}), HasSubstr("No errors"));
  // The names come in the order of the archive, so this fixes their order too. XXT500 shows that
  // save_source_tree was taken over.
  EXPECT_EQ(OutputOf("unzip", {"-Z1", In("run.zolx")}),
            "XXT100.DBF\nXXT200.DBF\nXXT200.FPT\nXXT300.DBF\nXXT300.FPT\nXXT400.DBF\nXXT400.FPT\n"
            "XXT500.DBF\nXXT500.FPT\nXXT500.CDX\nXXT100_XXI1002.CDX\nXXT100_XXI1006.CDX\n"
            "XXT100_XXI1000.CDX\nXXT100_XXI1001.CDX\nmetadata.ini\n");
  EXPECT_EQ(OutputOf("unzip", {"-p", In("run.zolx"), "metadata.ini"}),
            test::Crlf({"; Attention", "; Don't change any information", "", "[Environment]",
                        "Version = 1.10", "GUID = " + imported->guid}));

  // The call tree is built at opening, and its index does not get into the next archive alone.
  ASSERT_TRUE(Store(*Opened("run.zolx"), "again.zolx"));
  EXPECT_THAT(OutputOf("unzip", {"-Z1", In("again.zolx")}), Not(HasSubstr("XXT505")));
}

TEST_F(SaveTest, AnIndependentReaderUnpacksTheTableArchive) {
  UsePackUtility(kGzip);
  // Has to follow UsePackUtility, which sets the minimum to 0. The value is 1000 bytes in units of
  // 2^20, which leaves the small XXT100.DBF unpacked and still packs XXT100_XXI1002.CDX.
  services.options.pack_min_size = 1000.0 / (1 << 20);
  ASSERT_TRUE(Store(*imported, "run.zol"));
  // Entries start at the fourth row and end at the first one marked 1. The record number in an
  // entry counts from 1, hence the - 1. The pieces of a file are the later rows that carry its
  // name, and their sum is cut to the stated size because it may be longer than the file.
  const std::string script = R"(
rows = [[v for v in r.values()] for r in DBF(sys.argv[1], raw=True)]
print(*(r[2].strip().decode() for r in (rows[0], rows[2])))
for key, mark, content in rows[3:]:
    if mark == b'1': break
    name, first, size, packed, packed_size, count, _ = content.strip().decode().split(',')
    data = b''.join(r[2] for r in rows[int(first) - 1:] if r[0].strip().decode() == name)
    data = gzip.decompress(data[:int(packed_size)]) if packed else data[:int(size)]
    open(sys.argv[1] + name, 'wb').write(data)
    if name in ('XXT100.DBF', 'XXT100_XXI1002.CDX'): print(name, first, packed, count)
)";
  const auto first = [&](const char* key) { return imported->files.Find(key)->first_record; };
  // An unpacked file has an empty mark, which print shows as two blanks between 16 and 5. A packed
  // one has P, and an index has -1 where a table has its number of rows.
  EXPECT_EQ(Python(script, "run.zol"), test::Show("1.10 GZIP\nXXT100.DBF 16  5\nXXT100_XXI1002.CDX",
                                                  first("XXT100_XXI1002.CDX"), "P -1\n"));
  for (const profile::StoredFile& stored : imported->files) {
    if (!stored.saved) continue;
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(Read("run.zol" + stored.key) == Read(stored.file)) << stored.key;
  }
}

TEST_F(SaveTest, AStreamPackerThatFailsLeavesThatFileUnpacked) {
  UsePackUtility("COPY,cp,cp," ZOL_TEST_PLUGIN);
  ASSERT_TRUE(Store(*imported, "run.zol"));
  // A packer's failure goes to the log and does not fail the save: Store has returned true, and
  // the file is held unpacked among packed ones.
  EXPECT_THAT(services.log.text(), HasSubstr("failed on XXT300.DBF (error 7)"));
  const auto opened = Opened("run.zol");
  EXPECT_EQ(Dump(*opened), Dump(*imported));
  EXPECT_TRUE(opened->files.Main(TableId::Sources).packed);
  EXPECT_FALSE(opened->files.Main(TableId::Methods).packed);
}

TEST_F(SaveTest, AnExportIsReadByIndependentReadersAndOpensWithoutWork) {
  ASSERT_TRUE(Store(*imported, "app/Run.zoi"));
  EXPECT_EQ(Python("for n in (100, 200, 300, 400, 500, 505): print(len(list(DBF('%s_XXT%d.dbf' % "
                   "(sys.argv[1], n), ignore_missing_memofile=True, char_decode_errors='replace'"
                   "))), end=' ')",
                   "app/Run"),
            test::Show(5, 2, 3, imported->source_lines.size(), imported->source_tree.size(), "5 "));
  // Each line is a key and its record. Record 1 is the root with 0, record 2 is main with two
  // lines of 1 second, records 3 and 4 are the calls of calc, and record 5 is form.init with 0.5.
  EXPECT_EQ(OutputOf("index_dump", {"--type=num", In("app/Run_XXT505.cdx"), "XXI5055"}),
            "0 1\n0.5 5\n1 3\n1 4\n2 2\n");

  const auto before = Snapshot("app");
  // Runs at each change of the status, so work other than opening, such as building an index,
  // would fail here by its text.
  user.on_status = [&] { EXPECT_THAT(user.status.text, testing::AnyOf("", HasSubstr("Opening"))); };
  Opened("app/Run.zoi");
  EXPECT_TRUE(Snapshot("app") == before);
}

TEST_F(SaveTest, AnExportReplacesAllOfAnEarlierOneButNeverOneThatIsOpen) {
  profile::CreateLogIndexes(*imported, {TagId::RowsByTime}, services);
  ASSERT_TRUE(Store(*imported, "app/run.zoi"));
  const auto before = Snapshot("app");
  {
    // Held only for this block. The third attempt below has to meet a closed export, so that it is
    // refused for the name that differs in case and not for being open.
    const auto opened = Opened("app/run.zoi");
    EXPECT_FALSE(Store(*opened, "app/run.zoi"));
    EXPECT_FALSE(Store(*imported, "app/run.zoi"));
  }
  EXPECT_FALSE(Store(*imported, "app/RUN.zoi"));
  EXPECT_THAT(user.messages,
              ElementsAre(HasSubstr("is open"), HasSubstr("is open"), HasSubstr("run.zoi exists")));
  EXPECT_TRUE(Snapshot("app") == before);

  // The index must be found under the other case, and the next export must then remove it under
  // that name too, or an index of the old rows would stay beside the new ones.
  std::filesystem::rename(In("app/run_XXT100_XXI1005.CDX"), In("app/run_xxt100_xxi1005.cdx"));
  EXPECT_TRUE(Opened("app/run.zoi")->tags.contains(TagId::RowsByTime));
  ASSERT_TRUE(Store(Import(test::LogOf("a:1:1")), "app/run.zoi"));
  EXPECT_THAT(List("app"), Not(Contains(HasSubstr("1005"))));
  EXPECT_EQ(Opened("app/run.zoi")->log_rows.size(), 1);
}

TEST_F(SaveTest, TwoExportsToOneNameAtOnceDoNotMix) {
  // Import puts its result into imported, so the first profile is moved out to outlive it.
  const auto first = std::move(imported);
  profile::Profile& second = Import(test::LogOf("a:1:1"));
  for (int round = 0; round < 16; ++round) {
    // Programs with one temporary folder, or with one each, as on two machines.
    const bool one_folder = round % 4 == 0;
    const Path name = test::Show("run", round, ".zoi");
    // Holds both exports at the point where their status is cleared, so that they go on together.
    // Each has to get there once, or the other waits for ever.
    std::latch copied(2);
    const auto run = [&](profile::Profile* profile) {
      test::FakeUser other;
      const Path folder = one_folder ? services.working_files.folder()
                                     : In(test::Show("temporary", profile == &second));
      std::filesystem::create_directories(folder);
      core::Services own(services.texts, {}, {}, folder, other);
      other.on_status = [&] {
        if (other.status == core::Status{}) copied.arrive_and_wait();
      };
      return Export(*profile, In(name), own);
    };
    // A deferred task would start only at get(), and the export on this thread would wait at the
    // latch without a partner.
    auto beside = std::async(std::launch::async, run, first.get());
    EXPECT_TRUE(run(&second)) << round;
    EXPECT_TRUE(beside.get()) << round;
    const auto opened = Open(In(name), services);
    ASSERT_NE(opened, nullptr) << round << testing::PrintToString(user.messages);
    // Either export may win. The identity tells which one did, and all rows must then be its own.
    EXPECT_EQ(Dump(*opened), Dump(opened->guid == first->guid ? *first : second)) << round;
  }
}

TEST_F(SaveTest, ExportsTakeTurnsAtTheFolderOfTheExportWhateverTheirTemporaryFolders) {
  std::filesystem::create_directories(In("app"));
  std::filesystem::create_directories(In("elsewhere"));
  // As another program that is renaming its files into the folder.
  platform::File folder(In("app"), platform::File::Mode::Folder);
  folder.WaitForLock(platform::Lock::Exclusive);

  test::FakeUser other;
  core::Services own(services.texts, {}, {}, In("elsewhere"), other);
  std::promise<void> copied;
  // set_value throws when it is called twice, so told lets only the first cleared status through.
  other.on_status = [&, told = false]() mutable {
    if (other.status == core::Status{} && !std::exchange(told, true)) copied.set_value();
  };
  auto exported =
      std::async(std::launch::async, [&] { return Export(*imported, In("app/run.zoi"), own); });
  copied.get_future().wait();
  // The export has already reported a cleared status, so running out of time here means that it
  // waits for the folder's lock.
  EXPECT_EQ(exported.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_FALSE(platform::FileExists(In("app/run.zoi")));
  // Gives up the lock by closing the folder. This must come before get(), which would otherwise
  // wait for an export that cannot go on.
  folder = platform::File();
  EXPECT_TRUE(exported.get());
  EXPECT_EQ(Dump(*Opened("app/run.zoi")), Dump(*imported));
}

TEST_F(SaveTest, WhereverTheDiskRunsFullTheEarlierFileStays) {
  StoreTrees();
  for (const Path name : {"zol/a.zol", "zolx/a.zolx", "zoi/a.zoi"}) {
    std::filesystem::create_directory(In(name.parent_path()));
    ASSERT_TRUE(Store(*imported, name));
    const auto before = Snapshot(name.parent_path());
    size_t largest = 0;
    for (const auto& [file, bytes] : before) largest = std::max(largest, bytes.size());

    imported->changed = true;
    // Takes at most 23 steps whatever the size, and the + 1 keeps the step above 0. With 2300
    // bytes the step is 101 and the last room is 2222.
    for (size_t room = 0; room < largest; room += largest / 23 + 1) {
      user.messages.clear();
      // The first round uses the tightest case instead of 0: all but the last byte of the largest
      // file fits.
      const test::FileSizeLimit limit(room == 0 ? largest - 1 : room);
      EXPECT_FALSE(Store(*imported, name)) << name << room;
      EXPECT_THAT(user.messages, ElementsAre(HasSubstr("cannot be written")));
    }
    EXPECT_TRUE(imported->changed);
    EXPECT_TRUE(Snapshot(name.parent_path()) == before) << name;
  }
}

TEST_F(SaveTest, AKilledSaveLeavesTheEarlierFile) {
  for (const Path name : {"app/a.zol", "app/a.zolx", "app/a.zoi"}) {
    ASSERT_TRUE(Store(*imported, name));
    const auto before = Snapshot("app");
    const auto die_halfway = [&] {
      // Makes the new file differ from the earlier one, so that a replacement cannot pass for an
      // untouched file. EXPECT_EXIT runs this in a child process, and imported keeps its identity
      // here.
      imported->guid = "another";
      user.on_status = [&] {
        if (user.status.percent >= 50) std::raise(SIGKILL);
      };
      Store(*imported, name);
    };
    EXPECT_EXIT(die_halfway(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(Snapshot("app") == before) << name;
  }
}

TEST_F(SaveTest, AnExportWhoseRepairWasKilledAtAnyStepOpensWhole) {
  ASSERT_TRUE(Store(*imported, "run.zoi"));
  int steps = 0;
  {
    const auto opened = Opened("run.zoi");
    user.on_status = [&] { ++steps; };
    ASSERT_TRUE(profile::RepairCallTree(*opened, services));
    // Without this, the Opened calls in the loop below would go on raising steps, which is the
    // loop's bound.
    user.on_status = {};
  }
  for (int last = 1; last < steps; ++last) {
    const auto repair = [&] {
      const auto opened = Opened("run.zoi");
      user.on_status = [step = 0, last]() mutable {
        if (++step == last) std::raise(SIGKILL);
      };
      profile::RepairCallTree(*opened, services);
      // Ends the child the same way if the repair is over before the chosen step, and without
      // running the destructor of opened.
      std::raise(SIGKILL);
    };
    EXPECT_EXIT(repair(), testing::KilledBySignal(SIGKILL), "");
    ASSERT_EQ(Dump(*Opened("run.zoi")), Dump(*imported)) << last;
  }
}

}  // namespace
}  // namespace zol::profilefiles
