#include "app/console_feedback.h"

#include <iostream>

#include "platform/strings.h"

namespace zol::app {

void WriteToConsole(std::string_view text) {
  std::cerr << platform::ReplaceAll(platform::TrimRight(text, platform::kWhiteSpace), "\r\n", "\n")
                   .append("\n");
}

}  // namespace zol::app
