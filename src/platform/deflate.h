#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace zol::platform {

/// Deflates `bytes` on all cores into one ordinary raw deflate stream, and returns their CRC-32.
///
/// `take(packed, size)` is called on the calling thread with each piece of the stream in turn and
/// the number of bytes that the piece stands for.
std::uint32_t Deflate(std::string_view bytes, int level,
                      const std::function<void(std::string_view, size_t)>& take);

/// Unpacks a raw deflate stream and hands it to `take` piece by piece. False when the stream is
/// damaged or cut short.
[[nodiscard]] bool Inflate(std::string_view packed,
                           const std::function<void(std::string_view)>& take);

}  // namespace zol::platform
