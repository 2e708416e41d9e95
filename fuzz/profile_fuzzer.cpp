// A saved profile in each of the three formats.

#include "browse.h"
#include "harness.h"
#include "profilefiles/index_export.h"
#include "profilefiles/open.h"
#include "profilefiles/save.h"

namespace zol::fuzz {

std::vector<Files> MakeSeeds(core::Services& services) {
  const auto profile = ImportSample(services);
  std::vector<Files> seeds;
  for (const bool with_trees : {false, true}) {
    profile->files.SetSave(profile::TableId::SourceTree, with_trees);
    profile->files.SetSave(profile::TableId::CallTree, with_trees);
    profilefiles::Save(*profile, with_trees ? "a.zol" : "a.zolx", services);
    seeds.push_back(TakeFiles());
  }
  profilefiles::Export(*profile, "a.zoi", services);
  Files exported = TakeFiles();
  seeds.push_back(exported);

  // Without its indexes, an export has all that can be worked out made anew from its rows.
  std::erase_if(exported, [](const auto& file) {
    return file.first.ends_with(".cdx") || file.first.ends_with(".CDX");
  });
  seeds.push_back(exported);
  return seeds;
}

void ReadInput(core::Services& services) {
  for (const char* name : {"a.zol", "a.zolx", "a.zoi"}) {
    if (const auto profile = profilefiles::Open(name, services)) Browse(*profile, services);
  }
}

}  // namespace zol::fuzz
