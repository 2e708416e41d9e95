/*
 * Opens the properties dialog of a profile, copies what it shows into a plain structure, and
 * checks how choices made there reach the saved archive. Show does this in one call: it reads the
 * dialog, lets the test act on it, and closes it with OK or Cancel. Effects are then looked for in
 * a second Show, in the profile itself, or in the archive as unzip lists it.
 */
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "support/with_windows.h"
#include "ui/grid.h"

namespace zol {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using ui::Command;

class Properties : public test::WithWindows {
 protected:
  /// What the dialog shows of the active profile, after `act` and OK or Cancel.
  struct Shown {
    std::string version;
    bool editable = false;
    test::Strings groups;  ///< Code, caption and whether it is saved.
    // One entry per row, with its cells in column order. The tests use cell 3 for whether the file
    // is packed, and expect cells 4 and 5 to be empty when it is not.
    std::vector<test::Strings> files;
    test::Strings clipped_headers;
  };
  Shown Show(const std::function<void(QWidget&)>& act = {}, bool ok = true) {
    Shown shown;
    OnNextDialog([&](QWidget& dialog) {
      shown.version = test::Find<QLineEdit>(dialog, "txtVersion").text().toStdString();
      shown.editable = test::Find(dialog, "cboPack").isEnabled();
      EXPECT_EQ(test::Find(dialog, "lstUserSave").isEnabled(), shown.editable);
      const auto& groups = test::Find<QTreeWidget>(dialog, "lstUserSave");
      for (int row = 0; row < groups.topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *groups.topLevelItem(row);
        shown.groups.push_back((item.text(0) + " " + item.text(1) + " " +
                                (item.data(0, Qt::UserRole).toBool() ? "yes" : "no"))
                                   .toStdString());
      }
      const auto& view = test::Find<ui::Grid>(dialog, "grdMain");
      const QAbstractItemModel& grid = *view.model();
      for (int column = 0; column < grid.columnCount(); ++column) {
        // A column narrower than its header asks for would cut the caption off.
        if (view.columnWidth(column) < view.horizontalHeader()->sectionSizeHint(column)) {
          shown.clipped_headers.push_back(
              grid.headerData(column, Qt::Horizontal).toString().toStdString());
        }
      }
      for (int row = 0; row < grid.rowCount(); ++row) {
        test::Strings& cells = shown.files.emplace_back();
        for (int column = 0; column < grid.columnCount(); ++column) {
          cells.push_back(grid.index(row, column).data().toString().toStdString());
        }
      }
      // Runs after everything has been read, so the result holds the state before `act`.
      if (act) act(dialog);
      test::Find<QPushButton>(dialog, ok ? "cmdOK" : "cmdCancel").click();
    });
    // Returns after the dialog has closed, so `shown` is filled by then and the handler's
    // references are still valid.
    Run(Command::FileProperties);
    return shown;
  }

  static void Toggle(QWidget& dialog, int row) {
    auto& groups = test::Find<QTreeWidget>(dialog, "lstUserSave");
    // Sent by hand in place of a user's activation; it flips the mark of that row. Row 1 is the
    // call tree.
    Q_EMIT groups.itemActivated(groups.topLevelItem(row), 0);
  }
  static void ChoosePacking(QWidget& dialog, const QString& name) {
    auto& pack = test::Find<QComboBox>(dialog, "cboPack");
    // findText gives -1 for a name that is not offered, which would clear the choice.
    pack.setCurrentIndex(pack.findText(name));
  }

  void SaveAs(const Path& name) {
    // The answer has to be waiting before the command opens the file dialog.
    AnswerNextFileDialog(name);
    ASSERT_EQ(Run(Command::SaveAs), ui::ActionResult::Ok);
  }
};

TEST_F(Properties, AProfileNeverSavedTakesItsChoicesFromTheOptions) {
  windows::ProfileWindow& window = OpenDemo();
  const Shown shown = Show([](QWidget& dialog) { Toggle(dialog, 1); });
  EXPECT_EQ(shown.version, "");
  EXPECT_FALSE(shown.editable);
  EXPECT_THAT(shown.groups, ElementsAre("XXT500 Source tree no", "XXT505 Call tree no"));
  EXPECT_TRUE(shown.files.empty());
  EXPECT_THAT(shown.clipped_headers, IsEmpty());

  // Set after the dialog has closed. The first save goes by the options, so the call tree is
  // stored although it was listed as "no".
  services().options.save_call_tree = true;
  SaveAs("app/demo.zolx");
  EXPECT_THAT(OutputOf("unzip", {"-l", In("app/demo.zolx")}), HasSubstr("XXT505.DBF"));
  EXPECT_FALSE(window.profile().new_file);
}

TEST_F(Properties, ATickedCallTreeReachesTheArchiveWithTheNextSave) {
  windows::ProfileWindow& window = OpenDemo();
  SaveAs("app/demo.zolx");
  ASSERT_THAT(OutputOf("unzip", {"-l", In("app/demo.zolx")}), Not(HasSubstr("XXT505")));
  ASSERT_FALSE(IsOffered(Command::Save));

  // Twice is as before, and leaves the profile as it was.
  Show([](QWidget& dialog) {
    // Two flips cancel out, so even OK must not mark the profile as changed.
    Toggle(dialog, 1);
    Toggle(dialog, 1);
  });
  EXPECT_FALSE(IsOffered(Command::Save));

  const Shown shown = Show([](QWidget& dialog) { Toggle(dialog, 1); });
  EXPECT_EQ(shown.version, "1.10");
  EXPECT_TRUE(shown.editable);
  // Still "no", since the list was read before the flip; the "yes" appears after saving.
  EXPECT_THAT(shown.groups, Contains("XXT505 Call tree no"));
  for (const test::Strings& file : shown.files) {
    EXPECT_EQ(file[3], "Yes") << file[0];  // A ZIP archive packs every entry.
    EXPECT_NE(file[4], "") << file[0];
  }
  EXPECT_THAT(shown.files, Contains(ElementsAre("XXT100.DBF", "Executed lines", testing::_, "Yes",
                                                testing::_, testing::_)));
  ASSERT_TRUE(IsOffered(Command::Save));
  ASSERT_EQ(Run(Command::Save), ui::ActionResult::Ok);
  EXPECT_THAT(OutputOf("unzip", {"-l", In("app/demo.zolx")}), HasSubstr("XXT505.DBF"));
  EXPECT_THAT(Show().groups, Contains("XXT505 Call tree yes"));
  EXPECT_FALSE(window.profile().changed);
}

TEST_F(Properties, ATableArchiveShowsWhatIsPackedAndTakesAnotherPacking) {
  windows::ProfileWindow& window = OpenDemo();
  // With a limit of 0 even small tables are packed, which the check for "Yes" in every row needs.
  services().options.pack_min_size = 0;
  services().options.save_pack_utility = "GZIP";
  SaveAs("app/demo.zol");
  // Closed with Cancel, so the choice of "(none)" is dropped and GZIP stays.
  const Shown shown = Show([](QWidget& dialog) { ChoosePacking(dialog, "(none)"); }, false);
  std::vector<std::string> packed;
  for (const test::Strings& file : shown.files) packed.push_back(file[3]);
  EXPECT_THAT(packed, Each("Yes"));
  EXPECT_EQ(window.profile().pack_client, "GZIP");

  // The same choice with OK is kept, and "(none)" is stored as an empty name. The files themselves
  // change with the next save.
  Show([](QWidget& dialog) { ChoosePacking(dialog, "(none)"); });
  EXPECT_EQ(window.profile().pack_client, "");
  ASSERT_EQ(Run(Command::Save), ui::ActionResult::Ok);
  for (const test::Strings& file : Show().files) {
    EXPECT_EQ(file[3], "No") << file[0];
    EXPECT_EQ(file[4], "") << file[0];
    EXPECT_EQ(file[5], "") << file[0];
  }
}

}  // namespace
}  // namespace zol
