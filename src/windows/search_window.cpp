/*
 * Searches a profile for methods by name or for lines by text, and lists the hits on tabbed pages.
 * Search gets the text from TakeText, runs one of two queries and hands the hits to the page in
 * front; opening an item there makes the window jump to it. The history belongs to the workspace
 * and is shared by its search windows, while each text box holds its own copy, which Requery
 * rebuilds. Two pieces of state, chosen_ and counted_by_end_, follow the user's input and decide
 * in TakeText how many blanks at the end of the text count.
 */
#include "windows/search_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include "platform/strings.h"
#include "queries/search.h"
#include "ui/inputs.h"
#include "ui/list_view.h"

namespace zol::windows {
namespace {

using queries::HitKey;
using ui::ListView;
using Kind = ListView::Column::Kind;

// These are positions in the column list that Page hands to ListView, so both have to keep the
// same order.
enum Column { kMethod, kLine, kText, kNumber };

// The method and the number come first because they need no line; a hit without one leaves the
// other two cells empty. The number counts from one, so item 0 shows 1.
ListView::Cell CellOf(const profile::Profile& profile, HitKey hit, size_t item, int column) {
  if (column == kMethod) return queries::MethodName(profile, hit.id);
  if (column == kNumber) return static_cast<double>(item + 1);
  if (!hit.has_line()) return {};
  if (column == kLine) return static_cast<double>(hit.line);
  return queries::LineText(profile, hit.id, hit.line);
}

/// The list shows each text beside its length, which tells apart those that end in blanks.
void SetUpTextBox(QComboBox& box, int length_width) {
  box.setModel(new QStandardItemModel(0, 2, &box));
  auto* list = new QTreeView;
  // The view gets the model of the box here, and its header has sections to size only after that.
  // So the model and the view are set before the header is touched.
  box.setView(list);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setAllColumnsShowFocus(true);
  list->header()->setStretchLastSection(false);
  list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list->setColumnWidth(1, length_width);

  box.setEditable(true);
  // An editable box brings a completer that fills in typed text. It belongs to the line edit that
  // setEditable creates, so it can be removed only after that call.
  box.setCompleter(nullptr);
  box.setInsertPolicy(QComboBox::NoInsert);
  box.setMaxVisibleItems(25);
  box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

}  // namespace

class SearchWindow::Page : public ListView {
 public:
  explicit Page(SearchWindow& window)
      : ListView(window, {{Text::XXF000_lsvCol1, Kind::Text, 190},
                          {Text::XXF000_lsvCol3, Kind::Integer, 70},
                          {Text::XXF000_lsvCol4, Kind::Filler},
                          {Text::XXF000_lsvCol5, Kind::Ordinal}}),
        profile_(window.owner().profile()),
        picture_(window.desktop().Picture("method")) {
    setObjectName("lsvFind");
    connect(this, &ListView::ItemOpened, &window,
            [this, &window](size_t item) { window.JumpTo(hits_[item]); });
  }

  // The callbacks look up hits_ by item number when the list asks for a cell. So hits_ is filled
  // before SetItems, and it must not change without another call of SetItems.
  void Show(std::vector<HitKey> hits) {
    hits_ = std::move(hits);
    SetItems(
        {hits_.size(),
         [this](size_t item, int column) { return CellOf(profile_, hits_[item], item, column); },
         [this](size_t) { return picture_; }});
    FitFiller(20);
  }

 private:
  const profile::Profile& profile_;
  const QIcon picture_;
  std::vector<HitKey> hits_;
};

SearchWindow::SearchWindow(ProfileWindow& owner)
    : ListWindow(owner, "XXF070"), text_(New<ui::ComboBox>("cboText")) {
  auto* find = NewCaptioned<QPushButton>("cmdFind");
  auto* in_names = NewCaptioned<QRadioButton>("opgFind1");
  in_text_ = NewCaptioned<QRadioButton>("opgFind2");
  only_executed_ = NewCaptioned<QCheckBox>("chkOnlyExec");
  auto* add = New<QPushButton>("cmdAdd", "+");
  pages_ = New<QTabWidget>("PF");

  SetUpTextBox(*text_, Scaled(40));
  // The box hands its keys on to the line, past any filter; the mouse goes to the line.
  text_->installEventFilter(this);
  text_->lineEdit()->installEventFilter(this);
  // When the editing ends, the box would take an entry that equals the text as chosen; a text that
  // was typed stays typed.
  disconnect(text_->lineEdit(), &QLineEdit::editingFinished, text_, nullptr);
  // Both signals come only from the user's own input. Text that code puts in the box leaves
  // chosen_ as it was, which is why Requery resets it.
  connect(text_, &QComboBox::activated, this, [this] { chosen_ = true; });
  connect(text_->lineEdit(), &QLineEdit::textEdited, this, [this] { chosen_ = false; });
  Requery();
  find->setDefault(true);
  in_text_->setChecked(true);
  only_executed_->setChecked(true);
  add->setFixedWidth(Scaled(30));
  // Search uses the current page without a test for null, so one page has to exist from the start.
  AddPage();
  connect(find, &QPushButton::clicked, this, &SearchWindow::Search);
  connect(add, &QPushButton::clicked, this, &SearchWindow::AddPage);
  // Only a search in the texts reads this option.
  connect(in_text_, &QRadioButton::toggled, only_executed_, &QWidget::setEnabled);

  auto* question = new QHBoxLayout;
  question->addWidget(NewLabel("lblVersion", text_));
  question->addWidget(text_, 1);
  question->addWidget(find);
  auto* options = new QHBoxLayout;
  options->addWidget(in_names);
  options->addWidget(in_text_);
  options->addWidget(only_executed_);
  options->addStretch();
  options->addWidget(add);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(question);
  layout->addLayout(options);
  layout->addWidget(pages_, 1);
  text_->setFocus();
}

// The text is saved first because clear() empties the edit line too. The first entry added to an
// empty box becomes current and replaces the text, so the index is set back before the saved text
// returns. That text then counts as typed, even if it had been chosen.
void SearchWindow::Requery() {
  const QString typed = text_->currentText();
  text_->clear();
  for (const std::string& text : owner().workspace().find_values) Offer(ui::ToQt(text));
  text_->setCurrentIndex(-1);
  text_->setEditText(typed);
  chosen_ = false;
}

void SearchWindow::keyPressEvent(QKeyEvent* event) {
  // Only in a dialog does Qt take Enter to the default button.
  if (event->matches(QKeySequence::InsertParagraphSeparator)) {
    Search();
  } else {
    ListWindow::keyPressEvent(event);
  }
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) counted_by_end_.reset();
  if (event->type() != QEvent::KeyPress) return ListWindow::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_End && key.modifiers() == Qt::NoModifier) {
    // End counts only what was selected before it, less its leading blanks, and one less than
    // that: so it drops the blanks at the end of a text that it does not select.
    const QString selected = text_->lineEdit()->selectedText();
    const auto leading = std::ranges::find_if(selected, [](QChar c) { return c != ' '; });
    // For a selection of two blanks, "abc" and two more blanks this is 7 - 2 - 1 = 4. With nothing
    // selected, or only blanks, it is -1, and TakeText then drops every blank at the end.
    counted_by_end_ = static_cast<int>(selected.end() - leading) - 1;
  } else if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
    // Any other key makes the caret count again. Enter is left out because the search that it
    // starts still has to read the count.
    counted_by_end_.reset();
  }
  return ListWindow::eventFilter(watched, event);
}

// The new page comes to the front, so the next search fills it and the hits on the older pages
// stay.
void SearchWindow::AddPage() {
  const QString caption = Caption("Page") + " " + QString::number(pages_->count() + 1);
  pages_->setCurrentIndex(pages_->addTab(new Page(*this), caption));
}

void SearchWindow::Offer(const QString& text) {
  static_cast<QStandardItemModel*>(text_->model())
      ->appendRow({new QStandardItem(text), new QStandardItem(QString("(%1)").arg(text.size()))});
}

// A chosen entry goes out with all its blanks and without a look at the history. In a typed one,
// "abc" with two blanks and the caret at 4 keeps one blank.
QString SearchWindow::TakeText() {
  QString text = text_->currentText();
  if (chosen_) return text;

  // Blanks at the end count only as far as the caret.
  const int counted = counted_by_end_.value_or(text_->lineEdit()->cursorPosition());
  while (text.endsWith(' ') && text.size() > counted) text.chop(1);
  if (text.isEmpty()) return text;
  std::vector<std::string>& history = owner().workspace().find_values;
  const std::string folded = platform::FoldCase(text.toStdString());
  // Case is ignored, so "Foo" after "foo" adds nothing and the first spelling stays.
  if (std::ranges::find(history, folded, platform::FoldCase) == history.end()) {
    history.push_back(text.toStdString());
  }
  // The box is tested apart from the history, because another window may have added the text there
  // after this box was filled.
  if (text_->findText(text, Qt::MatchFixedString) < 0) Offer(text);
  return text;
}

// The text enters the history before the query runs, so it stays there if the query fails. The
// hits are gathered before Page::Show is entered, so a query that throws leaves the page's old
// hits in place.
void SearchWindow::Search() {
  const std::string text = TakeText().toStdString();
  const bool in_text = in_text_->isChecked();
  auto& page = *static_cast<Page*>(pages_->currentWidget());
  pages_->setTabToolTip(pages_->currentIndex(), ShortToolTip(owner().windowTitle()));
  owner().Attempt([&] {
    const profile::Profile& profile = owner().profile();
    page.Show(in_text ? queries::SearchText(profile, text, only_executed_->isChecked(), services())
                      : queries::SearchNames(profile, text, services()));
    page.SetHeader(kMethod, in_text ? Text::XXF000_lsvCol1 : Text::XXF070_lsvCol1);
  });
}

// The history is emptied first because Requery fills each box from it. What stands in the edit
// lines stays.
void ClearFindValues(Workspace& workspace) {
  workspace.find_values.clear();
  for (SearchWindow* window : workspace.documents.All<SearchWindow>()) window->Requery();
}

}  // namespace zol::windows
