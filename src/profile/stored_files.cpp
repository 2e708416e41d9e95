/*
 * Lists the files that a stored profile can consist of, and finds or flags them by key or by
 * table. The constructor derives the whole list from kTables and kLogTags, and lookups build their
 * keys with the same KeyOf functions, so the two cannot drift apart.
 */
#include "profile/stored_files.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zol::profile {
namespace {

struct TableFacts {
  TableId id;
  const char* code;
  Text caption;
  bool has_memo;
  bool is_tree;  ///< It can be built again, so it is optional; its index is stored with it.
};

// The rows must stand in the order of TableId, because FactsOf uses the enumerator as the index.
constexpr std::array<TableFacts, 6> kTables{{
    {TableId::LogRows, "XXT100", Text::XXLog_LogRows, false, false},
    {TableId::Sources, "XXT200", Text::XXLog_Sources, true, false},
    {TableId::Methods, "XXT300", Text::XXLog_Methods, true, false},
    {TableId::SourceLines, "XXT400", Text::XXLog_SourceLines, true, false},
    {TableId::SourceTree, "XXT500", Text::XXLog_SourceTree, true, true},
    {TableId::CallTree, "XXT505", Text::XXLog_CallTree, false, true},
}};

const TableFacts& FactsOf(TableId table) { return kTables.at(static_cast<size_t>(table)); }

std::string KeyOf(TableId table, const std::string& ending) { return FactsOf(table).code + ending; }

// RowsById gives "XXT100_XXI1002.CDX". The table is always the log table, so only its tags lead to
// a listed file.
std::string KeyOf(TagId tag) { return KeyOf(TableId::LogRows, "_" + NameOf(tag) + ".CDX"); }

}  // namespace

Text CaptionOf(TableId table) { return FactsOf(table).caption; }

std::string AboutTable(const core::Texts& texts, Text text, TableId table) {
  return texts.ReadString(text, {{"%File%", texts.ReadString(CaptionOf(table))}});
}

StoredFiles::StoredFiles(const Path& folder) {
  // Six tables, four memo files and two tree indexes make 12 files; the five log tags bring them
  // to 17.
  for (const TableFacts& table : kTables) {
    const bool necessary = !table.is_tree;
    files_.push_back({KeyOf(table.id, ".DBF"), table.id, /*main=*/true, necessary});
    if (table.has_memo) files_.push_back({KeyOf(table.id, ".FPT"), table.id, false, necessary});
    if (table.is_tree) files_.push_back({KeyOf(table.id, ".CDX"), table.id, false, necessary});
  }
  for (const TagId tag : kLogTags) {
    // Log indexes are optional but saved by default, while tree files wait for SetSave.
    files_.push_back({.key = KeyOf(tag), .group = TableId::LogRows, .may_save = true});
  }
  for (StoredFile& stored : files_) stored.file = folder / stored.key;
}

StoredFile& StoredFiles::Main(TableId table) { return WithKey(KeyOf(table, ".DBF")); }

StoredFile& StoredFiles::LogIndex(TagId tag) { return WithKey(KeyOf(tag)); }

void StoredFiles::SetSave(TableId table, bool save) {
  for (StoredFile& stored : files_) {
    // A necessary file takes the flag too, but GetSave is true for it regardless.
    if (stored.group == table) stored.may_save = save;
  }
}

void StoredFiles::MarkUnsaved(TableId table) {
  for (StoredFile& stored : files_) {
    if (stored.group == table) stored.saved = false;
  }
}

StoredFile* StoredFiles::Find(std::string_view key) {
  const auto found = std::ranges::find(files_, key, &StoredFile::key);
  return found == files_.end() ? nullptr : &*found;
}

StoredFile& StoredFiles::WithKey(const std::string& key) {
  if (StoredFile* stored = Find(key)) return *stored;
  // Reached, for instance, when LogIndex gets a tag of another table.
  throw std::invalid_argument("no stored file " + key);
}

}  // namespace zol::profile
