/*
 * Passes requests from the core on to the dialogs, status bar and input router of the attached
 * main window. Before one is attached, messages appear without a parent, a question counts as
 * answered with no, and the remaining calls do nothing.
 */
#include "app/dialog_feedback.h"

#include "app/main_window.h"
#include "dialogs/locate_dialog.h"
#include "ui/questions.h"

namespace zol::app {

void DialogFeedback::ShowMessage(core::MessageKind kind, const std::string& text) {
  ui::ShowMessage(window_ ? window_->desktop().dialog_parent() : nullptr, kind, ui::ToQt(text));
}

bool DialogFeedback::Ask(const std::string& question) {
  // Any answer but Yes is a refusal.
  return window_ && ui::AskYesNo(window_->desktop(), ui::ToQt(question)) == ui::Answer::Yes;
}

void DialogFeedback::LocateProjects(std::span<core::LostFile> projects) {
  if (window_) dialogs::LocateProjectsDialog(window_->desktop(), projects).Exec();
}

void DialogFeedback::LocateSources(std::span<core::LostFile> sources) {
  if (window_) dialogs::LocateSourcesDialog(window_->desktop(), sources).Exec();
}

void DialogFeedback::ShowStatus(const core::Status& status) {
  if (window_) window_->ShowStatus(status);
}

void DialogFeedback::ProcessEvents() {
  if (window_) window_->input_router().ProcessEvents();
}

}  // namespace zol::app
