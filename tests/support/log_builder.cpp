/*
 * Turns short step strings into log text with CR LF line ends, and imports such a text through a
 * file in the sandbox.
 */
#include "support/log_builder.h"

#include "import/read_log.h"
#include "platform/strings.h"

namespace zol::test {

std::string Crlf(const Strings& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string LogOf(const std::string& steps) {
  std::string log;
  for (const std::string_view step : platform::Split(steps, ' ')) {
    const auto parts = platform::Split(step, ':');
    // "calc:6:2" becomes "1.0,,calc,6,c:\app\main.fxp,2", and "calc:6" ends after the file name.
    log.append("1.0,,").append(parts[0]).append(",").append(parts[1]).append(",c:\\app\\main.fxp");
    if (parts.size() > 2) log.append(",").append(parts[2]);
    log += "\r\n";
  }
  return log;
}

std::string LongLog(int calls) {
  const std::string one_call = LogOf("main:2:1 calc:6:2 calc:8:2");
  std::string log = LogOf("main:1:1");
  for (int i = 0; i < calls; ++i) log += one_call;
  return log;
}

profile::Profile& WithImport::Import(std::string_view log) {
  // When the import gives nothing, the exception carries what the fake user was told.
  imported = import::ReadLog(Write("app/run.log", log), services);
  if (!imported) throw std::runtime_error(testing::PrintToString(user.messages));
  return *imported;
}

}  // namespace zol::test
