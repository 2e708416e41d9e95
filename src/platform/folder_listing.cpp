#include "platform/folder_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>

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

FolderListing::FolderListing(const Path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string name = entry->path().filename();
    entries_.emplace_back(FoldCase(name), std::move(name));
  }
  std::ranges::sort(entries_);
}

std::vector<std::string> FolderListing::Spellings(std::string_view name) const {
  const std::string folded = FoldCase(name);
  const auto same = std::ranges::equal_range(entries_, folded, {}, &Entry::first);
  std::vector<std::string> spellings;
  for (const Entry& entry : same) spellings.push_back(entry.second);
  return spellings;
}

void FolderListing::Add(const std::string& name) {
  Entry entry{FoldCase(name), name};
  const auto place = std::ranges::lower_bound(entries_, entry);
  if (place == entries_.end() || *place != entry) entries_.insert(place, std::move(entry));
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
