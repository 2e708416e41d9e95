#pragma once

#include <string>
#include <string_view>

#include "profile/profile.h"

namespace zol::profilefiles {

/// The header of an index export, and the entry "metadata.ini" of a ZIP archive.
struct Metadata {
  /// Whatever is longer than this is not ours.
  static constexpr size_t kMostBytes = 64 << 10;
  /// The version of a text that names none.
  static constexpr std::string_view kNoVersion = "NULL";

  std::string version;
  std::string guid;
  /// Of the files of an index export, as `tables::Stamp::Text` writes it. An export of earlier
  /// versions, like every archive, has none.
  std::string stamp;

  static Metadata Parse(std::string_view text);
  std::string Format() const;
};

/// Gives a profile that was never saved its version and its identity.
void FillVersionAndId(profile::Profile& profile);

}  // namespace zol::profilefiles
