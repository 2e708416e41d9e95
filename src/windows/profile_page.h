#pragma once

#include <QWidget>

#include "queries/snapshot.h"
#include "queries/tree_view.h"
#include "ui/actions.h"

class QLayout;
class QLineEdit;
class QVBoxLayout;

namespace zol::ui {
class WrappingBox;
}

namespace zol::windows {

class LineGrid;
class ProfileTree;
class ProfileWindow;

/// What both pages of a profile window are made of: a tree, and beside it the name, the lines and
/// the times of the node that was clicked. What reads the profile throws `Error` if that is
/// damaged.
class ProfilePage : public QWidget {
  Q_OBJECT

 public:
  /// The commands that are offered while the page is shown.
  ui::ActionContainer& actions() { return actions_; }
  ProfileTree& tree() const { return *tree_; }
  LineGrid& lines() const { return *lines_; }
  /// Of the lines that are shown.
  queries::SnapshotKey key() const { return key_; }
  /// 0 when no line is shown.
  std::int32_t current_line() const;

  /// Fills the top level of the tree, unless that is done.
  virtual void Fill() = 0;
  /// Selects the method with that id, or the run that begins at that row. False if there is none.
  virtual bool Locate(std::int32_t id) = 0;

  /// Sums the marked lines again.
  void RefreshSelectedTime();
  /// Says that no line is marked.
  void ClearSelectedTime();

 Q_SIGNALS:
  /// Other lines are shown.
  void Refilled();

 protected:
  ProfilePage(ProfileWindow& window, bool shows_calls);

  /// Adds a row of controls between the name and the lines.
  void AddRow(QLayout* row);
  void ShowName(const QString& name);
  /// `calling_seconds` is the time of the line that called the run, where that is to be shown.
  void ShowLines(queries::SnapshotKey key, bool keep_place, double calling_seconds = 0);
  /// What the user made of the lines that are shown: their marks and highlights, and the line
  /// that the grid stands on.
  struct LinesMade {
    queries::Snapshot lines;
    std::int32_t current_line = 0;
  };

  /// Shows no lines, and holds nothing of the queries; the boxes stay as they are.
  LinesMade DropLines();
  /// Gives the same lines, shown anew, what was made of them.
  void RestoreLines(const LinesMade& made);
  /// Empties the tree, the lines and the boxes.
  void Clear();

  ProfileWindow& window_;

 private:
  virtual void Expand(queries::NodeKey key) = 0;
  virtual void ShowNode(profile::NodeId node) = 0;

  void ShowTime(double calling_seconds);
  QString SayTime(Text text, const QString& seconds, const QString& percent) const;

  ui::ActionContainer actions_;
  ProfileTree* tree_;
  LineGrid* lines_;
  QLineEdit* caption_;
  ui::WrappingBox* time_;  ///< The calling line's form is long.
  QLineEdit* selected_time_;
  QVBoxLayout* column_;
  queries::SnapshotKey key_;
  const queries::Snapshot* snapshot_ = nullptr;
};

}  // namespace zol::windows
