#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <version>

#include "platform/path.h"
#include "platform/reason.h"

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace zol {

/// A place in our own code. As a default argument, `Origin::Here()` is the place of the call.
struct Origin {
  const char* function = "";  ///< As the compiler spells it, perhaps with scope and parameters.
  int line = 0;

  // `kNamesHolderOfLambda`: whether `Here()` within a lambda names the function that holds it.
#if defined(__cpp_lib_source_location)
  static constexpr bool kNamesHolderOfLambda = true;
  static Origin Here(std::source_location place = std::source_location::current()) {
    return {place.function_name(), static_cast<int>(place.line())};
  }
#else  // A compiler without it gives the bare name, and "operator()" within a lambda.
  static constexpr bool kNamesHolderOfLambda = false;
  static Origin Here(const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
    return {function, line};
  }
#endif

  /// The function as a person names it, such as "Open" or "~Table": without its scope, return
  /// type, parameters and template arguments. A lambda goes by the function that holds it.
  std::string name() const;
  /// Within a lambda, where the compiler names no function that holds it; a call operator of
  /// our own then looks the same. Whoever knows a place around it names it by that place.
  bool anonymous() const;
};

/// What a reason is about beyond its file. Each part fills its placeholder.
struct Detail {
  std::string name;                    ///< "%Name%": a field, an entry, a program's own words.
  std::optional<std::int64_t> number;  ///< "%Number%".
  std::optional<Reason> reason;        ///< "%Reason%": how, such as what part of an index is bad.
};

/// The words of a reason as `wording` gives them, with "%File%", "%Name%", "%Number%" and
/// "%Reason%" filled from the file and the detail; a reason within it is worded first.
std::string WordReason(Reason reason, const Path& file, const Detail& detail,
                       const std::function<std::string(Reason)>& wording);

/// What the lower layers throw: what failed on which file, and why.
///
/// `what()` reads "file: reason: the system's reason" in English, for the developer and for
/// tools without a language library. What the user reads is worded by `core::Explain`.
class Error : public std::runtime_error {
 public:
  /// `code` is an `errno` value, or 0 when the fault lies in what the file holds.
  Error(const Path& file, Reason reason, int code = 0, Origin origin = Origin::Here());
  Error(const Path& file, Reason reason, Detail detail, int code = 0,
        Origin origin = Origin::Here());

  const Path& file() const { return file_; }
  Reason reason() const { return reason_; }
  const Detail& detail() const { return detail_; }
  int code() const { return code_; }
  Origin origin() const { return origin_; }

 private:
  Path file_;
  Reason reason_;
  Detail detail_;
  int code_;
  Origin origin_;
};

/// A file that could not be made at all, before anything was written: its folder is missing,
/// closed or read-only, or the target is protected. Or one, written whole, that could not take
/// the place of its target, which stays as it was. The reason says all that there is to say, so
/// the user is told it as a refusal is, and the output log keeps no entry of it.
class CreationError : public Error {
 public:
  using Error::Error;
};

}  // namespace zol
