#pragma once

#include <optional>

#include "queries/trees.h"
#include "windows/profile_page.h"

namespace zol::windows {

/// The tree of the runs, and the lines of one of them.
class CallPage : public ProfilePage {
 public:
  explicit CallPage(ProfileWindow& window);

  const std::optional<profile::Run>& run() const { return run_; }

  void Fill() override;
  bool Locate(profile::RowId first_row) override;
  /// Empties the page, which then holds nothing that rests on the call tree.
  void Clear();

 private:
  void Expand(queries::NodeKey key) override;
  void ShowNode(profile::NodeId node) override;

  std::optional<queries::CallTreeFiller> filler_;
  std::optional<profile::Run> run_;
};

}  // namespace zol::windows
