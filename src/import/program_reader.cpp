/*
 * Collects the lines of logged procedures from code that is plain text. `ProgramText` marks the
 * TEXT blocks first, so that both walks can tell code from literal text. In a program one walk
 * climbs from the anchor to the definition, and another goes down from below the anchor to the
 * next boundary. In a database an index of definitions by name takes the place of the climb. The
 * lines go straight into the `LoggedMethod`, and those from a climb stand in descending order.
 */
#include "import/program_reader.h"

#include <unordered_map>

#include "core/source_text.h"
#include "platform/file.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

/// The lines of a text, and which of them are literal text that holds no statement.
class ProgramText {
 public:
  ProgramText(Lines lines, Dialect dialect)
      : lines(lines), literal_(TextBlockLines(lines, dialect)), earliest_(lines.size()) {
    for (int line = 1; line <= std::ssize(lines); ++line) {
      earliest_[line - 1] = line > 1 && !IsLiteral(line - 1) ? earliest_[line - 2] : line;
    }
  }

  bool IsLiteral(int line) const { return literal_[line - 1]; }
  /// The first line that a statement ending at `line` may begin on: none lies in literal text.
  int Earliest(int line) const { return earliest_[line - 1]; }

  const Lines lines;

 private:
  std::vector<bool> literal_;
  std::vector<int> earliest_;
};

/// Adds the lines from `anchor` back to the definition above it, or to the top of the main program,
/// and returns the name that the definition gives.
std::optional<std::string> WalkBackwards(const ProgramText& program, int anchor, Dialect dialect,
                                         LoggedMethod& method) {
  const Lines lines = program.lines;
  for (int line = anchor; line >= 1;) {
    if (program.IsLiteral(line)) {
      method.lines.push_back(
          {.line = line, .text = std::string(lines[line - 1]), .statement_line = line});
      --line;
      continue;
    }
    // Whole statements are tested, not single lines, so a definition that is continued over
    // several lines is still recognised.
    const Statement statement = StatementUpTo(lines, line, program.Earliest(line));
    for (; line >= statement.first; --line) {
      method.lines.push_back(
          {.line = line, .text = std::string(lines[line - 1]), .statement_line = statement.first});
    }
    if (auto name = DefinedName(statement.text, dialect)) return name;
  }
  return std::nullopt;
}

/// Adds the lines of a statement, numbered so that line `origin` of the text is 0.
void AddStatement(Lines lines, const Statement& statement, int origin, LoggedMethod& method) {
  const bool has_code =
      !platform::Trim(core::TrimSourceLine(lines[statement.first - 1]).code).empty();
  for (int line = statement.first; line <= statement.last; ++line) {
    method.lines.push_back({.line = line - origin,
                            .text = std::string(lines[line - 1]),
                            .statement_line = has_code ? statement.first - origin : 0});
  }
}

/// Adds the lines from `line` on, up to the statement that ends the procedure.
void WalkForwards(const ProgramText& program, int line, int origin, Dialect dialect,
                  LoggedMethod& method) {
  const Lines lines = program.lines;
  while (line <= std::ssize(lines)) {
    // Literal lines are taken one by one before any statement is read: a PROCEDURE within a text
    // block must not end the walk.
    if (program.IsLiteral(line)) {
      AddStatement(lines, {line, line, {}}, origin, method);
      ++line;
      continue;
    }
    const Statement statement = StatementFrom(lines, line);
    // The boundary is not added. A caller has to start below the method's own definition, which
    // would otherwise end the walk at once.
    if (IsBoundary(statement.text, dialect)) return;
    AddStatement(lines, statement, origin, method);
    line = statement.last + 1;
  }
}

std::optional<std::string> ReadStoredProcedures(const SourceReading& reading) {
  tables::TableObject database(reading.file(), tables::Access::Read, PatienceOf(reading.services));
  if (!database.OpenTable()) throw *database.error();
  const tables::Table& table = database.table();
  const tables::Field parent = table.Require("PARENTID");
  const tables::Field name = table.Require("OBJECTNAME");
  database.SetBeginFilter(IsLive);
  database.SetFilter([&](const tables::Record& record) {
    return record.Integer(parent) == 1 && record.Text(name) == "StoredProceduresSource";
  });
  const std::vector<tables::RecordNumber> found = database.Select();
  if (found.empty()) return std::nullopt;
  // Copied into a string, as `database` and its table end with this function.
  return std::string(table[found.front()].Text(table.Require("CODE")));
}

}  // namespace

void ReadProgram(const SourceReading& reading, Dialect dialect) {
  const std::string text = platform::ReadFile(reading.file());
  const std::vector<std::string_view> lines = platform::SplitLines(text);
  const ProgramText program(lines, dialect);
  for (LoggedMethod* method : reading.methods) {
    if (!method->anchor || !reading.CheckAnchor(*method, lines.size())) continue;
    const std::optional<std::string> name =
        WalkBackwards(program, *method->anchor, dialect, *method);
    const std::string class_name(platform::Trim(method->row.class_name));
    // Class "cart" and a definition of "AddItem" give "cart.AddItem". Without a class the logged
    // name stays.
    if (name && !class_name.empty()) method->row.name = class_name + "." + *name;
    WalkForwards(program, *method->anchor + 1, 0, dialect, *method);
  }
}

void ReadDatabase(const SourceReading& reading) {
  const std::optional<std::string> code = ReadStoredProcedures(reading);
  if (!code) {
    reading.MarkAllNotFound();
    return reading.Report(Text::XXLog_NotFindSPInDBC, {{"%DBC%", reading.name()}});
  }
  const platform::CodePage& code_page = reading.services.code_page;
  const std::vector<std::string_view> lines = platform::SplitLines(*code);
  const ProgramText program(lines, Dialect::FoxPro);
  std::unordered_map<std::string, Statement> definitions;
  for (int line = 1; line <= std::ssize(lines);) {
    if (program.IsLiteral(line)) {
      ++line;
      continue;
    }
    const Statement statement = StatementFrom(lines, line);
    if (const auto name = DefinedName(statement.text, Dialect::FoxPro)) {
      // The first of several definitions with the same name wins. Both this key and the lookup
      // below are in upper case, so the case of a name does not matter.
      definitions.try_emplace(code_page.ToUpper(*name), statement);
    }
    line = statement.last + 1;
  }

  for (LoggedMethod* method : reading.methods) {
    const auto found = definitions.find(code_page.ToUpper(method->row.name));
    if (found == definitions.end()) {
      method->row.flags |= profile::Method::kNotFound;
      reading.Report(Text::XXLog_ProcInDBCNotFound,
                     {{"%Proced%", reading.Decode(method->row.name)}, {"%DBC%", reading.name()}});
      continue;
    }
    const Statement& definition = found->second;
    AddStatement(lines, definition, definition.first, *method);
    WalkForwards(program, definition.last + 1, definition.first, Dialect::FoxPro, *method);
  }
}

}  // namespace zol::import
