#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "support/mail_server.h"
#include "support/with_windows.h"

namespace zol {
namespace {

using test::Find;
using testing::HasSubstr;
using testing::Not;
using ui::Command;

/// The statistics of the demonstration, and the print dialog for them.
class Printing : public test::WithWindows {
 protected:
  Printing() : profile_(&OpenDemo()) {
    profile_->BringToFront();
    Run(Command::Statistics);
    statistics_ = workspace().documents.windows().back();
    Find<QAbstractButton>(*statistics_, "cmdRefresh").click();
    Settle();
  }

  void Print() {
    statistics_->BringToFront();
    Find<QAbstractButton>(*statistics_, "cmdPrint").click();
    Settle();
  }

  static void Type(QWidget& dialog, const char* box, const QString& text) {
    Find<QLineEdit>(dialog, box).setText(text);
  }
  static void Choose(QWidget& dialog, const char* list, int row) {
    auto& combo = Find<QComboBox>(dialog, list);
    combo.setCurrentIndex(row);
    Q_EMIT combo.activated(row);
  }
  static void Click(QWidget& dialog, const char* button) {
    Find<QAbstractButton>(dialog, button).click();
  }

  windows::ProfileWindow& profile_window() { return *profile_; }

  windows::ProfileWindow* profile_;
  ui::Window* statistics_;
};

TEST_F(Printing, ThePreviewShowsTheCaptionAndThePageAndLocksOpeningMeanwhile) {
  OnNextDialog([this](QWidget& dialog) {
    OnNextDialog([this](QWidget& preview) {
      EXPECT_EQ(preview.windowTitle().toStdString(), "Profile statistics – page 1");
      EXPECT_TRUE(desktop().previewing());
      EXPECT_FALSE(IsOffered(Command::New));
      EXPECT_FALSE(IsOffered(Command::Open));
      Click(preview, "cmdNext");  // There is only one page.
      EXPECT_EQ(preview.windowTitle().toStdString(), "Profile statistics – page 1");
      Click(preview, "cmdClose");
    });
    Click(dialog, "cmdPreview");
    EXPECT_FALSE(desktop().previewing());
    Click(dialog, "cmdCancel");
  });
  Print();
  EXPECT_TRUE(IsOffered(Command::New));
}

TEST_F(Printing, ACorrectedAddressAloneGetsTheExportedReport) {
  test::MailServer server(In("mail"));
  OnNextDialog([&](QWidget& dialog) {
    Choose(dialog, "cboEngine", 1);  // Our PDF engine.
    OnNextDialog([](QWidget& message) {
      Type(message, "txtRCP", "wrong@example.org");
      Type(message, "txtSubject", "Statistics");
      Click(message, "cmdOK");
    });
    Click(dialog, "cmdMessage");
    OnNextDialog([](QWidget& message) {
      EXPECT_EQ(Find<QLineEdit>(message, "txtRCP").text(), "wrong@example.org");
      Type(message, "txtRCP", "right@example.org");
      Click(message, "cmdOK");
    });
    Click(dialog, "cmdMessage");
    OnNextDialog([&](QWidget& smtp) {
      Type(smtp, "txtSMTP", "127.0.0.1");
      Type(smtp, "txtSMTPPort", QString::number(server.port()));
      Click(smtp, "cmdOK");
    });
    Click(dialog, "cmdSMTP");
    Find<QCheckBox>(dialog, "chkEmail").setChecked(true);
    Type(dialog, "txtSaveAs", ui::PathToQt(In("statistics")));
    AnswerNextMessage("exported to the file " + In("statistics.pdf").string(), QMessageBox::Ok);
    Click(dialog, "cmdOK");
    Click(dialog, "cmdCancel");
  });
  Print();
  const auto mails = server.Mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0], HasSubstr("To: <right@example.org>"));
  EXPECT_THAT(mails[0], Not(HasSubstr("wrong@")));
  EXPECT_THAT(mails[0], HasSubstr("Subject: Statistics"));
  EXPECT_THAT(mails[0], HasSubstr("filename=\"statistics.pdf\""));
  EXPECT_THAT(OutputOf("pdftotext", {In("statistics.pdf").string(), "-"}),
              HasSubstr("Most executed line"));
}

TEST_F(Printing, AFailedExportSaysSoAndTheNextRunStartsAfresh) {
  OnNextDialog([&](QWidget& dialog) {
    Choose(dialog, "cboEngine", 1);
    Type(dialog, "txtSaveAs", ui::PathToQt(In("no/such/folder/x.pdf")));
    AnswerNextMessage("could not be exported", QMessageBox::Ok);
    Click(dialog, "cmdOK");
    Type(dialog, "txtSaveAs", ui::PathToQt(In("x.pdf")));
    AnswerNextMessage("exported to the file", QMessageBox::Ok);
    Click(dialog, "cmdOK");
    // A preview exports nothing, and says nothing of the export before it.
    OnNextDialog([](QWidget& preview) { Click(preview, "cmdClose"); });
    Click(dialog, "cmdPreview");
    Click(dialog, "cmdCancel");
  });
  Print();
  EXPECT_TRUE(platform::FileExists(In("x.pdf")));
}

TEST_F(Printing, TheAnalysisPrintsTheSectionsThatRanWithTheirHits) {
  ASSERT_EQ(profile_window().Run(Command::Analysis), ui::ActionResult::Ok);
  Settle();
  ui::Window* found = nullptr;
  for (ui::Window* window : workspace().documents.windows()) {
    if (window->code() == "XXF210") found = window;
  }
  ASSERT_NE(found, nullptr);
  ui::Window& analysis = *found;
  analysis.BringToFront();
  auto& bound = Find(analysis, "txtRTOd");
  bound.setFocus();
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&bound, "0.3");
  for (const char* name : {"chkRT", "cmdAnalyze"}) Find<QAbstractButton>(analysis, name).click();
  Settle();

  OnNextDialog([&](QWidget& dialog) {
    OnNextDialog([](QWidget& preview) {
      EXPECT_EQ(preview.windowTitle().toStdString(), "Profile analysis – page 1");
      Click(preview, "cmdClose");
    });
    Click(dialog, "cmdPreview");
    Choose(dialog, "cboEngine", 1);
    Type(dialog, "txtSaveAs", ui::PathToQt(In("analysis.pdf")));
    AnswerNextMessage("exported", QMessageBox::Ok);
    Click(dialog, "cmdOK");
    Click(dialog, "cmdCancel");
  });
  Find<QAbstractButton>(analysis, "cmdPrint").click();
  Settle();
  const std::string text = OutputOf("pdftotext", {"-layout", In("analysis.pdf").string(), "-"});
  for (const char* shown :
       {"Lines by time", "above 0.300000, descending", "DO calc", "0.900000", "45.00"}) {
    EXPECT_THAT(text, HasSubstr(shown));
  }
  EXPECT_THAT(text, Not(HasSubstr("Methods by time")));  // That section did not run.
}

}  // namespace
}  // namespace zol
