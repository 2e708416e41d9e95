/*
 * Lays out a tree beside the name, lines and times of one node, and keeps them in step. A click in
 * the tree goes through the derived page, which calls `ShowLines` to fetch a snapshot, fill the
 * grid and both time boxes, and emit `Refilled`. The snapshot belongs to the window's queries and
 * is held here by pointer, so `DropLines` has to run before those queries are replaced.
 * `RestoreLines` then puts the user's marks on the lines that were shown anew.
 */
#include "windows/profile_page.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/inputs.h"
#include "ui/splitter.h"
#include "windows/line_grid.h"
#include "windows/profile_tree.h"
#include "windows/profile_window.h"

namespace zol::windows {
namespace {

using ui::FormatTime;

QLineEdit* NewReadOnlyBox(ui::Window& window, const char* name) {
  auto* box = window.New<ui::TextBox>(name);
  box->setReadOnly(true);
  return box;
}

/// A text that is too long for its box shows its beginning.
void Put(QLineEdit* box, const QString& text) {
  box->setText(text);
  // `setText` leaves the cursor at the end, which would scroll a long text to its tail.
  box->setCursorPosition(0);
}

}  // namespace

ProfilePage::ProfilePage(ProfileWindow& window, bool shows_calls) : window_(window) {
  // Both handlers read the profile and may throw. `Attempt` reports the failure here, before it
  // could leave through Qt's event handling.
  const ProfileTree::Handlers handlers{
      .expand = [this](queries::NodeKey key) { window_.Attempt([&] { Expand(key); }); },
      .click = [this](profile::NodeId node) { window_.Attempt([&] { ShowNode(node); }); }};
  tree_ = window.New<ProfileTree>("TreeView", window.desktop(), handlers);
  lines_ = window.New<LineGrid>(
      "grdSource", new LineModel(window.desktop(), window.profile().code_page, shows_calls));
  caption_ = NewReadOnlyBox(window, "txtCaption");
  time_ = window.New<ui::WrappingBox>("txtTime");
  selected_time_ = NewReadOnlyBox(window, "txtSelTime");

  auto* right = new QWidget;
  column_ = new QVBoxLayout(right);
  column_->setContentsMargins({});
  column_->setSpacing(2);
  column_->addWidget(caption_);
  column_->addWidget(lines_, 1);
  column_->addWidget(lines_->text_bar());
  column_->addWidget(time_);
  column_->addWidget(selected_time_);
  tree_->setMinimumWidth(80);
  // As narrow as the line grid allows, which keeps its numbers whole.
  auto* splitter = new ui::Splitter(tree_, right);
  splitter->setObjectName("cntMove");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(splitter);

  connect(lines_, &LineGrid::MarkerClicked, this, [this] { window_.Run(ui::Command::ToggleMark); });
}

std::int32_t ProfilePage::current_line() const { return lines_->current_line(); }

void ProfilePage::Clear() {
  // The lines go first, so that no snapshot is held while the boxes are empty; what was made of
  // them is not kept.
  DropLines();
  tree_->Clear();
  for (QLineEdit* box : {caption_, selected_time_}) box->clear();
  time_->SetText({});
}

void ProfilePage::RefreshSelectedTime() {
  if (snapshot_ == nullptr) return;
  window_.Note("\r\nRefresh" + objectName().toStdString() + "_SelTime");
  double seconds = 0;
  window_.NoteTime("CALC TIME: ", [&] { seconds = lines_->MarkedSeconds(); });
  // The same sum is set against the view and against the whole profile: 2 marked seconds in a view
  // of 8 and a profile of 40 give 25 and 5 percent.
  const double of_view = queries::Percent(seconds, snapshot_->seconds);
  const double of_profile = queries::Percent(seconds, window_.queries().GetMaxTime());
  Put(selected_time_,
      SayTime(Text::XXF000_txtTIMES_PERC, FormatTime(seconds), FormatTime(of_view)) + " (" +
          FormatTime(of_profile) + "%)");
}

void ProfilePage::ClearSelectedTime() {
  Put(selected_time_, SayTime(Text::XXF000_txtTIMES_PERC, "0", "0"));
}

void ProfilePage::AddRow(QLayout* row) {
  // Place 1 is just below the name, so a row added later stands above the earlier ones.
  column_->insertLayout(1, row);
  QWidget* before = caption_;
  for (int index = 0; index < row->count(); ++index) {
    QWidget* control = row->itemAt(index)->widget();
    // Chains the controls in the tab order after the name, each behind the one before it; those
    // that take no focus are passed over.
    if (control->focusPolicy() != Qt::NoFocus) setTabOrder(std::exchange(before, control), control);
  }
}

void ProfilePage::ShowName(const QString& name) { Put(caption_, name); }

void ProfilePage::ShowLines(queries::SnapshotKey key, bool keep_place, double calling_seconds) {
  // This may throw, so it comes before any change: after a failure the key and the snapshot still
  // belong to the old lines.
  queries::Snapshot& snapshot = window_.queries().SnapshotOf(key);
  key_ = key;
  snapshot_ = &snapshot;
  lines_->Show(&snapshot, keep_place);
  ShowTime(calling_seconds);
  RefreshSelectedTime();
  // Last, because those who listen read the new key and current line from this page.
  Q_EMIT Refilled();
}

ProfilePage::LinesMade ProfilePage::DropLines() {
  // Copies the snapshot and the line before the grid is emptied, since the current line is lost
  // with it. With nothing shown, the copy is empty and the line is 0.
  LinesMade made{snapshot_ ? *snapshot_ : queries::Snapshot(), current_line()};
  key_ = {};
  snapshot_ = nullptr;
  lines_->Show(nullptr, false);
  return made;
}

void ProfilePage::RestoreLines(const LinesMade& made) {
  lines_->ChangeFlags([&](std::span<queries::LineStatistics> lines) {
    for (queries::LineStatistics& line : lines) {
      // Lines are matched by number, not by place; one that was not there before keeps the flags
      // it came with.
      if (const queries::LineStatistics* before = made.lines.Find(line.line)) {
        line.marked = before->marked;
        line.highlighted = before->highlighted;
      }
    }
  });
  lines_->GoToLine(made.current_line);
  // The marks were changed behind the sum that `ShowLines` made, so it is made again.
  RefreshSelectedTime();
}

void ProfilePage::ShowTime(double calling_seconds) {
  const QString seconds = FormatTime(snapshot_->seconds);
  const QString percent = FormatTime(snapshot_->percent);
  // 0 stands for no calling line, and gives the short form.
  if (calling_seconds == 0) {
    time_->SetText(SayTime(Text::XXF000_txtTIME_PERC, seconds, percent));
    return;
  }
  // Adding 0 makes a rounded -0 plain.
  const double difference = queries::RoundToSix(calling_seconds - snapshot_->seconds) + 0.0;
  time_->SetText(window_.Say(Text::XXF000_txtTIME_PERC2,
                             {{"%TIMP%", FormatTime(calling_seconds).toStdString()},
                              {"%TIMO%", seconds.toStdString()},
                              {"%DIFF%", FormatTime(difference).toStdString()},
                              {"%PERC%", percent.toStdString()}}));
}

QString ProfilePage::SayTime(Text text, const QString& seconds, const QString& percent) const {
  return window_.Say(text, {{"%TIME%", seconds.toStdString()}, {"%PERC%", percent.toStdString()}});
}

}  // namespace zol::windows
