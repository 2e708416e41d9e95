/*
 * Checks code pages, digests, identities, child processes, origins and ordered parallel work
 * against fixed expected values. The tests built on SystemTest get their environment variables and
 * files from the sandbox, while those of Origin and RunInOrder need neither. TakenInTemplate and
 * Table exist so that an origin can be taken inside a template, a constructor, an operator and a
 * lambda.
 */
#include <numeric>

#include "platform/code_page.h"
#include "platform/identity.h"
#include "platform/parallel.h"
#include "platform/process.h"
#include "support/sandbox.h"

namespace zol::platform {
namespace {

using test::FailsWith;
using SystemTest = test::Sandbox;

TEST_F(SystemTest, CodePageFollowsTheSettingAndThenTheLocale) {
  const std::pair<const char*, int> locales[] = {
      {"cs_CZ.UTF-8", 1250}, {"pl", 1250}, {"ru_RU", 1251}, {"de_DE@euro", 1252}, {"C", 1252}};
  for (const auto& [locale, page] : locales) {
    SetEnvironment("LC_ALL", locale);
    EXPECT_EQ(CodePage::FromEnvironment().number(), page) << locale;
  }
  // The locale is still "C" from the last round of the loop, which alone gives page 1252, so the
  // mark 0xC9 can only come from the setting.
  SetEnvironment("ZOL_CODEPAGE", "1251");
  EXPECT_EQ(CodePage::FromEnvironment().mark(), 0xC9);
  SetEnvironment("ZOL_CODEPAGE", "latin");
  EXPECT_THAT(CodePage::FromEnvironment, FailsWith("ZOL_CODEPAGE", "latin"));
}

TEST_F(SystemTest, CodePagesConvertWhatTheyCanAndMarkTheRest) {
  const CodePage czech = *CodePage::FromMark(0xC8);
  // The letter a is written \x61 because it is a hexadecimal digit and would otherwise be read as
  // part of \xE8.
  EXPECT_EQ(czech.Decode("\xE8\x61s"), "čas");
  EXPECT_EQ(czech.Encode("čas я€"), "\xE8\x61s ?\x80");
  EXPECT_EQ(czech.EncodeNearest("čas ő я?"), "\xE8\x61s \xF5 ??");
  // The default page lacks ř, č and ő, which fall back to their base letters; я has none and
  // becomes a question mark.
  EXPECT_EQ(CodePage().EncodeNearest("Řeka čtyř ő я?"), "Reka ctyr o ??");
  EXPECT_EQ(CodePage().EncodeNearest("Štítky"), CodePage().Encode("Štítky"));
  EXPECT_EQ(czech.ToUpper("\xE8\x61s \xB5"), "\xC8\x41S \xB5");
  EXPECT_EQ(CodePage().Decode("a\x81z"), "a\uFFFDz");
}

TEST_F(SystemTest, DigestsAndIdentitiesHaveTheirStandardForm) {
  const Digest digest = Sha1("abc");
  EXPECT_EQ(std::string_view(digest.data(), digest.size()),
            "\xA9\x99\x3E\x36\x47\x06\x81\x6A\xBA\x3E\x25\x71\x78\x50\xC2\x6C\x9C\xD0\xD8\x9D");
  EXPECT_THAT(GetGuid(), testing::MatchesRegex(R"(\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\})"));
}

TEST_F(SystemTest, ProcessesGetTheirArgumentsUntouchedAndReportTheirEnd) {
  EXPECT_EQ(OutputOf("printf", {"[%s]", "a b; $(false) *"}), "[a b; $(false) *]");
  EXPECT_EQ(RunProcess({"sh", {"-c", "read code; exit $code"}, Write("input", "3\n")}), 3);
  // The shell kills itself, so there is no exit code to return and the call throws.
  EXPECT_THAT([] { RunProcess({"sh", {"-c", "kill -9 $$"}}); }, FailsWith("sh", "signal"));
  EXPECT_THAT([&] { RunProcess({In("none")}); }, FailsWith("none", "cannot start"));
}

template <class Then>
Origin TakenInTemplate(Then /*then*/) {
  return Origin::Here();
}

struct Table {
  Table() : made(Origin::Here()) {}
  Origin operator()(int /*record*/) const { return Origin::Here(); }
  Origin SetOrder() const {
    return [] { return Origin::Here(); }();
  }
  Origin made;
};

TEST(OriginTest, NamesTheFunctionAsAPersonDoes) {
  const Table table;
  EXPECT_EQ(TakenInTemplate([](int, const std::string&) {}).name(), "TakenInTemplate");
  EXPECT_EQ(table.made.name(), "Table");
  EXPECT_EQ(table(1).name(), "operator()");
  if constexpr (Origin::kNamesHolderOfLambda) {
    EXPECT_EQ(table.SetOrder().name(), "SetOrder");
    EXPECT_EQ([] { return Origin::Here(); }().name(), "TestBody");
  } else {  // The operations name it by the place around it.
    EXPECT_TRUE(table.SetOrder().anonymous());
    EXPECT_TRUE([] { return Origin::Here(); }().anonymous());
  }
  EXPECT_FALSE(table.made.anonymous());
}

TEST(RunInOrderTest, DeliversInOrderUntilItIsStoppedOrAWorkerThrows) {
  std::vector<size_t> seen;
  // Items run from 0 to 999, so 1000 for either argument means that it never applies.
  const auto run = [&](size_t stop_at, size_t throw_at) {
    seen.clear();
    return RunInOrder<size_t>(
        1000,
        [&](size_t item, size_t& slot) {
          if (item == throw_at) throw Error("block", Reason::CannotRead);
          slot = item;
        },
        [&](size_t item, size_t slot) {
          // Keeping the slot rather than the item shows that the worker's result arrives with the
          // right item.
          seen.push_back(slot);
          return item != stop_at;
        });
  };
  std::vector<size_t> all(1000);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_TRUE(run(1000, 1000));
  EXPECT_EQ(seen, all);
  EXPECT_FALSE(run(99, 1000));
  // Item 99 is recorded before the callback returns false, so items 0 to 99 make 100 entries.
  EXPECT_EQ(seen.size(), 100);
  EXPECT_THAT([&] { run(1000, 500); }, FailsWith("block", "cannot read"));
  EXPECT_EQ(seen.size(), 500);
}

}  // namespace
}  // namespace zol::platform
