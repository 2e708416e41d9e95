#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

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

/// The statement that begins at line `first`, and the one that ends at line `last`.
Statement StatementFrom(Lines lines, int first);
Statement StatementUpTo(Lines lines, int last);

/// The name, if the statement defines a procedure, a function or a trigger.
std::optional<std::string> DefinedName(std::string_view statement, Dialect dialect);

/// True when the statement cannot belong to the procedure before it: a definition, the end of a
/// procedure, or the start or end of a class.
bool IsBoundary(std::string_view statement, Dialect dialect);

/// Sets `statement_line` of the lines of one method, which are in ascending order.
void RepairStatementLines(std::span<profile::SourceLine> lines);

}  // namespace zol::import
