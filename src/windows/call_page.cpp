/*
 * Shows the tree of runs and the lines of the chosen one. Fill makes filler_, which Expand and
 * Locate work with; Clear drops it together with the run, after which Fill starts afresh.
 */
#include "windows/call_page.h"

#include "profile/find.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/profile_window.h"

namespace zol::windows {

CallPage::CallPage(ProfileWindow& window) : ProfilePage(window, true) {
  setObjectName("CallStack");
  ui::SetHelpContext(this, 10002);
  connect(&lines(), &LineGrid::doubleClicked, this,
          [this] { window_.Run(ui::Command::GoToCallee); });
}

void CallPage::Fill() {
  // A page that is filled already stays as it is.
  if (filler_) return;
  filler_.emplace(window_.profile(), window_.services(), tree());
  // Needs filler_, so it comes after it is made. The empty key stands for the start of the tree.
  Expand({});
}

bool CallPage::Locate(profile::RowId first_row) {
  Fill();
  return filler_->Locate(first_row);
}

void CallPage::Clear() {
  filler_.reset();
  run_.reset();
  ProfilePage::Clear();
}

void CallPage::Expand(queries::NodeKey key) {
  core::Services& services = window_.services();
  // Lasts until the end of the method, and so covers the whole expansion.
  const core::LongOperation operation(
      services, services.texts.ReadString(Text::XXF000_valDtl_ExpandNodeOfCallTree), {});
  filler_->Expand(key);
}

void CallPage::ShowNode(profile::NodeId node) {
  const profile::Profile& profile = window_.profile();
  run_ = FindRun(profile, node);
  ShowName(run_ ? ui::ToQt(queries::MethodName(profile, run_->method_id)) : "");
  // A run directly below the root has no calling row, and its lines are shown with 0 seconds for
  // the call.
  const bool was_called = run_ && run_->parent_id != profile::kRoot;
  const auto calling_row = was_called ? FindRow(profile, run_->calling_row) : std::nullopt;
  ShowLines(queries::SnapshotKey::OneRun(node), false, calling_row ? calling_row->seconds : 0);
}

}  // namespace zol::windows
