// Each kind of source, with a log that names its methods.

#include "harness.h"
#include "import/read_log.h"
#include "support/table_builder.h"

namespace zol::fuzz {
namespace {

using tables::Field;
using test::Code;

// Call it after the tables have been made: it takes them out of the current folder along with
// their contents, which leaves the folder empty for the next seed.
Files WithLog(const std::string& log) {
  Files files = TakeFiles();
  files["run.log"] = log;
  return files;
}

Files Programs() {
  return {
      {"a.prg",
       "x = 1 && one\r\nDEFINE CLASS Cart AS Custom\r\nHIDDEN PROC Add(a, ;\r\n b)\r\n* c ;\r\n"
       "y = [1]\r\nENDPROC\r\nENDDEFINE\r\nFUNCTION Next\r\nRETURN\r\n"},
      {"q.tsql", "CREATE PROCEDURE a AS\r\nSELECT 1\r\nGO\r\nCREATE TRIGGER b ON t\r\n"},
      {"run.log", "1,,a,1,a.fxp,1\n1,cart,add,6,a.fxp,2\n1,,next,10,a.fxp,2\n1,,dbo.a,2,q.tsql,1"}};
}

Files ClassLibrary() {
  test::MakeObjectTable(
      "b.vcx", {{"", "", "panel", Code("Init", {"a = ;", "1"}) + Code("Page1.Click", {"b"})},
                {"", "panel", "cmdOK", Code("Click", {"c"})}});
  return WithLog(
      "1,panel,init,2,b.vct,1\n1,panel,p.page1.click,1,b.vct,2\n1,panel,f.p.cmdok.click,1,b.vct,1\n"
      "1,panel,g.p.cmdok.click,1,b.vct,1");
}

// The log names the application and f.sct, while the tables are app.pjx and f.scx.
Files FormInAProject() {
  test::MakeObjectTable("f.scx", {{"", "", "Dataenvironment", Code("Init", {"a"})},
                                  {"", "", "frm", Code("Load", {"b"})},
                                  {"", "frm", "cmdOK", Code("Click", {"c"})}});
  test::MakeProjectTable(
      "app.pjx", {{"", "start.prg", "P", "START", "F", "T"}, {"", "f.scx", "K", "F", "F", "F"}});
  return WithLog(
      "1,,start,1,c:\\dist\\app.exe,1\n1,,frm.load,1,f.sct,2\n1,,frm.cmdok.click,1,f.sct,2\n"
      "1,,frm.dataenvironment.init,1,f.sct,2");
}

// An object's name stands in a `Name =` line of its EXPR memo, and the log joins two of them in
// `de.cursor1.init`.
Files Report() {
  test::MakeTable("r.frx", {Field::Numeric("OBJTYPE", 2), Field::Memo("EXPR"), Field::Memo("TAG")},
                  {{"", "25", "Top = 0\r\nName = \"de\"\r\n", Code("Init", {"a"})},
                   {"", "26", "Name = \"Cursor1\"", Code("Init", {"b"})}});
  return WithLog("1,,de.init,1,r.frt,1\n1,,de.cursor1.init,1,r.frt,1");
}

Files Database() {
  test::MakeTable(
      "d.dbc",
      {Field::Numeric("PARENTID", 4), Field::Character("OBJECTNAME", 32), Field::Memo("CODE")},
      {{"", "1", "StoredProceduresSource", Code("NewID", {"x = ;", "1"}) + Code("Other", {"y"})}});
  return WithLog("1,,newid,2,d.dct,1\n1,,other,1,d.dct,2");
}

}  // namespace

std::vector<Files> MakeSeeds(core::Services&) {
  return {Programs(), ClassLibrary(), FormInAProject(), Report(), Database()};
}

// Only the import is tried here; the profile is dropped.
void ReadInput(core::Services& services) { import::ReadLog("run.log", services); }

}  // namespace zol::fuzz
