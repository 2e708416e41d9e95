/*
 * Rewrites the logged method names in the catalog, then merges the methods of one source that
 * ended up with equal names. `RepairObject` works on the names as logged. `MergeDuplicates`
 * depends on the names, texts and not-found flags that reading the sources has set, so it has to
 * run after that.
 */
#include "import/method_names.h"

#include <map>

#include "platform/strings.h"
#include "profile/source_tree.h"

namespace zol::import {
namespace {

constexpr size_t kLongestMergedName = 254;

std::string TidyName(std::string_view name, const std::string& any_event) {
  if (profile::IsEventCommand(name)) return any_event;
  for (const char* event : {"on shutdown", "on error", "on escape", "on selection bar"}) {
    // "on error do oops" becomes "ON ERROR ...", whatever the command does.
    if (name.starts_with(event)) return platform::ToUpper(event) + " ...";
  }
  return std::string(platform::TrimRight(name, " "));
}

/// A method that was not found has only its class to tell it from others of its name.
void QualifyIfNotFound(profile::Method& method) {
  if ((method.flags & profile::Method::kNotFound) != 0 && !method.class_name.empty() &&
      !platform::Contains(method.name, ".")) {
    method.name = method.class_name + "." + method.name;
  }
}

}  // namespace

void RepairObject(Catalog& catalog, const core::Services& services) {
  const std::string any_event =
      services.code_page.Encode(services.texts.ReadString(Text::XXLog_Val_RepairObject));
  for (LoggedMethod& logged : catalog.methods) {
    profile::Method& method = logged.row;
    method.name = TidyName(method.name, any_event);
    method.class_name.resize(platform::TrimRight(method.class_name, " ").size());
    // A name such as "ON ERROR ..." holds dots without being a path, so event commands are ruled
    // out.
    const bool is_path =
        platform::Contains(method.name, ".") && !profile::IsEventCommand(method.name);
    method.kind = is_path ? profile::NodeKind::Method : profile::NodeKind::Procedure;
  }
}

std::optional<MergedIds> MergeDuplicates(Catalog& catalog) {
  // Of each name the first method stays, or the first that has a text.
  std::map<std::pair<profile::SourceId, std::string>, const LoggedMethod*> keepers;
  for (LoggedMethod& method : catalog.methods) {
    QualifyIfNotFound(method.row);
    // Longer names get no keeper, so the second pass finds none for them and these methods stay.
    if (method.row.name.size() > kLongestMergedName) continue;
    const LoggedMethod*& keeper = keepers[{method.row.source_id, method.row.name}];
    // If ids 3, 7 and 9 share a name and 3 alone has no text, 7 takes the place of 3, and both 3
    // and 9 are mapped to 7.
    if (keeper == nullptr || (keeper->lines.empty() && !method.lines.empty())) keeper = &method;
  }

  std::optional<MergedIds> merged;
  for (const LoggedMethod& method : catalog.methods) {
    const auto keeper = keepers.find({method.row.source_id, method.row.name});
    if (keeper == keepers.end() || keeper->second->row.id == method.row.id) continue;
    if (!merged) merged.emplace();
    (*merged)[method.row.id] = keeper->second->row.id;
  }
  // The keepers point into `catalog.methods`, so nothing may be erased before all ids are mapped.
  std::erase_if(catalog.methods, [&](const LoggedMethod& method) {
    return merged && merged->Get(method.row.id) != 0;
  });
  return merged;
}

}  // namespace zol::import
