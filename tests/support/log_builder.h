#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "profile/profile.h"
#include "support/sandbox.h"

namespace zol::test {

/// The lines, each followed by CR LF.
std::string Crlf(const Strings& lines);

/// A log from steps such as "a:1:1 b:5:2": method, line and, if the log has them, depth. All lie in
/// "c:\app\main.fxp" and take one second.
std::string LogOf(const std::string& steps);

/// A main program that calls a procedure `calls` times: one row, and three for each call.
std::string LongLog(int calls);

/// The values, separated by blanks: a row in a form that is easy to compare and to read.
template <class... Values>
std::string Show(const Values&... values) {
  std::ostringstream text;
  const char* separator = "";
  ((text << separator << values, separator = " "), ...);
  return text.str();
}

/// `describe` of each row of the table.
template <class Table, class Describe>
auto Each(const Table& table, Describe describe) {
  std::vector<std::decay_t<std::invoke_result_t<Describe, typename Table::Row>>> result;
  for (const auto& row : table) result.push_back(std::invoke(describe, row));
  return result;
}

class WithImport : public WithServices {
 protected:
  /// Imports the text as "app/run.log". Throws when that fails.
  profile::Profile& Import(std::string_view log);

  std::unique_ptr<profile::Profile> imported;
};

}  // namespace zol::test
