/*
 * Joins source lines into statements and recognises those that begin or end a procedure. Line
 * numbers count from 1 throughout, so line n is `lines[n - 1]`. Statements can be read downwards
 * from their first line or upwards from their last, and the keyword tests work on the joined text.
 * `TextBlockLines` finds the literal text that a caller has to keep away from these tests.
 */
#include "import/statements.h"

#include <algorithm>

#include "core/source_text.h"
#include "platform/strings.h"

namespace zol::import {
namespace {

using core::Continuation;
using platform::StartsWithIgnoringCase;

/// Appends the code of `line` and says how the line goes on.
Continuation AppendCode(std::string& text, std::string_view line) {
  const core::CodeLine trimmed = core::TrimSourceLine(line);
  const std::string_view code = platform::Trim(trimmed.code);
  if (!text.empty() && !code.empty()) text += ' ';
  text += code;
  return trimmed.continuation;
}

std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find_first_of(platform::kBlanks));
}

/// True when `word` is `keyword`, or at least its first `shortest` letters.
bool Abbreviates(std::string_view word, std::string_view keyword, size_t shortest) {
  // The word has to be a beginning of the keyword: with 4 letters "proc" stands for "procedure",
  // but "pro" is too short and "procx" does not match.
  return word.size() >= shortest && StartsWithIgnoringCase(keyword, word);
}

/// Moves past the first word if it is one of the keywords and something follows it. FoxPro takes a
/// keyword from four letters on, T-SQL only whole.
bool Skip(std::string_view& text, std::initializer_list<std::string_view> keywords,
          Dialect dialect) {
  // The text must have no blanks in front, or the first word is empty. On false it is left
  // unchanged, so a caller may try an optional keyword and go on.
  const std::string_view word = FirstWord(text);
  const auto matches = [&](std::string_view keyword) {
    return Abbreviates(word, keyword, dialect == Dialect::FoxPro ? 4 : keyword.size());
  };
  if (word.size() == text.size() || std::ranges::none_of(keywords, matches)) return false;
  text = platform::TrimLeft(text.substr(word.size()));
  return true;
}

}  // namespace

Statement StatementFrom(Lines lines, int first) {
  Statement statement{first, first};
  Continuation continuation = AppendCode(statement.text, lines[first - 1]);
  while (continuation == Continuation::Statement && statement.last < std::ssize(lines)) {
    continuation = AppendCode(statement.text, lines[statement.last++]);
  }
  while (continuation == Continuation::Comment && statement.last < std::ssize(lines)) {
    if (!platform::TrimRight(lines[statement.last++]).ends_with(';')) break;
  }
  return statement;
}

Statement StatementUpTo(Lines lines, int last, int earliest) {
  Statement statement{last, last};
  // Looks at the line above the first one so far. `earliest` must be at least 1, which keeps the
  // index from going below 0. Lines after `last` are not read, even if the statement goes on
  // there.
  while (statement.first > earliest &&
         core::TrimSourceLine(lines[statement.first - 2]).continuation != Continuation::None) {
    --statement.first;
  }
  for (int line = statement.first; line <= last; ++line)
    AppendCode(statement.text, lines[line - 1]);
  return statement;
}

std::vector<bool> TextBlockLines(Lines lines, Dialect dialect) {
  std::vector<bool> literal(lines.size());
  if (dialect == Dialect::Tsql) return literal;
  const auto opens = [](std::string_view statement) {
    statement = platform::TrimLeft(statement);
    const std::string_view word = FirstWord(statement);
    // "text = 1" gives a value to a variable of that name.
    return platform::EqualsIgnoringCase(word, "text") &&
           !platform::TrimLeft(statement.substr(word.size())).starts_with('=');
  };
  const auto closes = [](std::string_view line) {
    return Abbreviates(FirstWord(platform::TrimLeft(line)), "endtext", 4);
  };
  for (int line = 1; line <= std::ssize(lines);) {
    const Statement statement = StatementFrom(lines, line);
    line = statement.last + 1;
    if (!opens(statement.text)) continue;
    int end = line;
    while (end <= std::ssize(lines) && !closes(lines[end - 1])) ++end;
    // No ENDTEXT follows, so no later TEXT can find one either: a text of many such lines is not
    // searched to its end for each.
    if (end > std::ssize(lines)) break;
    for (; line < end; ++line) literal[line - 1] = true;
  }
  return literal;
}

std::optional<std::string> DefinedName(std::string_view statement, Dialect dialect) {
  statement = platform::TrimLeft(statement);
  if (dialect == Dialect::FoxPro) {
    // The result is ignored because the word is optional: "PROTECTED PROCEDURE Init(x)" and
    // "PROCEDURE Init" both give "Init".
    Skip(statement, {"protected", "hidden"}, dialect);
    if (!Skip(statement, {"procedure", "function"}, dialect)) return std::nullopt;
  } else {
    Skip(statement, {"create"}, dialect);
    if (!Skip(statement, {"procedure", "function", "trigger"}, dialect)) return std::nullopt;
  }
  return std::string(statement.substr(0, statement.find_first_of(" \t(")));
}

bool IsBoundary(std::string_view statement, Dialect dialect) {
  if (DefinedName(statement, dialect)) return true;
  // A T-SQL procedure thus runs to the next definition or to the end of the script.
  if (dialect == Dialect::Tsql) return false;
  statement = platform::TrimLeft(statement);
  if (Skip(statement, {"define"}, dialect)) return StartsWithIgnoringCase(statement, "clas");
  // Five letters are needed, as "endd" could also be short for ENDDO.
  return Abbreviates(FirstWord(statement), "enddefine", 5) ||
         StartsWithIgnoringCase(statement, "enddefine") ||
         StartsWithIgnoringCase(statement, "endpro") || StartsWithIgnoringCase(statement, "endfun");
}

void RepairStatementLines(std::span<profile::SourceLine> lines) {
  std::optional<std::int32_t> open_statement;
  for (profile::SourceLine& line : lines) {
    line.statement_line = open_statement.value_or(line.line);
    open_statement = line.statement_line;
    if (core::TrimSourceLine(line.text).continuation == Continuation::None) open_statement.reset();
  }
}

}  // namespace zol::import
