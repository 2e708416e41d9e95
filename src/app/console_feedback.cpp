#include "app/console_feedback.h"

#include <iostream>

#include "platform/strings.h"

namespace zol::app {

// Only the line breaks at the end go: the last line of an error entry is a lone tabulator.
void WriteToConsole(std::string_view text) {
  std::cerr << platform::ReplaceAll(platform::TrimRight(text, "\r\n"), "\r\n", "\n").append("\n");
}

}  // namespace zol::app
