/*
 * Words failures in the user's language. The overload of `Explain` for any exception sorts it by
 * type, from the program's own `Error` down to a library's plain message, and codes of the system
 * go through one table to their texts. `WhyNoFile` looks at a path and words what it finds with
 * the same texts. The order of the type checks matters, since a later check would also accept some
 * of what an earlier one takes.
 */
#include "core/explain.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace zol::core {
namespace {

// The table lists only one name of each pair. Where the two had different values, the unlisted one
// would fall through to the general text, so such a system is refused at compile time.
static_assert(EAGAIN == EWOULDBLOCK && ENOTSUP == EOPNOTSUPP, "one text stands for both");

// The size must equal the number of entries: with too few, the rest would be zero-filled pairs,
// and code 0 would find a text. The order of the entries is free, as each code occurs once.
constexpr std::array<std::pair<int, Text>, 34> kSystemTexts{{
    {ENOENT, Text::SystemNoSuchFile},
    {EACCES, Text::SystemAccessDenied},
    {EPERM, Text::SystemNotPermitted},
    {ENOSPC, Text::SystemDiskFull},
    {EDQUOT, Text::SystemQuotaUsedUp},
    {EAGAIN, Text::SystemLocked},
    {EFBIG, Text::SystemFileTooLarge},
    {EISDIR, Text::SystemIsFolder},
    {ENOTDIR, Text::SystemNotFolder},
    {EROFS, Text::SystemReadOnly},
    {EEXIST, Text::SystemExists},
    {EIO, Text::SystemInputOutput},
    {ENAMETOOLONG, Text::SystemNameTooLong},
    {EMFILE, Text::SystemProgramFiles},
    {ENFILE, Text::SystemTooManyFiles},
    {ENOMEM, Text::SystemNoMemory},
    {EXDEV, Text::SystemOtherFileSystem},
    {ELOOP, Text::SystemLinkLoop},
    {EBUSY, Text::SystemBusy},
    {EINVAL, Text::SystemNotValid},
    {ETXTBSY, Text::SystemProgramRunning},
    {ENOTEMPTY, Text::SystemFolderNotEmpty},
    {ENODEV, Text::SystemDeviceCannot},
    {ENXIO, Text::SystemNoDevice},
    {EOVERFLOW, Text::SystemOverflow},
    {ETIMEDOUT, Text::SystemTimedOut},
    {EILSEQ, Text::SystemUnconvertible},
    {ENOTSUP, Text::SystemNotSupported},
    {ENOEXEC, Text::SystemNotProgram},
    {ESTALE, Text::SystemStale},
    {EBADF, Text::SystemNotOpen},
    {ENOLCK, Text::SystemNoLocks},
    {EINTR, Text::SystemInterrupted},
    {E2BIG, Text::SystemArgumentsTooLong},
}};

// A code that the table lacks still gets a sentence, `SystemError`, with its number filled in.
std::string ExplainSystem(int code, const Texts& texts) {
  const std::string number = std::to_string(code);
  return texts.ReadString(SystemTextOf(code).value_or(Text::SystemError), {{"%Number%", number}});
}

/// A call of the system that failed, as the library throws it; none for anything else.
const std::system_error* FailedCall(const std::exception& exception) {
  const auto* failed_call = dynamic_cast<const std::system_error*>(&exception);
  // Only these two categories hold values of `errno`. A stream's failure is a `std::system_error`
  // too, but numbers its codes itself: its 1 would be read as `EPERM`.
  const bool of_system =
      failed_call != nullptr && (failed_call->code().category() == std::generic_category() ||
                                 failed_call->code().category() == std::system_category());
  return of_system ? failed_call : nullptr;
}

}  // namespace

std::string Explain(const Error& error, const Texts& texts) {
  // The numbers of the reasons are those of their texts.
  const auto wording = [&texts](Reason reason) {
    return texts.ReadString(static_cast<Text>(reason));
  };
  std::string text = WordReason(error.reason(), error.file(), error.detail(), wording);
  // Code 0 means that the system gave no reason, so the wording ends with our own.
  if (error.code() != 0) text += " " + ExplainSystem(error.code(), texts);
  return text;
}

std::string Explain(const std::exception& exception, const Texts& texts) {
  if (const auto* error = dynamic_cast<const Error*>(&exception)) return Explain(*error, texts);
  if (dynamic_cast<const std::bad_alloc*>(&exception)) return texts.ReadString(Text::OutOfMemory);
  // Must come before the general case: a thread that cannot be started fails with `EAGAIN`, which
  // the table would word as `SystemLocked`.
  if (IsLackOfThreads(exception)) return texts.ReadString(Text::SystemNoThreads);
  if (const std::system_error* failed_call = FailedCall(exception)) {
    return ExplainSystem(failed_call->code().value(), texts);
  }
  return exception.what();  // Not ours, and not the system's: the words of a library.
}

bool IsLackOfThreads(const std::exception& exception) {
  // Our locks throw an `Error`; the library says EAGAIN when a thread cannot be started.
  const std::system_error* failed_call = FailedCall(exception);
  return failed_call != nullptr && failed_call->code().value() == EAGAIN;
}

std::optional<Text> SystemTextOf(int code) {
  for (const auto& [value, text] : kSystemTexts) {
    if (value == code) return text;
  }
  return std::nullopt;
}

std::optional<std::string> WhyNoFile(const Path& file, const Texts& texts) {
  std::error_code error;
  // With `error` passed, a failed look is returned rather than thrown. Links are followed, so a
  // link to a regular file passes and one that leads nowhere counts as not found.
  switch (std::filesystem::status(file, error).type()) {
    case std::filesystem::file_type::regular:
      return std::nullopt;
    case std::filesystem::file_type::not_found:
      return texts.ReadString(Text::XXLog_msgFileNotExist, {{"%File%", file.native()}});
    // The system could not look, as in a folder that the user may not read.
    case std::filesystem::file_type::none:
      return Explain(Error(file, Reason::CannotOpen, error.value()), texts);
    default:
      return Explain(Error(file, Reason::NotAFile), texts);
  }
}

}  // namespace zol::core
