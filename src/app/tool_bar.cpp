/*
 * Builds the main window's two tool bars from tables of buttons, puts them where their stored
 * records say, and writes their places back. AddToolBars orders the bars and hands them to Place,
 * which makes the window their parent; SavePosition relies on that parent. Buttons take their
 * state from the ActionServer, once when made and again at its FlagsSet signal, and a click runs
 * the command there. Whether a bar is shown lives in the options, to which it holds a reference.
 */
#include "app/tool_bar.h"

#include <QMainWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "ui/desktop.h"
#include "ui/qt_text.h"

namespace zol::app {
namespace {

using core::DockPosition;
using Kind = ToolBar::Button::Kind;
using enum ui::Command;

// Read in both directions: Place looks up the area for a position, SavePosition the position for
// an area. Floating has no entry, so Place starts such a bar in the top area.
constexpr std::array<std::pair<DockPosition, Qt::ToolBarArea>, 4> kDocks{{
    {DockPosition::Top, Qt::TopToolBarArea},
    {DockPosition::Left, Qt::LeftToolBarArea},
    {DockPosition::Right, Qt::RightToolBarArea},
    {DockPosition::Bottom, Qt::BottomToolBarArea},
}};

// The kind also decides how the tip number is read, so a Text id has to go with ToggleWithoutMenu.
std::vector<ToolBar::Group> StandardButtons() {
  return {
      {{New, "newdoc", 7},
       {Open, "opendoc", 9},
       {Close, "close", 11},
       {Save, "save", 13},
       {SaveAs, "saveas", 15},
       {SaveAll, "saveall", 19}},
      {{Search, "find", 67}, {MarkByExpression, "selr", 93}, {HighlightByExpression, "higr", 94}},
      {{OnlyMarked, "selrf", 100, Kind::Toggle, "selrfon"},
       {OnlyHighlighted, "higrf", 101, Kind::Toggle, "higrfon"}},
      {{RowDetail, "rowd", 71}, {MethodView, "rowd", 77}, {MethodDetail, "rowd", 78}},
      {{GraphZoom, "zoom", int(Text::GraphZoomTip), Kind::ToggleWithoutMenu},
       {GraphBars, "graph1", int(Text::GraphBarsTip), Kind::ToggleWithoutMenu},
       {GraphAboveAverage, "graph2", int(Text::GraphAboveAverageTip), Kind::ToggleWithoutMenu},
       {GraphMarks, "graph3", int(Text::GraphMarksTip), Kind::ToggleWithoutMenu}},
      {{Help, "help", 51}},
  };
}

std::vector<ToolBar::Group> MoveButtons() {
  return {
      {{GoToCaller, "jumpp", 72}, {GoToCallee, "jumpc", 73}, {ShowInSourceView, "jump", 92}},
      {{ShowInCallTree, "jumps", 74}},
      {{FirstLine, "thome", 75}, {LastLine, "tend", 76}},
  };
}

/// Which row of its dock a bar lies in, counted from the window's edge, and where in that row.
std::pair<int, int> RowAndOffset(const ToolBar& bar) {
  const auto& [place, dock] = bar.restored();
  // Negated for the right and bottom docks, so that the row nearest the edge sorts first. Bottom
  // bars at 700 and 674 give rows -700 and -674, and the one at 700 comes first.
  const int inwards = dock == DockPosition::Top || dock == DockPosition::Left ? 1 : -1;
  const bool upright = dock == DockPosition::Left || dock == DockPosition::Right;
  return upright ? std::pair(inwards * place.left, place.top)
                 : std::pair(inwards * place.top, place.left);
}

void Place(QMainWindow& window, ToolBar& bar, const ToolBar* previous) {
  const auto& [place, dock] = bar.restored();
  Qt::ToolBarArea area = Qt::TopToolBarArea;
  for (const auto& [position, qt_area] : kDocks) {
    if (position == dock) area = qt_area;
  }
  // The break has to go in before the bar, which then starts the new row. Bars of different docks
  // need none.
  if (previous != nullptr && previous->restored().dock == dock &&
      RowAndOffset(*previous).first != RowAndOffset(bar).first) {
    window.addToolBarBreak(area);
  }
  window.addToolBar(area, &bar);

  const QPoint corner(place.left, place.top);
  // A corner that is on no screen now, as when a monitor is gone, leaves the bar docked at the
  // top, where it can be reached.
  if (dock == DockPosition::Floating && window.screen()->virtualGeometry().contains(corner)) {
    // Qt has no call that floats a bar. These are the flags that it gives one, and they only take
    // effect once the main window is shown.
    QTimer::singleShot(0, &bar, [&bar, corner] {
      bar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
      bar.setGeometry({corner, bar.sizeHint()});
      // Changing the window flags hides a widget, so the bar has to be shown again here.
      bar.setVisible(bar.shown());
    });
  }
  bar.setVisible(bar.shown());
}

}  // namespace

// The record name is moved into record_, so restored_ is read through the member, which is
// declared before it. Without a stored record the bar goes to the top dock.
ToolBar::ToolBar(ui::Desktop& desktop, std::string record, bool& shown,
                 const std::vector<Group>& groups)
    : desktop_(desktop),
      record_(std::move(record)),
      shown_(shown),
      restored_(core::RestoreToolBar(desktop.settings(), record_)
                    .value_or(core::ToolBarPlacement{.dock = DockPosition::Top})) {
  setObjectName(record_);
  setIconSize({16, 16});
  for (const Group& group : groups) {
    if (!actions().empty()) addSeparator();
    for (const Button& button : group) AddButton(button);
  }
  AddCloseBox();
}

void ToolBar::SetShown(bool shown) {
  shown_ = shown;
  setVisible(shown);
}

void ToolBar::Close() {
  // A record that cannot be written is stored again with the others at the end.
  SavePosition();
  SetShown(false);
}

bool ToolBar::SavePosition() const {
  core::ToolBarPlacement placement{{x(), y(), width(), height()}};
  const Qt::ToolBarArea area = static_cast<QMainWindow*>(parentWidget())->toolBarArea(this);
  for (const auto& [position, qt_area] : kDocks) {
    // The area alone does not tell a floating bar from a docked one. A floating bar keeps the dock
    // that a new placement starts with.
    if (qt_area == area && !isFloating()) placement.dock = position;
  }
  // A bar that was never laid out has no place of its own.
  if (!testAttribute(Qt::WA_Moved)) placement = restored_;
  return core::SaveToolBar(desktop_.settings(), record_, placement);
}

void ToolBar::AddButton(const Button& button) {
  const core::Texts& texts = desktop_.services().texts;
  const QString tip = ui::ToQt(button.kind == Kind::ToggleWithoutMenu
                                   ? texts.ReadString(Text{button.tip})
                                   : texts.ReadBar(button.tip, core::MenuText::Message));
  QAction* action = addAction(desktop_.Picture(button.picture), tip);
  action->setObjectName("cmd_" + QString::number(static_cast<int>(button.command)));
  action->setToolTip(ui::PlainToolTip(tip));
  action->setCheckable(button.kind != Kind::Push);

  ui::ActionServer& server = desktop_.actions();
  // The button is captured by copy, because the table it comes from is gone once the bars are
  // made.
  const auto refresh = [this, &server, action, button] {
    const bool is_on = !server.modal() && server.GetValue(server.active(), button.command);
    action->setEnabled(!server.modal() && server.GetFlag(server.active(), button.command));
    // This emits toggled but not triggered, so a refresh does not run the command again.
    action->setChecked(is_on);
    if (button.picture_while_on != nullptr) {
      action->setIcon(desktop_.Picture(is_on ? button.picture_while_on : button.picture));
    }
  };
  refresh();
  connect(&server, &ui::ActionServer::FlagsSet, action, refresh);
  connect(action, &QAction::triggered,
          [&server, command = button.command] { server.Run(server.active(), command); });
}

void ToolBar::AddCloseBox() {
  addSeparator();
  auto* box = new QToolButton(this);
  box->setObjectName("cmdClose");
  box->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  box->setAutoRaise(true);
  // Like the bar's buttons it acts on a click only: with the focus, a Space would close the bar.
  box->setFocusPolicy(Qt::NoFocus);
  const QString tip = desktop_.Say(Text::CloseToolBar);
  box->setToolTip(ui::PlainToolTip(tip));
  box->setStatusTip(tip);
  connect(box, &QToolButton::clicked, this, &ToolBar::Close);
  addWidget(box);
}

std::array<ToolBar*, 2> AddToolBars(QMainWindow& window, ui::Desktop& desktop) {
  core::Options& options = desktop.services().options;
  const std::array bars{new ToolBar(desktop, "XXTOOL_1", options.tool_bar_1, StandardButtons()),
                        new ToolBar(desktop, "XXTOOL_2", options.tool_bar_2, MoveButtons())};
  bars[0]->setWindowTitle(desktop.Say(Text::StandardToolBar));
  bars[1]->setWindowTitle(desktop.Say(Text::MoveToolBar));

  // Qt lines up the bars of a dock in the order they are added, so the lower row, then the lower
  // offset, goes first. With the first bar at (26, 0) and the second at (0, 0), swapped is true:
  // the second is placed first, and the first follows after a break. The returned order stays the
  // same.
  const bool swapped = RowAndOffset(*bars[1]) < RowAndOffset(*bars[0]);
  Place(window, *bars[swapped], nullptr);
  Place(window, *bars[!swapped], bars[swapped]);
  return bars;
}

}  // namespace zol::app
