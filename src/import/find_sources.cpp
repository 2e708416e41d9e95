/*
 * Leads from logged names to files in two steps. `FindMissingProjects` turns compiled names into
 * source names, pairs each module with a project file and lets `ModuleResolver` rewrite the paths
 * and kinds in the catalog. `FindMissingSources` builds on those entries: it passes over sources
 * that have a file or count as libraries, searches for the others and gives up what remains. Both
 * keep a list of catalog entries and a list of lost files in step, so that one index serves both.
 */
#include "import/find_sources.h"

#include <map>

#include "core/explain.h"
#include "import/source_reading.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

using platform::LoggedPath;
using profile::Source;
using profile::SourceKind;

bool IsModule(SourceKind kind) {
  return kind == SourceKind::Application || kind == SourceKind::Executable ||
         kind == SourceKind::Library;
}

/// What a project file says of the files in it. Their paths start at the project's folder.
class Project {
 public:
  /// Throws `Error`.
  Project(const Path& file, core::Services& services) : code_page_(services.code_page) {
    tables::TableObject project(file, tables::Access::Read, PatienceOf(services));
    if (!project.OpenTable()) throw *project.error();
    const tables::Table& table = project.table();
    const tables::Field name = table.Require("NAME");
    const tables::Field type = table.Require("TYPE");
    const tables::Field key = table.Require("KEY");
    const tables::Field exclude = table.Require("EXCLUDE");
    const tables::Field main_program = table.Require("MAINPROG");
    project.SetFilter(IsLive);
    for (const tables::RecordNumber number : project.Select()) {
      const tables::Record record = table[number];
      const LoggedPath path(std::string(platform::NullTermined(record.Text(name))));
      // This stands before the test for excluded files, so an excluded main program still counts.
      // The first one marked wins.
      if (!main_program_ && record.Logical(main_program)) main_program_ = path;
      if (record.Logical(exclude)) continue;
      // When two records share type and key, the first stays.
      files_.try_emplace({std::string(record.Text(type)), std::string(record.Text(key))}, path);
    }
  }

  const std::optional<LoggedPath>& main_program() const { return main_program_; }

  // Looks a source up by its kind and the upper-case stem of its name, cut to 32 characters: a
  // stem of 40 is found by its first 32. The folder plays no part, so this also serves sources
  // logged without one.
  std::optional<LoggedPath> Find(const Source& source) const {
    constexpr size_t kKeyLength = 32;
    const std::string type(source.kind == SourceKind::Form ? "K" : profile::CodeOf(source.kind));
    const auto found =
        files_.find({type, code_page_.ToUpper(source.path.Stem()).substr(0, kKeyLength)});
    if (found == files_.end()) return std::nullopt;
    return found->second;
  }

 private:
  platform::CodePage code_page_;
  std::optional<LoggedPath> main_program_;
  std::map<std::pair<std::string, std::string>, LoggedPath> files_;  ///< By type and key.
};

/// The stored path loses what the code page lacks, so the file itself is remembered beside it.
void MoveTo(const Path& file, LoggedSource& source, const core::Services& services) {
  source.row.path = LoggedPath(services.code_page.Encode(file.native()));
  // When the file does not exist, the path is changed all the same but `file` stays as it was, so
  // `FindMissingSources` still takes the source for lost.
  if (platform::FileExists(file)) source.file = file;
}

// Resolves one module after the other against the same catalog and gathers the start-up rows of
// all of them. It keeps references, so the catalog, the first rows and the services must outlive
// it.
class ModuleResolver {
 public:
  ModuleResolver(Catalog& catalog, const FirstRows& first_rows, core::Services& services)
      : catalog_(catalog), first_rows_(first_rows), services_(services) {}

  const std::vector<profile::RowId>& start_up_rows() const { return start_up_rows_; }

  void ResolveWithoutProject(LoggedSource& module) {
    const std::string name = NameOf(module);
    services_.log.Warn(Say(Text::XXLog_ProjectNotDefined, {{"%Project%", name}}));
    // A module that logged a start-up row stands for itself and keeps its path and kind.
    if (TakeStartUpRow(module)) return;
    services_.log.Warn(Say(Text::XXLog_FindMainInProject, {{"%File%", name}, {"%Project%", name}}));
    // Without a project, the main program is taken to bear the module's name: "shop.exe" becomes
    // "shop.prg". As a program it is then searched for like any other source.
    module.row.path = module.row.path.WithExtension("prg");
    module.row.kind = SourceKind::Program;
  }

  void ResolveThrough(const Path& project_file, LoggedSource& module) {
    std::optional<Project> project;
    try {
      project.emplace(project_file, services_);
    } catch (const Error& error) {
      // A project that cannot be opened costs only a warning. The module stays as it is, and its
      // start-up row is not taken.
      return services_.log.Warn(Say(Text::XXLog_NotOpenProject, {{"%s", project_file.native()}}) +
                                "\r\n" + core::Explain(error, services_.texts));
    }
    // Absolute, so that the paths stored in the catalog do not depend on the current folder.
    const Path folder = std::filesystem::absolute(platform::FolderOf(project_file));
    platform::PathResolver resolver(folder, services_.code_page);
    const auto place = [&](LoggedSource& source, const LoggedPath& listed) {
      const std::string as_listed =
          platform::ReplaceAll(services_.code_page.Decode(listed.text()), "\\", "/");
      // If the resolver finds nothing, the listed path is joined to the project's folder:
      // "..\progs\main.prg" in /work/shop gives /work/progs/main.prg. The source thus gets a full
      // path even when no file is there.
      const Path file = resolver.Find(listed).value_or(folder / as_listed).lexically_normal();
      // Written before `MoveTo`, which replaces the path that `NameOf` reads.
      services_.log.Note(
          Say(Text::XXLog_FindFileInProject, {{"%File%", NameOf(source)},
                                              {"%Path%", (file.parent_path() / "").native()},
                                              {"%Project%", project_file.native()}}));
      MoveTo(file, source, services_);
    };

    // The start-up row is tried first: an application that starts with a form must not be
    // redirected to a main program.
    if (!TakeStartUpRow(module) && project->main_program()) {
      // Taken now, because `place` overwrites the path and the note below tells the module's
      // former name.
      const std::string name = NameOf(module);
      place(module, *project->main_program());
      module.row.kind = SourceKind::Program;
      services_.log.Note(Say(Text::XXLog_FindMainInProject,
                             {{"%File%", name}, {"%Project%", project_file.native()}}));
    }
    for (LoggedSource& source : catalog_.sources) {
      // A source that was placed has a folder from then on. If the projects of two modules list
      // the same name, the one resolved first therefore decides.
      if (!source.row.path.Folder().empty()) continue;
      if (const auto listed = project->Find(source.row)) place(source, *listed);
    }
  }

 private:
  bool TakeStartUpRow(LoggedSource& module) {
    const auto first = first_rows_.find(module.row.id);
    if (first == first_rows_.end() || first->second.line != 0) return false;
    start_up_rows_.push_back(first->second.id);
    module.row.flags |= Source::kStartUp;
    return true;
  }

  std::string NameOf(const LoggedSource& source) const {
    return services_.code_page.Decode(source.row.path.Trimmed());
  }
  std::string Say(Text text, core::Placeholders placeholders) const {
    return services_.texts.ReadString(text, placeholders);
  }

  Catalog& catalog_;
  const FirstRows& first_rows_;
  core::Services& services_;
  std::vector<profile::RowId> start_up_rows_;
};

bool MayAsk(const core::Services& services) {
  return services.options.file_source == core::FileSource::Ask;
}

core::LongOperation::Settings SearchSettings(const core::Services& services, size_t total) {
  return {.total = total, .timing_line = services.texts.ReadString(Text::XXLog_ReadLogS_Sources)};
}

}  // namespace

std::vector<profile::RowId> FindMissingProjects(Catalog& catalog, const FirstRows& first_rows,
                                                core::Services& services) {
  core::LongOperation operation(services, services.texts.ReadString(Text::XXF000_valDtl_PrepData),
                                SearchSettings(services, 0));
  std::vector<LoggedSource*> modules;
  std::vector<core::LostFile> projects;
  for (LoggedSource& source : catalog.sources) {
    // This applies to every source, not just to modules: "main.fxp" becomes "main.prg" before
    // anything is looked up by name.
    source.row.path = SourcePathOf(source.row.path);
    if (!IsModule(source.row.kind)) continue;
    modules.push_back(&source);
    // The project is first supposed beside the module and under its name: "shop.exe" gives
    // "shop.pjx".
    projects.push_back({services.code_page.Decode(source.row.path.WithExtension("pjx").text())});
  }
  if (!projects.empty() && MayAsk(services)) services.feedback.LocateProjects(projects);

  ModuleResolver resolver(catalog, first_rows, services);
  for (size_t i = 0; i < modules.size(); ++i) {
    // `located` is also empty when the user may not be asked, so then every module goes this way.
    if (projects[i].located.empty()) {
      resolver.ResolveWithoutProject(*modules[i]);
    } else {
      resolver.ResolveThrough(projects[i].located, *modules[i]);
    }
  }

  // Sources with a blank path get a text in its place, and the kind `Library` keeps
  // `FindMissingSources` from searching for them. This follows the collecting of modules, since
  // `IsModule` would count a library as one.
  for (LoggedSource& source : catalog.sources) {
    if (!source.row.path.Trimmed().empty()) continue;
    source.row.path = LoggedPath(
        services.code_page.Encode(services.texts.ReadString(Text::XXLog_Val_RepairSource)));
    source.row.kind = SourceKind::Library;
  }
  return resolver.start_up_rows();
}

void FindMissingSources(Catalog& catalog, platform::PathResolver& resolver,
                        core::Services& services) {
  core::LongOperation operation(services, services.texts.ReadString(Text::XXF000_valDtl_PrepData),
                                SearchSettings(services, catalog.sources.size()));
  std::vector<LoggedSource*> sources;
  std::vector<core::LostFile> lost;
  for (LoggedSource& source : catalog.sources) {
    operation.Step();
    if (source.row.kind == SourceKind::Library || source.file) continue;
    // Everything is searched for before the user is asked, so that the question comes once and
    // names only what was not found.
    source.file = resolver.Find(source.row.path);
    if (source.file) continue;
    sources.push_back(&source);
    lost.push_back({services.code_page.Decode(source.row.path.Trimmed())});
  }
  if (lost.empty()) return;
  if (MayAsk(services)) services.feedback.LocateSources(lost);

  auto methods_by_source = catalog.MethodsBySource();
  std::string report;
  for (size_t i = 0; i < sources.size(); ++i) {
    LoggedSource& source = *sources[i];
    if (!lost[i].located.empty())
      MoveTo(std::filesystem::absolute(lost[i].located), source, services);
    // A file named by the user counts only if `MoveTo` found it to exist; otherwise the source is
    // given up like one that was not located.
    if (source.file) continue;
    // A source without methods gets an empty list here, as the lookup adds the missing entry.
    const SourceReading reading{source, methods_by_source[source.row.id], services};
    reading.GiveUp();
    // The lost sources are gathered line by line, so that the log gets one warning instead of one
    // for each.
    report +=
        services.texts.ReadString(Text::XXLog_FileSourceNotDefined, {{"%File%", reading.name()}});
    report += "\r\n";
  }
  services.log.Warn(report);
}

}  // namespace zol::import
