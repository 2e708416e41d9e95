/*
 * Opens a profile file in two stages. First the reader for its kind puts the tables in place and
 * notes which of them were stored. Then Loader opens the tables, attaches what indexes it can, and
 * upgrades, builds or repairs the rest. A main table that fails ends the opening, while a tree
 * that is missing or damaged is built anew from the others. The sets that Loader fills while
 * opening and attaching decide what the later steps do, so their order matters.
 */
#include "profilefiles/open.h"

#include <cerrno>
#include <set>

#include "core/explain.h"
#include "import/source_reading.h"
#include "profile/call_tree.h"
#include "profile/indexes.h"
#include "profile/source_tree.h"
#include "profile/totals.h"
#include "profilefiles/archives.h"
#include "profilefiles/index_export.h"
#include "profilefiles/space.h"
#include "profilefiles/upgrade.h"

namespace zol::profilefiles {
namespace {

using profile::FileKind;
using profile::Profile;
using profile::StoredFile;
using profile::TableId;
using profile::TagId;

std::optional<FileKind> KindOfContent(const Path& path) {
  const platform::File file(path, platform::File::Mode::Read);
  // A file of one byte or none gives a shorter string, which cannot equal "PK", and is then judged
  // by its name.
  std::string start(std::min<std::uint64_t>(file.Size(), 2), '\0');
  file.ReadAt(0, start);
  return start == "PK" ? FileKind::Zolx : profile::KindOfFile(path);
}

/// Trees are stored as they were built, so no link of a sound one can lead in a circle.
template <class Tree>
void CheckLinks(const Tree& tree) {
  std::int32_t last_id = profile::kNone;
  for (const auto& node : tree) {
    // Ids must rise strictly, which also rules out duplicates, and a parent must have a lower id
    // than its child. A node 7 with parent 7 or 9 is refused, one with parent 3 passes. Only the
    // root may have a parent below kRoot.
    if (node.id <= last_id || node.parent_id >= node.id ||
        (node.parent_id < profile::kRoot && node.id != profile::kRoot)) {
      throw Error(tree.table().path(), Reason::TreeLinksDamaged);
    }
    last_id = node.id;
  }
}

/// From the files of a saved profile to a profile that is complete.
class Loader {
 public:
  Loader(Profile& profile, core::Services& services) : profile_(profile), services_(services) {}

  void Load() {
    OpenMainTables();
    // The trees come before AttachIndexes, which asks has() whether a tree is there to take its
    // index.
    for (const TableId tree : {TableId::SourceTree, TableId::CallTree}) OpenTree(tree);
    AttachIndexes();
    profile_.CountRecords();
    CheckFreeSpace();

    // These three answers must be taken before UpgradeTables, which gives the tables the columns
    // they lack.
    const bool rows_lack_runs = LacksColumns(profile_, TableId::LogRows);
    const bool runs_are_old = has(TableId::CallTree) && LacksColumns(profile_, TableId::CallTree);
    // A source tree that is not stored counts as old too, so a newly generated one also goes
    // through RepairIdentities.
    const bool nodes_are_old =
        !has(TableId::SourceTree) || LacksColumns(profile_, TableId::SourceTree);
    // Rows that get their runs only now can agree with no tree but the one that numbers them.
    if (rows_lack_runs) Forget(TableId::CallTree);
    UpgradeTables(profile_, unfinished_, services_);

    // Methods and the two trees get their indexes further down, because the steps in between may
    // still build them or change their columns.
    profile::CreateIndexes(profile_, {TableId::Sources, TableId::SourceLines}, services_);
    profile::CreateLogIndexes(profile_, {TagId::RowsBySource, TagId::RowsByLine, TagId::RowsById},
                              services_);
    if (!has(TableId::SourceTree)) profile::GenerateSourceTree(profile_, services_);
    if (nodes_are_old) profile::RepairIdentities(profile_, services_);
    // At most one branch runs. Generating covers a tree that was forgotten above, and RepairRuns
    // brings the totals of the methods with it, so TotalMethods is called alone only when the runs
    // themselves are fit for use.
    if (!has(TableId::CallTree)) {
      profile::GenerateCallTree(profile_, services_);
    } else if (runs_are_old) {
      profile::RepairRuns(profile_, services_);
    } else if (unfinished_.contains(TableId::Methods)) {
      profile::TotalMethods(profile_, services_);
    }
    // This index waits until the call tree is settled, since generating the tree is what gives the
    // rows their runs.
    profile::CreateLogIndexes(profile_, {TagId::RowsByRun}, services_);
    profile::CreateIndexes(profile_, {TableId::Methods, TableId::SourceTree, TableId::CallTree},
                           services_);
    profile::CalculateDepths(profile_);
    // The first count was taken before trees were generated, so it can be out of date by now.
    profile_.CountRecords();
  }

 private:
  bool is_export() const { return profile_.kind == FileKind::Zoi; }
  bool has(TableId tree) const { return stored_trees_.contains(tree); }

  std::string NotOpened(TableId id) const {
    return profile::AboutTable(services_.texts, Text::XXLog_SF_ROXXTY00, id);
  }

  void OpenTable(TableId id) {
    tables::TableObject object(profile_.files.Main(id).file, tables::Access::Exclusive,
                               import::PatienceOf(services_));
    if (!object.OpenTable()) throw *object.error();
    profile_.WithTable(id, [&]<class Table>(Table& table) { table = Table(object.Release()); });
    CheckColumns(profile_, id);
  }

  void OpenMainTables() {
    for (const TableId id :
         {TableId::LogRows, TableId::Sources, TableId::Methods, TableId::SourceLines}) {
      try {
        OpenTable(id);
      } catch (const Error& error) {
        // The reason goes to the log and into the refusal, which also names the profile file, as
        // the user never chose the table itself.
        const std::string reason = core::Explain(error, services_.texts);
        services_.log.Repeat(reason + "\r\n" + NotOpened(id));
        throw core::Refusal(profile_.file.native() + "\r\n" + NotOpened(id) + "\r\n" + reason);
      }
    }
    const tables::Table& rows = profile_.log_rows.table();
    // The widths of keys follow the columns of the stored log table, so that keys built later
    // match what this file holds.
    const auto width = [&](std::int32_t profile::LogRow::*member) {
      return rows.Find(profile::ColumnName<profile::LogRows>(member)).width;
    };
    profile_.key_widths = profile::KeyWidths::FromDigits(width(&profile::LogRow::source_id),
                                                         width(&profile::LogRow::method_id),
                                                         width(&profile::LogRow::depth));
    profile_.code_page =
        platform::CodePage::FromMark(rows.code_page_mark()).value_or(profile_.code_page);
  }

  /// A tree that is not stored or of no use is built anew.
  void OpenTree(TableId id) {
    StoredFile& main = profile_.files.Main(id);
    profile_.files.SetSave(id, main.may_save);  // Never its index without the table.
    try {
      if (main.saved) {
        OpenTable(id);
        if (id == TableId::SourceTree) CheckLinks(profile_.source_tree);
        // An export opens without reading its millions of runs; whoever walks them takes care.
        if (id == TableId::CallTree && !is_export()) CheckLinks(profile_.call_tree);
        // Reached only when the table opened and its checks passed; has() therefore never vouches
        // for a tree that failed halfway.
        stored_trees_.insert(id);
        return;
      }
    } catch (const Error& error) {
      // Code 0 or ENOENT leads to a rebuild. Any other code, such as EACCES, ends the opening,
      // because rebuilding would discard a stored tree that merely could not be read just now.
      if (error.code() != 0 && error.code() != ENOENT) throw;  // The table may well be sound.
      services_.log.Warn(core::Explain(error, services_.texts) + "\r\n" + NotOpened(id));
    }
    Forget(id);
  }

  void Forget(TableId tree) {
    stored_trees_.erase(tree);
    profile_.files.MarkUnsaved(tree);
    profile::DropIndex(profile_, tree);
    profile_.WithTable(tree, [&]<class Table>(Table& table) {
      // The empty assignment lets go of the old table first. With a single assignment it would
      // still be held while CreateTable runs.
      table = {};
      table = profile_.CreateTable<Table>(tree);
    });
  }

  void AttachIndexes() {
    for (const TagId tag : profile::kLogTags) {
      if (profile::AttachLogIndex(profile_, tag)) continue;
      profile_.files.LogIndex(tag).saved = false;
      // Load does not build the index by time, so its absence asks for no disk space.
      if (tag != TagId::RowsByTime) unindexed_.insert(TableId::LogRows);
    }
    for (const TableId id : profile::kAllTables) {
      if (id == TableId::LogRows) continue;
      const bool is_tree = !profile_.files.Main(id).necessary;
      if ((!is_tree || has(id)) && profile::AttachIndex(profile_, id)) continue;
      unindexed_.insert(id);
      // In an archive a missing index says nothing about its table. In an export it marks the
      // derived columns as unfinished, and a stored tree is dropped to be generated again.
      if (!is_export()) continue;
      unfinished_.insert(id);
      if (has(id)) Forget(id);
    }
  }

  void CheckFreeSpace() const {
    std::uint64_t bytes = 0;
    // The set holds each table once, so three missing indexes of the log still add its size a
    // single time.
    for (const TableId id : unindexed_) bytes += GetIndexesSize(profile_.files.Main(id));
    const Path folder = platform::FolderOf(profile_.files.Main(TableId::LogRows).file);
    if (const auto lack = LackOfSpace(bytes, folder, services_.texts)) throw core::Refusal(*lack);
  }

  Profile& profile_;
  core::Services& services_;
  std::set<TableId> stored_trees_;
  std::set<TableId> unindexed_;
  std::set<TableId> unfinished_;  ///< Their derived columns are to be worked out.
};

}  // namespace

std::unique_ptr<Profile> Open(const Path& file, core::Services& services) {
  const auto about_file = [&](Text text) {
    return services.texts.ReadString(text, {{"%File%", file.native()}});
  };
  std::unique_ptr<Profile> opened;
  core::RunOperation(services, file, about_file(Text::XXLog_OpenUN), [&] {
    if (const auto absent = core::WhyNoFile(file, services.texts)) throw core::Refusal(*absent);
    const core::LongOperation operation(
        services, services.texts.ReadString(Text::XXLog_Open_ReadZOLFile), {});
    auto profile = std::make_unique<Profile>(services.working_files, services.code_page);
    profile->SetFile(file);
    // A name of no known kind is treated as a log and refused below.
    profile->kind = KindOfContent(file).value_or(FileKind::Log);
    switch (profile->kind) {
      case FileKind::Log:
        throw Error(file, Reason::NotAProfile);
      case FileKind::Zol:
        ReadTableArchive(*profile, services);
        break;
      case FileKind::Zolx:
        ReadZipArchive(*profile, services);
        break;
      case FileKind::Zoi:
        UseIndexExport(*profile, services);
        break;
    }
    Loader(*profile, services).Load();
    profile->version = profile::kHighVersion;
    // Can only clear the flag: an export has been upgraded in its own files, so nothing is left to
    // save.
    profile->changed &= profile->kind != FileKind::Zoi;
    // Set last, so that a failure at any earlier step returns null and destroys the half-loaded
    // profile.
    opened = std::move(profile);
  });
  return opened;
}

}  // namespace zol::profilefiles
