#include "platform/error.h"

#include <system_error>

namespace zol {
namespace {

std::string Describe(const Path& file, std::string_view problem, int code) {
  std::string text = file.native() + ": ";
  text += problem;
  if (code != 0) text += ": " + std::generic_category().message(code);
  return text;
}

}  // namespace

Error::Error(const Path& file, std::string_view problem, int code, Origin origin)
    : std::runtime_error(Describe(file, problem, code)), code_(code), origin_(origin) {}

}  // namespace zol
