/*
 * Builds, checks and drops a profile's index files, keeping its map of tags in step with them.
 * Recipes describe each file, pairing a tag's definition with a function that makes its keys from
 * the rows. `Build` writes a file by its recipes, reads it back and enters its tags; `Attach`
 * takes over an existing file only if the same recipes yield its first and last keys, and
 * otherwise drops it.
 */
#include "profile/indexes.h"

#include <algorithm>
#include <stdexcept>

#include "tables/index_writer.h"

namespace zol::profile {
namespace {

using tables::KeyType;
using tables::KeyWriter;
using tables::RecordNumber;

// One tag to build or check. `make_keys(first, count, keys)` writes the keys of `count` records,
// from `first` on, one directly behind the other.
struct Recipe {
  TagId id;
  tables::TagDefinition definition;
  RecordNumber records;
  tables::KeyMaker make_keys;
};

/// Makes the recipes for the tags of one table.
template <class Table>
class Keys {
 public:
  using Row = typename Table::Row;

  explicit Keys(const Table& table) : table_(table) {}

  /// `write_key(row, KeyWriter)` makes one key.
  template <class WriteKey>
  Recipe Any(TagId id, std::string expression, size_t length, KeyType type,
             WriteKey write_key) const {
    // The function refers to the table itself, not to this `Keys`, so a recipe may outlive its
    // maker but not the table. With a length of 8, the third key starts at byte 16.
    return {id,
            {NameOf(id), std::move(expression), length, type},
            table_.size(),
            [&table = table_, length, write_key](RecordNumber first, size_t count, char* keys) {
              for (size_t i = 0; i < count; ++i) {
                write_key(table[first + i], KeyWriter(keys + i * length));
              }
            }};
  }

  /// The images of these columns, joined; that of the first takes `first_width` bytes.
  template <auto kFirst, auto... kRest>
  Recipe Images(TagId id, int first_width = 4) const {
    std::string expression = Image(kFirst, first_width);
    ((expression += "+" + Image(kRest, 4)), ...);
    return Any(id, std::move(expression), first_width + 4 * sizeof...(kRest), KeyType::Character,
               [first_width](const Row& row, KeyWriter key) {
                 // The columns must come in the order of the expression. The later ones are cast
                 // because some, such as `kind`, are enumerations.
                 key.Integer(row.*kFirst, first_width);
                 (key.Integer(static_cast<std::int32_t>(row.*kRest)), ...);
               });
  }

  /// One column as it is.
  template <auto kMember>
  Recipe Value(TagId id) const {
    using Type = std::remove_cvref_t<decltype(Row().*kMember)>;
    return Any(id, Name(kMember), sizeof(Type), KeyType::Number, [](const Row& row, KeyWriter key) {
      if constexpr (std::is_same_v<Type, double>) {
        key.Number(row.*kMember);
      } else {
        key.Integer(row.*kMember);
      }
    });
  }

  static std::string Name(auto member) { return ColumnName<Table>(member); }
  static std::string Image(auto member, int width) {
    return "BINTOC(" + Name(member) + "," + std::to_string(width) + ")";
  }

 private:
  const Table& table_;
};

Recipe LogRecipe(const Profile& profile, TagId tag) {
  const Keys keys(profile.log_rows);
  switch (tag) {
    case TagId::RowsBySource:
      return keys.Images<&LogRow::source_id, &LogRow::method_id>(
          tag, profile.key_widths.source.key_bytes());
    case TagId::RowsByLine:
      return keys.Images<&LogRow::method_id, &LogRow::line>(tag);
    case TagId::RowsById:
      return keys.Images<&LogRow::id>(tag);
    case TagId::RowsByTime:
      return keys.Value<&LogRow::seconds>(tag);
    case TagId::RowsByRun:
      return keys.Images<&LogRow::run_id, &LogRow::line>(tag);
    default:
      throw std::invalid_argument(NameOf(tag) + " is no tag of the log table");
  }
}

// The log table has no structural index. Without recipes, `Build` returns at once.
std::vector<Recipe> Recipes(const Profile&, const LogRows&) { return {}; }

std::vector<Recipe> Recipes(const Profile& profile, const Sources& table) {
  const Keys keys(table);
  // Both tags have the same keys and differ only in `unique`.
  const auto by_kind = [&](TagId id, bool unique) {
    Recipe recipe = keys.Any(id, keys.Name(&Source::kind), kSourceKindWidth, KeyType::Character,
                             [](const Source& source, KeyWriter key) {
                               key.Text(CodeOf(source.kind), kSourceKindWidth);
                             });
    recipe.definition.unique = unique;
    return recipe;
  };
  return {by_kind(TagId::SourcesByKind, false), by_kind(TagId::SourceKinds, true),
          keys.Images<&Source::id>(TagId::SourcesById, profile.key_widths.source.key_bytes())};
}

std::vector<Recipe> Recipes(const Profile& profile, const Methods& table) {
  const Keys keys(table);
  std::vector<Recipe> recipes{
      keys.Value<&Method::seconds>(TagId::MethodsByTime),
      keys.Value<&Method::runs>(TagId::MethodsByRuns),
      keys.Images<&Method::id>(TagId::MethodsById),
      keys.Images<&Method::source_id, &Method::id>(TagId::MethodsBySource,
                                                   profile.key_widths.source.key_bytes()),
  };
  if (profile.kind == FileKind::Log) {
    // The longest value, -2147483648, has 11 characters, so the number of zeros cannot fall below
    // 0. Source 42 gives "00000000042".
    constexpr size_t kDigits = 11;
    recipes.push_back(
        keys.Any(TagId::MethodsBySourceText, "PADL(" + keys.Name(&Method::source_id) + ",11,\"0\")",
                 kDigits, KeyType::Character, [](const Method& method, KeyWriter key) {
                   const std::string digits = std::to_string(method.source_id);
                   key.Text(std::string(kDigits - digits.size(), '0') + digits, kDigits);
                 }));
  }
  return recipes;
}

std::vector<Recipe> Recipes(const Profile&, const SourceLines& table) {
  using Line = SourceLine;
  const Keys keys(table);
  return {
      keys.Value<&Line::hits>(TagId::LinesByHits), keys.Value<&Line::seconds>(TagId::LinesByTime),
      keys.Images<&Line::method_id, &Line::statement_line, &Line::line>(TagId::LinesByStatement),
      keys.Images<&Line::method_id, &Line::line>(TagId::LinesByMethod)};
}

std::vector<Recipe> Recipes(const Profile& profile, const SourceTree& table) {
  using Node = SourceNode;
  constexpr size_t kCaptionLength = 100;
  const Keys keys(table);
  const auto identity = [](const Node& node, KeyWriter key) {
    key.Text({node.identity.data(), node.identity.size()}, node.identity.size());
  };
  // The key has 104 bytes: 4 for the parent, then 100 for the caption in capitals, so a search for
  // a parent's id finds all its children.
  const auto caption = [code_page = profile.code_page](const Node& node, KeyWriter key) {
    key.Integer(node.parent_id).Text(code_page.ToUpper(node.caption), kCaptionLength);
  };
  return {keys.Any(TagId::NodesByIdentity, keys.Name(&Node::identity), sizeof(platform::Digest),
                   KeyType::Character, identity),
          keys.Images<&Node::target_id, &Node::kind>(TagId::NodesByTarget),
          keys.Any(TagId::NodesByCaption,
                   keys.Image(&Node::parent_id, 4) + "+UPPER(PADR(" + keys.Name(&Node::caption) +
                       ",100))",
                   4 + kCaptionLength, KeyType::Character, caption),
          keys.Images<&Node::parent_id, &Node::id>(TagId::NodesByParent),
          keys.Images<&Node::id, &Node::parent_id>(TagId::NodesById)};
}

std::vector<Recipe> Recipes(const Profile&, const CallTree& table) {
  const Keys keys(table);
  // A search matches the beginning of a key, so the leading column decides what a tag can find:
  // `RunsById` finds a run by its id alone, though the parent follows.
  return {keys.Images<&Run::id, &Run::parent_id>(TagId::RunsById),
          keys.Images<&Run::method_id, &Run::caller_id>(TagId::RunsByMethod),
          keys.Images<&Run::calling_row>(TagId::RunsByCallingRow),
          keys.Value<&Run::seconds>(TagId::RunsByTime),
          keys.Images<&Run::first_row>(TagId::RunsByFirstRow),
          keys.Images<&Run::parent_id, &Run::id>(TagId::RunsByParent)};
}

/// One index file and all that it holds.
struct IndexFile {
  TableId table;
  Path path;
  std::vector<Recipe> recipes;
};

// The recipes refer to the profile's tables, so the result must not outlive the profile.
IndexFile StructuralIndex(Profile& profile, TableId id) {
  IndexFile file{id, tables::StructuralIndexPathOf(profile.files.Main(id).file)};
  profile.WithTable(id, [&](const auto& table) { file.recipes = Recipes(profile, table); });
  return file;
}

IndexFile LogIndex(Profile& profile, TagId tag) {
  return {TableId::LogRows, profile.files.LogIndex(tag).file, {LogRecipe(profile, tag)}};
}

// Sets the table's own mark that it has a structural index. The log table is passed over, as its
// index files are separate ones.
void Announce(Profile& profile, const IndexFile& file, bool present) {
  if (file.table == TableId::LogRows) return;
  profile.WithTable(file.table, [&](auto& typed) {
    typed.Alter([&](tables::Table& table) {
      if (table.is_open()) table.SetStructuralIndex(present);
    });
  });
}

// If one tag is missing, the whole file is written anew, with the tags that were there. The
// profile takes up tags only after `Commit`, so an `Error` before that leaves its map as it was.
void Build(Profile& profile, const IndexFile& file, core::Services& services) {
  const auto is_built = [&](const Recipe& recipe) { return profile.tags.contains(recipe.id); };
  // This also ends the call when there are no recipes, so `front()` below has an element.
  if (std::ranges::all_of(file.recipes, is_built)) return;

  // Declared outside the `try` so that the warning can name the tag that failed.
  TagId current = file.recipes.front().id;
  try {
    tables::IndexWriter writer(file.path);
    for (const Recipe& recipe : file.recipes) {
      current = recipe.id;
      // Each tag has its own operation, whose total is twice the record count, doubled in 64 bits.
      core::LongOperation operation(
          services,
          services.texts.ReadString(Text::XXLog_Open_CreateIndex, {{"%INDEX%", NameOf(current)}}),
          {.total = 2 * std::uint64_t{recipe.records}});
      writer.AddTag(recipe.definition, recipe.records, recipe.make_keys,
                    [&operation](std::uint64_t records) { operation.Step(records); });
    }
    writer.Commit(profile.stamp);
  } catch (const Error&) {
    services.log.Warn(services.texts.ReadString(
        Text::XXLog_msgCreateIndexFailed,
        {{"%Tag%", NameOf(current)}, {"%File%", profile.files.Main(file.table).key}}));
    throw;
  }

  // The tags come from the finished file; `value()` throws if one is not found under its name and
  // key type.
  const tables::Index index(file.path);
  for (const Recipe& recipe : file.recipes) {
    profile.tags.insert_or_assign(
        recipe.id, index.Find(recipe.definition.name, recipe.definition.key_type).value());
  }
  // This comes last, so that the table is marked only when its index is complete and its tags are
  // entered.
  Announce(profile, file, true);
}

// The tags and the table's mark go before the file, so if its removal throws, the profile no
// longer counts on the index. Tags that are not in the map do no harm, which `Attach` needs when
// it has taken only some.
void Drop(Profile& profile, const IndexFile& file) {
  for (const Recipe& recipe : file.recipes) profile.tags.erase(recipe.id);
  Announce(profile, file, false);
  platform::RemoveFile(file.path);
}

/// A spot check, since reading a whole index would take as long as building it: the entries at
/// both ends must have the keys of their records.
bool Fits(const tables::Tag& tag, const Recipe& recipe) {
  // This must come first: `make_keys` writes as many bytes as the recipe's key length, but the
  // buffer below has the tag's.
  if (tag.key_length() != recipe.definition.key_length) return false;
  const auto end_fits = [&](tables::Direction direction) {
    // The loop returns in its first pass, so only the entry at that end is compared.
    for (const tables::IndexEntry entry : tag.Scan({}, direction)) {
      std::string key(tag.key_length(), '\0');
      recipe.make_keys(entry.record, 1, key.data());
      return key == entry.key;
    }
    // A tag without entries fits only an empty table.
    return recipe.records == 0;
  };
  return end_fits(tables::Direction::Ascending) && end_fits(tables::Direction::Descending);
}

// None of the file's tags may be in the map yet: `emplace` refuses one that is, which counts as a
// misfit and drops the file.
bool Attach(Profile& profile, const IndexFile& file) {
  bool fits = false;
  try {
    const tables::Index index(file.path);
    const auto take = [&](const Recipe& recipe) {
      const auto tag = index.Find(recipe.definition.name, recipe.definition.key_type);
      return tag && Fits(*tag, recipe) && profile.tags.emplace(recipe.id, *tag).second;
    };
    // This stops at the first tag that fails; `Drop` then erases those already taken. An `Error`
    // skips the assignment, so `fits` stays false.
    fits = std::ranges::all_of(file.recipes, take);
  } catch (const Error&) {
    // It holds nothing that cannot be worked out again.
  }
  // This stands outside the `try`, so an `Error` from the removal reaches the caller.
  if (!fits) Drop(profile, file);
  return fits;
}

}  // namespace

// Each index is finished before the next begins, so a failure leaves the earlier ones in place.
void CreateIndexes(Profile& profile, std::initializer_list<TableId> tables,
                   core::Services& services) {
  for (const TableId table : tables) Build(profile, StructuralIndex(profile, table), services);
}

void CreateLogIndexes(Profile& profile, std::initializer_list<TagId> tags,
                      core::Services& services) {
  for (const TagId tag : tags) Build(profile, LogIndex(profile, tag), services);
}

bool AttachIndex(Profile& profile, TableId table) {
  return Attach(profile, StructuralIndex(profile, table));
}

bool AttachLogIndex(Profile& profile, TagId tag) { return Attach(profile, LogIndex(profile, tag)); }

void DropIndex(Profile& profile, TableId table) { Drop(profile, StructuralIndex(profile, table)); }

void DropLogIndex(Profile& profile, TagId tag) { Drop(profile, LogIndex(profile, tag)); }

}  // namespace zol::profile
