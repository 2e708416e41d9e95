#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/rows.h"

/// How lines are joined into statements, and which of those begin or end a procedure.
namespace zol::import {

enum class Dialect { FoxPro, Tsql };

using Lines = std::span<const std::string_view>;

struct Statement {
  int first;  ///< Lines count from 1.
  int last;
  std::string text;  ///< The code of its lines without comments, joined by single blanks.
};

/// The statement that begins at line `first`, and the one that ends at line `last`, which reaches
/// back to line `earliest` at most.
Statement StatementFrom(Lines lines, int first);
Statement StatementUpTo(Lines lines, int last, int earliest = 1);

/// For each line, true when it lies between TEXT (or TEXT TO ...) and ENDTEXT: literal text, which
/// holds no statement, whatever it reads like. A TEXT without its ENDTEXT starts no such block.
/// T-SQL has none.
std::vector<bool> TextBlockLines(Lines lines, Dialect dialect);

/// The name, if the statement defines a procedure, a function or a trigger.
std::optional<std::string> DefinedName(std::string_view statement, Dialect dialect);

/// True when the statement cannot belong to the procedure before it: a definition, the end of a
/// procedure, or the start or end of a class.
bool IsBoundary(std::string_view statement, Dialect dialect);

/// Sets `statement_line` of the lines of one method, which are in ascending order.
void RepairStatementLines(std::span<profile::SourceLine> lines);

}  // namespace zol::import
