/*
 * Checks a settings store that keeps typed values under nested keys in an INI file. Most tests
 * write through one store and read back, the first through a second store so that the values must
 * come from the disk.
 */
#include "platform/settings_store.h"
#include "support/sandbox.h"

namespace zol::platform {
namespace {

using testing::ElementsAre;
using testing::Field;

class SettingsTest : public test::Sandbox {
 protected:
  SettingsStore store{In("new/folder/settings.ini")};
};

TEST_F(SettingsTest, ValuesComeBackAsTheyWereAndInTheirOrder) {
  // Quotes, percent signs, line breaks, brackets and outer blanks all have a meaning in such a
  // file or are easily lost.
  const std::string awkward = " \"50%20\"\r\n[x]; = ";
  const std::string key = "Files\\ a]=;b ";
  const Bytes bytes{0, -1, '\n'};
  ASSERT_TRUE(store.Write(key, {{"z", -7}, {"; a=b", awkward}, {"m", bytes}, {"digits", "12"}}));
  // Key and name match regardless of case, so this replaces the -7 of "z". The name keeps its
  // spelling and its place, and the other values stay.
  ASSERT_TRUE(store.Write("FILES\\ A]=;B ", {{"Z", 8}}));

  const SettingsKey read = SettingsStore(In("new/folder/settings.ini")).Read(key);
  EXPECT_THAT(read.values,
              ElementsAre(Field(&Setting::name, "z"), Field(&Setting::name, "; a=b"),
                          Field(&Setting::name, "m"), Field(&Setting::name, "digits")));
  EXPECT_EQ(read.Get<std::int32_t>("Z"), 8);
  EXPECT_EQ(read.Get<std::string>("; A=B"), awkward);
  EXPECT_EQ(read.Get<Bytes>("m"), bytes);
  EXPECT_EQ(read.Get<std::string>("digits"), "12");
  // The type is kept too: the text "12" does not read back as a number.
  EXPECT_EQ(read.Get<std::int32_t>("digits"), std::nullopt);
}

TEST_F(SettingsTest, DeleteTakesTheKeysBelowButNoNeighbour) {
  for (const char* key : {R"(A\Lost)", R"(A\Lost\x)", R"(A\Lost\y\z)", R"(A\LostToo)"}) {
    ASSERT_TRUE(store.Write(key, {{"v", 1}}));
  }
  // "y" was never written itself and exists only through y\z.
  EXPECT_THAT(store.Subkeys(R"(a\lost)"), ElementsAre("x", "y"));
  ASSERT_TRUE(store.Delete(R"(a\lost)"));
  // LostToo begins with the same letters but is no key below Lost.
  EXPECT_THAT(store.Subkeys("A"), ElementsAre("LostToo"));
}

TEST_F(SettingsTest, APlaceThatCannotBeWrittenGivesFalseAndKeepsTheFirstReason) {
  // A file named "new" keeps the folder from being made, which gives ENOTDIR.
  Write("new", "a file where the folder should be");
  EXPECT_FALSE(store.Write("A", {{"v", 1}}));
  EXPECT_FALSE(store.Delete("B"));
  EXPECT_TRUE(store.Read("A").values.empty());
  const std::optional<Error> failure = store.TakeFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code(), ENOTDIR) << failure->what();
  EXPECT_FALSE(store.TakeFailure().has_value());  // Told once.

  std::filesystem::remove(In("new"));
  // The same store writes again once the obstacle is gone, so an earlier failure does not disable
  // it.
  EXPECT_TRUE(store.Write("A", {{"v", 1}}));
  EXPECT_FALSE(store.TakeFailure().has_value());
}

}  // namespace
}  // namespace zol::platform
