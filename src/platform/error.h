#pragma once

#include <stdexcept>
#include <string_view>

#include "platform/path.h"

namespace zol {

/// A place in our own code. As a default argument, `Origin::Here()` is the place of the call.
struct Origin {
  const char* function = "";
  int line = 0;

  static Origin Here(const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
    return {function, line};
  }
};

/// What the lower layers throw. `what()` reads "file: problem: the system's reason".
class Error : public std::runtime_error {
 public:
  /// `code` is an `errno` value, or 0 when the fault lies in what the file holds.
  Error(const Path& file, std::string_view problem, int code = 0, Origin origin = Origin::Here());

  int code() const { return code_; }
  Origin origin() const { return origin_; }

 private:
  int code_;
  Origin origin_;
};

}  // namespace zol
