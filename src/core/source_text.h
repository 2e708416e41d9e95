#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The texts that Visual FoxPro writes: program lines and property lists.
namespace zol::core {

enum class Continuation { None, Statement, Comment };

struct CodeLine {
  std::string_view code;  ///< Without its comment and its ";".
  Continuation continuation;
};

/// Cuts the comment and the continuation mark off a line.
///
/// Any line that begins with the letters "note" is a comment, and "&&" begins one even within a
/// string. The statement lines in stored profiles were worked out by these rules, so they stay.
CodeLine TrimSourceLine(std::string_view line);

/// Gives CR LF line ends to a text that has only CR or only LF. Any other stays as it is.
/// `platform::SplitLines` finds the same lines either way.
std::string RepairSource(std::string_view text);

/// The value of the line "name = value" in a property list, found ignoring case. Quotes around it
/// are dropped, and an expression in parentheses comes as "=" and the expression.
std::optional<std::string> GetProperty(std::string_view properties, std::string_view name);

/// Sets the value of that line, keeping the name and the "=" as they stand, or adds "name = value"
/// as a line of its own. A value that begins with "=" is an expression and goes in parentheses.
void SetProperty(std::string& properties, std::string_view name, std::string_view value);

}  // namespace zol::core
