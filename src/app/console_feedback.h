#pragma once

#include <string_view>

#include "core/feedback.h"

namespace zol::app {

/// Writes a text as lines on the standard error stream.
void WriteToConsole(std::string_view text);

class ConsoleFeedback : public core::Feedback {
 public:
  void ShowMessage(core::MessageKind /*kind*/, const std::string& text) override {
    WriteToConsole(text);
  }
};

}  // namespace zol::app
