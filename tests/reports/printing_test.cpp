/*
 * Prints made-up statistics and analyses into a sandbox folder and checks what comes out: the text
 * and pixels of the PDF files, the trace, the log and the messages to the user. Most tests build a
 * job with PdfJob, take a Context, call Print and then look at the job's exported flag and at the
 * output. Where a dialog or a preview takes part, the test hangs a callback on the context, and
 * Print runs it before it returns. The last tests go below Print and call ReportDocument,
 * OutputFile and ParsePageList directly.
 */
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <regex>

#include "core/source_text.h"
#include "reports/layout.h"
#include "reports/layout_source.h"
#include "reports/printing_fixture.h"
#include "reports/report_document.h"
#include "support/mail_server.h"

namespace zol::reports {
namespace {

using testing::HasSubstr;

/// A step for each pattern, in this order, with others between them.
MATCHER_P(HasStepsInOrder, patterns, "") {
  // The search for each pattern starts where the one before left off, so the same lines in another
  // order do not match.
  auto step = arg.begin();
  for (const std::string& pattern : patterns) {
    // The patterns are regular expressions and may match any part of a step; a pattern that must
    // cover a whole step needs its own ^ and $.
    const std::regex wanted(pattern);
    step = std::find_if(step, arg.end(),
                        [&](const std::string& text) { return std::regex_search(text, wanted); });
    if (step == arg.end()) {
      *result_listener << "no step after the one before matches \"" << pattern << "\"";
      return false;
    }
    // Moves past the match, so that one step cannot satisfy two patterns. The step is not the end
    // here, since that case has returned above.
    ++step;
  }
  return true;
}

TEST_F(PrintingTest, TheExportedStatisticsCarryTheFiguresAndTheWatermarkInEitherLanguage) {
  const struct {
    const char* language;
    const char* caption;
  } cases[] = {{"English", "Most executed line"}, {"Czech", "Nejčastěji prováděný řádek"}};
  for (const auto& [language, caption] : cases) {
    // The file is named after the language, so both PDFs remain and English.pdf can be rendered
    // after the loop.
    PrintJob job = PdfJob(std::string(language) + ".pdf");
    PrintContext context = Context(language);
    Print(job, Statistics(), context);
    EXPECT_TRUE(job.exported) << language;
    const std::string text = TextOf(job.file);
    // The caption proves which language's layout was used. The other texts are values from
    // Statistics: 0.25 must come out with six decimals, and "Classes" with 42 stands only in the
    // group's second row, so both rows must be printed.
    for (const char* figure : {caption, "x = calc(y)", "mainline", "busyproc", "4711", "0.250000",
                               "12.345678", "slowpoke", "Classes", "42", "/logs/run.log"}) {
      EXPECT_THAT(text, HasSubstr(figure)) << language;
    }
    EXPECT_THAT(user.messages, testing::IsEmpty());
  }
  // Nothing of the working layouts is left.
  EXPECT_THAT(WorkingFiles(), testing::IsEmpty());

  // The watermark is red, in the middle of the page.
  OutputOf("pdftoppm",
           {"-png", "-r", "40", "-singlefile", In("English.pdf").string(), In("page").string()});
  const QImage page(QString::fromStdString(In("page.png").string()));
  // A missing or unreadable picture ends the test here, before its pixels are counted.
  ASSERT_FALSE(page.isNull());
  int reddish = 0;
  for (int y = page.height() / 3; y < page.height() * 2 / 3; ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QColor pixel = page.pixelColor(x, y);
      // Counts pale red as well as full red: a pixel of 255, 180, 180 passes, while white fails on
      // green and blue and black text fails on red.
      if (pixel.red() > 200 && pixel.green() < 190 && pixel.blue() < 190) ++reddish;
    }
  }
  EXPECT_GT(reddish, 100);
}

TEST_F(PrintingTest, ThePrintTraceReplacesItsFileAndTellsEachStepWithWhatItDid) {
  // The server chooses its port, which is then used both in the job and in the step expected in
  // the trace.
  test::MailServer server(In("mail"));
  const std::string port = std::to_string(server.port());
  const Path trace = In("traces/print.log");
  const struct {
    const char* entry;
    Output output;
    const char* engine;
    bool mail;
    // The steps that only this kind of output leaves, expected between the count of pages and the
    // deletion of the working layout.
    test::Strings steps;
  } cases[] = {
      {"printer",
       Output::Printer,
       "BUILTIN",
       false,
       {"Printed pages 1 to 1, copies 1, to the file " + In("Documents/printer.pdf").string()}},
      {"preview",
       Output::Preview,
       "BUILTIN",
       false,
       {"The preview opens.", "The preview is closed."}},
      {"pdf",
       Output::File,
       "PDF",
       false,
       {"Export by the engine PDF to " + In("Documents/pdf.pdf").string(),
        "^Exported: " + In("Documents/pdf.pdf").string() + ", [0-9]+ bytes\\.$"}},
      {"mail",
       Output::File,
       "PDF",
       true,
       {"Export by the engine PDF to " + In("Documents/mail.pdf").string() +
            ", then mail by SMTP to 127.0.0.1:" + port + " for \"a@example.org\"",
        "^Exported: " + In("Documents/mail.pdf").string() + ", [0-9]+ bytes; mailed\\.$"}},
  };
  for (const auto& [entry, output, engine, mail, steps] : cases) {
    // Old content lies in the trace file before each run, so that a print which appended to it
    // would be caught below.
    Write(trace, "the trace of an earlier print\n");
    TraceInto(trace.string());
    PrintJob job = PdfJob("");
    // A bare name without folder or extension: the entry "pdf" has to end up as Documents/pdf.pdf,
    // which the expected steps spell out.
    job.file = entry;
    job.printer_name = "PDF";
    job.output = output;
    job.engine = engine;
    job.language = "ENGLISH";
    job.to_email = mail;
    job.email.host = "127.0.0.1";
    job.email.port = server.port();
    job.email.recipients = {{"", "a@example.org", RecipientKind::To}};
    bool previewed = false;
    PrintContext context = Context();
    // The callback returns at once, which ends the preview and lets Print go on to its last steps.
    context.preview = [&](PrintJob&, const ReportDocument&, const WatermarkPainter*) {
      previewed = true;
    };
    Print(job, Statistics(), context);
    EXPECT_THAT(user.messages, testing::IsEmpty()) << entry;
    EXPECT_EQ(previewed, output == Output::Preview) << entry;

    // Steps common to all four outputs. Most patterns stop before the part that varies, such as a
    // path; the one with COLLATE ends in $ so that nothing may follow the 0.
    test::Strings expected{
        "Job XXR000 \"Statistics\" in ENGLISH: engine " + std::string(engine),
        "Report layer is opened: ",
        "Report basic is opened: ",
        "Report basic and layer are merged: ",
        "The working layout is written: ",
        "Settings with those of the layout's header: orientation 0, copies 1",
        "Run: Job XXR000",
        "Printers: ",
        "Report merged is open: ",
        "Its header takes the job's settings: ORIENTATION= 0, COPIES= 1, COLLATE= 0$",
        "Pages of the report: 1, portrait"};
    expected.insert(expected.end(), steps.begin(), steps.end());
    expected.insert(expected.end(), {"The working layout is deleted.", "End of the trace."});
    const test::Strings traced = StepsOf(trace);
    EXPECT_THAT(Read(trace), testing::StartsWith("Print trace, begun ")) << entry;
    EXPECT_THAT(Read(trace), testing::Not(HasSubstr("earlier print"))) << entry;
    EXPECT_THAT(traced, HasStepsInOrder(expected)) << entry;
    // HasStepsInOrder lets further steps follow the last match, so the end of the trace is checked
    // on its own.
    EXPECT_EQ(traced.back(), "End of the trace.") << entry;
  }
  // One of the four cases asks for mail, so a second mail would mean that another output had sent
  // one too.
  EXPECT_EQ(server.Mails().size(), 1u);
  EXPECT_TRUE(platform::FileExists(In("Documents/printer.pdf")));
}

TEST_F(PrintingTest, APrintTraceIsOnlyWhereTheIniAsksAndOneThatCannotBeWrittenStopsNothing) {
  const struct {
    std::optional<std::string> value;  ///< Of the key; none: the INI lacks it.
    // Whether the log must carry a warning. A key that is missing, empty or "NULL" asks for no
    // trace and is silent; a path that cannot be opened as a file is reported, yet the print still
    // succeeds.
    bool warned;
  } cases[] = {
      {std::nullopt, false},
      {"NULL", false},
      {"", false},
      {In("a folder").string(), true},
      {In("no such folder/print.log").string(), true},
  };
  // Must exist before the loop, so that the fourth case names a folder where a file is wanted. The
  // folder of the fifth case is deliberately left out.
  std::filesystem::create_directories(In("a folder"));
  for (const auto& [value, warned] : cases) {
    const std::string shown = value.value_or("(none)");
    // The log is shared by the cases; without this a warning from one would count for the next.
    services.log.Clear();
    if (value) {
      TraceInto(*value);
    } else {
      Write("config/zol0130.ini", "[SYSTEM]\nOther=1\n");
    }
    PrintJob job = PdfJob("quiet.pdf");
    PrintContext context = Context();
    Print(job, Statistics(), context);
    EXPECT_TRUE(job.exported) << shown;
    EXPECT_THAT(user.messages, testing::IsEmpty()) << shown;
    EXPECT_EQ(platform::Contains(services.log.text(), "Print trace is not written!!! "), warned)
        << shown << services.log.text();
    // "NULL" must be understood as no trace and not taken for a relative file name.
    EXPECT_FALSE(std::filesystem::exists(Path(ZOL_PROGRAM_FOLDER) / "NULL"));
  }
  EXPECT_THAT(List("a folder"), testing::IsEmpty());
}

TEST_F(PrintingTest, TheOutputLogTellsOnlyHowTheWorkingLayoutWasMade) {
  services.options.log_debug = true;
  for (const bool merged : {true, false}) {
    services.log.Clear();
    PrintJob job = PdfJob(merged ? "merged.pdf" : "translation.pdf");
    // Chooses between the two ways to make the working layout. Each run must log its own way and
    // not the other's.
    job.merge_layout = merged;
    PrintContext context = Context();
    Print(job, Statistics(), context);
    EXPECT_TRUE(job.exported) << merged;
    const std::string log = services.log.text();
    EXPECT_EQ(platform::Contains(log, "Report basic and layer are merged."), merged) << log;
    EXPECT_EQ(platform::Contains(log, "Report layout is copied as table."), !merged) << log;
  }
}

TEST_F(PrintingTest, ARelativePrintTraceLiesBesideTheIniThatNamesIt) {
  // TraceInto writes the INI into the config folder, so a name without a folder has to lead to
  // config/print.log and not to the program folder.
  TraceInto("print.log");
  PrintJob job = PdfJob("traced.pdf");
  PrintContext context = Context();
  Print(job, Statistics(), context);
  EXPECT_TRUE(job.exported);
  EXPECT_THAT(Read("config/print.log"), testing::StartsWith("Print trace, begun "));
  EXPECT_FALSE(std::filesystem::exists(Path(ZOL_PROGRAM_FOLDER) / "print.log"));
}

TEST_F(PrintingTest, TheAnalysisListsTheHitsOfEachSectionUnderItsHeading) {
  // The rows of each section are named calc0 to calc59, so finding calc59 below shows that the
  // list runs to its last hit.
  const ReportData data = Analysis(60);
  PrintJob job = PdfJob("analysis.pdf");
  job.report = "XXR001";
  job.watermark = {};
  PrintContext context = Context("Czech");
  Print(job, data, context);
  ASSERT_TRUE(job.exported);
  const std::string text = TextOf(job.file);
  // The headings come from the Czech layout, while the section names and criteria are data and
  // stay as Analysis gave them.
  for (const char* shown :
       {"Analýza", "Č.", "Metoda/procedura", "Lines by time", "Methods by run count", "above 0.5",
        "calc59", "y = y + 1", "0.750000", "61.25", "0.250000", "Strana"}) {
    EXPECT_THAT(text, HasSubstr(shown));
  }
  // A page and a half of the first section, then the second goes on below it.
  EXPECT_THAT(OutputOf("pdfinfo", {job.file}), testing::ContainsRegex("Pages: +3"));
}

TEST_F(PrintingTest, BothReportsShowTheLargestTimesAndCountsWhole) {
  // A session left open for more than a day, and a line run ten billion times less one.
  constexpr double kSeconds = 99999.999999, kHits = 9999999999.0;
  const struct {
    const char* report;
    ReportData data;
  } reports[] = {{"XXR000", Statistics({kHits, kHits, 1.0, 6.0, kSeconds, kSeconds, kSeconds})},
                 {"XXR001", Analysis(2, kSeconds, kHits, kSeconds)}};
  for (const char* language : {"English", "Czech"}) {
    for (const auto& [report, data] : reports) {
      PrintJob job = PdfJob(std::string(report) + language + ".pdf");
      job.report = report;
      job.watermark = {};
      PrintContext context = Context(language);
      Print(job, data, context);
      ASSERT_TRUE(job.exported) << report << ' ' << language;
      const std::string text = TextOf(job.file);
      EXPECT_THAT(text, HasSubstr("99999.999999")) << report << ' ' << language;
      EXPECT_THAT(text, HasSubstr("9999999999")) << report << ' ' << language;
      // An ellipsis in the text would mean that some value had been cut to fit its field.
      EXPECT_THAT(text, testing::Not(HasSubstr("\u2026"))) << report << ' ' << language;
    }
  }
}

TEST_F(PrintingTest, TheJobTakesWhatItLeavesOpenFromTheLayoutAndWritesItsOwnBack) {
  PrintJob job = PdfJob("x.pdf");
  // With this output Print opens the dialog and leaves it to the dialog to run the job, which the
  // callback below does through RunJob.
  job.output = Output::DialogThenRun;
  job.copies = 1;
  job.collate = 1;
  PrintContext context = Context();
  // Declared outside the callbacks because the working layout is deleted before Print returns; the
  // preview reads it while it still exists.
  Layout seen;
  context.dialog = [&](PrintJob& edited) {
    EXPECT_EQ(edited.orientation, 0);  // From the layout.
    EXPECT_EQ(edited.copies, 1);       // The job's own.
    EXPECT_TRUE(platform::FileExists(edited.layout_file));
    // Changes what the layout gave, as a user would in the dialog. RunJob must then turn the
    // document and write the new value into the working layout's header.
    edited.orientation = 1;
    edited.output = Output::Preview;
    RunJob(edited, Statistics(), context);
  };
  context.preview = [&](PrintJob& shown, const ReportDocument& document, const WatermarkPainter*) {
    EXPECT_TRUE(document.landscape());
    seen = ReadLayout(shown.layout_file);
  };
  Print(job, Statistics(), context);
  EXPECT_THAT(user.messages, testing::IsEmpty());
  const LayoutObject* header = FindHeader(seen);
  // FindHeader may give null, so the test stops here before the header is used.
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(core::GetProperty(header->expression, "ORIENTATION"), "1");
  EXPECT_EQ(core::GetProperty(header->expression, "COLLATE"), "0");  // One copy is not collated.
  EXPECT_EQ(header->width, 116875);
  // Print clears the path as well as deleting the file, so the job does not point to a layout that
  // is gone.
  EXPECT_TRUE(job.layout_file.empty());
  EXPECT_THAT(WorkingFiles(), testing::IsEmpty());
}

TEST_F(PrintingTest, EachRunReportsOnlyItself) {
  PrintJob job = PdfJob("first.pdf");
  job.output = Output::DialogThenRun;
  PrintContext context = Context();
  context.preview = [](PrintJob&, const ReportDocument&, const WatermarkPainter*) {};
  context.dialog = [&](PrintJob& edited) {
    RunJob(edited, Statistics(), context);
    EXPECT_TRUE(edited.exported);
    edited.output = Output::Preview;
    // The same job runs again after a successful export. A preview exports nothing, so the flag
    // left by the first run has to be cleared.
    RunJob(edited, Statistics(), context);
    EXPECT_FALSE(edited.exported);
    edited.output = Output::File;
    edited.file = In("missing/folder/x.pdf").string();
    // RunJob throws its failure to the dialog that called it, and the job stays usable there. This
    // differs from a failure in Print itself, which reaches the user as a message.
    EXPECT_THAT([&] { RunJob(edited, Statistics(), context); },
                test::FailsWith("missing/folder/x.pdf", "cannot create"));
    EXPECT_FALSE(edited.exported);
  };
  Print(job, Statistics(), context);
}

TEST_F(PrintingTest, AMissingTranslationEndsThePrintWithAMessageAndLeavesNothing) {
  PrintJob job = PdfJob("x.pdf");
  // No layouts exist for this language. Print must not throw but tell the user which file it
  // missed.
  PrintContext context = Context("Klingon");
  Print(job, Statistics(), context);
  EXPECT_FALSE(job.exported);
  EXPECT_FALSE(platform::FileExists(In("x.pdf")));
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_THAT(user.messages[0], HasSubstr("could not be printed"));
  EXPECT_THAT(user.messages[0], HasSubstr("Klingon/XXR000.frx"));
  EXPECT_THAT(WorkingFiles(), testing::IsEmpty());
}

TEST_F(PrintingTest, APageListOfTheEngineStandsAloneAndMayNameNoPage) {
  // The statistics fill one page.
  const struct {
    const char* list;
    // The statistics have one page, so "1-" and "1, 5" still print it and page 5 is passed over.
    // "5" and "2-" are readable but leave no page, while "2-1" runs backwards and is refused as
    // unreadable.
    int pages;  ///< 0: refused, with the message.
    const char* message;
  } cases[] = {
      {"1-", 1, ""},
      {"1, 5", 1, ""},
      {"5", 0, "no page in the chosen range"},
      {"2-", 0, "no page in the chosen range"},
      {"2-1", 0, "cannot be read"},
  };
  for (const auto& [list, pages, message] : cases) {
    user.messages.clear();
    // The file of an earlier case would otherwise make a refused list look as if it had printed.
    std::filesystem::remove(In("pages.pdf"));
    PrintJob job = PdfJob("pages.pdf");
    // With no first or last page set, the list alone decides what is printed.
    job.start_page = 0;
    job.end_page = 0;
    job.page_list = list;
    PrintContext context = Context();
    Print(job, Statistics(), context);
    EXPECT_EQ(job.exported, pages > 0) << list;
    if (pages == 0) {
      EXPECT_FALSE(platform::FileExists(job.file)) << list;
      EXPECT_THAT(user.messages, testing::ElementsAre(HasSubstr(message))) << list;
      continue;
    }
    EXPECT_THAT(user.messages, testing::IsEmpty()) << list;
    EXPECT_THAT(OutputOf("pdfinfo", {job.file}),
                testing::ContainsRegex("Pages: +" + std::to_string(pages)))
        << list;
  }
}

TEST_F(PrintingTest, PagesAreDrawnOnlyWhenTheyAreWanted) {
  // Counts the calls of the row function, which shows when rows are really built.
  size_t made = 0;
  ReportData data;
  data.columns = {{"A_Child.XX999", filter::Type::Character},
                  {"A_Master.XX005", filter::Type::Numeric}};
  for (int section = 0; section < 2; ++section) {
    data.groups.push_back(
        {{filter::Value("RT"), filter::Value(0.0)}, 50'000, [&](size_t row) {
           ++made;
           return std::vector<filter::Value>{filter::Value("RT"), filter::Value(double(row + 1))};
         }});
  }
  Layout layout = ParseLayoutSource(
      "band pageheader 10\nlabel title 0 0 100 8 \"Analysis\"\n"
      "band group 10 A_Child.XX999\nfield section 0 0 100 8 A_Child.XX999\n"
      "band detail 5\nfield number 0 0 20 5 A_Master.XX005\n"
      "band pagefooter 8\nfield page 0 0 20 5 _PAGENO\n");
  // The document takes over the data but must build no row yet; it can count its pages from the
  // number of rows in each group.
  const ReportDocument document(layout, std::move(data), false, "test");
  EXPECT_EQ(made, 0u);
  // Below the page's and the group's headings and above the footer 249 mm hold 49 rows of 5 mm.
  EXPECT_EQ(document.page_count(), (100'000 + 48) / 49);
  QImage image(210, 297, QImage::Format_RGB32);
  QPainter painter(&image);
  // The last page is the hardest case: it must be drawn without building the rows of the pages
  // before it.
  document.DrawPage(painter, document.page_count() - 1, QRectF(0, 0, 210, 297), 25.4);
  EXPECT_LE(made, 49u);
  // Pages are counted from 0, so the page count itself is the first number out of range.
  EXPECT_THROW(document.DrawPage(painter, document.page_count(), QRectF(0, 0, 210, 297), 25.4),
               std::out_of_range);
}

TEST_F(PrintingTest, FilesWithoutAFolderGoToTheDocuments) {
  const Path documents = In("Documents");
  EXPECT_EQ(OutputFile("/tmp/a.pdf", documents, "XXR000", "pdf"), "/tmp/a.pdf");
  // Spaces around the name are dropped and the extension is added because the name has none;
  // "sub/r.txt" below keeps its own.
  EXPECT_EQ(OutputFile("  report ", documents, "XXR000", "pdf"), documents / "report.pdf");
  EXPECT_EQ(OutputFile("sub/r.txt", documents, "XXR000", "pdf"), documents / "sub/r.txt");
  // With no name given, one is made from the report's name and an underscore. The rest of it is
  // left open here.
  const Path unnamed = OutputFile("", documents, "XXR000", "pdf");
  EXPECT_EQ(unnamed.parent_path(), documents);
  EXPECT_TRUE(unnamed.filename().string().starts_with("XXR000_")) << unnamed;
  EXPECT_EQ(unnamed.extension(), ".pdf");
}

TEST_F(PrintingTest, PageListsNamePagesAndRanges) {
  const struct {
    const char* list;
    // Lists count pages from 1, the result from 0: "1-3, 5" gives 0, 1, 2 and 4.
    std::vector<int> pages;
  } cases[] = {
      {"", {}},       {"2", {1}},      {"1-3, 5", {0, 1, 2, 4}},
      {"4-", {3, 4}}, {"4-9", {3, 4}}, {"5-", {4}},
      {"6-", {}},     {"9", {}},       {" 2 - 3 ", {1, 2}},
  };
  for (const auto& [list, pages] : cases) {
    // The report has five pages, so "4-9" is cut to pages 4 and 5. A list wholly past the end
    // gives an empty result without an error, just as an empty list does, so the caller has to
    // tell the two apart.
    EXPECT_EQ(ParsePageList(list, 5, services.texts), pages) << list;
  }
  // Refused are lists that cannot be read as pages: letters, a range that runs backwards or lacks
  // its start, page 0, and a range with three numbers.
  for (const char* wrong : {"a", "3-1", "0", "1-x", "-2", "1-2-3"}) {
    EXPECT_THROW(ParsePageList(wrong, 5, services.texts), core::Refusal) << wrong;
  }
}

}  // namespace
}  // namespace zol::reports
