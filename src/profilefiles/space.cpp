/*
 * Estimates index space and words the shortage message; whether to stop is left to the caller.
 */
#include "profilefiles/space.h"

#include <array>

namespace zol::profilefiles {

std::uint64_t GetIndexesSize(const profile::StoredFile& table) {
  constexpr std::array<std::uint64_t, 6> kBytesPerRow{47, 4, 12, 8, 32, 20};  // By `TableId`.
  if (!table.record_count) return 0;
  // The fixed 5 KiB applies even to zero counted records; 1000 records of table 0 give 47000 +
  // 5120 = 52120.
  return *table.record_count * kBytesPerRow.at(static_cast<size_t>(table.group)) + 5 * 1024;
}

std::optional<std::string> LackOfSpace(std::uint64_t bytes, const Path& folder,
                                       const core::Texts& texts) {
  if (bytes <= platform::FreeSpace(folder)) return std::nullopt;
  return texts.ReadString(Text::XXF000_msgNotDiskSpace,
                          {{"%Size%", std::to_string(bytes)}, {"%Root%", folder.native()}});
}

}  // namespace zol::profilefiles
