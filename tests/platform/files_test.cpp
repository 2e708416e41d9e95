/*
 * Checks that files and ZIP archives are replaced whole or not at all, and that damage and failed
 * writes are reported. Writing goes to a separate file that takes the target's place on Commit, so
 * the tests look at the folder before, after and in the middle of a write. One test forks a writer
 * and kills it to see which leftovers a later writer may clear. The ZIP tests have other programs
 * read our archive and write one for us.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/zip.h"
#include "support/sandbox.h"

namespace zol::platform {
namespace {

namespace fs = std::filesystem;
using test::FailsWith;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

using AtomicFileTest = test::Sandbox;

TEST_F(AtomicFileTest, ReplacesOnlyOnCommitAndKeepsLinkAndPermissions) {
  // The permissions 0600 are set on purpose, so that a replacement made with default ones would
  // show.
  fs::permissions(Write("out/real", "old"), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real", In("out/link"));

  AtomicFile file(In("out/link"));
  file.Write("new");
  EXPECT_EQ(Read("out/real"), "old");
  file.Commit();

  EXPECT_EQ(Read("out/real"), "new");
  EXPECT_TRUE(fs::is_symlink(In("out/link")));
  EXPECT_EQ(fs::status(In("out/real")).permissions(), fs::perms(0600));
  EXPECT_THAT(List("out"), ElementsAre("link", "real"));
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheEarlierFileAndNothingElse) {
  Write("out/file", "old");
  // The limit lives only inside the lambda, so the checks below run without it.
  const auto write_too_much = [&] {
    const test::FileSizeLimit limit(100);
    WriteFile(In("out/file"), std::string(200, 'x'));
  };
  EXPECT_THAT(write_too_much, FailsWith("out/file", "cannot write"));
  EXPECT_EQ(Read("out/file"), "old");
  EXPECT_THAT(List("out"), ElementsAre("file"));
}

TEST_F(AtomicFileTest, PipesAreNeitherReplacedNorWaitedFor) {
  // Opening a pipe normally waits for the other end, and here there is none: without the check on
  // the kind of file the test would hang.
  ASSERT_EQ(mkfifo(In("pipe").c_str(), 0600), 0);
  EXPECT_THAT([&] { WriteFile(In("pipe"), "x"); }, FailsWith("pipe", "not a regular file"));
  EXPECT_THAT([&] { ReadFile(In("pipe")); }, FailsWith("pipe", "not a regular file"));
}

// Three days is well past the one day after which leftovers go. AT_SYMLINK_NOFOLLOW changes a link
// itself and not its target. Call it after the last write, which would renew the time.
void MakeDaysOld(const Path& file) {
  const timespec days_ago{.tv_sec = time(nullptr) - 3 * 24 * 3600, .tv_nsec = 0};
  const timespec times[2] = {days_ago, days_ago};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

// Where a disk cannot hold a file without a name, the writer's file has a name from the start.
// What a writer left goes only when nobody can still own it: a lock shows a live writer only to
// those who see it, as through one FUSE mount and not another.
TEST_F(AtomicFileTest, WhatAKilledWriterLeftGoesAfterADayAndNothingElseDoes) {
  ActAsOnDiskWithoutUnnamedFiles(true);
  Write("out/file", "old");
  // Near misses of the writer's names, which are ".zol-" and 16 lowercase hexadecimal digits:
  // capitals, 15 digits, something after the digits, and no digits at all.
  test::Strings kept = {".zol-0123456789ABCDEF", ".zol-0123456789abcde",
                        ".zol-0123456789abcdef.zol", ".zol-notes"};
  for (const std::string& name : kept) MakeDaysOld(Write("out" / Path(name), "not ours"));
  kept.push_back("file");
  fs::create_symlink("file", In("out/.zol-00000000000000aa"));
  kept.push_back(".zol-00000000000000aa");
  // Of the right name, but another user's.
  if (lchown(Write("out/.zol-00000000000000bb", "").c_str(), 65534, 65534) == 0) {
    MakeDaysOld(In("out/.zol-00000000000000bb"));
    kept.push_back(".zol-00000000000000bb");
  }
  // Unchanged for days, but held by a writer that waits.
  MakeDaysOld(Write("out/.zol-00000000000000cc", "held"));
  // Has to stay open to the end of the test, because the lock goes with it.
  File held(In("out/.zol-00000000000000cc"), File::Mode::Read);
  ASSERT_TRUE(held.TryLock(Lock::Exclusive));
  kept.push_back(".zol-00000000000000cc");

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child reports only after its write, so the leftover surely exists when it is killed. It
  // leaves through _exit and catches everything, since it must not run on into the parent's test.
  const pid_t writer = fork();
  if (writer == 0) {
    try {
      AtomicFile file(In("out/file"));
      file.Write(std::string(1 << 20, 'x'));
      if (write(ready[1], "w", 1) == 1) pause();
    } catch (...) {
    }
    _exit(1);
  }
  // With the parent's copy of the writing end closed, a child that dies early gives end of file
  // and a failed check instead of an endless read.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  // SIGKILL cannot be caught, so no destructor clears up. Waiting for the child ensures that it
  // and its locks are gone.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  const test::Strings with_left = List("out");
  ASSERT_EQ(with_left.size(), kept.size() + 1);

  // Unlocked but recent, it may be a writer's that locks nothing or whose lock we cannot see.
  WriteFile(In("out/file"), "newer");
  EXPECT_THAT(List("out"), ElementsAreArray(with_left));
  EXPECT_EQ(Read("out/file"), "newer");

  // Ages just the killed writer's file, the one name not in `kept`.
  for (const std::string& name : with_left) {
    if (std::ranges::find(kept, name) == kept.end()) MakeDaysOld(In("out" / Path(name)));
  }
  // A writer that lives keeps its file while the next one begins.
  AtomicFile other(In("out/other"));
  other.Write("other");
  WriteFile(In("out/file"), "new");
  other.Commit();
  ActAsOnDiskWithoutUnnamedFiles(false);

  kept.push_back("other");
  // The names were added as the test went along, but the comparison depends on order.
  std::ranges::sort(kept);
  EXPECT_THAT(List("out"), ElementsAreArray(kept));
  EXPECT_EQ(Read("out/file"), "new");
  EXPECT_EQ(Read("out/other"), "other");
}

class ZipTest : public test::Sandbox {
 protected:
  ZipTest() {
    // Joins the multiples of 7919 up to 1.2 million characters, enough to need many writes and to
    // exceed the small limits below.
    for (int i = 0; content.size() < 1'200'000; ++i) content += std::to_string(i * 7919LL);
    ZipWriter writer(In("a.zip"));
    // Leaves "table" in the sandbox, where later tests read it again.
    writer.AddFile("TABLE.DBF", File(Write("table", content), File::Mode::Read));
    writer.AddBytes("metadata.ini", "[Environment]", 5);
    writer.Commit();
  }

  std::string FirstEntry() {
    // Opens the archive anew on each call, so it sees what a test has changed since.
    ZipReader reader(In("a.zip"));
    std::string bytes;
    reader.Extract(reader.entries().at(0), [&](std::string_view piece) { bytes += piece; });
    return bytes;
  }

  std::string content;
};

TEST_F(ZipTest, IsReadByUsAndByUnzip) {
  EXPECT_THAT(OutputOf("unzip", {"-t", In("a.zip")}), HasSubstr("No errors"));
  EXPECT_EQ(OutputOf("unzip", {"-Z1", In("a.zip")}), "TABLE.DBF\nmetadata.ini\n");
  // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of digits.
  EXPECT_TRUE(FirstEntry() == content);
}

TEST_F(ZipTest, SizesAndOffsetsAreTakenFromTheZip64Block) {
  // The limit from which Python writes the block is lowered from 4 GiB to nothing.
  const std::string script = R"(
import sys, zipfile
zipfile.ZIP64_LIMIT = 0
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    archive.write(sys.argv[2], 'stored')
    archive.write(sys.argv[2], 'deflated', zipfile.ZIP_DEFLATED))";
  OutputOf("/usr/bin/python3", {"-c", script, In("wide.zip"), In("table")});
  const ZipReader reader(In("wide.zip"));
  ASSERT_EQ(reader.entries().size(), 2);
  for (const ZipEntry& entry : reader.entries()) {
    std::string bytes;
    reader.Extract(entry, [&](std::string_view piece) { bytes += piece; });
    EXPECT_TRUE(bytes == content) << entry.name;
  }
}

TEST_F(ZipTest, DamageIsNoticed) {
  const std::string sound = Read("a.zip");
  const size_t directory = sound.find("PK\x01\x02");
  // Offsets 16 and 24 of a central directory header hold the checksum and the full size. Byte 26
  // is the third of the size, so the flipped bit 0x40 makes it 64 × 65536 = 4,194,304 too large.
  const std::pair<const char*, size_t> flips[] = {
      {"data", 5000}, {"checksum", directory + 16}, {"size", directory + 26}};
  for (const auto& [what, offset] : flips) {
    std::string damaged = sound;
    damaged[offset] ^= 0x40;
    Write("a.zip", damaged);
    EXPECT_THAT([&] { FirstEntry(); }, FailsWith("a.zip", "TABLE.DBF is damaged")) << what;
  }
  // The directory stands at the end of an archive, so the first half has none.
  Write("a.zip", sound.substr(0, sound.size() / 2));
  EXPECT_THAT([&] { FirstEntry(); }, FailsWith("a.zip", "not a ZIP archive"));
}

TEST_F(ZipTest, FullDiskFailsAndKeepsTheEarlierArchive) {
  const std::string before = Read("a.zip");
  const auto write = [&] {
    const test::FileSizeLimit limit(10'000);
    ZipWriter writer(In("a.zip"));
    writer.AddFile("TABLE.DBF", File(In("table"), File::Mode::Read));
    writer.Commit();
  };
  EXPECT_THAT(write, FailsWith("a.zip", "cannot write"));
  EXPECT_TRUE(Read("a.zip") == before);
}

}  // namespace
}  // namespace zol::platform
