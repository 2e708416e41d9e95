/*
 * Imports small comma-separated logs against sources that the test has just written, then checks
 * the methods, source lines, sources and log rows that come out. A test writes its sources first,
 * calls Import, and then reads the result through `imported`, mostly as short strings made by
 * Texts, Numbers and Paths. A log row holds seconds, class, method, line and file, and in most
 * logs a sixth field. Rows name compiled or memo files such as main.fxp or base.vct, and the
 * import has to find main.prg or base.vcx behind them. Record numbers count from 1.
 */
#include "import/statements.h"
#include "support/log_builder.h"
#include "support/table_builder.h"

namespace zol::import {
namespace {

using profile::Method;
using profile::SourceLine;
using tables::Field;
using test::Code;
using test::Crlf;
using test::Each;
using test::MakeObjectTable;
using test::MakeProjectTable;
using test::MakeTable;
using test::Show;
using test::Strings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps no state of its own: the helpers read `imported`, so after a second Import they describe
// that one alone.
class SourcesTest : public test::WithImport {
 protected:
  /// "name: text|text|..." of each method, or "name?" when it was not found.
  Strings Texts() const {
    return Each(imported->methods, [&](const Method& method) {
      std::string text = method.name + (method.flags == Method::kNotFound ? "?" : ":");
      const char* separator = " ";
      const auto range = tables::KeyRange::Prefix(tables::IntegerKey(method.id));
      for (const auto entry : imported->tags.at(profile::TagId::LinesByMethod).Scan(range)) {
        // The first line is preceded by a blank and later ones by "|". A method without lines
        // therefore ends in its colon, as in "late:", which differs from "p.init?" for one not
        // found.
        text += std::exchange(separator, "|") + imported->source_lines[entry.record].text;
      }
      return text;
    });
  }

  /// Line and statement line, in the order in which they are stored.
  Strings Numbers() const {
    return Each(imported->source_lines,
                [](const SourceLine& l) { return Show(l.line, l.statement_line); });
  }

  // A kind without a letter shows as a blank, hence the three spaces in "notes.txt   0".
  Strings Paths() const {
    return Each(imported->sources, [](const profile::Source& source) {
      return Show(source.path.text(), CodeOf(source.kind), source.flags);
    });
  }
};

TEST_F(SourcesTest, StatementsThatBeginAndEndProcedures) {
  struct Case {
    const char* statement;
    const char* name;
    bool is_boundary;
    Dialect dialect = Dialect::FoxPro;
  };
  // Keywords may be cut to four letters, as in hidd, proc and DEFI CLAS, but "pro" is too short
  // and PROCESS is another word. Of the end words, ENDDE is enough while ENDP is not. HIDDEN and
  // DEFINE are judged by what follows, so a hidden property and DEFINE WINDOW are no boundaries.
  // In T-SQL, PROC is not accepted for PROCEDURE, CREATE may be absent before a trigger, and
  // neither ALTER nor ENDPROC marks a boundary.
  const Case cases[] = {
      {"PROTECTED PROCEDURE Refresh(tlAll)", "Refresh", true},
      {"\thidd  proc\tfrm.cmd.Click", "frm.cmd.Click", true},
      {"FUNCTION Calc AS Integer", "Calc", true},
      {"FUNC Calc (a, b)", "Calc", true},
      {"HIDDEN cName, nCount", "", false},
      {"PROCESS x", "", false},
      {"pro x", "", false},
      {"DEFI CLAS myform AS form", "", true},
      {"DEFINE WINDOW w FROM 1,1 TO 5,5", "", false},
      {"ENDDE", "", true},
      {"ENDDO", "", false},
      {"endfunction", "", true},
      {"ENDP", "", false},
      {"CREATE PROCEDURE usp_x AS", "usp_x", true, Dialect::Tsql},
      {"trigger trg ON t", "trg", true, Dialect::Tsql},
      {"ALTER PROCEDURE usp_x", "", false, Dialect::Tsql},
      {"CREATE PROC usp_x", "", false, Dialect::Tsql},
      {"ENDPROC", "", false, Dialect::Tsql},
  };
  for (const Case& test : cases) {
    // A missing name and an empty one look the same here, so for a boundary without a name, such
    // as ENDDE, only the second check tells it from an ordinary statement.
    EXPECT_EQ(DefinedName(test.statement, test.dialect).value_or(""), test.name) << test.statement;
    EXPECT_EQ(IsBoundary(test.statement, test.dialect), test.is_boundary) << test.statement;
  }
}

TEST_F(SourcesTest, AProcedureIsReadFromItsAnchorBothWays) {
  Write("app/main.prg",
        Crlf({"x = 1", "DEFINE CLASS Cart AS Custom", "PROCEDURE Add(a, ;", "  b)", "* before",
              "y = 1", "* goes on ;", "ENDPROC", "z = ;", "2", "", " \t", "FUNCTION Next"}));
  Import(Crlf({"1,cart,add,6,main.fxp,1", "2,cart,add,10,main.fxp,1", "4,cart,add,bad,main.fxp,1",
               "8,cart,add,10,main.fxp,1"}));
  EXPECT_THAT(Numbers(), ElementsAre("6 6", "5 5", "4 3", "3 3", "7 0", "8 0", "9 9", "10 9"));
  const SourceLine last = imported->source_lines[8];
  EXPECT_EQ(Show(last.hits, last.seconds), "2 10");
  EXPECT_EQ(last.digest, platform::Sha1("2"));
  // The method is spelled as in the source, Add, and not as in the log, add.
  EXPECT_EQ(imported->methods[1].name, "cart.Add");
  // The digest joins the texts in line order and without line breaks, so the order in which the
  // walk stored them does not show in it.
  EXPECT_EQ(imported->methods[1].digest,
            platform::Sha1("PROCEDURE Add(a, ;  b)* beforey = 1* goes on ;ENDPROCz = ;2"));
}

TEST_F(SourcesTest, NeitherWalkEndsInsideATextBlock) {
  Write("app/main.prg",
        Crlf({"PROCEDURE Gen(cName)", "TEXT TO lcCode NOSHOW TEXTMERGE", "FUNCTION <<cName>>",
              "ENDFUNC ;", "DEFINE CLASS x AS custom", "  EndText && done", "RETURN lcCode",
              "ENDPROC", "PROCEDURE After", "text = 1", "ENDFUNC", "ENDTEXT"}));
  Import(Crlf({"1,,gen,7,main.fxp,1", "1,,gen,2,main.fxp,1", "1,,after,10,main.fxp,1"}));
  EXPECT_THAT(Texts(), ElementsAre("gen: PROCEDURE Gen(cName)|TEXT TO lcCode NOSHOW TEXTMERGE|"
                                   "FUNCTION <<cName>>|ENDFUNC ;|DEFINE CLASS x AS custom|"
                                   "  EndText && done|RETURN lcCode",
                                   "after: PROCEDURE After|text = 1"));
  const std::vector<std::string_view> lines{"TEXT", "ENDFUNC", "ENDT", "TEXT TO x", "x = 1"};
  // The lines with TEXT and ENDT are not marked themselves, just what stands between them. The
  // second TEXT is never closed and so marks nothing; otherwise one stray word would hide the
  // boundaries after it.
  EXPECT_EQ(TextBlockLines(lines, Dialect::FoxPro),
            (std::vector{false, true, false, false, false}));
  EXPECT_EQ(TextBlockLines(lines, Dialect::Tsql), std::vector<bool>(5));
}

TEST_F(SourcesTest, ProgramsAndScripts) {
  Write("app/main.prg", "* top\nx = 1\nPROC one\ny = ;");
  Write("app/q.tsql", Crlf({"CREATE PROCEDURE a AS", "SELECT 1", "GO", "CREATE PROCEDURE b AS"}));
  Import(Crlf({"1,,main,0,main.fxp,1", "1,,late,5,main.fxp,1", "1,,one,4,main.fxp,1",
               "1,,dbo.a,2,q.tsql,1"}));
  // The semicolon that ends the file has nothing to join and does no harm. In the script GO still
  // belongs to the first procedure, which ends at the next CREATE PROCEDURE.
  EXPECT_THAT(Texts(), ElementsAre("main: * top|x = 1", "late:", "one: PROC one|y = ;",
                                   "dbo.a: CREATE PROCEDURE a AS|SELECT 1|GO"));
  EXPECT_THAT(services.log.text(), HasSubstr("line 5 lies outside the code in main.prg"));
}

TEST_F(SourcesTest, ClassLibraries) {
  // Looks like the start or end of a method three times: in a comment, in a string, and on a line
  // that merely continues the one before. None of them may cut Init short.
  const Strings tricky{"* PROCEDURE Load", "? 'ENDPROC' + ;", "  Procedure Load", "lone\nbreak"};
  // A row holds the deletion mark, parent, object name and code. The row marked "*" must be passed
  // over, and the last row, which repeats the name without code, must not hide the live one.
  MakeObjectTable(In("app/BASE.VCX"),
                  {{"", "", "", ""},
                   {"*", "", "panel", Code("Init", {"dead"})},
                   {"", "", "panel",
                    Code("Init", tricky) + Code("Load", {"load"}) + Code("Page1.Click", {"page"}) +
                        Code("Click", {"own"})},
                   {"", "Panel", "cmdOK", Code("Click", {"ok"}) + Code("Icon.Move", {"icon"})},
                   {"", "", "panel", ""}});
  // The names begin with the instance, such as p or frm.p, which gives way to the class: p.load
  // becomes panel.load. What follows may be a member kept in the class's own row, as page1.click,
  // or an object with a row of its own, as cmdok. Case does not matter in the match.
  Import(Crlf({"1,panel,init,2,base.vct,1", "1,panel,p.load,1,base.vct,1",
               "1,panel,p.page1.click,1,base.vct,1", "1,panel,frm.p.cmdok.click,1,base.vct,1",
               "1,panel,p.cmdok.icon.move,1,base.vct,1", "1,panel,frm.p.click,9,base.vct,1",
               "1,panel,destroy,1,base.vct,1", "1,nobody,p.init,1,base.vct,1"}));
  EXPECT_THAT(
      Texts(),
      ElementsAre("panel.init: * PROCEDURE Load|? 'ENDPROC' + ;|  Procedure Load|lone|break",
                  "panel.load: load", "panel.page1.click: page", "panel.cmdok.click: ok",
                  "panel.cmdok.icon.move: icon", "frm.p.click:", "panel.destroy?", "p.init?"));
  EXPECT_THAT(Numbers(),
              ElementsAre("2 2", "1 1", "3 2", "4 4", "5 5", "1 1", "1 1", "1 1", "1 1"));
  EXPECT_THAT(services.log.text(), HasSubstr("The method destroy of panel was not found"));
  EXPECT_THAT(services.log.text(), HasSubstr("The class nobody was not found in base.vcx"));

  // Without the sixth field the first part is not taken for an instance, so cmdok stays in the
  // name.
  Import("1,panel,cmdok.click,1,base.vct");
  EXPECT_THAT(Texts(), ElementsAre("panel.cmdok.click: ok")) << "an old log names no instance";
}

TEST_F(SourcesTest, OneMethodOfTwoInstancesIsMergedWithItsHits) {
  MakeObjectTable(In("app/base.vcx"), {{"", "", "dialog", Code("cmdOK.Click", {"a", "b"})}});
  // Both instances lead to dialog.cmdok.click. Its rows give 1 + 2 + 4 = 7 seconds in two runs,
  // since "between" comes before the third row. Line a is hit by f1 and f2, which makes 1 + 4 = 5
  // seconds.
  Import(Crlf({"1,dialog,f1.cmdok.click,1,base.vct,1", "2,dialog,f1.cmdok.click,2,base.vct,1",
               "9,,between,1,other.fxp,1", "4,dialog,f2.cmdok.click,1,base.vct,1"}));
  EXPECT_THAT(Each(imported->methods,
                   [](const Method& m) { return Show(m.id, m.name, m.runs, m.seconds); }),
              ElementsAre("1 dialog.cmdok.click 2 7", "2 between 1 9"));
  EXPECT_THAT(
      Each(imported->source_lines,
           [](const SourceLine& l) { return Show(l.method_id, l.text, l.hits, l.seconds); }),
      ElementsAre("1 a 2 5", "1 b 1 2"));
}

TEST_F(SourcesTest, Forms) {
  MakeObjectTable(In("app/orders.scx"),
                  {{"", "", "Dataenvironment", Code("BeforeOpenTables", {"tables"})},
                   {"*", "", "frmOrders", Code("Init", {"dead"})},
                   {"", "", "frmOrders", Code("Load", {"load"}) + Code("Init", {"init"})},
                   {"", "frmOrders", "cmdOK", Code("Click", {"ok"})}});
  // No class is logged for a form, so its object name gives way to the file name: frmorders.init
  // becomes orders.init. The data environment is logged below the form, although its row has no
  // parent. The text after ON ERROR is replaced by dots.
  Import(Crlf({"1,,frmorders.init,1,orders.sct,1", "1,,frmorders.cmdok.click,1,orders.sct,1",
               "1,,frmorders.dataenvironment.beforeopentables,1,orders.sct,1",
               "1,,frmorders.cmdok.valid,1,orders.sct,1", "1,,helper,1,orders.sct,1",
               "1,,on error x,1,orders.sct,1"}));
  EXPECT_THAT(Texts(), ElementsAre("orders.init: init", "orders.cmdok.click: ok",
                                   "orders.dataenvironment.beforeopentables: tables",
                                   "orders.cmdok.valid?", "helper?", "ON ERROR ...?"));
  EXPECT_THAT(services.log.text(), HasSubstr("frmorders.cmdok.valid of cmdok was not found"));
}

TEST_F(SourcesTest, ReportsAndLabels) {
  for (const char* file : {"list.frx", "list.lbx"}) {
    const std::string environment = "Top = 0\r\nName = \"Dataenvironment\"\r\n";
    // The row of type 8 has the same EXPR text as the data environment, so only OBJTYPE tells them
    // apart. The code of the right row is the file's name, which shows whether the report or the
    // label was read.
    MakeTable(In("app") / file,
              {Field::Numeric("OBJTYPE", 2), Field::Memo("EXPR"), Field::Memo("TAG")},
              {{"", "8", environment, Code("Init", {"a field"})},
               {"*", "25", environment, Code("Init", {"dead"})},
               {"", "25", environment, Code("Init", {file})},
               {"", "26", "Name = \"Cursor1\"", Code("Init", {"cursor"})}});
  }
  Import(
      Crlf({"1,,dataenvironment.init,1,list.frt,1", "1,,dataenvironment.cursor1.init,1,list.frt,1",
            "1,,other.init,1,list.frt,1", "1,,dataenvironment.init,1,list.lbt,1"}));
  EXPECT_THAT(Texts(),
              ElementsAre("dataenvironment.init: list.frx", "dataenvironment.cursor1.init: cursor",
                          "other.init?", "dataenvironment.init: list.lbx"));
  // The unknown "other" is marked as not found without a message.
  EXPECT_THAT(services.log.text(), IsEmpty());
}

TEST_F(SourcesTest, StoredProcedures) {
  const std::vector fields{Field::Numeric("PARENTID", 4), Field::Character("OBJECTNAME", 128),
                           Field::Memo("CODE")};
  // The deleted row holds a NewID too, so reading it would give "dead" instead of the live code.
  MakeTable(In("app/shop.dbc"), fields,
            {{"*", "1", "StoredProceduresSource", "PROCEDURE NewID\r\ndead"},
             {"", "1", "StoredProceduresSource",
              Crlf({"* header", "FUNCTION NewID(a)", "x = ;", "1", "FUNCTION Other"})}});
  MakeTable(In("app/bare.dbc"), fields, {{"", "1", "Database", ""}});
  Import(Crlf({"1,,gone,1,shop.dct,1", "1,,newid,2,shop.dct,1", "1,,any,1,bare.dct,1"}));
  EXPECT_THAT(Texts(), ElementsAre("gone?", "newid: FUNCTION NewID(a)|x = ;|1", "any?"));
  EXPECT_THAT(Numbers(), ElementsAre("0 0", "1 1", "2 1"));
  // A database without a row of stored code is still a source that was read.
  EXPECT_THAT(Paths(), ElementsAre("shop.dbc D 0", "bare.dbc D 0"));
}

TEST_F(SourcesTest, AnUnreadableSourceCostsOnlyItself) {
  // The table itself stays; just its memo file goes, and the message names that one.
  std::filesystem::remove(tables::MemoPathOf(MakeObjectTable(In("app/lone.vcx"), {})));
  std::filesystem::resize_file(
      MakeObjectTable(In("app/cut.scx"), {{"", "", "f", Code("Init", {"x"})}}), 395);
  Write("app/notes.txt", "");
  Write("app/good.prg", "x = 1");
  Import(Crlf({"1,c,init,1,lone.vct,1", "1,,f.init,1,cut.sct,1", "1,,n,1,notes.txt,1",
               "1,,good,1,good.fxp,1"}));
  EXPECT_THAT(Texts(), ElementsAre("c.init?", "f.init?", "n?", "good: x = 1"));
  // The sources keep the order of the log, and the good one at the end is read in spite of the
  // three before it.
  EXPECT_THAT(Paths(), ElementsAre("lone.vcx V 1", "cut.scx S 1", "notes.txt   0", "good.prg P 0"));
  for (const char* line :
       {"lone.vct is missing", "cut.scx is cut short", "notes.txt is not a kind of source"}) {
    EXPECT_THAT(services.log.text(), HasSubstr(line));
  }
}

TEST_F(SourcesTest, TheUserIsAskedForMissingSourcesUnlessTheOptionSaysNo) {
  const std::string log = Crlf({"1,,a,1,d:\\old\\a.fxp,1", "1,,b,1,d:\\old\\b.fxp,1"});
  // Only the first of the two files can be located, so one question is answered and the other is
  // not.
  user.locations["d:\\old\\a.prg"] = Write("новое/a.prg", "found");
  Import(log);
  EXPECT_THAT(user.asked_for, ElementsAre("d:\\old\\a.prg", "d:\\old\\b.prg"));
  EXPECT_THAT(Texts(), ElementsAre("a: found", "b?"));
  EXPECT_THAT(services.log.text(), HasSubstr("d:\\old\\b.prg was not found"));

  services.options.file_source = core::FileSource::Skip;
  Import(log);
  // The answer for a.prg still exists in `user`, so a source without its text shows that it was
  // not asked for.
  EXPECT_THAT(Paths(), ElementsAre("d:\\old\\a.prg P 1", "d:\\old\\b.prg P 1"));
}

TEST_F(SourcesTest, ModulesAndFolderlessFilesAreResolvedThroughAProject) {
  using namespace std::string_literals;
  const Path program = Write("app/work/Source/Start.prg", "DO FORM main");
  const Path form =
      MakeObjectTable(In("app/work/forms/main.scx"), {{"", "", "main", Code("Init", {"init"})}});
  // The s suffix keeps the zero byte at the end of the names, which a plain literal would lose
  // when made into a string.
  user.locations["c:\\dist\\app.pjx"] = MakeProjectTable(
      In("app/work/app.pjx"), {{"*", "dead.prg\0"s, "P", "DEAD", "F", "T"},
                               {"", "source\\start.prg\0"s, "P", "START", "T", "T"},
                               {"", "main.prg\0"s, "P", "MAIN", "F", "F"},
                               {"", "excluded\\main.scx\0"s, "K", "MAIN", "T", "F"},
                               {"", "forms\\main.scx\0"s, "K", "MAIN", "F", "F"}});
  user.locations["c:\\dist\\bad.pjx"] = Write("bad.pjx", "no table");
  // The first row leads from app.exe to app.pjx and its main program. In the second, main.sct has
  // no folder and is looked up in the project: main.prg has the same key but another type, and the
  // form in "excluded" differs in its fifth column, which leaves forms\main.scx.
  Import(Crlf({"1,,start,1,c:\\dist\\app.exe,1", "1,,main.init,1,main.sct,2",
               "1,,b,1,c:\\dist\\bad.app,2"}));
  // A project that was located but cannot be read leaves the module itself as the source.
  EXPECT_THAT(Paths(), ElementsAre(program.native() + " P 0", form.native() + " S 0",
                                   "c:\\dist\\bad.app A 1"));
  EXPECT_THAT(Texts(), ElementsAre("start: DO FORM main", "main.init: init", "b?"));
  EXPECT_THAT(services.log.text(), HasSubstr("bad.pjx could not be read"));
}

TEST_F(SourcesTest, WithoutAProjectAModuleIsItsProgramOrOnlyAStartUpRow) {
  Write("app/tool.prg", "x = 1");
  Import(Crlf({"1,,shop,0,c:\\app\\shop.EXE,1", "2,,tool,1,c:\\app\\tool.app,2"}));
  EXPECT_THAT(Paths(), ElementsAre("c:\\app\\shop.EXE E 3", "c:\\app\\tool.prg P 0"));
  EXPECT_THAT(
      Each(imported->log_rows, [](const profile::LogRow& r) { return Show(r.id, r.seconds); }),
      ElementsAre("1 2"));
}

}  // namespace
}  // namespace zol::import
