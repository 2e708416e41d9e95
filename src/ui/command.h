/*
 * Names the commands by fixed numbers and gives some of them a key. `HotKeyOf` is a pure lookup
 * that can run at compile time; it neither installs a shortcut nor runs a command.
 */
#pragma once

#include <QtCore/qnamespace.h>

#include <optional>

namespace zol::ui {

/// Everything that a user can ask for. Menus, buttons and keys know a command by this alone.
enum class Command {
  // The numbers are written out, so reordering the lines changes none of them. 0 and 16 belong to
  // no command, so a number within the range is not necessarily a valid one.
  New = 1,
  Open = 2,
  Close = 3,
  Save = 4,
  SaveAs = 5,
  SaveAll = 6,
  Help = 7,
  GoToCaller = 8,
  GoToCallee = 9,
  ShowInCallTree = 10,
  FirstLine = 11,
  LastLine = 12,
  ToggleMark = 13,
  ClearMarks = 14,
  InvertMarks = 15,
  FileProperties = 17,
  Search = 18,
  RowDetail = 19,
  MethodView = 20,
  MethodDetail = 21,
  ExportIndex = 22,
  CreateLog = 23,
  ExportCallStack = 24,
  RepairCallTree = 25,
  ExportStatistics = 26,
  PrintStatistics = 27,
  ExportAnalysis = 28,
  PrintAnalysis = 29,
  OpenAnalysis = 30,
  ShowInSourceView = 31,
  MarkByExpression = 32,
  HighlightByExpression = 33,
  GraphZoom = 34,
  GraphBars = 35,
  GraphAboveAverage = 36,
  GraphMarks = 37,
  CreateLogEx = 38,
  Analysis = 39,
  Statistics = 40,
  MarkAll = 41,
  OnlyMarked = 42,
  OnlyHighlighted = 43,
};

// Gives one key at most, so a second one for the same command has to be set up by the caller.
// Backspace, Home, End and Space come without a modifier, and text fields use them too.
constexpr std::optional<QKeyCombination> HotKeyOf(Command command) {
  switch (command) {
    case Command::New:
      return Qt::CTRL | Qt::Key_N;
    case Command::Open:
      return Qt::CTRL | Qt::Key_O;
    case Command::Save:
      return Qt::CTRL | Qt::Key_S;
    case Command::Close:  // Also Ctrl+F4, as in other programs of many windows.
      return Qt::CTRL | Qt::Key_W;
    case Command::Search:
      return Qt::CTRL | Qt::Key_F;
    case Command::Help:
      return Qt::Key_F1;
    case Command::GoToCaller:
      return Qt::Key_Backspace;
    case Command::GoToCallee:
      return Qt::Key_Return;
    case Command::FirstLine:
      return Qt::Key_Home;
    case Command::LastLine:
      return Qt::Key_End;
    case Command::ToggleMark:
      return Qt::Key_Space;
    // A command added to the enum lands here without a key until it gets a case.
    default:
      return std::nullopt;
  }
}

}  // namespace zol::ui
