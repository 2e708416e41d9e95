#pragma once

#include <optional>

#include "queries/trees.h"
#include "windows/profile_page.h"

class QComboBox;

namespace zol::ui {
class NumberEntry;
}

namespace zol::windows {

/// The tree of the sources, and the lines of one method: for all its runs, for those from one
/// caller, or for one of these.
class SourcePage : public ProfilePage {
 public:
  explicit SourcePage(ProfileWindow& window);

  /// `kNone` unless the selected node is a method.
  profile::MethodId method() const { return method_; }
  /// Whether the list of callers has an entry, which is then also chosen.
  bool has_caller() const;
  /// The run, while a single one is shown.
  const std::optional<profile::Run>& run() const { return run_; }
  /// The caller of that run, and otherwise `kAllCallers`.
  profile::MethodId caller() const { return run_ ? run_->caller_id : queries::kAllCallers; }
  /// The caller chosen in the list, whose runs are shown; `kAllCallers` for all of them.
  profile::MethodId chosen_caller() const;

  /// Selects the run's method, its caller and its number. False if the method has no node.
  bool ShowRun(const profile::Run& run);

  void Fill() override;
  bool Locate(profile::MethodId method) override;

  /// Lets go of the lines and the run, which rest on the call tree. The tree stays as it is, and
  /// the caller and the run number stay chosen for `ShowAgain`.
  void DropRuns();
  /// Shows the node that was clicked once more, through the queries as they are now. The caller
  /// and the run number that were chosen stay chosen where they still exist, and so do then the
  /// marks, the highlights and the current line.
  void ShowAgain();

 private:
  /// A caller from the list, and the number of one of its runs.
  struct Choice {
    profile::MethodId caller;
    std::int32_t number;
  };

  void Expand(queries::NodeKey key) override { filler_->Expand(key); }
  void ShowNode(profile::NodeId node) override;

  /// Lists the callers of the method, and shows the runs of the first or of the one `wanted`.
  /// False if what was wanted is not there.
  bool ShowCallers(std::optional<Choice> wanted);
  void ListCallers();
  void OfferRunsOfCaller();
  void ShowChosenRuns();

  QComboBox* callers_;
  ui::NumberEntry* run_number_;
  std::optional<queries::SourceTreeFiller> filler_;
  profile::NodeId node_ = profile::kNone;  ///< The one that was clicked last.
  profile::MethodId method_ = profile::kNone;
  std::optional<profile::Run> run_;
  const profile::Run* wanted_run_ = nullptr;  ///< While `ShowRun` has the tree click its method.
  LinesMade dropped_;                         ///< By `DropRuns`.
};

}  // namespace zol::windows
