#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/strings.h"

namespace zol::platform {
namespace {

/// A folder by its device and inode, so that every spelling of its path finds one listing.
using FolderKey = std::pair<dev_t, ino_t>;
using Listings = std::map<FolderKey, std::shared_ptr<FolderListing>>;

thread_local std::unique_ptr<Listings> remembered;

std::optional<FolderKey> KeyOf(const Path& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
  return FolderKey{status.st_dev, status.st_ino};
}

}  // namespace

// A save into a folder of many files waits for its listing, so this is lean.
FolderListing::FolderListing(const Path& folder) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
  if (!listing) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // Buckets for all at once: growing them name by name costs more than reading the folder.
  by_folded_name_.reserve(names.size());
  for (std::string& name : names) by_folded_name_.emplace(FoldCase(name), std::move(name));
}

std::vector<std::string> FolderListing::Spellings(std::string_view name) const {
  const auto [first, last] = by_folded_name_.equal_range(FoldCase(name));
  std::vector<std::string> spellings;
  for (auto same = first; same != last; ++same) spellings.push_back(same->second);
  std::ranges::sort(spellings);
  return spellings;
}

void FolderListing::Add(const std::string& name) {
  std::string folded = FoldCase(name);
  const auto [first, last] = by_folded_name_.equal_range(folded);
  if (std::none_of(first, last, [&](const auto& same) { return same.second == name; })) {
    by_folded_name_.emplace(std::move(folded), name);
  }
}

RememberedListings::RememberedListings() : outermost_(remembered == nullptr) {
  if (outermost_) remembered = std::make_unique<Listings>();
}

RememberedListings::~RememberedListings() {
  if (outermost_) remembered.reset();
}

std::shared_ptr<FolderListing> ListingOf(const Path& folder) {
  const std::optional<FolderKey> key = remembered ? KeyOf(folder) : std::nullopt;
  if (!key) return std::make_shared<FolderListing>(folder);
  std::shared_ptr<FolderListing>& listing = (*remembered)[*key];
  if (!listing) listing = std::make_shared<FolderListing>(folder);
  return listing;
}

void NoteNewFile(const Path& file) {
  if (remembered == nullptr) return;
  const std::optional<FolderKey> key = KeyOf(FolderOf(file));
  if (!key) return;
  const auto known = remembered->find(*key);
  if (known != remembered->end()) known->second->Add(file.filename());
}

}  // namespace zol::platform
