/*
 * Collects the distinct sources and methods of a log and classifies files by their extension.
 * `Registry` looks each name up in its maps and adds a row to the shared `Catalog` only when the
 * name is new. `KindOf` and `SourcePathOf` both rest on one table, in which a source and its
 * compiled form share a line and so a kind.
 */
#include "import/catalog.h"

#include <algorithm>
#include <array>

#include "platform/strings.h"

namespace zol::import {
namespace {

using platform::LoggedPath;
using profile::SourceKind;

struct Extensions {
  SourceKind kind;
  std::string_view source;
  std::string_view compiled;  ///< What the run time logs instead, where that differs.
};

constexpr std::array<Extensions, 10> kExtensions{{
    {SourceKind::Program, "prg", "fxp"},
    {SourceKind::ClassLibrary, "vcx", "vct"},
    {SourceKind::Form, "scx", "sct"},
    {SourceKind::Database, "dbc", "dct"},
    {SourceKind::Report, "frx", "frt"},
    {SourceKind::Label, "lbx", "lbt"},
    {SourceKind::Application, "app", "app"},
    {SourceKind::Executable, "exe", "exe"},
    {SourceKind::Library, "dll", "dll"},
    {SourceKind::Tsql, "tsql", "tsql"},
}};

// Matches either column of the table. The result points into the constant table, or is null for an
// unknown extension.
const Extensions* ExtensionsOf(const LoggedPath& path) {
  const std::string extension = platform::ToLower(path.Extension());
  const auto found = std::ranges::find_if(kExtensions, [&](const Extensions& known) {
    return extension == known.source || extension == known.compiled;
  });
  return found == kExtensions.end() ? nullptr : &*found;
}

}  // namespace

std::unordered_map<profile::SourceId, std::vector<LoggedMethod*>> Catalog::MethodsBySource() {
  std::unordered_map<profile::SourceId, std::vector<LoggedMethod*>> by_source;
  // The pointers lead into `methods` itself, so a change through them changes the catalog. A
  // source without methods gets no entry.
  for (LoggedMethod& method : methods) by_source[method.row.source_id].push_back(&method);
  for (auto& [source, of_source] : by_source) {
    std::ranges::stable_sort(of_source, {}, [](const LoggedMethod* m) { return m->row.id; });
  }
  return by_source;
}

profile::SourceId Registry::RegisterSource(std::string_view path) {
  // The size is taken before the insertion, so the first path gets 1 and the next new one 2. A
  // known path keeps its id and adds no row.
  const auto [known, is_new] = sources_.try_emplace(std::string(path), sources_.size() + 1);
  if (is_new) {
    const LoggedPath logged(known->first);
    // The length is that of the path as logged; it stays when a later step replaces `path`.
    catalog_.sources.push_back({{.id = known->second,
                                 .path = logged,
                                 .kind = KindOf(logged),
                                 .logged_length = static_cast<std::int32_t>(path.size())}});
  }
  return known->second;
}

// Source 3, class "form1" and name "a,b" give the key "3,form1,a,b". The first two commas end the
// number and the class, so the name may hold commas of its own.
profile::MethodId Registry::RegisterObject(profile::SourceId source, std::string_view class_name,
                                           std::string_view name) {
  // A class never holds a comma, so no two methods have one key.
  std::string key = std::to_string(source).append(",").append(class_name).append(",").append(name);
  const auto [known, is_new] = methods_.try_emplace(std::move(key), methods_.size() + 1);
  if (is_new) {
    catalog_.methods.push_back({{.id = known->second,
                                 .source_id = source,
                                 .class_name = std::string(class_name),
                                 .name = std::string(name)}});
  }
  return known->second;
}

SourceKind KindOf(const LoggedPath& path) {
  const Extensions* extensions = ExtensionsOf(path);
  return extensions ? extensions->kind : SourceKind::Other;
}

LoggedPath SourcePathOf(const LoggedPath& path) {
  const Extensions* extensions = ExtensionsOf(path);
  const std::string_view logged = path.Extension();
  if (!extensions || platform::EqualsIgnoringCase(logged, extensions->source)) return path;
  // The new extension follows the case of the logged one: "A.FXP" gives "A.PRG", but "a.Fxp" gives
  // "a.prg", as only a wholly upper-case extension counts.
  const bool upper_case = logged == platform::ToUpper(logged);
  return path.WithExtension(upper_case ? platform::ToUpper(extensions->source)
                                       : std::string(extensions->source));
}

}  // namespace zol::import
