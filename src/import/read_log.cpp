/*
 * Turns a coverage log into a profile in two stages. `Prepare` surveys the log, checks the disk
 * space and reads the lists beside the log, and reports whatever stops the import. `Run` then
 * fills the log rows and the catalog of sources and methods, finds and reads the sources, settles
 * the ids and moves the catalog into tables, from which indexes, totals and trees are made. The
 * catalog is the state that the steps share: each works on what those before it left there, so
 * their order matters.
 */
#include "import/read_log.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/explain.h"
#include "import/call_depths.h"
#include "import/find_sources.h"
#include "import/log_reader.h"
#include "import/method_names.h"
#include "import/read_sources.h"
#include "import/side_files.h"
#include "profile/blocks.h"
#include "profile/call_tree.h"
#include "profile/indexes.h"
#include "profile/source_tree.h"
#include "profile/totals.h"

namespace zol::import {
namespace {

using profile::LogRow;
using profile::Profile;
using profile::TableId;
using profile::TagId;
using tables::RecordNumber;

// Serves for one import: `Run` relies on the open log, the survey and the lists that a successful
// `Prepare` leaves behind, and it empties the catalog at its end. The path and the services are
// held by reference and must outlive the object.
class Import {
 public:
  Import(const Path& path, core::Services& services)
      : path_(path), services_(services), side_files_(path) {}

  /// Looks at the log and what lies beside it. False after telling the user why it will not do.
  bool Prepare() {
    if (const auto absent = core::WhyNoFile(path_, services_.texts)) {
      services_.feedback.ShowMessage(core::MessageKind::Failure, *absent);
      return false;
    }
    // The file stays open in `log_` after the survey, as `ReadRows` reads from it later.
    const bool opened = TryToRead(path_, [&] {
      log_ = platform::File(path_, platform::File::Mode::Read);
      survey_ = SurveyLog(log_);
    });
    if (!opened) return false;
    if (!survey_.is_coverage_log) return Refuse(Text::NotACoverageLog, path_);
    return CheckFreeSpace() && ReadLists();
  }

  std::unique_ptr<Profile> Run() {
    core::LongOperation operation(services_,
                                  services_.texts.ReadString(Text::XXF000_valDtl_PrepData),
                                  {.timing_line = "Total time: %Time%"});
    services_.log.Note("\r\nReadLog");
    auto profile = std::make_unique<Profile>(services_.working_files, services_.code_page);
    profile->file_log = path_;
    profile->log_has_depths = survey_.has_depths;
    FillTables(*profile, operation);

    // Indexes come after `FillTables`, which may still drop rows, change ids and restructure the
    // log table.
    profile::CreateIndexes(*profile, {TableId::Sources}, services_);
    profile::CreateLogIndexes(*profile, {TagId::RowsBySource, TagId::RowsByLine, TagId::RowsById},
                              services_);
    profile::TotalSourceLines(*profile, services_);
    profile::GenerateSourceTree(*profile, services_);
    profile::GenerateCallTree(*profile, services_);
    profile->changed = true;
    return profile;
  }

 private:
  // The result is false in every case, so that a caller can report and fail in one `return`.
  bool Refuse(Text text, const Path& file, const std::string& reason = {}) const {
    const std::string message = services_.texts.ReadString(text, {{"%File%", file.native()}});
    services_.feedback.ShowMessage(core::MessageKind::Failure,
                                   reason.empty() ? message : message + "\r\n" + reason);
    return false;
  }

  // Only an `Error` becomes a message with its explanation; any other exception passes through.
  bool TryToRead(const Path& file, const std::function<void()>& read) const {
    try {
      read();
      return true;
    } catch (const Error& error) {
      return Refuse(Text::XXF000_msgNotOpenLogFile, file, core::Explain(error, services_.texts));
    }
  }

  bool CheckFreeSpace() const {
    const std::string folder = services_.working_files.folder();
    const std::uint64_t free = platform::FreeSpace(folder);
    const std::string needed = std::to_string(survey_.SpaceNeeded());
    const auto average = survey_.average_line_length;
    core::OutputLog& log = services_.log;
    log.Note("File Length: " + std::to_string(survey_.size));
    log.Note("AVG Row Length: " + (average ? std::to_string(*average) : "-1"));
    log.Note("Row Count: " + std::to_string(survey_.EstimatedRows()));
    log.Note("Root: " + folder);
    log.Note("Disk Free Space: " + std::to_string(free) + ",0");
    log.Note("Full Size: " + needed);
    log.Note(" ");
    // Space that is just enough will do. The figures are noted before this test, so the log has
    // them after a refusal too.
    if (survey_.SpaceNeeded() <= free) return true;
    services_.feedback.ShowMessage(
        core::MessageKind::Failure,
        services_.texts.ReadString(Text::XXF000_msgNotDiskSpace,
                                   {{"%Size%", needed}, {"%Root%", folder}}));
    return false;
  }

  bool ReadLists() {
    const SideFile& sources = side_files_.sources;
    const SideFile& methods = side_files_.methods;
    // One list without the other is of no use, and the message names the absent one. With neither,
    // the catalog starts empty and the log is read as one that is not indexed.
    if (sources.exists != methods.exists) {
      return Refuse(Text::XXF000_msgMissingIndFile, sources.exists ? methods.path : sources.path);
    }
    if (!side_files_.indexed()) return true;
    // Both lists are tried even if the first fails, so that the user hears of both problems at
    // once.
    const bool has_sources =
        TryToRead(sources.path, [&] { ReadSourceList(sources.path, catalog_, services_); });
    const bool has_methods =
        TryToRead(methods.path, [&] { ReadMethodList(methods.path, catalog_, services_); });
    return has_sources && has_methods;
  }

  /// Everything up to the four tables that the others are worked out from.
  void FillTables(Profile& profile, core::LongOperation& operation) {
    profile.log_rows = profile.CreateTable<profile::LogRows>(TableId::LogRows);
    const FirstRows first_rows = ReadRows(log_, survey_, side_files_, catalog_, profile, services_);
    if (!survey_.has_depths) RepairLog(profile.log_rows, services_);

    const auto start_up_rows = FindMissingProjects(catalog_, first_rows, services_);
    platform::PathResolver resolver(platform::FolderOf(path_), services_.code_page);
    FindMissingSources(catalog_, resolver, services_);
    const core::Stopwatch naming;
    RepairObject(catalog_, services_);
    services_.log.Note(services_.texts.ReadString(Text::XXLog_ReadLogS_Methods,
                                                  {{"%Time%", naming.ElapsedText()}}));
    ReadSources(catalog_, survey_.has_depths, services_);

    // The last three steps depend on their order. Ids are final only after rows are dropped and
    // methods merged, so the widths are measured after that; and `StoreCatalog` comes last because
    // it empties the catalog that `NarrowIds` still reads.
    SettleRows(profile.log_rows, start_up_rows, MergeDuplicates(catalog_), operation);
    NarrowIds(profile, operation);
    StoreCatalog(profile, operation);
  }

  /// Drops rows, numbers the rest without gaps, and moves those of merged methods.
  static void SettleRows(profile::LogRows& rows, const std::vector<profile::RowId>& dropped,
                         const std::optional<MergedIds>& merged, core::LongOperation& operation) {
    if (dropped.empty() && !merged) return;
    rows.Alter([&](tables::Table& table) {
      // A row's id serves as its record number here. All rows are therefore marked first and
      // packed away together: packing in between would shift the records that later ids point to.
      for (const profile::RowId row : dropped) {
        table.Update(row, 1,
                     [](RecordNumber, tables::RecordEditor record) { record.SetDeleted(true); });
      }
      if (!dropped.empty()) table.Pack(operation.Heartbeat());
    });
    profile::UpdateAll(rows, operation, [&](RecordNumber record, LogRow& row) {
      // After row 3 of 5 is dropped, the former rows 4 and 5 are records 3 and 4 and take these as
      // ids. A 0 from `merged` means that the method keeps its id.
      row.id = static_cast<profile::RowId>(record);
      if (merged && merged->Get(row.method_id) != 0) row.method_id = merged->Get(row.method_id);
    });
  }

  /// Follows the width file, now that all ids are known, as far as no value is lost by it.
  void NarrowIds(Profile& profile, core::LongOperation& operation) const {
    profile::KeyWidths widths = ReadKeyWidths(side_files_.widths);
    if (!widths.narrow()) return;
    LogRow most;
    const auto include = [&most](std::int32_t source, std::int32_t method, std::int32_t depth) {
      most.source_id = std::max(most.source_id, source);
      most.method_id = std::max(most.method_id, method);
      most.depth = std::max(most.depth, depth);
    };
    // The catalog counts as well as the rows, since a source or method from the lists need not
    // occur in any row. The zeros stand for what an entry does not have and cannot replace a
    // larger value.
    for (const LoggedSource& source : catalog_.sources) include(source.row.id, 0, 0);
    for (const LoggedMethod& method : catalog_.methods)
      include(method.row.source_id, method.row.id, 0);
    profile::ReadAll(profile.log_rows, operation,
                     [&](const LogRow& row) { include(row.source_id, row.method_id, row.depth); });
    // The width file is only a wish: each width is checked against the largest value found before
    // the columns are changed.
    widths.source.MakeRoomFor(most.source_id);
    widths.method.MakeRoomFor(most.method_id);
    widths.depth.MakeRoomFor(most.depth);

    profile.key_widths = widths;
    profile.log_rows.Alter([&](tables::Table& table) {
      table.Restructure(profile::FieldsOf<profile::LogRows>(widths), operation.Heartbeat());
    });
  }

  /// Moves the catalog into the tables, and creates the trees' tables too.
  void StoreCatalog(Profile& profile, core::LongOperation& operation) {
    profile.sources = profile.CreateTable<profile::Sources>(TableId::Sources);
    profile.methods = profile.CreateTable<profile::Methods>(TableId::Methods);
    profile.source_lines = profile.CreateTable<profile::SourceLines>(TableId::SourceLines);
    profile.source_tree = profile.CreateTable<profile::SourceTree>(TableId::SourceTree);
    profile.call_tree = profile.CreateTable<profile::CallTree>(TableId::CallTree);

    // The rows are copied before the sort below, so these two tables keep the order of the
    // catalog. The ids are still needed in the catalog for that sort.
    std::vector<profile::Source> sources;
    std::vector<profile::Method> methods;
    for (const LoggedSource& source : catalog_.sources) sources.push_back(source.row);
    for (const LoggedMethod& method : catalog_.methods) methods.push_back(method.row);
    profile.sources.Append(sources);
    profile.methods.Append(methods);

    // Puts the lines of one source together, and within it those of one method. The lines of a
    // method keep the order in which its reader added them.
    std::ranges::stable_sort(catalog_.methods, {}, [](const LoggedMethod& method) {
      return std::pair(method.row.source_id, method.row.id);
    });
    std::vector<profile::SourceLine> lines;
    for (LoggedMethod& method : catalog_.methods) {
      std::ranges::move(method.lines, std::back_inserter(lines));
      // Lines are gathered over several methods and written once there are at least `kBlockRows`
      // of them. The exchange leaves `lines` empty for the next block, and the append after the
      // loop writes the rest.
      if (lines.size() < profile::kBlockRows) continue;
      profile.source_lines.Append(std::exchange(lines, {}));
      operation.Step();
    }
    profile.source_lines.Append(lines);
    catalog_ = {};
  }

  const Path& path_;
  core::Services& services_;
  const SideFiles side_files_;
  platform::File log_;
  LogSurvey survey_;
  Catalog catalog_;
};

}  // namespace

std::unique_ptr<Profile> ReadLog(const Path& log, core::Services& services) {
  std::unique_ptr<Profile> profile;
  const std::string failure =
      services.texts.ReadString(Text::LogNotImported, {{"%File%", log.native()}});
  // `profile` is set only when `Run` has returned, so a refusal or an error on the way leaves it
  // null.
  core::RunOperation(services, log, failure, [&] {
    Import import(log, services);
    if (import.Prepare()) profile = import.Run();
  });
  return profile;
}

}  // namespace zol::import
