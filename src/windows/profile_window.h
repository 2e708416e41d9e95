#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "queries/hits.h"
#include "queries/queries.h"
#include "ui/window.h"
#include "windows/results.h"
#include "windows/workspace.h"

class QTabWidget;

namespace zol::windows {

class CallPage;
class ProfilePage;
class SourcePage;

/// Owns one open profile, and shows it on two pages: by its sources and by its calls.
class ProfileWindow : public ui::Window {
  Q_OBJECT

 public:
  ProfileWindow(Workspace& workspace, std::unique_ptr<profile::Profile> profile);
  ~ProfileWindow() override;

  Workspace& workspace() const { return workspace_; }
  profile::Profile& profile() const { return *profile_; }
  /// Neither this nor an answer of it may be kept beyond `CallTreeRebuilding`.
  queries::Queries& queries() const { return *queries_; }
  Results& results() { return results_; }

  SourcePage& source_page() const { return *source_page_; }
  CallPage& call_page() const { return *call_page_; }
  /// The one that is shown.
  ProfilePage& page() const;
  /// Turns to that page and gives its lines the focus.
  void ShowPage(ProfilePage& page);

  /// Runs work that reads the profile, which may be damaged. False after a failure was reported.
  bool Attempt(const std::function<void()>& work);
  /// Writes a line of this profile to the output log, or times a step of it there, whatever runs
  /// around them.
  void Note(std::string_view text);
  void NoteTime(std::string_view name, const std::function<void()>& step);

  /// Shows that place, brings the window to the front and gives its lines the focus. False, with
  /// nothing changed, when the profile has no such place.
  bool JumpTo(const queries::JumpTarget& target);

  /// Builds the call tree again and fills its page anew; the source page keeps its tree and shows
  /// its lines again. False after a failure was reported; the window must then be released.
  bool RepairCallTree();

  /// Asks whether to save a profile that changed, and saves it on Yes. False on Cancel, or when
  /// the save failed.
  bool OfferToSave();

  /// Gives the method view the method and caller of the source page, and times it.
  void AnnounceMethod();

 Q_SIGNALS:
  /// What the graph windows follow: the current line of the page that is shown, the method and
  /// caller of the source page, and the lines of the page that is shown.
  void LineShown(queries::SnapshotKey key, std::int32_t line);
  void MethodShown(profile::MethodId method, profile::MethodId caller);
  void ViewShown(queries::SnapshotKey key);

  /// Every run id and every answer of `queries()` is about to become void.
  void CallTreeRebuilding();

 private:
  bool QueryUnload() override;
  /// The least size grows with the widest numbers that the line grids have shown.
  bool event(QEvent* event) override;

  void AddPage(ProfilePage& page);
  void ActivatePage();
  /// After the page has shown other lines.
  void AnnounceRefill(const ProfilePage& page);
  void AnnounceLine();
  void AnnounceView();
  void AnnounceLines();

  Workspace& workspace_;
  std::unique_ptr<profile::Profile> profile_;
  std::unique_ptr<queries::Queries> queries_;
  QTabWidget* pages_;
  SourcePage* source_page_;
  CallPage* call_page_;
  Results results_;
};

}  // namespace zol::windows
