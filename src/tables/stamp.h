#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace zol::tables {

/// Random bytes that tie together files written as one set: a table, its memo file and its index
/// files carry the same. They lie in header bytes that each format leaves unused, so other programs
/// read the files as they are:
///
///     table   bytes 16 to 27, which the format reserves
///     memo    bytes 8 to 19, behind the block size
///     index   bytes 36 to 47 of the directory's header, behind the room for statistics
///
/// A file that belongs to no set holds zeros there, which is no stamp.
struct Stamp {
  static constexpr size_t kSize = 12;

  std::array<char, kSize> bytes{};

  static Stamp Fresh();
  /// Reads what `Text` wrote; nothing else.
  static std::optional<Stamp> FromText(std::string_view text);
  /// In hexadecimal digits.
  std::string Text() const;
  bool IsNone() const { return *this == Stamp(); }

  friend bool operator==(const Stamp&, const Stamp&) = default;
};

/// Where a file of each kind keeps its stamp.
enum class StampPlace : size_t { Table = 16, Memo = 8, Index = 36 };

/// By the extension: ".dbf", ".fpt" or ".cdx" in any case.
std::optional<StampPlace> StampPlaceOf(const Path& file);

/// Of the first bytes of a file; none when they are too few to hold it.
std::optional<Stamp> StampIn(std::string_view first_bytes, StampPlace place);
/// Writes the stamp into the first bytes of a file, which must hold it.
void PutStamp(std::span<char> first_bytes, StampPlace place, const Stamp& stamp);

/// Reads only the first bytes of the file. None when the file is too short to hold a stamp, or of
/// no kind that has one. Throws `Error`.
std::optional<Stamp> ReadStamp(const Path& file);
/// Stamps a file of that kind, which must be long enough.
void WriteStamp(platform::File& file, StampPlace place, const Stamp& stamp);

}  // namespace zol::tables
