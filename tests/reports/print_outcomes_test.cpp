#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <csignal>
#include <filesystem>
#include <optional>

#include "platform/atomic_file.h"
#include "reports/layout.h"
#include "reports/printing_fixture.h"
#include "reports/report_document.h"
#include "support/mail_server.h"

namespace zol::reports {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

/// Both writers of a PDF: our engine, and the built-in writer on its PDF printer.
constexpr const char* kWriters[] = {"PDF", "BUILTIN"};

/// What a print leaves on the disk and tells the user, by either writer.
class PrintOutcomes : public PrintingTest {
 protected:
  /// The analysis, which at 2000 rows a section outgrows `kLimit`, into `file` by `writer`.
  PrintJob AnalysisBy(const std::string& writer, const Path& file) {
    PrintJob job = PdfJob(file.string());
    job.report = "XXR001";
    if (writer == kBuiltIn) {
      job.engine = writer;
      job.output = Output::Printer;
    }
    return job;
  }

  /// A whole PDF, for a print to replace.
  std::string EarlierPdf() {
    PrintJob job = PdfJob("earlier.pdf");
    PrintContext context = Context();
    Print(job, Statistics(), context);
    return Read(job.file);
  }

  static constexpr rlim_t kLimit = 64 << 10;
  const ReportData analysis_ = Analysis(2000);
};

/// Runs `work` in a child process that has a disk of `bytes` of its own at `folder`, in a
/// namespace of mounts of its own, and gives what it returns; none where no disk can be mounted
/// (without the privilege of root).
std::optional<std::string> OnDiskOfItsOwn(const Path& folder, size_t bytes,
                                          const std::function<std::string()>& work) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string size = "size=" + std::to_string(bytes);
    const bool mounted = unshare(CLONE_NEWNS) == 0 &&
                         mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                         mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    const std::string answer = mounted ? "+" + work() : "-";
    for (size_t sent = 0; sent < answer.size();) {
      const ssize_t count = write(ends[1], answer.data() + sent, answer.size() - sent);
      if (count <= 0) break;
      sent += size_t(count);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string answer;
  char piece[4096];
  for (ssize_t count; (count = read(ends[0], piece, sizeof piece)) > 0;)
    answer.append(piece, count);
  close(ends[0]);
  waitpid(child, nullptr, 0);
  if (!answer.starts_with('+')) return std::nullopt;
  return answer.substr(1);
}

// Killed as it writes, by the limit of a file's size, which only the analysis outgrows. Where the
// disk cannot hold a file without a name, what is left beside the earlier file is a writer's
// sibling, which the next file into the folder removes in time.
TEST_F(PrintOutcomes, AKilledPrintByEitherWriterKeepsTheEarlierFileAndLeavesNothingThatLasts) {
  const std::string earlier = EarlierPdf();
  for (const std::string writer : kWriters) {
    for (const bool unnamed : {true, false}) {
      SCOPED_TRACE(writer + (unnamed ? ", unnamed" : ", named"));
      const Path folder = In(writer) / (unnamed ? "unnamed" : "named");
      Write(folder / "x.pdf", earlier);
      PrintJob job = AnalysisBy(writer, folder / "x.pdf");
      PrintContext context = Context();
      const pid_t printer = fork();
      if (printer == 0) {
        platform::ActAsOnDiskWithoutUnnamedFiles(!unnamed);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kLimit, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        Print(job, analysis_, context);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(printer, &status, 0), printer);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
      EXPECT_TRUE(Read(folder / "x.pdf") == earlier);
      if (unnamed) {
        EXPECT_THAT(List(folder), ElementsAre("x.pdf"));
      } else {
        EXPECT_THAT(List(folder),
                    ElementsAre(testing::MatchesRegex("\\.zol-[0-9a-f]{16}"), "x.pdf"));
      }
    }
    PrintJob whole = AnalysisBy(writer, In(writer) / "whole.pdf");
    PrintContext context = Context();
    Print(whole, analysis_, context);
    EXPECT_GT(platform::FileSize(whole.file), kLimit) << writer;
  }
}

// A disk that runs full, as a limit of a file's size makes it, and a folder that may not be
// written, over an earlier file and onto a new name.
TEST_F(PrintOutcomes, AFailedPrintByEitherWriterIsToldWithTheSystemsReasonAndKeepsTheEarlierFile) {
  const std::string earlier = EarlierPdf();
  const struct {
    const char* place;
    const char* language;
    std::string told;  ///< After the name of the file.
  } cases[] = {
      {"full", "English",
       "The report could not be printed.\r\n%File% cannot be written. The file would grow beyond "
       "the largest size allowed."},
      {"closed", "English",
       "The report could not be printed.\r\n%File% cannot be created. Access is denied."},
      {"closed", "Czech",
       "Sestavu nelze vytisknout.\r\nSoubor %File% nelze vytvořit. Přístup byl odepřen."},
  };
  for (const std::string writer : kWriters) {
    for (const auto& [place, language, told] : cases) {
      for (const bool over_earlier : {true, false}) {
        SCOPED_TRACE(writer + ", " + place + ", " + language + (over_earlier ? ", over" : ""));
        services.texts =
            core::Texts::Load(Path(ZOL_PROGRAM_FOLDER) / "Lang" / language / "ZOL.app");
        const Path folder = In(writer) / place / language / (over_earlier ? "over" : "new");
        const Path target = folder / "x.pdf";
        fs::create_directories(folder);
        if (over_earlier) Write(target, earlier);
        user.messages.clear();
        PrintJob job = AnalysisBy(writer, target);
        PrintContext context = Context(language);
        {
          const test::WithoutOverrides as_any_user;
          std::optional<test::FileSizeLimit> full;
          if (std::string_view(place) == "full") {
            full.emplace(kLimit);
          } else {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
          }
          Print(job, analysis_, context);
        }
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_FALSE(job.printed || job.exported);
        EXPECT_THAT(user.messages,
                    ElementsAre(platform::ReplaceAll(told, "%File%", target.string())));
        EXPECT_EQ(List(folder), over_earlier ? test::Strings{"x.pdf"} : test::Strings{});
        EXPECT_TRUE(!over_earlier || Read(target) == earlier);
      }
    }
  }
}

// A disk that runs full indeed, where the test may mount a small one of its own.
TEST_F(PrintOutcomes, AFullDiskIsToldByEitherWriterAndKeepsTheEarlierFile) {
  const std::string earlier = EarlierPdf();
  for (const std::string writer : kWriters) {
    const Path folder = In(writer);
    fs::create_directories(folder);
    const auto seen = OnDiskOfItsOwn(folder, earlier.size() + kLimit, [&] {
      Write(folder / "earlier.pdf", earlier);
      std::string seen;
      for (const char* name : {"earlier.pdf", "new.pdf"}) {
        user.messages.clear();
        PrintJob job = AnalysisBy(writer, folder / name);
        PrintContext context = Context();
        Print(job, analysis_, context);
        for (const std::string& message : user.messages) seen += message + "\n";
      }
      seen += Read(folder / "earlier.pdf") == earlier ? "kept:" : "lost:";
      for (const std::string& name : List(folder)) seen += " " + name;
      return seen;
    });
    if (!seen) {
      GTEST_SKIP() << "no disk of its own can be mounted here";
    }
    std::string told;
    for (const char* name : {"earlier.pdf", "new.pdf"}) {
      told += "The report could not be printed.\r\n" + (folder / name).string() +
              " cannot be written. There is no space left on the disk.\n";
    }
    EXPECT_EQ(*seen, told + "kept: earlier.pdf") << writer;
  }
}

/// A picture of that size in pure red.
Path RedPicture(const Path& file, QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::red);
  EXPECT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
  return file;
}

/// The part of the page's width that its widest red row takes.
double RedPart(const QImage& page) {
  int widest = 0;
  for (int y = 0; y < page.height(); ++y) {
    int red = 0;
    for (int x = 0; x < page.width(); ++x) {
      const QColor pixel = page.pixelColor(x, y);
      if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60) ++red;
    }
    widest = std::max(widest, red);
  }
  return double(widest) / page.width();
}

// Unscaled, each pixel of the picture is a pixel of a screen of 96 to the inch, on every device.
TEST_F(PrintOutcomes, APictureTakesThePartOfThePageInTheFileThatItTakesInThePreview) {
  const double part = 300 / WatermarkPainter::kPictureDpi * 25.4 / 210;
  PrintJob job = PdfJob("picture.pdf");
  job.watermark = {.picture_file = RedPicture(In("mark.png"), {300, 200}),
                   .picture_transparency = 0};
  PrintContext context = Context();
  Print(job, Statistics(), context);
  ASSERT_TRUE(job.exported);
  OutputOf("pdftoppm", {"-png", "-r", "50", "-singlefile", job.file, In("page").string()});
  EXPECT_NEAR(RedPart(QImage(QString::fromStdString(In("page.png").string()))), part, 0.01);

  // The preview draws the page at the width of its window, or whole, or as large as on paper.
  const ReportDocument document(ReadLayout(Path(ZOL_PROGRAM_FOLDER) / "XXR000.frx"), Statistics(),
                                false, "XXR000");
  const WatermarkPainter watermark(job.watermark);
  for (const double dpi : {48.0, 61.0, 144.0}) {
    QImage page(QSize(int(210 / 25.4 * dpi), int(297 / 25.4 * dpi)), QImage::Format_RGB32);
    QPainter painter(&page);
    document.DrawPage(painter, 0, QRectF(QPointF(), QSizeF(page.size())), dpi, &watermark);
    painter.end();
    EXPECT_NEAR(RedPart(page), part, 0.01) << dpi;
  }
}

TEST_F(PrintOutcomes, APictureThatCannotBeReadIsToldBeforeAnythingIsPrinted) {
  Write("pictures/main.prg", "* The main program\r\nDO FORM main\r\n");
  const std::string picture = Read(RedPicture(In("pictures/whole.png"), {300, 200}));
  Write("pictures/cut.png", picture.substr(0, picture.size() / 2));
  const struct {
    const char* picture;
    const char* told;
  } cases[] = {
      {"nope.png", "%File% cannot be opened. There is no such file or folder."},
      {"main.prg", "%File% is not a picture that the program can read."},
      {"cut.png", "The picture %File% is damaged."},
  };
  for (const auto& [name, told] : cases) {
    for (const Output output : {Output::File, Output::Preview}) {
      SCOPED_TRACE(std::string(name) + (output == Output::File ? ", exported" : ", previewed"));
      user.messages.clear();
      const Path file = In("pictures") / name;
      PrintJob job = PdfJob("x.pdf");
      job.output = output;
      job.watermark.picture_file = file.string();
      PrintContext context = Context();
      bool previewed = false;
      context.preview = [&](PrintJob&, const ReportDocument&, const WatermarkPainter*) {
        previewed = true;
      };
      Print(job, Statistics(), context);
      EXPECT_FALSE(job.exported || previewed);
      EXPECT_FALSE(platform::FileExists(In("Documents/x.pdf")) ||
                   platform::FileExists(In("x.pdf")));
      EXPECT_THAT(user.messages, ElementsAre("The report could not be printed.\r\n" +
                                             platform::ReplaceAll(told, "%File%", file.string())));
    }
  }
}

// Here a script stands in for the desktop's program, and ends as it is told; the path holds no
// other program. A mail that goes is told beside it.
TEST_F(PrintOutcomes, AReportThatCannotBeOpenedIsToldAsWrittenAndWhy) {
  test::MailServer server(In("mail"));
  const Path program = In("tools/xdg-open");
  SetEnvironment("PATH", program.parent_path().native());
  const struct {
    const char* then;  ///< None: there is no such program.
    bool mail;
    const char* told;
  } cases[] = {
      {nullptr, false,
       "The program xdg-open, which hands files to the programs of the desktop, cannot be "
       "started. There is no such file or folder."},
      {"exit 3", false, "xdg-open found no program set up on this desktop to open the file."},
      {"exit 4", false, "xdg-open did not open the file and ended with the code 4."},
      {"exit 3", true,
       "xdg-open found no program set up on this desktop to open the file.\r\nThe report was "
       "exported to the file %File% and sent to a@example.org."},
      {"exit 0", false, ""},
  };
  for (const auto& [then, mail, told] : cases) {
    SCOPED_TRACE(std::string(then ? then : "none") + (mail ? ", mailed" : ""));
    fs::remove(program);
    if (then != nullptr) {
      Write(program, std::string("#!/bin/sh\n") + then + "\n");
      fs::permissions(program, fs::perms::owner_all);
    }
    user.messages.clear();
    PrintJob job = PdfJob("opened.pdf");
    job.auto_open = true;
    job.to_email = mail;
    job.email.host = "127.0.0.1";
    job.email.port = server.port();
    job.email.recipients = {{"", "a@example.org", RecipientKind::To}};
    PrintContext context = Context();
    Print(job, Statistics(), context);
    EXPECT_TRUE(job.exported);
    EXPECT_THAT(Read(job.file), testing::StartsWith("%PDF-"));
    if (*told == 0) {
      EXPECT_THAT(user.messages, testing::IsEmpty());
    } else {
      EXPECT_THAT(user.messages, ElementsAre("The report was exported to the file " + job.file +
                                             ", but it could not be opened.\r\n" +
                                             platform::ReplaceAll(told, "%File%", job.file)));
    }
  }
  EXPECT_EQ(server.Mails().size(), 1u);
}

}  // namespace
}  // namespace zol::reports
