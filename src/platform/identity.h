#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zol::platform {

using Digest = std::array<char, 20>;

/// The SHA-1 digest of the bytes as they are.
Digest Sha1(std::string_view bytes);

/// A new identity of 38 characters, such as "{0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9}".
std::string GetGuid();

/// Sixteen random hexadecimal digits, for the name of a file.
std::string UniqueName();

/// `count` bytes from the system's source of randomness.
std::string RandomBytes(size_t count);

}  // namespace zol::platform
