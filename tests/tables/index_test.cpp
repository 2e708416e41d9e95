/*
 * Builds index files with IndexWriter and checks that scans and seeks agree with a plainly sorted
 * list of the same keys. Keys makes the key strings, Build writes them to a file in the sandbox
 * and opens it again, and Collect reads the entries back for comparison with what Sorted predicts.
 * A key's place in its list, counted from one, is its record number throughout. Other tests give
 * the file to index_dump, overwrite chosen bytes to provoke errors, or exceed the size limit.
 */
#include "tables/index.h"

#include <algorithm>
#include <random>

#include "platform/strings.h"
#include "support/sandbox.h"
#include "tables/index_writer.h"

namespace zol::tables {
namespace {

using test::FailsWith;
using test::Strings;
using Entries = std::vector<std::pair<std::string, RecordNumber>>;

std::string NumberKey(double value) {
  std::string key(8, '\0');
  KeyWriter(key.data()).Number(value);
  return key;
}

std::string TextKey(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The generator starts from its default seed at every call, so a failing case fails again with the
// same keys. make_key gets the position, from zero, and a random number that is never negative.
template <class MakeKey>
Strings Keys(int count, MakeKey make_key) {
  std::minstd_rand random;
  Strings keys;
  for (int i = 0; i < count; ++i) keys.push_back(make_key(i, static_cast<int>(random())));
  return keys;
}

// Equal keys are ordered by record number, because pairs compare their second part next. Strings
// compare their bytes as unsigned, which the key images rely on: 0x80 must come after 0x7F.
Entries Sorted(const Strings& keys) {
  Entries entries;
  for (const std::string& key : keys) entries.emplace_back(key, entries.size() + 1);
  std::ranges::sort(entries);
  return entries;
}

Entries Collect(const Tag& tag, const KeyRange& range = {},
                Direction direction = Direction::Ascending) {
  Entries entries;
  for (const IndexEntry entry : tag.Scan(range, direction)) {
    entries.emplace_back(entry.key, entry.record);
  }
  return entries;
}

class IndexTest : public test::Sandbox {
 protected:
  // The writer asks for keys in batches. Its first record number counts from one, hence the - 1.
  // Each copy moves target on by the bytes copied, so every key must have at least key_length
  // bytes or the later ones would be out of place.
  static void Add(IndexWriter& writer, const TagDefinition& tag, const Strings& keys) {
    writer.AddTag(tag, keys.size(), [&](RecordNumber first, size_t count, char* target) {
      for (size_t i = 0; i < count; ++i) {
        target += keys[first - 1 + i].copy(target, tag.key_length);
      }
    });
  }

  // The Index is a temporary that is gone when this returns, so the Tag must be able to read the
  // file without it.
  Tag Build(const TagDefinition& tag, const Strings& keys,
            size_t sort_memory = KeySort::kMemoryLimit) const {
    IndexWriter writer(path, IndexWriter::kFormatLimit, sort_memory);
    Add(writer, tag, keys);
    writer.Commit();
    return Index(path).Find(tag.name, tag.key_type).value();
  }

  const Path path = In("table.cdx");
};

TEST_F(IndexTest, KeyImagesSortAsTheirValues) {
  std::string key(7, '\0');
  // Flipping the sign bit puts negative numbers before the others when bytes are compared: 0 in
  // one byte becomes 80, 99 in two becomes 80 63, and -1 in four becomes 7F FF FF FF.
  KeyWriter(key.data()).Integer(0, 1).Integer(99, 2).Integer(-1);
  EXPECT_EQ(key, "\x80\x80\x63\x7F\xFF\xFF\xFF");
  // As a double, 45 is 40 46 80 and five zero bytes; only the sign bit changes.
  EXPECT_EQ(NumberKey(45), std::string("\xC0\x46\x80\0\0\0\0\0", 8));
  EXPECT_EQ(NumberKey(-0.0), NumberKey(0));
  EXPECT_TRUE(std::ranges::is_sorted(
      Strings{NumberKey(-2), NumberKey(-1e-9), NumberKey(0), NumberKey(1e-9), NumberKey(2)}));
}

TEST_F(IndexTest, EveryScanAgreesWithASortedList) {
  struct Case {
    const char* what;
    TagDefinition tag;
    Strings keys;
  };
  const Case cases[] = {
      {"no record", {"T", "", 4}, {}},
      {"one record", {"T", "", 4}, {IntegerKey(7)}},
      {"only padding", {"T", "", 3}, Keys(500, [](int, int) { return "   "; })},
      {"pairs that end like padding",
       {"T", "", 8},
       Keys(100'000, [](int, int r) { return IntegerKey(r % 50 - 5, 0x2020 + r / 50 % 3); })},
      {"one key for most",
       {"T", "", 4, KeyType::Number},
       Keys(100'000, [](int i, int r) { return IntegerKey(r % 10 == 0 ? -i : 256); })},
      {"ids", {"T", "", 4}, Keys(100'000, [](int i, int) { return IntegerKey(i / 3); })},
      // Each chunk of records that the sort reads is in order, but not the whole.
      {"teeth as long as a chunk",
       {"T", "", 4},
       Keys(100'000, [](int i, int) { return IntegerKey(i % 32'768); })},
      {"doubles",
       {"T", "", 8, KeyType::Number},
       Keys(70'000, [](int, int r) { return NumberKey((r % 9001 - 300) / 8.0); })},
      {"long texts",
       {"T", "", 104},
       Keys(3000, [](int, int r) { return TextKey(std::string(r % 110, 'a' + r % 3), 104); })},
  };
  // First the sorts are held in memory; then they go through a scratch file, as those of large
  // tables do.
  for (const size_t sort_memory : {KeySort::kMemoryLimit, size_t{0}}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(test.what) + (sort_memory == 0 ? ", sorted on disk" : ""));
      const Tag tag = Build(test.tag, test.keys, sort_memory);
      const Entries all = Sorted(test.keys);
      EXPECT_TRUE(Collect(tag) == all);
      // None of the keys above begins with these two bytes, so the search has to run past the last
      // entry.
      EXPECT_EQ(tag.Seek("\xFF\xFF"), std::nullopt);

      std::minstd_rand random;
      for (int i = 0; i < 6 && !all.empty(); ++i) {
        const auto bound = [&] {
          // The key of some record, short of its last 0, 1 or 2 bytes, so that bounds shorter than
          // a key are tried too.
          return all[random() % all.size()].first.substr(0, test.tag.key_length - random() % 3);
        };
        // The two bounds are drawn independently. Low may lie above high, and then the scan must
        // give nothing.
        const KeyRange range = i % 2 == 0 ? KeyRange::Prefix(bound()) : KeyRange{bound(), bound()};
        Entries expected = all;
        // Low is compared with the whole key, but high only with as many bytes as it has: a high
        // of "ab" keeps "abz" and drops "ac".
        std::erase_if(expected, [&](const auto& entry) {
          return entry.first < range.low ||
                 entry.first.compare(0, range.high.size(), range.high) > 0;
        });
        EXPECT_TRUE(Collect(tag, range) == expected);
        if (i % 2 == 0) {
          // A prefix comes from an existing key, so expected has a front here. Among equal keys
          // Seek must give the lowest record number.
          EXPECT_EQ(tag.Seek(range.low), expected.front().second);
        }
        std::ranges::reverse(expected);
        EXPECT_TRUE(Collect(tag, range, Direction::Descending) == expected);
      }
    }
  }
}

TEST_F(IndexTest, SeveralTagsOfThreeLevelsAreReadByIndexDump) {
  const auto name = [](int, int r) { return TextKey("name" + std::to_string(r % 5000), 20); };
  const Strings names = Keys(40'000, name);
  const Strings numbers = Keys(40'000, [](int, int r) { return NumberKey(r % 977); });
  IndexWriter writer(path);
  Add(writer, {"NAME", "NAME", 20}, names);
  Add(writer, {"AMOUNT", "AMOUNT", 8, KeyType::Number}, numbers);
  Add(writer, {"FIRST", "NAME", 20, KeyType::Character, /*unique=*/true}, names);
  writer.Commit();
  EXPECT_THAT(Index(path).TagNames(), testing::ElementsAre("AMOUNT", "FIRST", "NAME"));

  // The first tag's root, and that page's first child, are no leaves.
  const std::string file = Read(path);
  // The tag's header is at 1536 and begins with the offset of the root page. In the root, 12 bytes
  // of page header, a key of 20 and a record number of 4 come before the first child's offset,
  // which is big-endian.
  const char* root = &file[LoadLittle<std::uint32_t>(&file[1536])];
  EXPECT_EQ(root[0], 1);
  EXPECT_EQ(file[LoadBig<std::uint32_t>(root + 12 + 20 + 4)], 0);

  const auto expect_order = [&](const char* tag, const char* type, const Entries& expected) {
    const std::string dump = OutputOf("index_dump", {type, path, tag});
    Strings records;
    for (const auto line : platform::SplitLines(dump)) {
      // Only the record number, after the last space of a line, is compared; keys may contain
      // spaces themselves.
      records.emplace_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_TRUE(std::ranges::equal(records, expected, {}, {}, [](const auto& entry) {
      return std::to_string(entry.second);
    })) << tag;
  };
  Entries sorted = Sorted(names);
  expect_order("NAME", "--type=char", sorted);
  expect_order("AMOUNT", "--type=num", Sorted(numbers));
  const auto same_key = [](const auto& a, const auto& b) { return a.first == b.first; };
  // The unique tag keeps the first record of each key. This shortens the list in place, so the
  // check of NAME has to come before it.
  sorted.erase(std::unique(sorted.begin(), sorted.end(), same_key), sorted.end());
  expect_order("FIRST", "--type=char", sorted);
}

TEST_F(IndexTest, DamageGivesAnErrorThatNamesTheFile) {
  constexpr std::uint32_t kRoot = 2560;
  constexpr std::uint32_t kFirstLeaf = 3072;
  const auto little = [](std::uint32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), 4);
  };
  const std::tuple<size_t, std::string, const char*> cases[] = {
      {kRoot + 12 + 4 + 4, little(SwapBytes(kRoot)), "circle"},
      {kFirstLeaf + 8, little(kFirstLeaf), "circle"},
      {kFirstLeaf + 4, little(kFirstLeaf) + little(kFirstLeaf), "circle"},
      {kFirstLeaf + 8, little(1 << 30), "outside the file"},
      {kRoot + 2, "\xFF\xFF", "number of keys"},
      {kFirstLeaf + 2, "\xFF\x01", "leaf is not valid"},
      {kFirstLeaf + 24, "\xFF\xFF\xFF", "key is not valid"},
      {1536 + 12, "\xFF\xFF", "header"},
  };
  for (const auto& [offset, bytes, problem] : cases) {
    // Each round writes the whole file anew, so the damage of one case does not reach the next.
    Build({"T", "", 4}, Keys(1000, [](int i, int) { return IntegerKey(i); }));
    Patch(path, offset, bytes);
    EXPECT_THAT([&] { Collect(Index(path).Find("T", KeyType::Character).value()); },
                FailsWith(path, problem))
        << offset;
  }
}

TEST_F(IndexTest, AnIndexBeyondTheLimitFailsAndKeepsTheEarlierFile) {
  Write(path, "earlier");
  // Writing and committing are both inside the lambda, so the test does not depend on which of
  // them meets the limit.
  const auto build = [&] {
    IndexWriter writer(path, 100'000);
    Add(writer, {"T", "", 4}, Keys(70'000, [](int i, int) { return IntegerKey(i); }));
    writer.Commit();
  };
  EXPECT_THAT(build, FailsWith(path, "limit of 100000 bytes"));
  EXPECT_EQ(Read(path), "earlier");
}

}  // namespace
}  // namespace zol::tables
