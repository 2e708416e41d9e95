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

}  // namespace zol::platform
