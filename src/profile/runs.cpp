/*
 * Finds runs in the call tree by id, and the first log row of the n-th run of a method under one
 * caller. FindRunStart uses FindRun to reach the parent of each candidate run, and both need the
 * tags of the call tree.
 */
#include "profile/runs.h"

#include <algorithm>
#include <compare>

namespace zol::profile {

std::optional<Run> FindRun(const Profile& profile, RunId id) {
  // In a tree that we built, the id tells the record.
  const tables::RecordNumber guess = id <= 1 ? id + 1 : id;
  // The guess counts only if the record there bears the id; otherwise the index decides.
  if (guess >= 1 && guess <= profile.call_tree.size()) {
    if (const Run run = profile.call_tree[guess]; run.id == id) return run;
  }
  const auto record = profile.tags.at(TagId::RunsById).Seek(tables::IntegerKey(id));
  if (!record) return std::nullopt;
  return profile.call_tree[*record];
}

std::optional<RowId> FindRunStart(const Profile& profile, MethodId method, MethodId caller,
                                  std::int32_t ordinal) {
  // Compared in member order: of (2, 10) and (1, 50), the second comes first, so ordinal 1 gives
  // row 50.
  struct Place {
    std::int32_t parent_ordinal;
    RowId first_row;
    auto operator<=>(const Place&) const = default;
  };
  std::vector<Place> places;
  const auto range = tables::KeyRange::Prefix(tables::IntegerKey(method, caller));
  for (const tables::IndexEntry entry : profile.tags.at(TagId::RunsByMethod).Scan(range)) {
    const Run run = profile.call_tree[entry.record];
    if (const auto parent = FindRun(profile, run.parent_id)) {
      places.push_back({parent->ordinal, run.first_row});
    }
  }
  if (ordinal < 1 || ordinal > std::ssize(places)) return std::nullopt;
  const auto wanted = places.begin() + (ordinal - 1);
  std::nth_element(places.begin(), wanted, places.end());
  return wanted->first_row;
}

}  // namespace zol::profile
