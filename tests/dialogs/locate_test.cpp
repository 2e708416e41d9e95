/*
 * Drives the dialogs that ask where logged sources and projects lie now, with mouse and keys as a
 * user would. Some tests open a whole log, others show a dialog over a list of paths and look at
 * the places it leaves in that list. Places accepted once are kept in the settings and offered
 * again, which the tests check after a restart or by reading the settings. A dialog blocks its
 * caller, so what is to happen in it is always handed to OnNextDialog beforehand.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "core/remembered.h"
#include "dialogs/locate_dialog.h"
#include "support/with_windows.h"

namespace zol::dialogs {
namespace {

using test::Find;
using test::Strings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Locate : public test::WithWindows {
 protected:
  /// A log of three programs that lie elsewhere now, the second in a subfolder.
  Path WriteMovedLog() {
    Write("moved/MAIN.PRG", "a=1\r\n");
    Write("moved/Forms/edit.prg", "b=1\r\n");
    Write("moved/util.prg", "c=1\r\n");
    // The log names compiled .fxp files, while the dialog looks for their .prg sources. The third
    // lies on another drive than the first two.
    return Write("logs/run.log", test::Crlf({R"(1,,main,1,c:\app\main.fxp,1)",
                                             R"(1,,edit,1,c:\app\forms\edit.fxp,1)",
                                             R"(1,,util,1,d:\lib\util.fxp,1)"}));
  }

  static QTableView& Grid(QWidget& dialog) { return Find<QTableView>(dialog, "grdModules"); }
  static Strings Places(QWidget& dialog) {
    Strings places;
    const QAbstractItemModel& rows = *Grid(dialog).model();
    for (int row = 0; row < rows.rowCount(); ++row)
      places.push_back(rows.index(row, 1).data().toString().toStdString());
    return places;
  }
  static void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(&Find(dialog, button), Qt::LeftButton);
  }
  /// Enters the cell, which opens its editor.
  void ClickCell(QTableView& grid, int row, int column) {
    // A table takes its clicks in the viewport, and visualRect counts in the viewport's
    // coordinates. Settle then gives the editor time to open.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(row, column)).center());
    Settle();
  }
  /// The editor of the cell that was entered last.
  template <class Editor>
  static Editor& EditorOf(QTableView& grid) {
    // A combo box has a line edit inside it. Direct children only, so that this inner one is not
    // taken for the editor of a cell.
    auto* editor = grid.viewport()->findChild<Editor*>({}, Qt::FindDirectChildrenOnly);
    if (editor == nullptr) throw std::runtime_error("no cell is being edited");
    return *editor;
  }
  static void Type(QTableView& grid, const std::string& text) {
    // Works on a cell in the column of places, whose editor is a combo box.
    QTest::keyClicks(EditorOf<QComboBox>(grid).lineEdit(), QString::fromStdString(text));
  }
  static void MapOnto(QWidget& dialog, const std::string& folder) {
    auto& box = Find<QLineEdit>(dialog, "txtFolder");
    box.clear();
    QTest::keyClicks(&box, QString::fromStdString(folder));
    Click(dialog, "cmdMap");
  }
  /// Shows the dialog over these logged paths, and lets `act` work in it.
  template <class Dialog = LocateSourcesDialog>
  std::vector<core::LostFile> Run(const Strings& names, std::function<void(QWidget&)> act,
                                  bool accepted = true) {
    std::vector<core::LostFile> files;
    for (const std::string& name : names) files.push_back({name});
    // Has to come before Exec, which returns only after the dialog has closed.
    OnNextDialog(std::move(act));
    EXPECT_EQ(Dialog(desktop(), files).Exec(), accepted);
    return files;
  }
  std::string Moved(const char* name) { return In(Path("moved") / name); }
};

TEST_F(Locate, MapFindsTheSourcesOfALogBelowOneFolderAndOffersThemAgainLater) {
  const Path log = WriteMovedLog();
  OnNextDialog([&](QWidget& dialog) {
    EXPECT_THAT(Places(dialog), ElementsAre("", "", ""));
    MapOnto(dialog, Moved(""));
    // The folder stands for the beginning of the logged paths, and the rest is compared without
    // regard to case: forms\edit.prg is found as Forms/edit.prg.
    EXPECT_THAT(Places(dialog),
                ElementsAre(Moved("MAIN.PRG"), Moved("Forms/edit.prg"), Moved("util.prg")));
    Click(dialog, "cmdOK");
  });
  Open(log);
  EXPECT_THAT(services().log.text(), Not(HasSubstr("was not found")));

  Restart();
  OnNextDialog([&](QWidget& dialog) {
    ClickCell(Grid(dialog), 1, 1);
    auto& places = EditorOf<QComboBox>(Grid(dialog));
    // After the restart the place is offered but not filled in by itself. The log is opened
    // without its sources, as the user cancels.
    EXPECT_EQ(places.count(), 1);
    EXPECT_EQ(places.itemText(0).toStdString(), Moved("Forms/edit.prg"));
    Press(Qt::Key_Escape);
  });
  Open(log);
  EXPECT_THAT(services().log.text(), HasSubstr(R"(c:\app\forms\edit.prg was not found)"));
}

TEST_F(Locate, MapTakesABeginningThatIsSelectedAndOnlyFilesThatAreThere) {
  Write("moved/MAIN.PRG", "");
  Write("moved/Forms/edit.prg", "");
  const Strings logged = {R"(C:\App\main.prg)", R"(c:\app\forms\edit.prg)", R"(d:\lib\util.prg)"};
  const std::string chosen = Write("elsewhere/util.prg", "");
  Run(logged, [&](QWidget& dialog) {
    MapOnto(dialog, "");
    EXPECT_THAT(Places(dialog), ElementsAre("", "", ""));

    ClickCell(Grid(dialog), 2, 1);
    Type(Grid(dialog), chosen);
    // Going to another cell closes the editor and so enters the typed path.
    ClickCell(Grid(dialog), 1, 1);
    // Without its separator the folder gives the same places; util.prg is not there.
    MapOnto(dialog, In("moved"));
    // Map found no util.prg below the folder, and a row without a find keeps the place it had.
    EXPECT_THAT(Places(dialog), ElementsAre(Moved("MAIN.PRG"), Moved("Forms/edit.prg"), chosen));

    Write("other/main.prg", "");
    Write("other/forms/edit.prg", "");
    Write("other/util.prg", "");
    ClickCell(Grid(dialog), 0, 0);
    // With a beginning selected, Map replaces just that part. The path on d: does not start with
    // it and keeps its place, although other/util.prg exists.
    EditorOf<QLineEdit>(Grid(dialog)).setSelection(0, 7);  // "C:\App\"
    MapOnto(dialog, In("other/"));
    EXPECT_THAT(Places(dialog),
                ElementsAre(In("other/main.prg"), In("other/forms/edit.prg"), chosen));

    ClickCell(Grid(dialog), 2, 0);
    // The selection starts behind "d:\", so it is no beginning and Map changes nothing, even for
    // files that lie in the folder.
    EditorOf<QLineEdit>(Grid(dialog)).setSelection(3, 4);  // "lib\" begins no path
    MapOnto(dialog, In("moved"));
    EXPECT_THAT(Places(dialog),
                ElementsAre(In("other/main.prg"), In("other/forms/edit.prg"), chosen));
    Click(dialog, "cmdOK");
  });
  const platform::SettingsStore& settings = desktop().settings();
  // Both places that Map found for edit.prg are remembered, though the second had replaced the
  // first in the grid.
  EXPECT_THAT(core::RestoreLostFile(settings, "edit.prg"),
              ElementsAre(Moved("Forms/edit.prg"), In("other/forms/edit.prg")));
  EXPECT_THAT(core::RestoreLostFile(settings, "util.prg"), ElementsAre(chosen));
}

TEST_F(Locate, OkRefusesAPlaceThatIsNoFileAndCancelKeepsWhatWasEntered) {
  const std::string missing = In("nowhere/a.prg");
  const auto files = Run(
      {R"(c:\a.prg)", R"(c:\b.prg)"},
      [&](QWidget& dialog) {
        ClickCell(Grid(dialog), 1, 1);
        Type(Grid(dialog), missing);
        // OK has to name the missing file in a message, stay open and go to its row.
        AnswerNextMessage(missing, QMessageBox::Ok);
        Click(dialog, "cmdOK");
        Settle();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Grid(dialog).currentIndex().row(), 1);
        Press(Qt::Key_Escape);
      },
      false);
  // Cancel makes Exec report a refusal, yet the entered path is left in the list.
  EXPECT_EQ(files[1].located, missing);

  const auto none = Run({R"(c:\a.prg)"}, [&](QWidget& dialog) { Click(dialog, "cmdOK"); });
  // An empty place is no error: OK accepts it, and nothing is remembered for the file.
  EXPECT_EQ(none[0].located, "");
  EXPECT_THAT(core::RestoreLostFile(desktop().settings(), "a.prg"), IsEmpty());

  const std::string project = Write("dist/App.PJX", "");
  const auto projects = Run<LocateProjectsDialog>({R"(c:\dist\app.pjx)"}, [&](QWidget& dialog) {
    // The button in the grid opens a file dialog of its own, so the handler for that one is set
    // inside the first, before the click.
    OnNextDialog([&](QWidget& files) {
      EXPECT_EQ(files.windowTitle(), "Where is the project app.pjx?");
      EXPECT_THAT(dynamic_cast<QFileDialog&>(files).nameFilters(), ElementsAre("*.pjx (*.pjx)"));
      Find<QLineEdit>(files, "fileNameEdit").setText(QString::fromStdString(project));
      dynamic_cast<QDialog&>(files).accept();
    });
    auto& grid = Find<QTableView>(dialog, "grdProj");
    QTest::mouseClick(grid.indexWidget(grid.model()->index(0, 2)), Qt::LeftButton);
    Click(dialog, "cmdOK");
  });
  EXPECT_EQ(projects[0].located, project);
  // The settings find the name in other letter case than it was logged.
  EXPECT_THAT(core::RestoreLostFile(desktop().settings(), "APP.pjx"), ElementsAre(project));
}

}  // namespace
}  // namespace zol::dialogs
