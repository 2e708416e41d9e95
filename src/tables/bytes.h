/*
 * Copies numbers to and from bytes at any alignment with memcpy, and swaps them for the big-endian
 * pair, which therefore takes only unsigned integers.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstring>

/// Numbers at any address, in either byte order.
namespace zol::tables {

static_assert(std::endian::native == std::endian::little);

template <std::unsigned_integral T>
constexpr T SwapBytes(T value) {
  if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
  if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
  if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
  return value;
}

template <class T>
T LoadLittle(const char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// T cannot be deduced from `value`, so the caller has to name it and thereby fixes how many bytes
// are written.
template <class T>
void StoreLittle(char* bytes, std::type_identity_t<T> value) {
  std::memcpy(bytes, &value, sizeof value);
}

template <class T>
T LoadBig(const char* bytes) {
  return SwapBytes(LoadLittle<T>(bytes));
}

template <class T>
void StoreBig(char* bytes, std::type_identity_t<T> value) {
  StoreLittle<T>(bytes, SwapBytes(value));
}

}  // namespace zol::tables
