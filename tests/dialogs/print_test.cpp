/*
 * Drives the print dialog and the dialogs behind it as a user would, finding widgets by name, and
 * checks what they show, store, export and mail. A dialog holds up the call that opens it, so a
 * test queues its handler with OnNextDialog first, and the handler acts on the dialog and closes
 * it. For a dialog opened from another, the inner handler is queued inside the outer one. Printing
 * goes through the whole application from a statistics window. PrintDialogs runs single dialogs
 * over a structure that the test owns and reads once Exec has returned.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>

#include "dialogs/engine_version_dialog.h"
#include "dialogs/font_answer.h"
#include "dialogs/message_dialog.h"
#include "dialogs/print_dialog.h"
#include "dialogs/smtp_dialog.h"
#include "dialogs/watermark_dialog.h"
#include "support/mail_server.h"
#include "support/with_windows.h"
#include "ui/number_entry.h"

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
    // Relies on the window just opened standing last in the list.
    statistics_ = workspace().documents.windows().back();
    Find<QAbstractButton>(*statistics_, "cmdRefresh").click();
    Settle();
  }

  // Returns after the print dialog has closed, so the test queues its handler before the call and
  // checks files and mails after it.
  void Print() {
    statistics_->BringToFront();
    Find<QAbstractButton>(*statistics_, "cmdPrint").click();
    Settle();
  }

  static void Type(QWidget& dialog, const char* box, const QString& text) {
    // setText replaces the whole text and sends textChanged, but not the textEdited that typing
    // would send.
    Find<QLineEdit>(dialog, box).setText(text);
  }
  static void Choose(QWidget& dialog, const char* list, int row) {
    auto& combo = Find<QComboBox>(dialog, list);
    combo.setCurrentIndex(row);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by hand.
    // It also goes out when the row was already the current one.
    Q_EMIT combo.activated(row);
  }
  static void Click(QWidget& dialog, const char* button) {
    // click() does nothing on a disabled button, so a wrongly disabled one shows up as a missing
    // effect further on.
    Find<QAbstractButton>(dialog, button).click();
  }

  windows::ProfileWindow& profile_window() { return *profile_; }

  // Neither window is owned here; the fixture keeps pointers to them and deletes nothing.
  windows::ProfileWindow* profile_;
  ui::Window* statistics_;
};

TEST_F(Printing, ThePreviewShowsTheCaptionAndThePageAndLocksOpeningMeanwhile) {
  // The first dialog to open is the print dialog. The preview's handler is queued from within it,
  // just before cmdPreview is clicked, so each handler meets its own dialog.
  OnNextDialog([this](QWidget& dialog) {
    OnNextDialog([this](QWidget& preview) {
      EXPECT_EQ(preview.windowTitle().toStdString(), "Profile statistics – page 1");
      EXPECT_TRUE(desktop().previewing());
      EXPECT_FALSE(IsOffered(Command::New));
      EXPECT_FALSE(IsOffered(Command::Open));
      Click(preview, "cmdNext");  // There is only one page.
      EXPECT_EQ(preview.windowTitle().toStdString(), "Profile statistics – page 1");
      // It covers the main window's documents, and follows them.
      const auto covered = [&] {
        // The area's own position is relative to its parent, while the preview's frame is measured
        // on the screen, so the corner is mapped to global coordinates before the two are
        // compared.
        const QWidget& area = desktop().area();
        return QRect(area.mapToGlobal(QPoint()), area.size());
      };
      EXPECT_EQ(preview.frameGeometry(), covered());
      // Both size and position change, so a preview that followed just one of them would fail the
      // comparison below.
      main_window().resize(main_window().size() - QSize(160, 140));
      main_window().move(main_window().pos() + QPoint(30, 20));
      // Lets the pending resize and move events be handled before the preview is measured again.
      Settle();
      EXPECT_EQ(preview.frameGeometry(), covered());
      Click(preview, "cmdClose");
    });
    Click(dialog, "cmdPreview");
    // The click on cmdPreview returns once the preview is closed. The state must be reset by then,
    // although the print dialog is still open.
    EXPECT_FALSE(desktop().previewing());
    Click(dialog, "cmdCancel");
  });
  Print();
  EXPECT_TRUE(IsOffered(Command::New));
}

TEST_F(Printing, ACorrectedAddressAloneGetsTheExportedReport) {
  // Started before the dialog opens, because its port is typed into the SMTP dialog below.
  test::MailServer server(In("mail"));
  OnNextDialog([&](QWidget& dialog) {
    Choose(dialog, "cboEngine", 1);  // Our PDF engine.
    OnNextDialog([](QWidget& message) {
      Type(message, "txtRCP", "wrong@example.org");
      Type(message, "txtSubject", "Statistics");
      Click(message, "cmdOK");
    });
    Click(dialog, "cmdMessage");
    // The message dialog is opened a second time from the same print dialog. It must show the
    // address entered before, and the new one must replace it rather than join it.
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
    // Typed without an extension; the message and the attachment below both expect statistics.pdf,
    // so the export has to add it.
    Type(dialog, "txtSaveAs", ui::PathToQt(In("statistics")));
    // Queued before OK is clicked, because the box appears during that click and has to be
    // answered for the click to return.
    AnswerNextMessage(
        "exported to the file " + In("statistics.pdf").string() + " and sent to right@example.org.",
        QMessageBox::Ok);
    Click(dialog, "cmdOK");
    // OK runs the job and leaves the dialog open, so Cancel is needed to end it.
    Click(dialog, "cmdCancel");
  });
  Print();
  const auto mails = server.Mails();
  // An assertion that stops the test, since mails[0] is read below and would not exist in an empty
  // list.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(mails[0], HasSubstr("To: <right@example.org>"));
  EXPECT_THAT(mails[0], Not(HasSubstr("wrong@")));
  EXPECT_THAT(mails[0], HasSubstr("Subject: Statistics"));
  EXPECT_THAT(mails[0], HasSubstr("filename=\"statistics.pdf\""));
  // The "-" sends the text to standard output, so the words are looked for in the finished PDF and
  // not in the data that went into it.
  EXPECT_THAT(OutputOf("pdftotext", {In("statistics.pdf").string(), "-"}),
              HasSubstr("Most executed line"));
}

// Here a script stands in for the desktop's program, and ends as it is told.
TEST_F(Printing, TheBoxSaysWhetherTheDesktopsMailProgramTookTheMailAndWhyNot) {
  const Path program = In("tools/xdg-email");
  // PATH is cut down to the script's folder, so that an xdg-email installed on the machine cannot
  // be started instead. The script still runs, as it names /bin/sh by its full path.
  SetEnvironment("PATH", program.parent_path().native());
  // What the script does, and the text the box must then show. With exit 3 the export still counts
  // as done and just the mail is reported as not handed over.
  const struct {
    const char* then;
    std::string told;
  } cases[] = {
      {"exit 3",
       "The report was exported, but the mail was not handed to a mail program.\n"
       "xdg-email found no mail program set up on this desktop."},
      {"exit 0", "The report was exported to the file " + In("statistics.pdf").string() +
                     " and handed to the mail program in a message to a@example.org."},
  };
  OnNextDialog([&](QWidget& dialog) {
    Choose(dialog, "cboEngine", 1);  // Our PDF engine.
    OnNextDialog([](QWidget& message) {
      Type(message, "txtRCP", "a@example.org");
      Choose(message, "cboEngine", 1);  // The desktop's mail program.
      Click(message, "cmdOK");
    });
    Click(dialog, "cmdMessage");
    Find<QCheckBox>(dialog, "chkEmail").setChecked(true);
    Type(dialog, "txtSaveAs", ui::PathToQt(In("statistics")));
    // Both cases run in one dialog, the failure first, so the success text also shows that the
    // earlier failure is not carried over.
    for (const auto& test : cases) {
      Write(program, std::string("#!/bin/sh\n") + test.then + "\n");
      // A newly written file has no execute permission, and without it the script could not be
      // started.
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
      AnswerNextMessage(test.told, QMessageBox::Ok);
      Click(dialog, "cmdOK");
    }
    Click(dialog, "cmdCancel");
  });
  Print();
}

TEST_F(Printing, AFailedExportSaysSoAndTheNextRunStartsAfresh) {
  OnNextDialog([&](QWidget& dialog) {
    Choose(dialog, "cboEngine", 1);
    // The folder does not exist, and the export is expected to fail rather than create it.
    Type(dialog, "txtSaveAs", ui::PathToQt(In("no/such/folder/x.pdf")));
    AnswerNextMessage("could not be exported", QMessageBox::Ok);
    Click(dialog, "cmdOK");
    // Just the file name changes. The dialog stayed open after the failure, and the same job must
    // now succeed.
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
  // The window is looked up by its code, so the test does not depend on where it stands in the
  // list.
  ui::Window* found = nullptr;
  for (ui::Window* window : workspace().documents.windows()) {
    if (window->code() == "XXF210") found = window;
  }
  // Stops here when there is no such window, before the pointer is dereferenced.
  ASSERT_NE(found, nullptr);
  ui::Window& analysis = *found;
  analysis.BringToFront();
  auto& bound = Find(analysis, "txtRTOd");
  bound.setFocus();
  // Selects what the box already holds, so that the keys typed next replace it instead of adding
  // to it.
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&bound, "0.3");
  // The order matters: chkRT picks the section, and cmdAnalyze then runs what is picked.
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
  // With -layout pdftotext keeps the printed columns side by side, which leaves the pieces of a
  // heading or row together on a line.
  const std::string text = OutputOf("pdftotext", {"-layout", In("analysis.pdf").string(), "-"});
  // The bound typed as 0.3 is printed with six decimals, as "above 0.300000". The line "DO calc"
  // with 0.900000 lies above it and so has to appear.
  for (const char* shown :
       {"Lines by time", "above 0.300000, descending", "DO calc", "0.900000", "45.00"}) {
    EXPECT_THAT(text, HasSubstr(shown));
  }
  EXPECT_THAT(text, Not(HasSubstr("Methods by time")));  // That section did not run.
}

/// The dialogs alone, with what a job carries.
class PrintDialogs : public test::WithWindows {
 protected:
  /// Runs the print dialog over `job` with `act`, and returns the jobs that it ran.
  std::vector<reports::PrintJob> Edit(reports::PrintJob& job, std::function<void(QWidget&)> act) {
    // Holds copies. The dialog goes on editing the one `job`, so a reference would show its last
    // state for every run.
    std::vector<reports::PrintJob> runs;
    OnNextDialog(std::move(act));
    // Two printers are offered: row 0 is "Office" and row 1 is "PDF". The callback stands in for
    // the printing itself: it records the job as it is at that moment and reports success.
    dialogs::PrintDialog(desktop(), job, engines_, {{"Office", "lp0"}, {"PDF", "", true}},
                         [&](reports::PrintJob& ran) {
                           runs.push_back(ran);
                           return true;
                         })
        .Exec();
    return runs;
  }
  static void Click(QWidget& dialog, const char* button) {
    Find<QAbstractButton>(dialog, button).click();
  }
  static void SetNumber(QWidget& dialog, const char* box, double value) {
    Find<ui::NumberEntry>(dialog, box).SetValue(value);
  }
  static void Choose(QWidget& dialog, const char* list, int row) {
    auto& combo = Find<QComboBox>(dialog, list);
    combo.setCurrentIndex(row);
    Q_EMIT combo.activated(row);
  }

  // Needed by both the print dialog and the version dialog. It is built from the services of the
  // base class, which exist by the time members are initialised.
  reports::EngineDispatcher engines_{services().texts};
};

TEST_F(PrintDialogs, OkWritesThePagesAsTheWriterTakesThem) {
  // The page fields expected for an engine row and a choice of "All" or some pages. Engine 0 takes
  // the two numbers, so 5 and 3 come out as start 5 and end 3. Engine 1 takes the list and leaves
  // both numbers at 0.
  const struct {
    int engine;
    bool some_pages;
    int start, end;
    const char* list;
  } cases[] = {
      {0, false, 1, 9999, ""},  // "All", whatever the numbers hold.
      {0, true, 5, 3, ""},      // Passed as chosen, not compared.
      {1, true, 0, 0, "1-2, 4"},
  };
  for (const auto& [engine, some_pages, start, end, list] : cases) {
    reports::PrintJob job;
    job.copies = 1;
    job.orientation = 0;
    // Named again, since not every compiler lets a lambda capture a structured binding.
    const auto runs = Edit(job, [&, engine = engine, some_pages = some_pages](QWidget& dialog) {
      Choose(dialog, "cboEngine", engine);
      // Numbers and list are filled in for every case, so the result shows which of them the
      // chosen engine reads.
      SetNumber(dialog, "spnFrom", 5);
      SetNumber(dialog, "spnTo", 3);
      // The blanks at both ends must be gone from the stored list, while the one after the comma
      // stays.
      Find<QLineEdit>(dialog, "txtPages").setText(" 1-2, 4 ");
      if (some_pages) Click(dialog, "optPages");
      Click(dialog, "cmdOK");
      Click(dialog, "cmdOK");  // The dialog stays, and runs the job again.
      Click(dialog, "cmdCancel");
    });
    // Two clicks on OK give two runs. The test stops on any other number, as runs[0] is read
    // below.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start_page, start);
    EXPECT_EQ(runs[0].end_page, end);
    EXPECT_EQ(runs[0].page_list, list);
    EXPECT_EQ(runs[0].output, engine == 0 ? reports::Output::Printer : reports::Output::File);
    EXPECT_EQ(runs[0].printer_name, engine == 0 ? "Office" : "PDF");
  }
}

TEST_F(PrintDialogs, ThePicturesShowTheOrientationChosenAndStandBesideTheCollateBox) {
  reports::PrintJob job;
  job.copies = 1;
  // Orientation 1 is landscape, so that picture must be the visible one when the dialog opens.
  job.orientation = 1;
  Edit(job, [](QWidget& dialog) {
    auto& portrait = Find<QLabel>(dialog, "imgPortrait");
    auto& landscape = Find<QLabel>(dialog, "imgLandsc");
    auto& collate = Find<QLabel>(dialog, "imgCollate");
    for (const QLabel* picture : {&portrait, &landscape, &collate}) {
      // Drawn, not an empty frame: a picture that is not found gives no pixels.
      const QImage image = picture->pixmap().toImage();
      int drawn = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
      }
      // More than a quarter of the pixels must not be fully transparent. A missing picture has
      // width and height 0, and since 0 is not greater than 0 it fails as well.
      EXPECT_GT(drawn, image.width() * image.height() / 4) << picture->objectName().toStdString();
    }
    EXPECT_TRUE(landscape.isVisible());
    EXPECT_FALSE(portrait.isVisible());
    Click(dialog, "optPortrait");
    EXPECT_TRUE(portrait.isVisible());
    EXPECT_FALSE(landscape.isVisible());
    EXPECT_EQ(portrait.geometry(), landscape.geometry());  // The frame keeps its shape.

    auto& box = Find(dialog, "chkCollate");
    EXPECT_EQ(collate.parentWidget(), box.parentWidget());
    // The centres may differ by up to 3 pixels, which leaves room for rounding between widgets of
    // different heights.
    EXPECT_LT(std::abs(collate.geometry().center().y() - box.geometry().center().y()), 4);
    EXPECT_GT(collate.geometry().left(), box.geometry().left());
    EXPECT_FALSE(collate.isEnabled());  // One copy is not collated.
    auto& copies = Find<ui::NumberEntry>(dialog, "spnCopies");
    copies.setFocus();
    // One step up takes the copies from 1 to 2, which is what makes collating available.
    QTest::keyClick(&copies, Qt::Key_Up);
    EXPECT_TRUE(collate.isEnabled());
    EXPECT_TRUE(box.isEnabled());
    Click(dialog, "cmdCancel");
  });
}

// In this mode OK closes the dialog, so the handler clicks no Cancel. The choices are written to
// `job`, the callback is not called, and the output changes from DialogOnly to the one that was
// chosen.
TEST_F(PrintDialogs, ADialogOnlyJobIsFilledButNotRun) {
  reports::PrintJob job;
  job.output = reports::Output::DialogOnly;
  job.copies = 1;
  job.orientation = 1;
  job.auto_open = true;
  // Lower case on purpose: it must find the row "PDF", and the job gets back the name as that row
  // spells it.
  job.printer_name = "pdf";
  const auto runs = Edit(job, [&](QWidget& dialog) {
    // isVisibleTo asks whether the button itself was hidden, whether or not the dialog is on the
    // screen at that moment.
    EXPECT_FALSE(Find(dialog, "cmdPreview").isVisibleTo(&dialog));
    EXPECT_FALSE(Find(dialog, "chkCollate").isEnabled());  // One copy.
    EXPECT_FALSE(Find(dialog, "cmdWM").isEnabled());       // The built-in writer draws none.
    EXPECT_EQ(Find<QComboBox>(dialog, "cboPrinter").currentIndex(), 1);  // Chosen by name.
    Find<QCheckBox>(dialog, "chkAutoOpen").setChecked(false);
    Click(dialog, "cmdOK");
  });
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(job.output, reports::Output::Printer);
  EXPECT_EQ(job.printer_name, "PDF");
  EXPECT_EQ(job.orientation, 1);
  EXPECT_TRUE(job.auto_open);  // The built-in writer opens nothing, so it keeps the job's own.
}

TEST_F(PrintDialogs, TheWatermarkReadsBackWhatItWasGivenWithinWhatTheEngineDraws) {
  // fore_color 255 is pure red, because red sits in the lowest byte. A back_color of -1 means that
  // there is none, so its tick box starts off and its number box disabled.
  reports::Watermark watermark{.font_name = "DejaVu Sans",
                               .font_style = "SBi",
                               .font_size = 40,
                               .fore_color = 255,
                               .back_color = -1,
                               .rotation = 45,
                               .text = "Draft",
                               .picture_file = "/x.png"};
  OnNextDialog([](QWidget& dialog) {
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtFCR").text(), "255");
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkBC").isChecked());
    EXPECT_FALSE(Find(dialog, "txtBCR").isEnabled());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkItalic").isChecked());  // Lower case ticks nothing.
    EXPECT_FALSE(Find(dialog, "chkPicture").isEnabled());
    Click(dialog, "cmdOK");
  });
  dialogs::WatermarkDialog(desktop(), {.html = false, .picture = false}, watermark).Exec();
  // From "SBi" the letters S and B are read and the small i is passed over. They are written back
  // in the dialog's own order, B before S.
  EXPECT_EQ(watermark.font_style, "BS");
  EXPECT_EQ(watermark.fore_color, 255);
  EXPECT_EQ(watermark.back_color, -1);
  EXPECT_EQ(watermark.rotation, 45);
  EXPECT_EQ(watermark.font_size, 40);
  EXPECT_EQ(watermark.text, "Draft");
  EXPECT_EQ(watermark.picture_file, "");  // The engine draws no picture.
  EXPECT_EQ(watermark.picture_transparency, 100);

  // The second half checks Cancel: the rotation box is unticked, yet the 45 must still be there
  // afterwards.
  const reports::Watermark before = watermark;
  OnNextDialog([](QWidget& dialog) {
    Find<QCheckBox>(dialog, "chkRotation").setChecked(false);
    Click(dialog, "cmdCancel");
  });
  dialogs::WatermarkDialog(desktop(), {}, watermark).Exec();
  EXPECT_EQ(watermark.rotation, before.rotation);
}

// A font of another system shows as the one that stands in for it, which is then drawn.
TEST_F(PrintDialogs, TheSizeIsOfferedAlsoForAFontThatIsNotInstalled) {
  reports::Watermark watermark{.font_name = "Tahoma", .font_size = 40};
  // The same watermark goes through all three rounds, so the last one opens on whatever the OK
  // before it stored. The size must survive that as well.
  for (const char* closed_by : {"cmdCancel", "cmdOK", "cmdOK"}) {
    OnNextDialog([&](QWidget& dialog) {
      auto& size = Find<QComboBox>(dialog, "cboSize");
      EXPECT_TRUE(size.isEnabled()) << closed_by;
      EXPECT_EQ(size.currentText(), "40") << closed_by;
      Click(dialog, closed_by);
    });
    dialogs::WatermarkDialog(desktop(), {.html = true, .picture = true}, watermark).Exec();
  }
}

TEST(FontAnswer, GivesTheNameTheSizeAndTheCapitalStyleLetters) {
  using dialogs::FontAnswer;
  // The answer is cut at its first two commas into name, size and style. In "Mono,8,B,I" the style
  // is therefore "B,I", and both letters count. Parts that are missing come out empty, while an
  // empty answer gives no value at all.
  const struct {
    const char* answer;
    std::optional<FontAnswer> read;
  } cases[] = {
      {"DejaVu Sans,12,BI", FontAnswer{"DejaVu Sans", "12", true, true}},
      {"DejaVu Serif,10.5,", FontAnswer{"DejaVu Serif", "10.5", false, false}},
      {"Mono,8,IB", FontAnswer{"Mono", "8", true, true}},
      {"Mono,8,bi", FontAnswer{"Mono", "8", false, false}},  // Lower case is no style.
      {"Mono,,I", FontAnswer{"Mono", "", false, true}},
      {"Mono,8,B,I", FontAnswer{"Mono", "8", true, true}},  // The rest is all style.
      {"Mono", FontAnswer{"Mono", "", false, false}},
      {"", std::nullopt},  // Cancelled.
  };
  for (const auto& [answer, read] : cases)
    EXPECT_EQ(dialogs::ReadFontAnswer(answer), read) << answer;
  // The opposite direction: B comes before I, a whole size is written without decimals, and 10.5
  // keeps its fraction.
  QFont font("DejaVu Serif", 14);
  font.setBold(true);
  font.setItalic(true);
  EXPECT_EQ(dialogs::FontAnswerOf(font), "DejaVu Serif,14,BI");
  font.setPointSizeF(10.5);
  font.setBold(false);
  EXPECT_EQ(dialogs::FontAnswerOf(font), "DejaVu Serif,10.5,I");
}

TEST_F(PrintDialogs, TheFontDialogOpensOnTheFontChosenAndItsAnswerFillsTheFontBoxes) {
  // The style "IU" must reach the font dialog as italic and underline, which its preset font is
  // checked for.
  reports::Watermark watermark{.font_name = "DejaVu Sans", .font_style = "IU", .font_size = 40};
  OnNextDialog([this](QWidget& dialog) {
    OnNextDialog([](QWidget& fonts) {
      // A cast to a reference throws when another kind of dialog opens, so the checks below cannot
      // run on the wrong one.
      auto& chooser = dynamic_cast<QFontDialog&>(fonts);
      const QFont preset = chooser.currentFont();
      EXPECT_EQ(preset.family(), "DejaVu Sans");
      EXPECT_EQ(preset.pointSize(), 40);
      EXPECT_TRUE(preset.italic());
      EXPECT_TRUE(preset.underline());
      // Bold, but neither italic nor underlined. Afterwards bold is ticked and italic cleared,
      // while the underline box keeps its tick.
      QFont chosen("DejaVu Serif", 20);
      chosen.setBold(true);
      chooser.setCurrentFont(chosen);
      fonts.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    Click(dialog, "cmdVal");
    EXPECT_EQ(Find<QFontComboBox>(dialog, "cboFont").currentFont().family(), "DejaVu Serif");
    EXPECT_EQ(Find<QComboBox>(dialog, "cboSize").currentText(), "20");
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkBold").isChecked());
    EXPECT_FALSE(Find<QCheckBox>(dialog, "chkItalic").isChecked());
    EXPECT_TRUE(Find<QCheckBox>(dialog, "chkUnderline").isChecked());  // Not the dialog's to say.

    // Cancelling the font dialog must leave the boxes as the first answer filled them, so the size
    // stays at 20.
    OnNextDialog([](QWidget& fonts) {
      fonts.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    Click(dialog, "cmdVal");
    EXPECT_EQ(Find<QComboBox>(dialog, "cboSize").currentText(), "20");
    Click(dialog, "cmdOK");
  });
  dialogs::WatermarkDialog(desktop(), {.html = true, .picture = true}, watermark).Exec();
  EXPECT_EQ(watermark.font_name, "DejaVu Serif");
  EXPECT_EQ(watermark.font_size, 20);
  EXPECT_EQ(watermark.font_style, "BU");
}

TEST_F(PrintDialogs, TheColourBoxesTakeThreeDigitsAndThePictureKeepsItsButton) {
  // The lowest byte is red: 0x30 is the 48 expected in txtBCR below, with green 0x20 and blue
  // 0x10.
  reports::Watermark watermark{.back_color = 0x102030, .picture_file = "/x.png"};
  OnNextDialog([this](QWidget& dialog) {
    // Both lists are chosen from, never typed into, and have the edit menu.
    EXPECT_FALSE(Find<QComboBox>(dialog, "cboFont").isEditable());
    for (const char* list : {"cboFont", "cboStretch"}) {
      EXPECT_THAT(FromContextMenu(Find(dialog, list), {2, 2}, ""),
                  testing::ElementsAre("Copy", "Select All"))
          << list;
    }
    auto& red = Find<QLineEdit>(dialog, "txtBCR");
    // Looked up anew at each call, because the sample's colour changes as the digits are typed.
    const auto sample = [&] { return Find(dialog, "shpBC").palette().color(QPalette::Window); };
    // The whole number is chosen on entry, also by the mouse, so that typing replaces it.
    dialog.activateWindow();  // No window manager does it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    QTest::mouseClick(&red, Qt::LeftButton, {}, red.rect().center());
    EXPECT_EQ(red.selectedText(), "48");
    // The sample follows each key: 3, then 30. The last key makes 300, which is no colour
    // component, so the sample stays at 30.
    QTest::keyClicks(&red, "300");
    EXPECT_EQ(red.text(), "300");                 // Beyond a component, and it stays.
    EXPECT_EQ(sample(), QColor(30, 0x20, 0x10));  // The sample keeps the last that could be.
    QTest::keyClick(&red, Qt::Key_A, Qt::ControlModifier);
    // The minus sign and the letter are refused, 1, 2 and 3 are taken, and 4 and 5 no longer fit.
    QTest::keyClicks(&red, "-1a2345");
    EXPECT_EQ(red.text(), "123");  // Digits alone, three at most.
    EXPECT_EQ(sample(), QColor(123, 0x20, 0x10));
    QTest::keyClick(&red, Qt::Key_A, Qt::ControlModifier);
    // Left in the box for OK, to see what a number that is too large is stored as.
    QTest::keyClicks(&red, "999");

    auto& picture = Find<QCheckBox>(dialog, "chkPicture");
    // The box starts ticked because the watermark has a picture, so this click clears it. The
    // button stays enabled, so another picture can still be chosen.
    picture.click();
    EXPECT_FALSE(picture.isChecked());
    EXPECT_FALSE(Find(dialog, "txtPicture").isEnabled());
    EXPECT_FALSE(Find(dialog, "spnTransparent").isEnabled());
    EXPECT_TRUE(Find(dialog, "cmdPicture").isEnabled());
    Click(dialog, "cmdOK");
  });
  dialogs::WatermarkDialog(desktop(), {.html = true, .picture = true}, watermark).Exec();
  EXPECT_EQ(watermark.back_color, 0x1020FF);  // A component above 255 counts as 255.
  EXPECT_EQ(watermark.picture_file, "");
}

TEST_F(PrintDialogs, ThePictureIsChosenAmongAllFiles) {
  reports::Watermark watermark;
  OnNextDialog([&](QWidget& dialog) {
    OnNextDialog([&](QWidget& files) {
      EXPECT_THAT(dynamic_cast<QFileDialog&>(files).nameFilters(),
                  testing::ElementsAre("All Files (*)"));
      // This is the name Qt gives the line edit in its own file dialog, so the test relies on that
      // dialog and not on the desktop's.
      Find<QLineEdit>(files, "fileNameEdit").setText(ui::PathToQt(In("pictures/mark.svg")));
      // QFileDialog makes accept() protected, but QDialog has it public. The call is virtual and
      // still reaches the file dialog's version.
      static_cast<QDialog&>(files).accept();
    });
    Click(dialog, "cmdPicture");
    Click(dialog, "cmdOK");
  });
  // Written after the handler is queued but before Exec, so the file exists when the handler
  // chooses it.
  Write("pictures/mark.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  dialogs::WatermarkDialog(desktop(), {.html = true, .picture = true}, watermark).Exec();
  EXPECT_EQ(watermark.picture_file, In("pictures/mark.svg"));
}

TEST_F(PrintDialogs, ATransportThatTheEngineForcesIsTheOneStored) {
  reports::Email email;
  // Both names differ from their addresses. The dialog shows addresses alone, so afterwards each
  // address serves as the name too, even for the copy recipient, whose box is disabled.
  email.recipients = {{"a", "a@example.org", reports::RecipientKind::To},
                      {"b", "b@example.org", reports::RecipientKind::Copy}};
  OnNextDialog([](QWidget& dialog) {
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtRCP").text(), "a@example.org");
    auto& transport = Find<QComboBox>(dialog, "cboEngine");
    EXPECT_FALSE(transport.isEnabled());
    EXPECT_EQ(transport.currentIndex(), 1);
    EXPECT_FALSE(Find(dialog, "txtCC").isEnabled());
    // A semicolon separates the addresses, and the blank after it is dropped.
    Find<QLineEdit>(dialog, "txtRCP").setText("c@example.org; d@example.org");
    Click(dialog, "cmdOK");
  });
  // The engine offers the desktop transport alone, so the list is fixed on row 1 and that
  // transport is stored without any choice by the user.
  dialogs::MessageDialog(desktop(), {.desktop = true}, email).Exec();
  EXPECT_EQ(email.transport, reports::MailTransport::Desktop);
  EXPECT_EQ(email.recipients,
            (std::vector<reports::Recipient>{
                {"c@example.org", "c@example.org", reports::RecipientKind::To},
                {"d@example.org", "d@example.org", reports::RecipientKind::To},
                {"b@example.org", "b@example.org", reports::RecipientKind::Copy}}));
}

TEST_F(PrintDialogs, TheVersionsOfAnEngineAreShownAndThoseOfAnUnknownOneAreEmpty) {
  for (const char* engine : {"PDF", "MERE"}) {
    OnNextDialog([engine](QWidget& dialog) {
      EXPECT_EQ(Find<QLineEdit>(dialog, "txtTOLM").text(), "1.0");
      // Each check compares two truth values, so one line covers both engines: empty for "MERE",
      // filled for "PDF". Making a std::string compares the text and not the pointers.
      EXPECT_EQ(Find<QLineEdit>(dialog, "txtTOLMI").text().isEmpty(), engine != std::string("PDF"));
      EXPECT_EQ(Find<QLineEdit>(dialog, "txtTOLMH").text().startsWith("Qt "),
                engine == std::string("PDF"));
      EXPECT_TRUE(Find<QLineEdit>(dialog, "txtTOLM").isReadOnly());
      Click(dialog, "cmdOK");
    });
    dialogs::EngineVersionDialog(desktop(), engines_, engine).Exec();
  }
}

TEST_F(PrintDialogs, WithoutLoginsOnlyTheNormalServerCanBeSet) {
  reports::Email email;
  OnNextDialog([](QWidget& dialog) {
    EXPECT_TRUE(Find(dialog, "txtSMTP").isEnabled());
    EXPECT_TRUE(Find(dialog, "txtSMTPPort").isEnabled());
    for (const char* name : {"optAuthorized", "txtSMTPA", "txtSMTPAPWD", "cboSMTPAMethod"}) {
      EXPECT_FALSE(Find(dialog, name).isEnabled()) << name;
    }
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtSMTPAPWD").echoMode(), QLineEdit::Password);
    // The blanks around the name must not reach the stored host.
    Find<QLineEdit>(dialog, "txtSMTP").setText(" mail.example.org ");
    Click(dialog, "cmdOK");
  });
  // The engine supports SMTP but no logins, so the login boxes are disabled and the authorization
  // comes back as Normal.
  dialogs::SmtpDialog(desktop(), {.smtp = true}, email).Exec();
  EXPECT_EQ(email.host, "mail.example.org");
  EXPECT_EQ(email.authorization, reports::Authorization::Normal);
}

}  // namespace
}  // namespace zol
