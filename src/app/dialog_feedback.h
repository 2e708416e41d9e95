#pragma once

#include "core/feedback.h"

namespace zol::app {

class MainWindow;

/// Reaches the user with dialogs and the status bar. Until there is a main window it can only show
/// messages.
class DialogFeedback : public core::Feedback {
 public:
  void Attach(MainWindow* window) { window_ = window; }

  void ShowMessage(core::MessageKind kind, const std::string& text) override;
  bool Ask(const std::string& question) override;
  void LocateProjects(std::span<core::LostFile> projects) override;
  void LocateSources(std::span<core::LostFile> sources) override;
  void ShowStatus(const core::Status& status) override;
  void ProcessEvents() override;

 private:
  MainWindow* window_ = nullptr;
};

}  // namespace zol::app
