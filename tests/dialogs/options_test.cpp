/*
 * Works the options dialog through the main menu and checks what reaches the stored options, the
 * open windows, the desktop's file associations and the loader. Edit is the way in for most tests:
 * it prepares the changes, opens the dialog and leaves it by OK or Cancel, and Shown uses it to
 * read a fresh dialog without changing anything. Restart builds the program anew from what was
 * saved, so it separates a stored option from one that merely lives in memory. The last test shows
 * the dialog directly, with engines of its own.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <QTreeWidget>

#include "core/file_types.h"
#include "dialogs/options_dialog.h"
#include "platform/environment.h"
#include "support/with_windows.h"
#include "ui/number_entry.h"
#include "windows/line_grid.h"
#include "windows/profile_page.h"

namespace zol {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kOptionsBar = 21;

class Options : public test::WithWindows {
 protected:
  Options() {
    // What the machine's own desktop says must not count.
    SetEnvironment("XDG_DATA_DIRS", In("system"));
    SetEnvironment("XDG_CONFIG_DIRS", In("system"));
  }

  /// Opens the options, lets `edit` change them, and presses OK or Cancel.
  void Edit(const std::function<void(QWidget&)>& edit, bool ok = true) {
    // The handler runs inside Choose below, which returns when the dialog has closed. Messages
    // expected from the dialog must be announced within `edit`.
    OnNextDialog([=](QWidget& dialog) {
      edit(dialog);
      test::Find<QPushButton>(dialog, ok ? "cmdOK" : "cmdCancel").click();
    });
    Choose(kOptionsBar);
  }

  /// What the dialog shows when it opens.
  template <class Read>
  auto Shown(Read read) {
    std::invoke_result_t<Read, QWidget&> shown{};
    // Leaves by Cancel, so that reading stores nothing. The reference to `shown` holds because
    // Edit does not return before the handler has run.
    Edit([&](QWidget& dialog) { shown = read(dialog); }, false);
    return shown;
  }

  static void Type(QWidget& dialog, const char* entry, const QString& text) {
    auto& box = *test::Find<ui::NumberEntry>(dialog, entry).findChild<QLineEdit*>();
    // Selects the old number, so that the typed keys replace it instead of adding to it.
    box.selectAll();
    QTest::keyClicks(&box, text);
  }
  static double Number(QWidget& dialog, const char* entry) {
    return test::Find<ui::NumberEntry>(dialog, entry).value();
  }
  static void Click(QWidget& dialog, const char* button) {
    test::Find<QAbstractButton>(dialog, button).click();
  }

  std::string OpenerOfZolx() {
    // Asks the desktop's own tool and not the program. The answer ends with a line break and is
    // empty when no program is set.
    return OutputOf("xdg-mime", {"query", "default", "application/x-quorvel-zolx"});
  }
};

TEST_F(Options, WhatIsChangedSurvivesARestartAndCancelKeepsAll) {
  Edit([](QWidget& dialog) {
    Click(dialog, "chkLogDebug");
    Click(dialog, "chkRecentFile");
    Type(dialog, "spnRecentFileCount", "9");
    Type(dialog, "spnMaxFileCount", "7");
    Type(dialog, "spnMaxWindowCount", "12");
    Click(dialog, "opgSizeGrid1");
    Click(dialog, "opgFileSource1");
    Click(dialog, "chkXXT500");
    Click(dialog, "chkXXT505");
    auto& pack = test::Find<QComboBox>(dialog, "cboPack");
    pack.setCurrentIndex(pack.findText("GZIP"));
    // Qt sends `activated` when a user picks an entry, not for setCurrentIndex, so the test sends
    // it itself.
    Q_EMIT pack.activated(pack.currentIndex());
    Type(dialog, "spnPackMinSize", "2.5");
  });
  // A copy, because the restart replaces the services; the reference below is fetched afterwards
  // for the same reason.
  const core::Options expected = services().options;
  Restart();
  const core::Options& options = services().options;
  EXPECT_EQ(options, expected);
  EXPECT_TRUE(options.log_debug && options.recent_file && options.save_source_tree &&
              options.save_call_tree);
  EXPECT_EQ(options.recent_file_count, 9);
  EXPECT_EQ(options.max_file_count, 7);
  EXPECT_EQ(options.max_window_count, 12);
  EXPECT_EQ(options.size_grid, core::SizeGrid::Manual);
  EXPECT_EQ(options.file_source, core::FileSource::Skip);
  EXPECT_EQ(options.save_pack_utility, "GZIP");
  EXPECT_DOUBLE_EQ(options.pack_min_size, 2.5);
  EXPECT_EQ(Shown([](QWidget& dialog) { return Number(dialog, "spnMaxFileCount"); }), 7);
  // A note reaches the log just when log_debug is on, so this shows that the restored option is
  // also in force.
  services().log.Note("a detail");
  EXPECT_THAT(services().log.text(), HasSubstr("a detail"));

  Edit(
      [](QWidget& dialog) {
        Click(dialog, "chkLogDebug");
        Type(dialog, "spnMaxWindowCount", "3");
      },
      false);
  EXPECT_EQ(services().options, expected);
}

TEST_F(Options, TheGridSizingTakesEffectAsTheDialogCloses) {
  // The header of a page that stays open throughout: the new sizing must reach it without the
  // profile being opened again.
  const QHeaderView& header = *OpenDemo().page().lines().horizontalHeader();
  const int column = header.count() - 2;  // Of numbers: the text always takes the rest.
  EXPECT_EQ(header.sectionResizeMode(column), QHeaderView::Fixed);
  Edit([](QWidget& dialog) { Click(dialog, "opgSizeGrid1"); });
  EXPECT_EQ(header.sectionResizeMode(column), QHeaderView::Interactive);
  Edit([](QWidget& dialog) { Click(dialog, "opgSizeGrid2"); });
  EXPECT_EQ(header.sectionResizeMode(column), QHeaderView::Fixed);
}

TEST_F(Options, TheShownCountFollowsTheRememberedOneOnlyOnScreen) {
  services().options.max_file_count = 4;
  const auto after = [&](const QString& remembered) {
    std::pair<double, double> shown;
    Edit([&](QWidget& dialog) {
      Type(dialog, "spnRecentFileCount", remembered);
      // Read while the dialog is open, right after the typing and before OK.
      shown = {Number(dialog, "spnRecentFileCount"), Number(dialog, "spnMaxFileCount")};
    });
    return shown;
  };
  // Four files cannot be shown of two remembered ones, so the entry drops to 2 on the screen.
  EXPECT_EQ(after("2"), std::pair(2.0, 2.0));
  EXPECT_EQ(services().options.recent_file_count, 2);
  EXPECT_EQ(services().options.max_file_count, 4);  // Only the user's own change is stored.
  // Zero is below the range and becomes 1, in the entry as in the stored option.
  EXPECT_EQ(after("0"), std::pair(1.0, 1.0));
  EXPECT_EQ(services().options.recent_file_count, 1);
}

TEST_F(Options, ALanguageTakesEffectAtTheNextStart) {
  Edit([this](QWidget& dialog) {
    // Announced first, since the dialog tells the user that the program has to be started again.
    AnswerNextMessage("started again", QMessageBox::Ok);
    auto& languages = test::Find<QComboBox>(dialog, "cboLanguage");
    EXPECT_EQ(languages.currentText(), "English");
    languages.setCurrentIndex(languages.findText("Czech"));
    Q_EMIT languages.activated(languages.currentIndex());
  });
  EXPECT_EQ(main_window().windowTitle().toStdString(), "Quorvel");
  Restart();
  EXPECT_EQ(services().options.language, "CZECH");
  // The same entry that the English list calls "Czech" now reads "Čeština", so the list itself is
  // in the new language.
  EXPECT_EQ(Shown([](QWidget& dialog) {
              return test::Find<QComboBox>(dialog, "cboLanguage").currentText().toStdString();
            }),
            "Čeština");
}

TEST_F(Options, AnAssociationIsMadeAndUndoneAtOnce) {
  // Registers the program with the desktop first, as the association below names its desktop
  // entry.
  ASSERT_TRUE(core::RegisterAppFile(ZOL_PROGRAM_FOLDER));
  Edit([](QWidget& dialog) { Click(dialog, "chkAsociateZOLX"); });
  EXPECT_EQ(OpenerOfZolx(), "quorvel.desktop\n");
  EXPECT_TRUE(Shown([](QWidget& dialog) {
    return test::Find<QCheckBox>(dialog, "chkAsociateZOLX").isChecked();
  }));

  // Ticked and cleared again, it stays as it is.
  Edit([](QWidget& dialog) {
    Click(dialog, "chkAsociateZOLX");
    Click(dialog, "chkAsociateZOLX");
  });
  EXPECT_EQ(OpenerOfZolx(), "quorvel.desktop\n");
  Edit([](QWidget& dialog) { Click(dialog, "chkAsociateZOLX"); });
  // With the box cleared the desktop has no program left for the type.
  EXPECT_EQ(OpenerOfZolx(), "");
}

TEST_F(Options, AnAssociationThatFailsIsReportedAndNotShown) {
  // A folder in the place of the file makes writing the associations fail, whatever rights the
  // user has.
  std::filesystem::create_directories(In("XDG_CONFIG_HOME/mimeapps.list"));
  Edit([this](QWidget& dialog) {
    AnswerNextMessage("mimeapps.list", QMessageBox::Ok);
    Click(dialog, "chkAsociateZOL");
  });
  // The failed change must not linger: neither the check nor a newly opened dialog may report the
  // association.
  EXPECT_FALSE(core::IsAssociated(core::FileType::Zol));
  EXPECT_FALSE(Shown(
      [](QWidget& dialog) { return test::Find<QCheckBox>(dialog, "chkAsociateZOL").isChecked(); }));
}

TEST_F(Options, TheIntegrationChangesOnlyWhenTheLoaderDidItsWork) {
  // The test loader sets LoaderState when it is asked to detect and adds each argument to Calls.
  // Both are reset, so that what is found later comes from this test.
  SetEnvironment("LoaderState", std::nullopt);
  SetEnvironment("Calls", "");
  const auto integrate = [&](const QString& loader, bool fails) {
    Edit([&](QWidget& dialog) {
      if (fails) AnswerNextMessage("gone.so", QMessageBox::Ok);
      Click(dialog, "chkIntegrateIDE");
      test::Find<QLineEdit>(dialog, "txtLoader").setText(loader);
    });
  };
  // The library does not exist. The path is kept for the user to correct, but the option stays off
  // and no call is made.
  integrate(ui::PathToQt(In("gone.so")), true);
  EXPECT_FALSE(services().options.integrate_ide);
  EXPECT_EQ(services().options.loader, In("gone.so"));
  EXPECT_EQ(platform::GetEnvironment("Calls").value_or(""), "");

  // Blanks around the path are dropped before it is used and stored.
  integrate(" " ZOL_TEST_LOADER " ", false);
  EXPECT_TRUE(services().options.integrate_ide);
  EXPECT_EQ(services().options.loader, ZOL_TEST_LOADER);
  // The order counts: detection comes first, finds nothing installed and leads to the
  // installation, and then the program is added.
  EXPECT_THAT(platform::GetEnvironment("Calls").value_or(""),
              HasSubstr("--DETECT --INSTALL --ADD\"ZOL\",-c\"Quorvel\",-r\""));

  // Untouched, the box calls nothing.
  SetEnvironment("Calls", "");
  Edit([](QWidget&) {});
  EXPECT_EQ(platform::GetEnvironment("Calls").value_or(""), "");
  EXPECT_TRUE(services().options.integrate_ide);
}

TEST_F(Options, TheFindHistoryIsClearedOnYesEvenWhenCancelled) {
  workspace().find_values = {"calc", "tail"};
  // No comes first, because Yes empties the list. The dialog is cancelled both times, so the
  // clearing does not wait for OK.
  for (const int answer : {QMessageBox::No, QMessageBox::Yes}) {
    Edit(
        [&](QWidget& dialog) {
          AnswerNextMessage("searched values", answer);
          Click(dialog, "cmdFind");
        },
        false);
    EXPECT_EQ(workspace().find_values.empty(), answer == QMessageBox::Yes);
  }
}

TEST_F(Options, OnlyAStoredEngineFolderIsWrittenBack) {
  std::vector<dialogs::EngineFolder> engines{{"PDF", "PDF engine", "/pdf"},
                                             {"XLS", "Sheets", "/xls"}};
  std::vector<std::string> versions;
  const auto edit = [&](const std::function<void(QWidget&)>& act) {
    OnNextDialog([&](QWidget& dialog) {
      auto& list = test::Find<QTreeWidget>(dialog, "lstTOLM");
      // The first engine is chosen when the dialog opens; choosing another puts that one's folder
      // in the box.
      EXPECT_EQ(test::Find<QLineEdit>(dialog, "txtTOLM").text(), "/pdf");
      list.setCurrentItem(list.topLevelItem(1));
      EXPECT_EQ(test::Find<QLineEdit>(dialog, "txtTOLM").text(), ui::PathToQt(engines[1].folder));
      test::Find<QLineEdit>(dialog, "txtTOLM").setText(" /elsewhere ");
      act(dialog);
      Click(dialog, "cmdOK");
    });
    dialogs::OptionsDialog(
        desktop(),
        {.languages = {},
         .engines = engines,
         .show_engine_version = [&](const std::string& code) { versions.push_back(code); }})
        .Exec();
  };
  // OK alone does not take over a typed folder, so engines[1] keeps "/xls". The version button
  // passes on the code of the chosen engine, not of the first.
  edit([](QWidget& dialog) { Click(dialog, "cmdVersion"); });
  EXPECT_EQ(engines[1].folder, "/xls");
  EXPECT_THAT(versions, ElementsAre("XLS"));
  // The save button writes the folder, without its blanks, to the chosen engine and leaves the
  // other alone.
  edit([](QWidget& dialog) { Click(dialog, "cmdSave"); });
  EXPECT_EQ(engines[0].folder, "/pdf");
  EXPECT_EQ(engines[1].folder, "/elsewhere");
}

}  // namespace
}  // namespace zol
