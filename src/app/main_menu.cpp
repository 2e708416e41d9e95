/*
 * Builds the menu bar, one function for each menu, with the class Menu as the common way to add
 * entries. Entries hold no state of their own: whether they are enabled or ticked is worked out
 * anew each time their menu opens. Commands go through the action server to the window that is
 * active at the click. Edit entries instead act on the control that had the keys before the menu
 * bar took them, through its own menu or a key press made for it. Recent files and open windows
 * are listed afresh at each opening.
 */
#include "app/main_menu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

#include "app/launchers.h"
#include "app/main_window.h"
#include "app/tool_bar.h"
#include "core/recent_files.h"
#include "ui/popup.h"

namespace zol::app {
namespace {

using enum ui::Command;

/// Redo, as the text controls know it.
constexpr QKeyCombination kRedo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;

/// What a text control can do with its selection.
struct TextState {
  bool editable = false;
  bool has_text = false;
  bool has_selection = false;
  bool can_undo = false;
  bool can_redo = false;
};

/// The control that holds the text of `control`.
QWidget* TextControl(QWidget* control) {
  // Spin boxes and combo boxes keep their text in an inner line edit. The result is null for a
  // combo box that is not editable and for a null control, so callers must expect that.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) return spin->findChild<QLineEdit*>();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
  return control;
}

std::optional<TextState> TextStateOf(QWidget* control) {
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    return TextState{!line->isReadOnly(), !line->text().isEmpty(), line->hasSelectedText(),
                     line->isUndoAvailable(), line->isRedoAvailable()};
  }
  // Generic because the two text edits offer the same calls but share no base class that has them.
  const auto of_document = [](auto* edit) {
    const QTextDocument* document = edit->document();
    return TextState{!edit->isReadOnly(), !document->isEmpty(), edit->textCursor().hasSelection(),
                     document->isUndoAvailable(), document->isRedoAvailable()};
  };
  if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) return of_document(edit);
  if (auto* edit = qobject_cast<QTextEdit*>(control)) return of_document(edit);
  return std::nullopt;
}

/// On a grid or the tree, or in a text opened in one: what the menu of its current item does for
/// the key, which is only to copy and to select. Nothing elsewhere.
std::optional<std::function<void()>> TargetEntry(QWidget* control, QKeyCombination key) {
  // There are three outcomes: nullopt when the control belongs to no target, an empty function
  // when the target has nothing for the key, and otherwise the function to call.
  ui::EditTarget* target = ui::EditTarget::Of(control);
  if (target == nullptr) return std::nullopt;
  ui::EditMenu menu = target->CurrentMenu();
  switch (key.key()) {
    case Qt::Key_C:
      return std::move(menu.copy);
    case Qt::Key_A:
      return std::move(menu.select_all);
    default:
      // Empty rather than nullopt, so that cutting or pasting on a grid stops here and is not
      // tried as a text key.
      return std::function<void()>();
  }
}

/// Whether the key of an Edit entry would do anything in `control`.
bool CanEdit(QWidget* control, QKeyCombination key) {
  if (const auto entry = TargetEntry(control, key)) return *entry != nullptr;
  const std::optional<TextState> state = TextStateOf(TextControl(control));
  if (!state) return false;
  switch (key.key()) {
    case Qt::Key_Z:
      // Undo and redo are both the key Z; Shift tells them apart, so kRedo asks for can_redo.
      return state->editable &&
             (key.keyboardModifiers() & Qt::ShiftModifier ? state->can_redo : state->can_undo);
    case Qt::Key_X:
      return state->editable && state->has_selection;
    case Qt::Key_C:
      return state->has_selection;
    case Qt::Key_V:
      return state->editable && !QApplication::clipboard()->text().isEmpty();
    // What remains is selecting all, which needs some text but no right to edit.
    default:
      return state->has_text;
  }
}

/// What the key does in `control`.
void Edit(QWidget* control, QKeyCombination key) {
  if (const auto entry = TargetEntry(control, key)) {
    if (*entry) (*entry)();
    // Returns even when the target's entry is empty, otherwise the key would be sent to the
    // control after all.
    return;
  }
  // The controls carry out their standard keys themselves, so one event serves all kinds of them.
  // sendEvent delivers it before returning and takes no ownership, so the event can live on the
  // stack.
  QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
  if (QWidget* text = TextControl(control)) QApplication::sendEvent(text, &press);
}

/// Adds entries to one menu, by the numbers of their texts.
class Menu {
 public:
  Menu(MainWindow& window, QMenu* menu) : window_(window), menu_(menu) {}

  /// A menu of the menu bar.
  Menu(MainWindow& window, int pad) : Menu(window, new QMenu(&window)) {
    const core::Texts& texts = desktop().services().texts;
    menu_->setObjectName("pad" + QString::number(pad));
    menu_->setTitle(ui::PromptToQt(texts.ReadPad(pad, core::MenuText::Prompt)));
    menu_->menuAction()->setStatusTip(ui::ToQt(texts.ReadPad(pad, core::MenuText::Message)));
    window.menuBar()->addMenu(menu_);
  }

  QMenu& menu() const { return *menu_; }
  void Separator() const { menu_->addSeparator(); }
  // The connection lasts as long as the menu, and so must everything that `refresh` refers to.
  void OnOpen(std::function<void()> refresh) const {
    QObject::connect(menu_, &QMenu::aboutToShow, std::move(refresh));
  }

  QAction* Call(int text, std::function<void()> run, const char* picture = nullptr) const {
    QAction* bar = ui::AddBar(*menu_, desktop(), text);
    if (picture != nullptr) bar->setIcon(desktop().Picture(picture));
    if (run) QObject::connect(bar, &QAction::triggered, std::move(run));
    return bar;
  }

  /// A command of the active window, or else of the application.
  QAction* Command(int text, ui::Command command, const char* picture = nullptr) const {
    ui::ActionServer& server = desktop().actions();
    // The active window is asked for at the click, not when the menu is built.
    QAction* bar = Call(
        text, [&server, command] { server.Run(server.active(), command); }, picture);
    OnOpen([&server, command, bar] { bar->setEnabled(server.GetFlag(server.active(), command)); });
    if (command == New || command == Open || command == Close || command == Save ||
        command == Help) {
      // The result is dereferenced at once, so a command added to this list must have a hot key.
      ShowKey(*bar, *ui::HotKeyOf(command));
    }
    return bar;
  }

  void Toggle(int text, ui::Command command) const {
    ui::ActionServer& server = desktop().actions();
    Tick(Command(text, command),
         [&server, command] { return server.GetValue(server.active(), command); });
  }

  void Switch(int text, const std::function<bool()>& is_on,
              const std::function<void(bool)>& turn) const {
    // The copies made by [=] are needed because the entry outlives the parameters. The new state
    // is derived from is_on() and not from the tick, which Qt has already flipped by then.
    Tick(Call(text, [=] { turn(!is_on()); }), is_on);
  }

  /// Does what `key` does in the control that the menus act on, which had the keys before the
  /// menu bar took them, and is offered only where it would.
  QAction* Editing(int text, QKeyCombination key) const {
    const ui::MenuBarKeys& keys = window_.menu_bar_keys();
    // `keys` is held by reference and its control is looked up at the click, since the focus moves
    // between openings.
    QAction* bar = Call(text, [&keys, key] { Edit(keys.control(), key); });
    OnOpen([&keys, bar, key] { bar->setEnabled(CanEdit(keys.control(), key)); });
    return bar;
  }

  Menu Submenu(int text, const char* picture = nullptr) const {
    // The returned Menu is a pair of pointers, so it can be copied into callbacks, while the QMenu
    // itself belongs to its parent.
    auto* submenu = new QMenu(menu_);
    Call(text, nullptr, picture)->setMenu(submenu);
    return {window_, submenu};
  }

  /// Only as a label: the key itself reaches its command through the input router.
  static void ShowKey(QAction& bar, QKeyCombination key) {
    // Qt shows what follows a tabulator in the column for shortcuts, as in "Ctrl+Z", without
    // registering a shortcut.
    bar.setText(bar.text() + '\t' + QKeySequence(key).toString());
  }

 private:
  ui::Desktop& desktop() const { return window_.desktop(); }

  void Tick(QAction* bar, const std::function<bool()>& is_on) const {
    bar->setCheckable(true);
    OnOpen([=] { bar->setChecked(is_on()); });
  }

  MainWindow& window_;
  QMenu* menu_;
};

/// Entries that `fill` adds anew each time the menu opens, before its last one.
void AddChangingBars(const Menu& menu, std::function<void()> fill) {
  const qsizetype fixed = menu.menu().actions().size();
  menu.OnOpen([&bars = menu.menu(), fixed, fill = std::move(fill)] {
    QAction* last = bars.actions().back();
    // `fixed` counts the last entry too. With 5 fixed entries and 3 added ones there are 8, so
    // mid(4, 3) takes positions 4 to 6 and spares the last at 7. At the first opening the length
    // is 0.
    qDeleteAll(bars.actions().mid(fixed - 1, bars.actions().size() - fixed));
    fill();
    // Adding an action that the menu already has moves it to the end, behind the new ones.
    bars.addAction(last);
  });
}

void AddRecentFiles(MainWindow& window, const Menu& menu) {
  ui::Desktop& desktop = window.desktop();
  const core::Options& options = desktop.services().options;
  const std::vector<std::string>& files = window.workspace().recent_files;
  if (!options.recent_file || files.empty()) return;

  // A limit of 10 with 4 files lists 4, and a negative limit lists none.
  const auto listed = std::clamp<std::ptrdiff_t>(options.max_file_count, 0, std::ssize(files));
  // Starts at the back of the list, so its last file comes first in the menu.
  std::for_each_n(files.rbegin(), listed, [&](const std::string& file) {
    const bool exists = platform::FileExists(file);
    QAction* bar =
        menu.menu().addAction(desktop.Picture(exists ? "flok" : "flcl"),
                              ui::WithoutAccessKey(ui::ToQt(core::RecentFileCaption(file))),
                              [&desktop, file] { desktop.actions().Run(nullptr, Open, file); });
    // `file` was copied into the callback above because the list may change while the entry
    // exists.
    bar->setStatusTip(
        desktop.Say(exists ? Text::RecentFileExists : Text::RecentFileMissing, {{"%s", file}}));
  });
  // Offers the dialog when the limit left some files out.
  if (listed < std::ssize(files)) menu.Call(23, [&window] { ShowFileDialog(window); });
  menu.Separator();
}

void AddFileMenu(MainWindow& window) {
  const Menu file(window, 1);
  file.Command(7, New, "newdoc");
  file.Command(9, Open, "opendoc");
  file.Submenu(90).Command(91, OpenAnalysis);
  file.Command(11, Close, "close");
  file.Separator();
  file.Command(13, Save, "save");
  file.Command(15, SaveAs, "saveas");
  file.Command(19, SaveAll, "saveall");
  file.Separator();
  file.Call(21, [&window] { ShowOptionsDialog(window); });
  file.Command(66, FileProperties);
  file.Separator();
  const Menu print = file.Submenu(85, "print");
  print.Command(88, PrintAnalysis);
  print.Command(89, PrintStatistics);
  const Menu exports = file.Submenu(82);
  exports.Command(79, ExportIndex);
  exports.Command(80, CreateLog);
  exports.Command(95, CreateLogEx);
  exports.Command(81, ExportCallStack);
  exports.Command(86, ExportAnalysis, "xml");
  exports.Command(87, ExportStatistics, "xml");
  file.Separator();
  file.Call(17, [&window] { window.Quit(); });
  // Comes after the entry that quits, which thereby stays last. `file` is captured by value
  // because it is a local of this function.
  AddChangingBars(file, [&window, file] { AddRecentFiles(window, file); });
}

void AddEditMenu(MainWindow& window) {
  const Menu edit(window, 3);
  const auto editing = [&](int text, Qt::Key key) {
    Menu::ShowKey(*edit.Editing(text, Qt::CTRL | key), Qt::CTRL | key);
  };
  editing(25, Qt::Key_Z);
  // The one key that the controls know by another name. It lives apart from the entry, which is
  // disabled wherever the menu last opened with nothing to redo.
  Menu::ShowKey(*edit.Editing(26, kRedo), Qt::CTRL | Qt::Key_R);
  auto* redo_key = new QAction(&window);
  redo_key->setShortcut(Qt::CTRL | Qt::Key_R);
  // Runs without asking CanEdit; a control with nothing to redo is left to ignore the key.
  QObject::connect(redo_key, &QAction::triggered,
                   [&keys = window.menu_bar_keys()] { Edit(keys.control(), kRedo); });
  window.addAction(redo_key);
  edit.Separator();
  editing(27, Qt::Key_X);
  editing(28, Qt::Key_C);
  editing(29, Qt::Key_V);
  editing(30, Qt::Key_A);
  edit.Separator();
  edit.Command(67, Search, "find");
  edit.Separator();
  edit.Command(63, ToggleMark);
  edit.Command(99, MarkAll);
  edit.Command(64, ClearMarks);
  edit.Command(65, InvertMarks);
  edit.Command(93, MarkByExpression);
  edit.Command(94, HighlightByExpression);
  edit.Separator();
  edit.Toggle(100, OnlyMarked);
  edit.Toggle(101, OnlyHighlighted);
}

void AddViewMenu(MainWindow& window) {
  const Menu view(window, 68);
  view.Switch(
      56, [&window] { return window.desktop().services().options.output; },
      [&window](bool shown) { window.ShowOutput(shown); });
  // The texts are numbered on from 69, one for each tool bar. Two bars use 69 and 70; a third
  // would run into 71, which belongs to RowDetail.
  for (int text = 69; ToolBar * bar : window.tool_bars()) {
    view.Switch(text++, std::bind_front(&ToolBar::shown, bar),
                std::bind_front(&ToolBar::SetShown, bar));
  }
  view.Command(71, RowDetail, "rowd");
  view.Command(77, MethodView, "rowd");
  view.Command(78, MethodDetail, "rowd");
}

void AddToolsAndMoveMenus(MainWindow& window) {
  const Menu tools(window, 83);
  tools.Command(84, RepairCallTree);
  tools.Command(96, Analysis);
  tools.Command(97, Statistics);

  const Menu move(window, 62);
  move.Command(72, GoToCaller, "jumpp");
  move.Command(73, GoToCallee, "jumpc");
  move.Command(74, ShowInCallTree, "jump");
  move.Command(92, ShowInSourceView, "jumps");
  move.Command(75, FirstLine, "thome");
  move.Command(76, LastLine, "tend");
}

void AddWindowMenu(MainWindow& window) {
  const Menu menu(window, 5);
  ui::Desktop& desktop = window.desktop();
  menu.Call(31, [&desktop] { desktop.TileWindows(); });
  menu.Separator();
  menu.Call(33, [&desktop] { desktop.CascadeWindows(); });
  menu.Separator();
  // Must stay the last entry added here, as AddChangingBars puts the windows before it.
  QAction* more = menu.Call(35, [&window] { ShowWindowDialog(window); });

  AddChangingBars(menu, [&window, menu, more] {
    const std::vector<ui::Window*>& documents = window.workspace().documents.windows();
    const int most = window.desktop().services().options.max_window_count;
    for (int number = 1; number <= most && number <= std::ssize(documents); ++number) {
      ui::Window* document = documents[number - 1];
      // Base 36 gives one character up to 35: 9 stays 9, 10 becomes A and 35 becomes Z.
      const QString key = QString::number(number, 36).toUpper();
      // With the document as receiver, the connection ends when that window is deleted, even if
      // its entry is still there.
      menu.menu().addAction("&" + key + " " + ui::WithoutAccessKey(document->windowTitle()),
                            document, &ui::Window::BringToFront);
    }
    // With a limit of 9, the list dialog is offered from the tenth window on.
    more->setEnabled(std::ssize(documents) > most);
  });
}

void AddHelpMenu(MainWindow& window) {
  const Menu help(window, 49);
  ui::ActionServer& server = window.desktop().actions();
  help.Command(51, Help, "help");
  help.Separator();
  // The null target asks the application itself, whereas the entry above asks the active window
  // first.
  QAction* index = help.Call(53, [&server] { server.Run(nullptr, Help); });
  help.OnOpen([&server, index] { index->setEnabled(server.GetFlag(nullptr, Help)); });
  help.Separator();
  help.Call(55, [&window] { ShowAboutDialog(window); });
}

}  // namespace

void AddMainMenu(MainWindow& window) {
  // Each menu appends itself to the bar when it is built, so the order of these calls is the order
  // on screen.
  AddFileMenu(window);
  AddEditMenu(window);
  AddViewMenu(window);
  AddToolsAndMoveMenus(window);
  AddWindowMenu(window);
  AddHelpMenu(window);
}

}  // namespace zol::app
