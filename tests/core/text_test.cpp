/*
 * Checks the wording the program shows and the small text formats it reads and writes. The first
 * tests walk through ranges of text numbers and compare the English library of the services with
 * the Czech one from the program folder, so that a text lacking on one side is found without being
 * listed here. Later ones explain errors, load a library made on the spot, and run tables of
 * source lines, property lists and formatted values.
 */
#include <cerrno>
#include <regex>
#include <set>

#include "core/explain.h"
#include "core/source_text.h"
#include "support/sandbox.h"

namespace zol::core {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;
using TextTest = test::WithServices;

// Collects the first group of each match; the 1 asks for it, and the empty braces are the end
// iterator. In a set neither order nor repetition counts, so a translation may move its
// placeholders.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), {}};
}

TEST_F(TextTest, BothLibrariesHaveEveryTextWithTheSamePlaceholders) {
  const Texts& english = services.texts;
  const Texts czech = Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  const std::regex placeholder("(%[A-Za-z]+%|%s)");
  // The numbers come from the source of the enumeration, so a new text is checked without a change
  // here. Should the pattern stop matching, the assertion below fails instead of letting the loop
  // pass over nothing.
  const auto numbers =
      Matches(Read(ZOL_SOURCE_FOLDER "/src/core/text_ids.h"), std::regex(R"(= (\d+),)"));
  ASSERT_FALSE(numbers.empty());
  for (const std::string& number : numbers) {
    SCOPED_TRACE(number);
    const auto id = static_cast<Text>(std::stoi(number));
    // The answer for a text that is lacking holds its number, as in "(chybí text 9999)" below. A
    // text without its number is therefore a real one.
    EXPECT_THAT(english.ReadString(id), Not(HasSubstr(number)));
    EXPECT_THAT(czech.ReadString(id), Not(HasSubstr(number)));
    EXPECT_EQ(Matches(english.ReadString(id), placeholder),
              Matches(czech.ReadString(id), placeholder));
  }
  EXPECT_EQ(czech.ReadString(Text{9999}), "(chybí text 9999)");
  EXPECT_EQ(czech.MapLanguage("ENGLISH"), "Angličtina");
}

TEST_F(TextTest, TheCzechMenusAndTitlesAreInCzech) {
  const Texts& english = services.texts;
  const Texts czech = Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  for (int bar = 1; bar < 200; ++bar) {
    const std::string prompt = czech.ReadBar(bar, MenuText::Prompt);
    // Without its first letter the word is found with a capital and without.
    EXPECT_THAT(prompt, Not(HasSubstr("overage"))) << bar;
    // The one word that both languages write alike.
    if (prompt != "\\<Export") {
      // The loop does not ask whether a number has a bar, so the answers for an unknown bar must
      // differ between the languages as well.
      EXPECT_NE(prompt, english.ReadBar(bar, MenuText::Prompt)) << bar;
    }
  }
  EXPECT_NE(czech.ReadCaption("Zoom", "Caption"), english.ReadCaption("Zoom", "Caption"));
}

TEST_F(TextTest, EveryReasonAndWhatTheSystemSaysIsWordedInBothLibraries) {
  const Texts& english = services.texts;
  const Texts czech = Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  const std::regex placeholder("(%[A-Za-z]+%)");
  int reasons = 0;
  for (int number = 5000; number < 5520; ++number) {
    // Skips the gap between the two ranges: after 5179 comes 5500, and the loop ends with 5519.
    if (number == 5180) number = 5500;
    if (EnglishOf(static_cast<Reason>(number)).empty()) continue;
    ++reasons;
    SCOPED_TRACE(number);
    const auto id = static_cast<Text>(number);
    EXPECT_THAT(english.ReadString(id), Not(HasSubstr(std::to_string(number))));
    EXPECT_THAT(czech.ReadString(id), Not(HasSubstr(std::to_string(number))));
    EXPECT_EQ(Matches(english.ReadString(id), placeholder),
              Matches(czech.ReadString(id), placeholder));
  }
  // Guards the loop itself: if EnglishOf gave nothing, each number would be skipped and the test
  // would pass unchecked.
  EXPECT_GT(reasons, 80);
  // Their strings are checked with the other numbered texts.
  for (const int code :
       {ENOENT,  EACCES, EPERM,  ENOSPC,  EDQUOT,       EWOULDBLOCK, EAGAIN, EFBIG,  EISDIR,
        ENOTDIR, EROFS,  EEXIST, EIO,     ENAMETOOLONG, EMFILE,      ENFILE, ENOMEM, EXDEV,
        ELOOP,   EBUSY,  EINVAL, ETXTBSY, ENODEV,       EOVERFLOW,   EILSEQ, ENOTSUP}) {
    EXPECT_NE(SystemTextOf(code), std::nullopt) << code;
  }
}

TEST_F(TextTest, AnErrorIsExplainedWithItsDetailAndTheSystemsReason) {
  const Texts czech = Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/Czech/ZOL.app");
  // The rows differ in the detail they carry: none, a further reason, a name with a reason, and a
  // number. A system code with a wording of its own, such as ENOENT, is told in words, while 4000
  // is told as a number.
  const std::pair<Error, const char*> cases[] = {
      {Error("out.log", Reason::CannotCreate, ENOENT),
       "Soubor out.log nelze vytvořit. Takový soubor ani složka neexistuje."},
      {Error("a.cdx", Reason::IndexDamaged, {.reason = Reason::KeyNotValid}),
       "Index a.cdx je poškozen: klíč není platný."},
      {Error("p.zol", Reason::ArchiveDamaged,
             {.name = "XXT300.FPT", .reason = Reason::ArchiveLacks}),
       "Archiv p.zol je poškozen: chybí v něm XXT300.FPT."},
      {Error("t.dbf", Reason::NoSuchRecord, {.number = 4}, 4000),
       "Tabulka t.dbf nemá záznam 4. Systém hlásí chybu 4000."},
  };
  for (const auto& [error, explained] : cases) EXPECT_EQ(Explain(error, czech), explained);
  EXPECT_EQ(Explain(std::bad_alloc(), czech), "Není dost paměti.");
  EXPECT_EQ(Explain(std::system_error(EROFS, std::generic_category()), czech),
            "Systém souborů je jen pro čtení.");
  // What the library throws when it cannot start a thread; a lock of ours is an `Error`.
  EXPECT_EQ(Explain(std::system_error(EAGAIN, std::generic_category()), czech),
            "Pro další vlákno není dost paměti, nebo systém další vlákna nedovolí.");
  // The same EAGAIN means a held lock inside an Error and a lack of threads in a system_error, so
  // the words depend on the type of the exception too.
  EXPECT_THAT(Explain(Error("a.dbf", Reason::TableInUse, EAGAIN), czech),
              testing::EndsWith(" Zámek drží jiný program nebo okno."));
  // Tools without a language library have the English of the same.
  EXPECT_STREQ(cases[2].first.what(), "p.zol: the archive is damaged: it lacks XXT300.FPT");
  EXPECT_STREQ(cases[0].first.what(), "out.log: cannot create: No such file or directory");
}

TEST_F(TextTest, ALibraryIsLoadedAtRunTime) {
  const Path library =
      Write("lang/ZOL.app", "[Library]\nStringTable=s\nMenuTable=m\n[Errors]\nMenuTable=No menu.");
  Write("lang/s", "# note\n155\t%File%CRLFTABLE %Size%\n");
  // The table of menus is not written yet. The message joins the library's own words from its
  // Errors section with the path that is lacking.
  EXPECT_THAT([&] { Texts::Load(library); },
              ThrowsMessage<LanguageError>(AllOf(HasSubstr("No menu."), HasSubstr("lang/m"))));
  // With no library there are no words to load, so this message is fixed and in Czech.
  EXPECT_THAT([&] { Texts::Load("none.app"); },
              ThrowsMessage<LanguageError>("(-1) - Knihovna 'none.app' neexistuje."));

  // The fields are 2 for a pad or 3 for a bar, the number, 0 for the prompt or 1 for the message,
  // and the text.
  Write("lang/m", "2\t11\t0\tPad\n3\t11\t0\tBar\n3\t11\t1\tMessage\n");
  const Texts texts = Texts::Load(library);
  // The value put in for %File% is "%Size%" and stays, so inserted values are not searched again.
  // CRLF and TAB turn into the characters even inside a word: "CRLFTABLE" leaves "LE" after a line
  // break and a tab.
  EXPECT_EQ(texts.ReadString(Text{155}, {{"%File%", "%Size%"}, {"%Size%", "1"}}),
            "%Size%\r\n\tLE 1");
  EXPECT_EQ(texts.ReadPad(11, MenuText::Prompt), "Pad");
  EXPECT_EQ(texts.ReadBar(11, MenuText::Message), "Message");
  EXPECT_EQ(texts.ReadPad(11, MenuText::Message), "Unknown flying pad (UFP) 11,1");
}

TEST_F(TextTest, SourceLinesLoseCommentAndContinuation) {
  // The semicolon is judged apart from the comment: before && it continues the statement, at the
  // end of the comment it continues the comment, even with a tab behind it. Blanks before && stay
  // in the code.
  const std::tuple<const char*, const char*, Continuation> cases[] = {
      {"x = 1", "x = 1", Continuation::None},
      {"x = 1 + ; && sum", "x = 1 + ", Continuation::Statement},
      {"x = 1 && sum ;\t", "x = 1 ", Continuation::Comment},
      {"  * note ;", "  ", Continuation::Comment},
      {"NOTES = 3", "", Continuation::None},
      {"x = 'a && b'", "x = 'a ", Continuation::None},
      {" \t", " \t", Continuation::None},
  };
  for (const auto& [line, code, continuation] : cases) {
    EXPECT_EQ(TrimSourceLine(line).code, code) << line;
    EXPECT_EQ(TrimSourceLine(line).continuation, continuation) << line;
  }
  EXPECT_EQ(RepairSource("a\nb"), "a\r\nb");
  EXPECT_EQ(RepairSource("a\rb"), "a\r\nb");
  // Line ends are repaired when the text uses one kind; a mixture of both is left as it is.
  EXPECT_EQ(RepairSource("a\nb\rc"), "a\nb\rc");
}

TEST_F(TextTest, PropertiesAreFoundByTheirWholeName) {
  const char* list = "FontName = \"Arial\"\r\nName = \"Cursor1\"\r\nCOPIES=2\r\nTop = (a+b)";
  // Names match without regard to case, but as a whole: neither "Name" nor "Font" finds
  // "FontName". Quotes are dropped, and a value in parentheses comes back as an expression with
  // "=" in front.
  EXPECT_EQ(GetProperty(list, "NAME"), "Cursor1");
  EXPECT_EQ(GetProperty(list, "copies"), "2");
  EXPECT_EQ(GetProperty(list, "Top"), "=a+b");
  EXPECT_EQ(GetProperty(list, "Font"), std::nullopt);
}

TEST_F(TextTest, PropertiesAreWrittenInTheirOwnLineOrAdded) {
  const struct {
    const char* before;
    const char* name;
    const char* value;
    const char* after;
  } cases[] = {
      {"ORIENTATION=0\r\nCOPIES=1\r\n", "orientation", "1", "ORIENTATION= 1\r\nCOPIES=1\r\n"},
      {"ORIENTATION = 0", "ORIENTATION", "1", "ORIENTATION = 1"},
      {"", "COPIES", "2", "COPIES = 2\r\n"},
      {"DEVICE=x", "COPIES", " 2", "DEVICE=x\r\nCOPIES = 2\r\n"},
      // Only a whole name at the start of a line is the property.
      {"DEFAULTSOURCE=15\r\n", "SOURCE", "7", "DEFAULTSOURCE=15\r\nSOURCE = 7\r\n"},
      {"Top = 1\r\nLeft = 2", "Top", "=a+b", "Top = (a+b)\r\nLeft = 2"},
  };
  for (const auto& [before, name, value, after] : cases) {
    std::string properties = before;
    // The part up to the equals sign stays as it was written, so "ORIENTATION=0" becomes
    // "ORIENTATION= 1". A property that is added gets a line of its own, and a last line without
    // an end is ended first.
    SetProperty(properties, name, value);
    EXPECT_EQ(properties, after) << before;
  }
  std::string properties = "DEFAULTSOURCE=15\r\nSOURCE = 7";
  EXPECT_EQ(GetProperty(properties, "SOURCE"), "7");
  SetProperty(properties, "Top", "=a+b");
  EXPECT_EQ(GetProperty(properties, "top"), "=a+b");
}

TEST_F(TextTest, Formatting) {
  using std::chrono::microseconds;
  EXPECT_EQ(NumToString(2.5), "2.5");
  EXPECT_EQ(TimeDiffToString(microseconds(345'049)), "0.345 s");
  EXPECT_EQ(TimeDiffToString(microseconds(100'000'000)), "100 s");
  EXPECT_EQ(TimeDiffToString({}), "0 s");
  EXPECT_EQ(StrTranHtmlString("a<b/\"c\"&d'"), "a&lt;b&#47;&quot;c&quot;&amp;d'");
  // Lengths count characters, not bytes. The limit of 13 is 4 from the start, the mark and 8 from
  // the end. With a limit of 10 and at least 3 at the start, the end gives way and keeps 6.
  EXPECT_EQ(GetShortTextMiddle("/čáry/máry/fuk.zol", 13, 1, 8, "…"), "/čár…/fuk.zol");
  EXPECT_EQ(GetShortTextMiddle("/čáry/máry/fuk.zol", 10, 3, 8, "…"), "/čá…uk.zol");
  EXPECT_EQ(GetShortTextMiddle("/čáry", 5, 1, 1, "…"), "/čáry");

  // Red is the lowest byte: 255 + 255 * 256 = 65535. Parts outside 0 to 255 are moved to the
  // nearer limit.
  EXPECT_EQ(RgbToColor({255, 255, 0}), 65535);
  EXPECT_EQ(RgbToColor({256, 0, 999}), RgbToColor({255, 0, 255}));
  EXPECT_EQ(RgbToColor({-1, 300, 7}), RgbToColor({0, 255, 7}));
  const Rgb parts = ColorToRgb(RgbToColor({1, 2, 3}));
  EXPECT_EQ(std::tuple(parts.red, parts.green, parts.blue), std::tuple(1, 2, 3));
}

}  // namespace
}  // namespace zol::core
