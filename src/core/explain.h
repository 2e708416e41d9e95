#pragma once

#include <exception>
#include <optional>
#include <string>

#include "core/texts.h"
#include "platform/error.h"

namespace zol::core {

/// Why something failed, in the user's language: the reason with its file and detail, and then
/// what the system says of the error's code. Every reason that a user reads is worded here.
std::string Explain(const Error& error, const Texts& texts);
/// The same of whatever was thrown, such as a lack of memory or a failed call of the system.
std::string Explain(const std::exception& exception, const Texts& texts);

/// Whether the library could not start a thread: a state of the system, not a fault of ours.
bool IsLackOfThreads(const std::exception& exception);

/// The text of a value of `errno` that the program can meet; none for any other, which is told
/// by its number.
std::optional<Text> SystemTextOf(int code);

/// Why `file` cannot be read: nothing is there, a folder or the like is, or the system cannot
/// look, with its reason. None for a regular file.
std::optional<std::string> WhyNoFile(const Path& file, const Texts& texts);

}  // namespace zol::core
