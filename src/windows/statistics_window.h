#pragma once

#include <vector>

#include "queries/statistics.h"
#include "windows/list_window.h"

class QGridLayout;
class QLineEdit;

namespace zol::ui {
class ListView;
}

namespace zol::windows {

/// The records of a profile, each with a button that jumps to it. Nothing is computed until the
/// user asks.
class StatisticsWindow : public ListWindow {
 public:
  explicit StatisticsWindow(ProfileWindow& owner);

  QSize sizeHint() const override { return {Scaled(640), Scaled(540)}; }

 private:
  struct RecordKind;
  struct RecordControls {
    const RecordKind& kind;
    QLineEdit* line = nullptr;  ///< The record of a method has none.
    QLineEdit* method = nullptr;
    QLineEdit* amount = nullptr;
    QAbstractButton* jump = nullptr;
  };

  /// A box that is only read, after its label, from that column. The first column starts a row.
  QLineEdit* AddBox(QGridLayout& grid, const std::string& name, int column, int columns = 1);
  QLineEdit* AddNumber(QGridLayout& grid, const std::string& name, int column);
  void AddRecord(QGridLayout& grid, const RecordKind& kind);
  void Load();
  void Show();

  queries::Statistics shown_;
  ui::ListView* kinds_;
  std::vector<RecordControls> records_;
  QLineEdit* lowest_level_;
  QLineEdit* highest_level_;
  QLineEdit* total_time_;
};

}  // namespace zol::windows
