#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "core/working_files.h"
#include "platform/code_page.h"
#include "profile/columns.h"
#include "profile/stored_files.h"
#include "profile/tags.h"
#include "tables/index.h"
#include "tables/stamp.h"

namespace zol::profile {

/// The layout that this program writes.
inline constexpr std::string_view kHighVersion = "1.10";

/// What a ZIP archive names as its pack utility.
inline const std::string kZipClient = "Zip";

/// What a profile was loaded from.
enum class FileKind { Log, Zol, Zolx, Zoi };

/// By the extension, ignoring case.
std::optional<FileKind> KindOfFile(const Path& file);

struct DepthRange {
  std::int32_t low;
  std::int32_t high;

  void Include(DepthRange other) { *this = {std::min(low, other.low), std::max(high, other.high)}; }
};

/// One open profile: its six tables with their tags, and where it came from. The tables are
/// working files in a folder of its own, which goes when the profile does; those of an index export
/// are the export's own files, and stay.
struct Profile {
  /// Without tables yet. Throws `Error`.
  Profile(core::WorkingFiles& working_files, platform::CodePage code_page)
      : folder(working_files), files(folder.path()), code_page(code_page) {}

  /// Creates the empty table `id` with the present `key_widths`.
  template <class Table>
  Table CreateTable(TableId id) {
    return Table(tables::Table::Create(files.Main(id).file, FieldsOf<Table>(key_widths),
                                       {.code_page_mark = code_page.mark(), .stamp = stamp}));
  }

  /// Calls `visit` with the table `id`, whichever type that has.
  template <class Visit>
  void WithTable(TableId id, Visit visit) {
    switch (id) {
      case TableId::LogRows:
        return visit(log_rows);
      case TableId::Sources:
        return visit(sources);
      case TableId::Methods:
        return visit(methods);
      case TableId::SourceLines:
        return visit(source_lines);
      case TableId::SourceTree:
        return visit(source_tree);
      case TableId::CallTree:
        return visit(call_tree);
    }
  }

  /// Brings the record counts in `files` up to date.
  void CountRecords();

  /// Makes it the profile's file. Its log is from then on taken to lie beside that.
  void SetFile(const Path& saved);

  /// The file that stands for the profile in messages.
  const Path& name() const { return file.empty() ? file_log : file; }

  core::WorkingFolder folder;
  StoredFiles files;
  platform::CodePage code_page;
  KeyWidths key_widths;

  LogRows log_rows;
  Sources sources;
  Methods methods;
  SourceLines source_lines;
  SourceTree source_tree;
  CallTree call_tree;
  std::map<TagId, tables::Tag> tags;  ///< Those that are built.

  FileKind kind = FileKind::Log;
  Path file;  ///< Empty until the profile is saved.
  Path file_log;
  bool log_has_depths = false;
  std::string version;      ///< Of the layout; empty until the profile is saved.
  std::string guid;         ///< Likewise.
  std::string pack_client;  ///< The pack utility of its table archive.
  /// That of the index export whose files are its tables, so that every file made for it belongs
  /// to the export; none for working files.
  tables::Stamp stamp;
  bool new_file = false;  ///< Shown in a window and never saved.
  bool changed = false;   ///< Since it was opened or saved.
  std::optional<DepthRange> depths;
};

}  // namespace zol::profile
