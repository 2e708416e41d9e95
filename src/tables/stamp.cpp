/*
 * Makes stamps, turns them into hexadecimal text and back, and reads or writes them in the first
 * bytes of a file. The value of a StampPlace is itself the stamp's offset, so the code casts it
 * where it needs a position. ReadStamp goes from the extension to the place, loads just enough
 * bytes to reach the stamp's end, and leaves the length check to StampIn.
 */
#include "tables/stamp.h"

#include <algorithm>
#include <charconv>

#include "platform/identity.h"
#include "platform/strings.h"

namespace zol::tables {
namespace {

constexpr std::string_view kDigits = "0123456789abcdef";

size_t EndOf(StampPlace place) { return static_cast<size_t>(place) + Stamp::kSize; }

}  // namespace

Stamp Stamp::Fresh() {
  // A new stamp is all zeros, so the loop runs at least once.
  Stamp stamp;
  // Twelve random bytes that come out all zero would be read as no stamp.
  while (stamp.IsNone()) std::ranges::copy(platform::RandomBytes(kSize), stamp.bytes.begin());
  return stamp;
}

std::optional<Stamp> Stamp::FromText(std::string_view text) {
  if (text.size() != 2 * kSize) return std::nullopt;
  Stamp stamp;
  for (size_t i = 0; i < kSize; ++i) {
    const char* const first = text.data() + 2 * i;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // A pair such as "1g" parses as 1 without an error but stops one character early, so the end
    // is checked too.
    if (error != std::errc() || end != first + 2) return std::nullopt;
    stamp.bytes[i] = static_cast<char>(value);
  }
  return stamp;
}

std::string Stamp::Text() const {
  std::string text;
  for (const char byte : bytes) {
    // The cast keeps a negative char from shifting in sign bits: the byte 0xA7 gives 10 and 7,
    // written "a7".
    text += kDigits[static_cast<unsigned char>(byte) >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::optional<StampPlace> StampPlaceOf(const Path& file) {
  const std::string extension = platform::ToLower(file.extension().native());
  if (extension == ".dbf") return StampPlace::Table;
  if (extension == ".fpt") return StampPlace::Memo;
  if (extension == ".cdx") return StampPlace::Index;
  return std::nullopt;
}

std::optional<Stamp> StampIn(std::string_view first_bytes, StampPlace place) {
  if (first_bytes.size() < EndOf(place)) return std::nullopt;
  Stamp stamp;
  first_bytes.copy(stamp.bytes.data(), Stamp::kSize, static_cast<size_t>(place));
  return stamp;
}

void PutStamp(std::span<char> first_bytes, StampPlace place, const Stamp& stamp) {
  std::ranges::copy(stamp.bytes, first_bytes.subspan(static_cast<size_t>(place)).begin());
}

std::optional<Stamp> ReadStamp(const Path& file) {
  const std::optional<StampPlace> place = StampPlaceOf(file);
  if (!place) return std::nullopt;
  const platform::File open(file, platform::File::Mode::Read);
  // For a memo file this is 8 + 12 = 20 bytes, or the whole file if that is shorter.
  std::string bytes(std::min<std::uint64_t>(open.Size(), EndOf(*place)), '\0');
  open.ReadAt(0, bytes);
  return StampIn(bytes, *place);
}

void WriteStamp(platform::File& file, StampPlace place, const Stamp& stamp) {
  file.WriteAt(static_cast<size_t>(place), {stamp.bytes.data(), stamp.bytes.size()});
}

}  // namespace zol::tables
