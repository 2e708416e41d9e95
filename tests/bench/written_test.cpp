#include "platform/process.h"
#include "support/sandbox.h"

namespace zol::bench {
namespace {

using testing::HasSubstr;

class Written : public test::Sandbox {
 protected:
  /// The exit code of `written count command...`, its errors in the file "errors".
  int Run(const Path& count, const test::Strings& command) {
    test::Strings arguments{"-c", R"(exec "$@" 2>"$0")", In("errors"), ZOL_WRITTEN, count};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return platform::RunProcess({"/bin/sh", arguments});
  }
};

TEST_F(Written, CountsTheBytesAndEndsAsTheCommandEnded) {
  EXPECT_EQ(Run(In("count"), {"sh", "-c", "exit 3"}), 3);
  EXPECT_THAT(Read("count"), testing::MatchesRegex("[0-9]+\n"));
  EXPECT_EQ(Read("errors"), "");
}

TEST_F(Written, LeavesNoCountOfWhatItCouldNotMeasure) {
  // A bench that finds no count fails, and these tell it why.
  EXPECT_NE(Run(In("count"), {In("no such command")}), 0);
  EXPECT_THAT(Read("errors"), HasSubstr("cannot start " + In("no such command").native()));
  EXPECT_FALSE(std::filesystem::exists(In("count")));

  EXPECT_NE(Run(In("no folder/count"), {"true"}), 0);
  EXPECT_THAT(Read("errors"), HasSubstr("no folder/count"));
}

}  // namespace
}  // namespace zol::bench
