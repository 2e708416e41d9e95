/*
 * Checks which help page opens for the focused control, in a window, in a dialog and after a
 * change of language.
 */
#include <QCheckBox>
#include <QTabWidget>
#include <QTextBrowser>

#include "support/with_windows.h"
#include "windows/profile_page.h"
#include "windows/profile_tree.h"

namespace zol::app {
namespace {

using ui::Command;

class Help : public test::WithWindows {
 protected:
  /// The page that the help window shows, as "Language/page.html".
  static std::string Shown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* browser = window->findChild<QTextBrowser*>();
      // The help window may exist and yet be hidden, which counts as showing nothing.
      if (window->objectName() != "help" || browser == nullptr || !window->isVisible()) continue;
      const std::filesystem::path page = ui::ToPath(browser->source().toLocalFile());
      // The language is the folder two levels above the page: "English/x/10003.html" becomes
      // "English/10003.html".
      return (page.parent_path().parent_path().filename() / page.filename()).native();
    }
    return "none";
  }
};

TEST_F(Help, F1ShowsThePageOfWhatHasTheFocus) {
  windows::ProfileWindow& window = OpenDemo();
  window.page().tree().setFocus();
  Press(Qt::Key_F1);
  EXPECT_EQ(Shown(), "English/10003.html");

  std::string in_dialog;
  // The callback is set before Choose opens the dialog. It keeps the page in a variable, because
  // the dialog is closed again by the time of the check.
  OnNextDialog([&](QWidget& dialog) {
    test::Find<QTabWidget>(dialog, "PF").setCurrentIndex(3);
    test::Find<QCheckBox>(dialog, "chkAsociateLOG").setFocus();
    Press(Qt::Key_F1);
    in_dialog = Shown();
    test::Find<QAbstractButton>(dialog, "cmdCancel").click();
  });
  Choose(21);
  EXPECT_EQ(in_dialog, "English/10304.html");

  services().options.language = "CZECH";
  Restart();
  Choose(53);
  EXPECT_EQ(Shown(), "Czech/index.html");
}

}  // namespace
}  // namespace zol::app
