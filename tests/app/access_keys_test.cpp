/*
 * Opens the program's windows and dialogs in English and in Czech and looks for access keys that
 * clash or got lost. The fixture's helpers return the offenders as readable text, so an empty list
 * is a pass and a failure names the controls. Windows are checked where they stand, while dialogs
 * are checked from a callback that is registered before they run. The last test asks the opposite
 * question: whether certain captions have a key at all. In both tests the language is set before
 * the restart, and the windows are opened after it.
 */
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <map>

#include "dialogs/about_dialog.h"
#include "dialogs/call_chooser_dialog.h"
#include "dialogs/engine_version_dialog.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/file_properties_dialog.h"
#include "dialogs/locate_dialog.h"
#include "dialogs/message_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/print_dialog.h"
#include "dialogs/recent_files_dialog.h"
#include "dialogs/report_preview.h"
#include "dialogs/smtp_dialog.h"
#include "dialogs/watermark_dialog.h"
#include "dialogs/window_list_dialog.h"
#include "reports/engines.h"
#include "reports/layout_source.h"
#include "support/with_windows.h"
#include "ui/access_keys.h"
#include "ui/zoom_editor.h"

namespace zol::app {
namespace {

using test::Strings;
using ui::Command;
using Values = std::vector<filter::Value>;

/// Every window and every dialog, in each language, as it opens.
class AccessKeys : public test::WithWindows {
 protected:
  /// Where two controls that are shown together have one key, such as "Alt+N: Name:, Preview"; each
  /// page of a tab widget in turn.
  static Strings Clashes(QWidget& window) {
    Strings clashes;
    const auto look = [&] {
      // The map starts empty at each look, so one key on two different tab pages is no clash; only
      // captions seen in the same look are put together.
      std::map<QString, QStringList> owners;
      for (const ui::AccessKey& access : ui::AccessKeysOf(window, ui::Controls::Shown)) {
        // The mark is taken out for the message only: "&Name:" is listed as "Name:".
        owners[access.key.toString()] << ui::CaptionOf(access).remove('&');
      }
      for (const auto& [key, captions] : owners) {
        const std::string clash = (key + ": " + captions.join(", ")).toStdString();
        // A clash between controls outside the tabs turns up again on each page, so it is kept
        // only the first time.
        if (captions.size() > 1 && !std::ranges::count(clashes, clash)) clashes.push_back(clash);
      }
    };
    look();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
      for (int page = 0; page < pages->count(); ++page) {
        // Only shown controls are gathered, so a page has to be the current one to be seen. The
        // last page stays in front afterwards.
        pages->setCurrentIndex(page);
        look();
      }
    }
    return clashes;
  }

  /// Labels whose caption marks a key that they do not have, such as one that was made before
  /// the control that it names.
  Strings KeysDropped(const QWidget& window) const {
    Strings dropped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
      const ui::Window* owner = ui::Window::Of(label);
      if (owner == nullptr || label->objectName().isEmpty()) continue;
      // The caption is read again from the texts, because the label itself may no longer show that
      // a key was meant for it.
      const std::string caption =
          owner->services().texts.ReadCaption(owner->code(), label->objectName().toStdString());
      // A QLabel hands its key to its buddy, so a mark in the text is not enough: with no buddy
      // the key leads nowhere.
      const bool has_key =
          label->buddy() != nullptr && !QKeySequence::mnemonic(label->text()).isEmpty();
      if (caption.find("\\<") != std::string::npos && !has_key) {
        dropped.push_back(label->objectName().toStdString() + ": " + caption);
      }
    }
    return dropped;
  }

  void ExpectNoClashIn(QWidget& window) {
    // A label that lost its key cannot clash with anything, so the search for clashes alone would
    // pass it over.
    EXPECT_THAT(KeysDropped(window), testing::IsEmpty())
        << services().options.language << ": " << window.objectName().toStdString();
    EXPECT_THAT(Clashes(window), testing::IsEmpty())
        << services().options.language << ": " << window.objectName().toStdString() << " "
        << window.windowTitle().toStdString();
  }
  void ExpectNoClashIn(ui::Dialog&& dialog) {
    // The callback has to be in place before Exec, which runs the dialog until Escape ends it.
    // Taking an rvalue lets a test pass a dialog made on the spot.
    OnNextDialog([&](QWidget& frame) {
      // The dereferenced pointer is an lvalue, so this calls the overload for widgets and does not
      // run the dialog again.
      ExpectNoClashIn(*frame.findChild<ui::Dialog*>());
      Press(Qt::Key_Escape);
    });
    dialog.Exec();
  }
};

TEST_F(AccessKeys, EachBelongsToOneControlOfItsWindowInEachLanguage) {
  for (const char* language : {"ENGLISH", "CZECH"}) {
    services().options.language = language;
    Restart();
    windows::ProfileWindow& profile = OpenDemo();
    ExpectNoClashIn(profile);
    for (const Command command : {Command::Search, Command::Statistics, Command::Analysis,
                                  Command::RowDetail, Command::MethodView, Command::MethodDetail}) {
      // The window opened by the previous command would otherwise still be in front when the next
      // command runs.
      profile.BringToFront();
      Run(command);
      // The newest document window is expected at the end of the list.
      ExpectNoClashIn(*workspace().documents.windows().back());
    }
    main_window().ShowOutput(true);
    ExpectNoClashIn(test::Find(main_window(), "XXF012"));

    const reports::EngineDispatcher engines(services().texts);
    std::vector<dialogs::EngineFolder> folders;
    for (const reports::Engine& engine : engines.engines()) {
      // Each engine gets an entry with an empty folder. The front entry is used below, so there
      // has to be at least one engine.
      folders.push_back({engine.code, engine.caption, {}});
    }
    ExpectNoClashIn(dialogs::OptionsDialog(desktop(), {.languages = {}, .engines = folders}));
    ExpectNoClashIn(dialogs::AboutDialog(desktop(), {"1.0", "a@b", "w"}));
    ExpectNoClashIn(dialogs::EngineVersionDialog(desktop(), engines, folders.front().code));
    ExpectNoClashIn(dialogs::FilePropertiesDialog(desktop(), profile.profile()));
    ExpectNoClashIn(dialogs::WindowListDialog(desktop(), {"Profile1", "Profile2"}));
    std::vector<std::string> recent{"/a.zol", "/b.zol"};
    ExpectNoClashIn(dialogs::RecentFilesDialog(desktop(), recent));
    std::vector<core::LostFile> lost{{"c:\\app\\a.prg", {}}};
    ExpectNoClashIn(dialogs::LocateSourcesDialog(desktop(), lost));
    ExpectNoClashIn(dialogs::LocateProjectsDialog(desktop(), lost));
    const std::vector<queries::Callee> callees{{0, {{1, 0.5}}}};
    ExpectNoClashIn(dialogs::CallChooserDialog(desktop(), profile.profile(), callees));
    dialogs::ExpressionEntries entries;
    ExpectNoClashIn(dialogs::ExpressionDialog(desktop(), "Mark", entries));
    ExpectNoClashIn(ui::ZoomEditor(desktop(), "text", {}));

    // With every ability of the engines, so that every control is enabled.
    std::vector<std::string> writers{reports::PrintJob().engine};
    // The engine that a new print job names comes first and those of the dispatcher follow, so the
    // print dialog is checked once for each entry.
    for (const reports::Engine& engine : engines.engines()) writers.push_back(engine.code);
    for (const std::string& writer : writers) {
      reports::PrintJob job;
      job.engine = writer;
      ExpectNoClashIn(dialogs::PrintDialog(desktop(), job, engines, {{"Office", "lp0"}},
                                           [](reports::PrintJob&) { return true; }));
    }
    const reports::ReportDocument pages(reports::ParseLayoutSource("band detail 5\n"),
                                        {{}, {{{}, 1, [](size_t) { return Values{}; }}}}, false,
                                        "keys");
    ExpectNoClashIn(dialogs::ReportPreview(desktop(), reports::PrintJob(), pages, nullptr));
    const reports::EmailAbilities all_of_mail{true, true, true, true, true, true, true, true};
    reports::Email email;
    ExpectNoClashIn(dialogs::MessageDialog(desktop(), all_of_mail, email));
    ExpectNoClashIn(dialogs::SmtpDialog(desktop(), all_of_mail, email));
    reports::Watermark watermark;
    ExpectNoClashIn(dialogs::WatermarkDialog(desktop(), {true, true}, watermark));
  }
}

// Every page of the options, and the statistics' one button with a caption, in each language.
TEST_F(AccessKeys, ThePagesOfTheOptionsAndTheLoadingOfTheStatisticsHaveOne) {
  const auto unmarked = [](QWidget& window) {
    Strings captions;
    for (const QTabWidget* pages : window.findChildren<QTabWidget*>()) {
      for (int page = 0; page < pages->count(); ++page) {
        // QKeySequence::mnemonic gives an empty sequence for a text without a marked letter:
        // "&Print" yields Alt+P, "Print" yields nothing.
        if (QKeySequence::mnemonic(pages->tabText(page)).isEmpty())
          captions.push_back(pages->tabText(page).toStdString());
      }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
      if (button->objectName() == "cmdRefresh" && QKeySequence::mnemonic(button->text()).isEmpty())
        captions.push_back(button->text().toStdString());
    }
    return captions;
  };
  for (const char* language : {"ENGLISH", "CZECH"}) {
    SCOPED_TRACE(language);
    services().options.language = language;
    Restart();
    OpenDemo();
    Run(Command::Statistics);
    EXPECT_THAT(unmarked(*workspace().documents.windows().back()), testing::IsEmpty());
    std::vector<dialogs::EngineFolder> engines{{"PDF", "PDF", {}}};
    // This dialog is built but not run: the captions of its tabs and buttons can be read without
    // showing it.
    dialogs::OptionsDialog options(desktop(), {.languages = {}, .engines = engines});
    EXPECT_THAT(unmarked(options), testing::IsEmpty());
  }
}

}  // namespace
}  // namespace zol::app
