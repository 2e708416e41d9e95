/*
 * Holds a profile, its queries and two pages, and tells the graph windows what the pages show. A
 * refill or a change of line reaches it as a signal from a page, and the `Announce` methods pass
 * it on as `LineShown`, `MethodShown` and `ViewShown`, timed in the log. Line and view follow the
 * page that is shown, method and caller the source page. The pages point into the queries and
 * these into the profile, so both teardown and rebuilding begin with the pages.
 */
#include "windows/profile_window.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "profile/call_tree.h"
#include "ui/questions.h"
#include "windows/call_page.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/source_page.h"

namespace zol::windows {

// Members are built in the order of the header: the pages already read the profile through this
// window as they are made, so `profile_` and `queries_` have to stand before them.
ProfileWindow::ProfileWindow(Workspace& workspace, std::unique_ptr<profile::Profile> profile)
    : Window(workspace.desktop, "XXF000"),
      workspace_(workspace),
      profile_(std::move(profile)),
      queries_(std::make_unique<queries::Queries>(*profile_, services())),
      pages_(New<QTabWidget>("PF")),
      source_page_(new SourcePage(*this)),
      call_page_(new CallPage(*this)) {
  setWindowIcon(desktop().Picture("zoldoc"));
  ui::SetHelpContext(this, 1000);
  setMinimumSize(Scaled(520), Scaled(260));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(pages_);
  module().document = [this] { return profile_->name(); };
  AddPage(*source_page_);
  AddPage(*call_page_);
  // Connected after both tabs are in, as adding the first one already emits `currentChanged`. The
  // direct call below then activates the first page once.
  connect(pages_, &QTabWidget::currentChanged, this, &ProfileWindow::ActivatePage);
  ActivatePage();
  source_page_->tree().setFocus();
}

ProfileWindow::~ProfileWindow() {
  const core::DocumentScope lines(services().log, profile_->name());
  const core::LongOperation operation(
      services(), services().texts.ReadString(Text::XXF000_valDtlDestroyForm), {});
  // The pages point into the profile and its queries, so they go first.
  module().dynamic = nullptr;
  // Deleting the tabs can change the current one, which would call `ActivatePage` on pages that
  // are going away.
  pages_->disconnect(this);
  delete pages_;
  queries_.reset();
  profile_.reset();
}

ProfilePage& ProfileWindow::page() const {
  // The cast holds because tabs are added by `AddPage`, which takes nothing but a `ProfilePage`.
  return *static_cast<ProfilePage*>(pages_->currentWidget());
}

void ProfileWindow::ShowPage(ProfilePage& page) {
  pages_->setCurrentWidget(&page);
  page.lines().setFocus();
}

bool ProfileWindow::Attempt(const std::function<void()>& work) {
  return core::RunOperation(services(), profile_->name(),
                            services().texts.ReadString(Text::CommandFailed), work);
}

void ProfileWindow::Note(std::string_view text) {
  const core::DocumentScope lines(services().log, profile_->name());
  services().log.Note(text);
}

void ProfileWindow::NoteTime(std::string_view name, const std::function<void()>& step) {
  const core::DocumentScope lines(services().log, profile_->name());
  services().log.NoteTime(name, step);
}

bool ProfileWindow::JumpTo(const queries::JumpTarget& target) {
  const bool to_sources = target.page == queries::JumpTarget::Page::Sources;
  ProfilePage& page = to_sources ? static_cast<ProfilePage&>(*source_page_) : *call_page_;
  {
    // The graph windows hear of the place that is reached, not of the steps to it.
    const QSignalBlocker quiet(this);
    bool found = false;
    // If `Locate` throws, `found` stays false, so a damaged profile ends the jump just as a
    // missing place does.
    Attempt([&] { found = page.Locate(target.id); });
    if (!found) return false;
    if (target.line) page.lines().GoToLine(*target.line);
    // The blocker silences this window's signals, not those of the tabs: `ActivatePage` still
    // swaps the commands and fills the page, unheard by the graph windows.
    pages_->setCurrentWidget(&page);
  }
  BringToFront();
  page.lines().setFocus();
  // Sends once, with the blocker gone, what was held back above.
  AnnounceRefill(page);
  return true;
}

bool ProfileWindow::RepairCallTree() {
  // A copy, taken before the page is cleared. Run ids become void, so the run is looked up
  // afterwards by its first row.
  const std::optional<profile::Run> run = call_page_->run();
  // Sent while the old queries still live, so that listeners can let go of their answers.
  Q_EMIT CallTreeRebuilding();
  // The source tree is not built from the runs, so it stays as the user left it.
  source_page_->DropRuns();
  call_page_->Clear();
  queries_ = std::make_unique<queries::Queries>(*profile_, services());
  // When the repair itself fails, the pages are not filled again and stay without lines.
  return profile::RepairCallTree(*profile_, services()) && Attempt([&] {
           source_page_->ShowAgain();
           call_page_->Fill();
           if (run) call_page_->Locate(run->first_row);
         });
}

bool ProfileWindow::QueryUnload() { return OfferToSave(); }

bool ProfileWindow::event(QEvent* event) {
  const bool handled = Window::event(event);
  if (event->type() == QEvent::LayoutRequest) setMinimumSize(design_size());
  return handled;
}

bool ProfileWindow::OfferToSave() {
  if (!profile_->changed) return true;
  const std::string title = windowTitle().toStdString();
  const ui::Answer answer =
      ui::AskYesNoCancel(desktop(), Say(Text::XXF000_msgSaveChanges, {{"%File%", title}}));
  // True means that the caller may go on: after No the changes stay unsaved, and after Yes the
  // save must have succeeded.
  return answer == ui::Answer::No ||
         (answer == ui::Answer::Yes && Run(ui::Command::Save) == ui::ActionResult::Ok);
}

void ProfileWindow::AddPage(ProfilePage& page) {
  pages_->addTab(&page, Caption(page.objectName().toStdString()));
  connect(&page, &ProfilePage::Refilled, this, [this, &page] { AnnounceRefill(page); });
  connect(&page.lines(), &LineGrid::LineChanged, this, [this, &page] {
    // A hidden page may change its line too, but the graph windows follow the shown one.
    if (&page == &this->page()) AnnounceLine();
  });
  // Runs now and whenever the window is activated, so that an option changed elsewhere takes
  // effect on return.
  const auto follow_option = [this, &page] {
    page.lines().SetSizing(services().options.size_grid);
  };
  connect(this, &Window::Activated, this, follow_option);
  follow_option();
}

void ProfileWindow::ActivatePage() {
  module().dynamic = &page().actions();
  // The view is announced even if this fails, so the graph windows do not keep showing the other
  // page.
  Attempt([this] { page().Fill(); });
  AnnounceView();
}

// The graph windows are the row detail (XXF080), the method view (XXF082) and the method detail
// (XXF084): each refresh is timed under the code of its window.

void ProfileWindow::AnnounceRefill(const ProfilePage& page) {
  const bool is_shown = &page == &this->page();
  if (&page != source_page_) {
    if (is_shown) AnnounceView();
    return;
  }
  // The method view follows the source page, whichever page is shown.
  Note("\r\nRefreshSummaryOfSource");
  // A hidden source page, as when `RepairCallTree` runs from the call page, announces its method
  // and caller alone.
  if (is_shown) AnnounceLine();
  AnnounceMethod();
  if (is_shown) AnnounceLines();
}

void ProfileWindow::AnnounceLine() {
  // The commands are brought up to date with the new line before the graph windows are refreshed.
  desktop().actions().SetFlags();
  NoteTime("RefreshXXF080: ", [this] { Q_EMIT LineShown(page().key(), page().current_line()); });
}

void ProfileWindow::AnnounceView() {
  AnnounceLine();
  AnnounceLines();
}

void ProfileWindow::AnnounceLines() {
  NoteTime("RefreshXXF084: ", [this] { Q_EMIT ViewShown(page().key()); });
}

void ProfileWindow::AnnounceMethod() {
  NoteTime("RefreshXXF082: ",
           [this] { Q_EMIT MethodShown(source_page_->method(), source_page_->chosen_caller()); });
}

}  // namespace zol::windows
