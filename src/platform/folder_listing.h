#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/path.h"

namespace zol::platform {

/// The names in one folder as it was listed, found ignoring case. Names may have gone since:
/// whoever takes one checks that it is still there.
class FolderListing {
 public:
  /// Empty where the folder cannot be listed.
  explicit FolderListing(const Path& folder);

  bool empty() const { return by_folded_name_.empty(); }
  /// The names that differ from `name` at most in case, least first.
  std::vector<std::string> Spellings(std::string_view name) const;
  /// Every name, in no order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& [folded, name] : by_folded_name_) visit(name);
  }

  void Add(const std::string& name);

  /// Whether what killed writers left in the folder was looked at since it was listed.
  bool leftovers_checked = false;

 private:
  /// From a name with its case folded to the name.
  std::unordered_multimap<std::string, std::string> by_folded_name_;
};

/// While one lives on a thread, each folder is listed there once: a save or an open looks for
/// many names that do not exist yet, each ignoring case, and a folder of many files would be
/// listed for each. Files that the thread makes through `File` and `AtomicFile` join the listing of
/// their folder. The outermost one on a thread counts; the others change nothing.
class RememberedListings {
 public:
  RememberedListings();
  RememberedListings(const RememberedListings&) = delete;
  RememberedListings& operator=(const RememberedListings&) = delete;
  ~RememberedListings();

 private:
  bool outermost_;
};

/// The listing of `folder`: the remembered one, or else a fresh one.
std::shared_ptr<FolderListing> ListingOf(const Path& folder);

/// Tells the remembered listing of its folder, if there is one, that `file` exists now.
void NoteNewFile(const Path& file);

}  // namespace zol::platform
