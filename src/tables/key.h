#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "tables/bytes.h"

namespace zol::tables {

/// What pads the keys of a tag. An index file drops the padding and does not say which it was.
enum class KeyType : char {
  Character = ' ',  ///< Texts, and anything joined from the images of integers.
  Number = '\0',    ///< One integer or double column.
};

/// Writes a key as a row of images whose order as bytes is the order of their values.
class KeyWriter {
 public:
  explicit KeyWriter(char* key) : next_(key) {}

  /// Two's complement in 1, 2 or 4 bytes, the most significant first, with the top bit inverted.
  KeyWriter& Integer(std::int32_t value, int width = 4) {
    const std::uint32_t image = static_cast<std::uint32_t>(value) ^ 1U << (width * 8 - 1);
    if (width == 4) StoreBig<std::uint32_t>(next_, image);
    if (width == 2) StoreBig<std::uint16_t>(next_, image);
    if (width == 1) StoreBig<std::uint8_t>(next_, image);
    next_ += width;
    return *this;
  }

  /// Eight bytes, the most significant first: the sign bit set, or all inverted when negative.
  KeyWriter& Number(double value) {
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);  // The sum turns -0 into 0.
    StoreBig<std::uint64_t>(next_, (bits & kSign) != 0 ? ~bits : bits | kSign);
    next_ += sizeof bits;
    return *this;
  }

  /// Cut or padded with blanks to `width`.
  KeyWriter& Text(std::string_view text, size_t width) {
    std::fill(next_ + text.copy(next_, width), next_ + width, ' ');
    next_ += width;
    return *this;
  }

 private:
  char* next_;
};

/// The four-byte images of the values, joined: a key, or a prefix to look for.
template <std::convertible_to<std::int32_t>... Values>
std::string IntegerKey(Values... values) {
  std::string key(4 * sizeof...(values), '\0');
  KeyWriter writer(key.data());
  (writer.Integer(values), ...);
  return key;
}

/// The value of the four-byte image that begins `key`.
inline std::int32_t IntegerOfKey(std::string_view key) {
  return static_cast<std::int32_t>(LoadBig<std::uint32_t>(key.data()) ^ 0x80000000U);
}

}  // namespace zol::tables
