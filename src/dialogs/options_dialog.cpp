/*
 * Shows the program's options on six tabbed pages and writes changes back on OK. The page builders
 * fill the controls from the options and connect the user's actions to Touch, which collects marks
 * in touched_. Accept goes through those marks and copies the marked values, so an option without
 * a mark keeps its value even if its control could not show it. The loader path is taken without a
 * mark. Engine folders are edited in a copy, engines_, that replaces the caller's list on OK. File
 * associations and the integration into the development environment are carried out during Accept,
 * not merely stored.
 */
#include "dialogs/options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "core/ide_loader.h"
#include "dialogs/pack_utility_combo.h"
#include "ui/number_entry.h"
#include "ui/questions.h"

namespace zol::dialogs {
namespace {

// Holds for the loader and the engine folder box, for text set by code as well as typed text.
constexpr int kLongestPath = 254;

/// In the order of `core::kFileTypes`.
constexpr std::array<const char*, core::kFileTypes.size()> kAssociationBoxes{
    "chkAsociateLOG", "chkAsociateZOL", "chkAsociateZOLX", "chkAsociateZOI"};

/// A row of controls that keep their natural widths.
QHBoxLayout* Row(std::initializer_list<QWidget*> controls) {
  auto* row = new QHBoxLayout;
  for (QWidget* control : controls) row->addWidget(control);
  // The stretch takes the spare width and keeps the controls packed at the left. The row has no
  // parent until addLayout takes it over.
  row->addStretch(1);
  return row;
}

// Installing the layout makes the page the parent of the controls in it, nested rows included, so
// they show and hide with their tab.
QWidget* Page(QLayout* layout) {
  auto* page = new QWidget;
  page->setLayout(layout);
  return page;
}

}  // namespace

// engines_ is copied from context_, so context_ must stay declared before it. The context holds
// the languages and engines by reference; both must outlast the dialog.
OptionsDialog::OptionsDialog(ui::Desktop& desktop, OptionsContext context)
    : Dialog(desktop, "XXF030"), context_(std::move(context)), engines_(context_.engines) {
  ui::SetHelpContext(this, 1030);
  auto* pages = New<QTabWidget>("PF");
  pages->setUsesScrollButtons(false);  // Every page shows its tab.
  // One name serves as the page's object name and as the key of its tab caption.
  const auto add = [&](QWidget* page, const char* name, int help) {
    page->setObjectName(name);
    ui::SetHelpContext(page, help);
    pages->addTab(page, Caption(name));
  };
  // The pages are built up front, in tab order, because Accept reads their controls whether or not
  // the user opened them.
  add(NewGeneralPage(), "General", 10301);
  add(NewLogFilePage(), "LogFile", 10302);
  add(NewLanguagePage(), "Language", 10303);
  add(NewSystemPage(), "System", 10304);
  add(NewSavingPage(), "SaveZOL", 10305);
  add(NewEnginePage(), "TOLM", 10306);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages, 1);
  layout->addWidget(NewButtons());
}

QWidget* OptionsDialog::NewGeneralPage() {
  const core::Options& options = services().options;
  log_debug_ = NewCheckBox("chkLogDebug", options.log_debug, Touched::LogDebug);
  recent_file_count_ =
      NewCount("spnRecentFileCount", 1, 99, options.recent_file_count, Touched::RecentFileCount);
  // Joins the Touch connection that NewCount made. CapShownFiles uses max_file_count_ too, which
  // is created a few lines below, so it must not run before that.
  connect(recent_file_count_, &ui::NumberEntry::InteractiveChange, this,
          &OptionsDialog::CapShownFiles);
  recent_file_ = NewCheckBox("chkRecentFile", options.recent_file, Touched::RecentFile);
  // Starts at 1, which fits the range whatever the remembered count is. The range is capped next
  // and the stored count set last: with 10 remembered and 4 shown, the range becomes 1 to 10 and
  // then the value 4.
  max_file_count_ = NewCount("spnMaxFileCount", 1, 99, 1, Touched::MaxFileCount);
  CapShownFiles();
  max_file_count_->SetValue(options.max_file_count);
  max_window_count_ =
      NewCount("spnMaxWindowCount", 1, 99, options.max_window_count, Touched::MaxWindowCount);
  size_grid_ = NewChoice("opgSizeGrid", static_cast<int>(options.size_grid), Touched::SizeGrid);

  auto* layout = new QVBoxLayout;
  layout->addWidget(log_debug_);
  layout->addLayout(Row({NewLabel("lblRecentFileCount1", recent_file_count_), recent_file_count_,
                         NewLabel("lblRecentFileCount2")}));
  layout->addLayout(Row({recent_file_, max_file_count_, NewLabel("lblRecentFile")}));
  layout->addLayout(Row({NewLabel("lblMaxWindowCount1", max_window_count_), max_window_count_,
                         NewLabel("lblMaxWindowCount2")}));
  layout->addWidget(NewLabel("lblSizeGrid"));
  for (QAbstractButton* button : size_grid_->buttons()) layout->addWidget(button);
  layout->addStretch(1);
  return Page(layout);
}

QWidget* OptionsDialog::NewLogFilePage() {
  file_source_ = NewChoice("opgFileSource", static_cast<int>(services().options.file_source),
                           Touched::FileSource);
  auto* layout = new QVBoxLayout;
  layout->addWidget(NewLabel("lblFileSource"));
  for (QAbstractButton* button : file_source_->buttons()) layout->addWidget(button);
  layout->addStretch(1);
  return Page(layout);
}

QWidget* OptionsDialog::NewLanguagePage() {
  language_ = New<ui::ComboBox>("cboLanguage");
  // Each language is named in the language of the windows, where that knows its name.
  for (const core::Language& language : context_.languages) {
    const std::string caption =
        services().texts.MapLanguage(language.section).value_or(language.caption);
    language_->addItem(ui::ToQt(caption), ui::ToQt(language.section));
  }
  // A stored language that is missing from the list gives index -1, an empty choice. The option
  // then stays as it is unless the user picks an entry.
  language_->setCurrentIndex(language_->findData(ui::ToQt(services().options.language)));
  language_->setMinimumWidth(Scaled(150));
  // Setting the index in code does not emit activated, so filling the box leaves no mark. Picking
  // the current entry again does emit it.
  connect(language_, &QComboBox::activated, this, [this] { Touch(Touched::Language); });

  auto* layout = new QVBoxLayout;
  layout->addLayout(Row({NewLabel("lblLanguage", language_), language_}));
  layout->addStretch(1);
  return Page(layout);
}

QWidget* OptionsDialog::NewSystemPage() {
  auto* layout = new QGridLayout;
  for (size_t index = 0; index < core::kFileTypes.size(); ++index) {
    associated_[index] = core::IsAssociated(core::kFileTypes[index]);
    // The four Associate values of Touched must follow one another in the order of kFileTypes.
    // Index 2 gives AssociateLog + 2, which is AssociateZolx, and the box chkAsociateZOLX.
    // AcceptAssociations counts the same way.
    const auto touched = static_cast<Touched>(static_cast<int>(Touched::AssociateLog) + index);
    associations_[index] = NewCheckBox(kAssociationBoxes[index], associated_[index], touched);
    layout->addWidget(associations_[index], static_cast<int>(index), 0, 1, 3);
  }
  auto* clear = NewCaptioned<QPushButton>("cmdFind");
  connect(clear, &QPushButton::clicked, this, &OptionsDialog::ClearFindValues);
  // The fixed rows from 4 on rely on the associations filling rows 0 to 3; a further file type
  // would need them moved down.
  layout->addLayout(Row({NewLabel("lblFind"), clear}), 4, 0, 1, 3);

  const core::Options& options = services().options;
  integrate_ide_ = NewCheckBox("chkIntegrateIDE", options.integrate_ide, Touched::IntegrateIde);
  loader_ = New<ui::TextBox>("txtLoader");
  loader_->setMaxLength(kLongestPath);
  loader_->setText(ui::PathToQt(options.loader));
  loader_->setMinimumWidth(Scaled(280));
  QAbstractButton* choose = ui::NewPicker("cmdLoader", loader_, [this](const Path& start) {
    return ui::AskFileToOpen(desktop(), {Say(Text::XXF030_SelectLoader),
                                         start.empty() ? desktop().program_folder() : start,
                                         {{Say(Text::XXF030_Loaders), "*.so"}}});
  });
  layout->addWidget(integrate_ide_, 5, 0, 1, 3);
  layout->addWidget(NewLabel("lblLoader", loader_), 6, 0);
  layout->addWidget(loader_, 6, 1);
  layout->addWidget(choose, 6, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(7, 1);
  return Page(layout);
}

QWidget* OptionsDialog::NewSavingPage() {
  const core::Options& options = services().options;
  save_source_tree_ = NewCheckBox("chkXXT500", options.save_source_tree, Touched::SaveSourceTree);
  save_call_tree_ = NewCheckBox("chkXXT505", options.save_call_tree, Touched::SaveCallTree);
  pack_utility_ = New<PackUtilityCombo>("cboPack", *this, services().pack_utilities,
                                        PackUtilityCombo::Items{.none = true, .zip = false});
  pack_utility_->SetValue(options.save_pack_utility);
  connect(pack_utility_, &QComboBox::activated, this, [this] { Touch(Touched::SavePackUtility); });
  // The last argument asks for two decimals, which the upper limit of 99.99 needs; the other
  // counts use the default of none.
  pack_min_size_ =
      NewCount("spnPackMinSize", 0, 99.99, options.pack_min_size, Touched::PackMinSize, 2);

  auto* group = New<QGroupBox>("lblSaveZOL", Caption("lblSaveZOL"));
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(save_source_tree_);
  inner->addWidget(save_call_tree_);
  inner->addLayout(Row({NewLabel("lblPack", pack_utility_), pack_utility_}));
  inner->addLayout(Row(
      {NewLabel("lblPackMinSize", pack_min_size_), pack_min_size_, NewLabel("lblPackMinSize2")}));
  auto* layout = new QVBoxLayout;
  layout->addWidget(group);
  layout->addStretch(1);
  return Page(layout);
}

QWidget* OptionsDialog::NewEnginePage() {
  engine_list_ = New<QTreeWidget>("lstTOLM");
  engine_list_->setHeaderHidden(true);
  engine_list_->setRootIsDecorated(false);
  // A row of the list is used as an index into engines_, so both must keep the same order and
  // length; sorting the list would break this.
  for (const EngineFolder& engine : engines_) {
    engine_list_->addTopLevelItem(new QTreeWidgetItem({ui::ToQt(engine.name)}));
  }
  engine_folder_ = New<ui::TextBox>("txtTOLM");
  engine_folder_->setMaxLength(kLongestPath);
  QAbstractButton* choose = ui::NewPicker("cmdTOLM", engine_folder_, [this](const Path& start) {
    return ui::AskFolder(desktop(), Say(Text::XXF030_SelectFolder), start);
  });
  auto* store = NewCaptioned<QPushButton>("cmdSave");
  auto* version = NewCaptioned<QPushButton>("cmdVersion");
  const bool has_engines = !engines_.empty();
  // With no engines there is no folder to edit. The version button stays enabled, but its handler
  // does nothing without a current row.
  for (QWidget* control : {static_cast<QWidget*>(engine_folder_), static_cast<QWidget*>(choose),
                           static_cast<QWidget*>(store)}) {
    control->setEnabled(has_engines);
  }
  connect(engine_list_, &QTreeWidget::currentItemChanged, this,
          [this] { ShowEngine(engine_list_->currentIndex().row()); });
  // A double click presses the version button, so both ways run the same handler.
  connect(engine_list_, &QTreeWidget::itemDoubleClicked, version, &QPushButton::click);
  connect(store, &QPushButton::clicked, this, &OptionsDialog::StoreEngineFolder);
  connect(version, &QPushButton::clicked, this, [this] {
    const int row = engine_list_->currentIndex().row();
    if (row >= 0 && context_.show_engine_version) context_.show_engine_version(engines_[row].code);
  });
  // Has to follow the connection to ShowEngine: making the first engine current is what fills the
  // folder box.
  if (has_engines) engine_list_->setCurrentItem(engine_list_->topLevelItem(0));

  auto* group = New<QGroupBox>("lblTOLM", Caption("lblTOLM"));
  auto* inner = new QGridLayout(group);
  inner->addWidget(engine_list_, 0, 0, 1, 4);
  inner->addWidget(engine_folder_, 1, 0);
  inner->addWidget(choose, 1, 1);
  inner->addWidget(store, 1, 2);
  inner->addWidget(version, 1, 3);
  inner->setColumnStretch(0, 1);
  auto* layout = new QVBoxLayout;
  layout->addWidget(group);
  return Page(layout);
}

QCheckBox* OptionsDialog::NewCheckBox(const char* name, bool checked, Touched touched) {
  auto* box = NewCaptioned<QCheckBox>(name);
  box->setChecked(checked);
  // QCheckBox emits clicked for a click but not for setChecked. The mark stays when the user
  // clicks back to the first state.
  connect(box, &QCheckBox::clicked, this, [this, touched] { Touch(touched); });
  return box;
}

ui::NumberEntry* OptionsDialog::NewCount(const char* name, double low, double high, double value,
                                         Touched touched, int decimals) {
  auto* entry = New<ui::NumberEntry>(name, low, high, decimals);
  // Set before the connection exists, so the initial value cannot mark the option as touched.
  entry->SetValue(value);
  connect(entry, &ui::NumberEntry::InteractiveChange, this, [this, touched] { Touch(touched); });
  return entry;
}

// Makes two radio buttons with ids 1 and 2, named by adding the id: opgSizeGrid gives opgSizeGrid1
// and opgSizeGrid2. The ids are the numeric values of the option, so its enum must keep to them.
// Any other chosen value leaves both buttons off, and the option stays unchanged until one is
// clicked.
QButtonGroup* OptionsDialog::NewChoice(const char* name, int chosen, Touched touched) {
  auto* group = new QButtonGroup(this);
  for (int id = 1; id <= 2; ++id) {
    const std::string button = name + std::to_string(id);
    group->addButton(NewCaptioned<QRadioButton>(button.c_str()), id);
  }
  if (QAbstractButton* button = group->button(chosen)) button->setChecked(true);
  connect(group, &QButtonGroup::idClicked, this, [this, touched] { Touch(touched); });
  return group;
}

void OptionsDialog::CapShownFiles() {
  const double remembered = recent_file_count_->value();
  max_file_count_->SetRange(1, remembered);
  const double shown = max_file_count_->value();
  // Covers a value that is still outside after SetRange: with 5 remembered and 8 shown, it becomes
  // 5. std::clamp needs the remembered count to be at least 1.
  if (shown < 1 || shown > remembered)
    max_file_count_->SetValue(std::clamp(shown, 1.0, remembered));
}

void OptionsDialog::ClearFindValues() {
  if (ui::AskYesNo(desktop(), Say(Text::XXF030_msgClearFindValues)) != ui::Answer::Yes) return;
  if (context_.clear_find_values) context_.clear_find_values();
}

void OptionsDialog::ShowEngine(int row) {
  // The row is -1 when no engine is current. Otherwise the box is overwritten, so a folder that
  // was typed but not stored is dropped when another engine is chosen.
  if (row < 0 || row >= std::ssize(engines_)) return;
  engine_folder_->setText(ui::PathToQt(engines_[row].folder));
}

void OptionsDialog::StoreEngineFolder() {
  const int row = engine_list_->currentIndex().row();
  if (row < 0) return;
  // Changes the copy alone; the mark makes Accept hand it to the caller. The folder belongs to the
  // engine current now, which is the one the box was last filled for.
  engines_[row].folder = ui::ToPath(engine_folder_->text().trimmed());
  Touch(Touched::Engines);
}

void OptionsDialog::Accept() {
  core::Options& options = services().options;
  // Casts to the option's own type, as the controls speak in other ones: a count arrives as a
  // double and a choice as a button id, so id 2 becomes the enum value 2. The reference is
  // stripped from decltype(option) to cast to a plain value.
  const auto take = [&](Touched which, auto& option, auto value) {
    if (touched(which)) option = static_cast<std::remove_reference_t<decltype(option)>>(value);
  };
  take(Touched::LogDebug, options.log_debug, log_debug_->isChecked());
  take(Touched::RecentFile, options.recent_file, recent_file_->isChecked());
  take(Touched::SizeGrid, options.size_grid, size_grid_->checkedId());
  take(Touched::RecentFileCount, options.recent_file_count, recent_file_count_->value());
  take(Touched::MaxFileCount, options.max_file_count, max_file_count_->value());
  take(Touched::MaxWindowCount, options.max_window_count, max_window_count_->value());
  take(Touched::FileSource, options.file_source, file_source_->checkedId());
  if (touched(Touched::Language)) {
    ui::ShowMessage(this, core::MessageKind::Information, Say(Text::XXF000_msgLanguageChanges));
    // The item's data holds the language's section, which is what the option stores; the visible
    // caption may be translated.
    options.language = language_->currentData().toString().toStdString();
  }
  AcceptAssociations();
  AcceptIntegration();
  take(Touched::SaveSourceTree, options.save_source_tree, save_source_tree_->isChecked());
  take(Touched::SaveCallTree, options.save_call_tree, save_call_tree_->isChecked());
  if (touched(Touched::SavePackUtility)) options.save_pack_utility = pack_utility_->value();
  take(Touched::PackMinSize, options.pack_min_size, pack_min_size_->value());
  // Assigns through the reference in the context, replacing the caller's whole list. Without a
  // stored folder the list is left alone.
  if (touched(Touched::Engines)) context_.engines = engines_;
  Dialog::Accept();
}

void OptionsDialog::AcceptAssociations() {
  for (size_t index = 0; index < core::kFileTypes.size(); ++index) {
    const bool wanted = associations_[index]->isChecked();
    const auto which = static_cast<Touched>(static_cast<int>(Touched::AssociateLog) + index);
    // associated_ holds the state found when the page was built. A box that was clicked off and on
    // again is marked but equals it, so nothing is done.
    if (!touched(which) || wanted == associated_[index]) continue;
    // A failure has been shown, and the type stays as it was.
    core::AsociateFile(core::kFileTypes[index], wanted, services(), desktop().settings());
  }
}

void OptionsDialog::AcceptIntegration() {
  core::Options& options = services().options;
  // Taken on each OK, even when the integration is unchanged or fails, and before the call below,
  // which works with the new path.
  options.loader = ui::ToPath(loader_->text().trimmed());
  const bool wanted = integrate_ide_->isChecked();
  // A changed loader path alone does not run the loader; the box must have been clicked and differ
  // from the stored option.
  if (!touched(Touched::IntegrateIde) || wanted == options.integrate_ide) return;
  // Only a loader that did its work changes the option: otherwise it would claim a state that
  // the development environment does not have.
  if (core::IntegrateIde(options.loader, wanted, desktop().program_folder(), services())) {
    options.integrate_ide = wanted;
  }
}

}  // namespace zol::dialogs
