/*
 * Lets the user edit a print job and run it repeatedly from one dialog. The chosen engine decides
 * the rest: ApplyEngine rebuilds the list of printers and export targets, then shows or enables
 * the controls that the engine supports, and ApplyOutput fits the file name to the chosen target.
 * Accept and Preview copy the controls into the caller's job and hand it to run_. Printers and
 * export targets share one list, so code that reads a row asks IsPrinterRow which kind it is.
 */
#include "dialogs/print_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/message_dialog.h"
#include "dialogs/smtp_dialog.h"
#include "dialogs/watermark_dialog.h"
#include "platform/strings.h"
#include "reports/mail.h"
#include "ui/inputs.h"
#include "ui/number_entry.h"
#include "ui/questions.h"

namespace zol::dialogs {
namespace {

using reports::Output;

// Only export rows carry these two roles; a printer row is known by its position alone.
enum Role { kTargetRole = Qt::UserRole, kExtensionRole };

// The upper limit of the page and copy boxes, and also the end page that Accept writes for all
// pages: 1 to 9999.
constexpr int kMostPages = 9999;

}  // namespace

// `printers` is moved from in this list, so the body has to read printers_. opened_as_ keeps the
// output that the job came with, because Accept and Preview overwrite job_.output.
PrintDialog::PrintDialog(ui::Desktop& desktop, reports::PrintJob& job,
                         const reports::EngineDispatcher& engines,
                         std::vector<reports::Printer> printers,
                         std::function<bool(reports::PrintJob&)> run)
    : Dialog(desktop, "XXF100"),
      job_(job),
      engines_(engines),
      printers_(std::move(printers)),
      run_(std::move(run)),
      opened_as_(job.output),
      engine_(New<ui::ComboBox>("cboEngine")),
      output_(New<ui::ComboBox>("cboPrinter")),
      all_pages_(NewCaptioned<QRadioButton>("optAll")),
      some_pages_(NewCaptioned<QRadioButton>("optPages")),
      from_(New<ui::NumberEntry>("spnFrom", 1, kMostPages)),
      from_label_(NewLabel("lblFrom", from_)),
      to_(New<ui::NumberEntry>("spnTo", 1, kMostPages)),
      to_label_(NewLabel("lblTo", to_)),
      pages_(New<ui::TextBox>("txtPages")),
      portrait_(NewCaptioned<QRadioButton>("optPortrait")),
      landscape_(NewCaptioned<QRadioButton>("optLandscape")),
      portrait_picture_(NewPicture("imgPortrait", "portrait", {32, 32})),
      landscape_picture_(NewPicture("imgLandsc", "landsc", {32, 32})),
      copies_(New<ui::NumberEntry>("spnCopies", 1, kMostPages)),
      collate_(NewCaptioned<QCheckBox>("chkCollate")),
      collate_picture_(NewPicture("imgCollate", "pcollate", {64, 32})),
      file_(New<ui::TextBox>("txtSaveAs")),
      auto_open_(NewCaptioned<QCheckBox>("chkAutoOpen")),
      email_(NewCaptioned<QCheckBox>("chkEmail")),
      watermark_(NewCaptioned<QPushButton>("cmdWM")),
      message_(NewCaptioned<QPushButton>("cmdMessage")),
      smtp_(NewCaptioned<QPushButton>("cmdSMTP")),
      preview_(NewCaptioned<QPushButton>("cmdPreview")) {
  ui::SetHelpContext(this, 1100);
  // Each pair excludes only its own partner.
  for (QRadioButton* pair : {all_pages_, portrait_}) {
    auto* group = new QButtonGroup(this);
    group->addButton(pair);
    group->addButton(pair == all_pages_ ? some_pages_ : landscape_);
  }
  pages_->setMaxLength(reports::kLongestEntry);
  file_->setMaxLength(reports::kLongestEntry);
  from_->SetValue(1);
  to_->SetValue(kMostPages);
  all_pages_->setChecked(true);

  (job.orientation == 1 ? landscape_ : portrait_)->setChecked(true);
  // The picture shows the orientation chosen, however it was chosen.
  const auto show_orientation = [this] {
    portrait_picture_->setVisible(portrait_->isChecked());
    landscape_picture_->setVisible(landscape_->isChecked());
  };
  show_orientation();
  // One signal is enough: the two buttons exclude each other, so choosing landscape toggles
  // portrait as well.
  connect(portrait_, &QRadioButton::toggled, this, show_orientation);
  collate_->setChecked(job.collate == 1);
  email_->setChecked(job.to_email);
  // A job with 0 copies starts at 1, the lowest number the box takes. OfferCollate reads this box,
  // so it follows below.
  copies_->SetValue(std::max(1, job.copies));
  OfferCollate();
  auto_open_->setChecked(job.auto_open);
  // The name has to be in place before ApplyEngine runs, because that leads to ApplyOutput, which
  // gives the name the extension of the selected export row.
  file_->setText(QString::fromStdString(job.file));

  engine_->addItem(Say(Text::ReportBuiltIn),
                   QString::fromStdString(std::string(reports::kBuiltIn)));
  for (const reports::Engine& engine : engines.engines()) {
    engine_->addItem(QString::fromStdString(engine.caption), QString::fromStdString(engine.code));
  }
  // findData gives -1 for a code that no row has, and max turns that into row 0, the built-in
  // writer.
  engine_->setCurrentIndex(std::max(0, engine_->findData(QString::fromStdString(job.engine))));
  ApplyEngine();
  // After a file run printer_name holds an export target's code, not a printer, so with another
  // engine and file output it is not looked up among the printers. Without a match the row that
  // FillOutputs selected stays.
  if (!job.printer_name.empty() && (built_in() || job.output != Output::File)) {
    // IsPrinterRow ends the loop at once for an engine that does not print. There the index would
    // point at an export row, not at printers_[i].
    for (size_t i = 0; i < printers_.size() && IsPrinterRow(int(i)); ++i) {
      if (platform::EqualsIgnoringCase(printers_[i].name, job.printer_name)) {
        output_->setCurrentIndex(int(i));
        ApplyOutput();
        break;
      }
    }
  }

  // activated reports only the user's own choices, which is why the code above calls ApplyEngine
  // and ApplyOutput itself after setting an index.
  connect(engine_, &QComboBox::activated, this, &PrintDialog::ApplyEngine);
  connect(output_, &QComboBox::activated, this, &PrintDialog::ApplyOutput);
  connect(copies_, &ui::NumberEntry::InteractiveChange, this, &PrintDialog::OfferCollate);
  connect(preview_, &QPushButton::clicked, this, &PrintDialog::Preview);
  connect(watermark_, &QPushButton::clicked, this, [this] {
    // The engine is looked up at the click, since the user may have switched it after the dialog
    // opened. For the built-in writer it is null and nothing opens.
    if (const reports::Engine* chosen = engine()) {
      WatermarkDialog(this->desktop(), chosen->watermark, job_.watermark).Exec();
    }
  });
  connect(message_, &QPushButton::clicked, this, [this] {
    if (const reports::Engine* chosen = engine()) {
      MessageDialog(this->desktop(), chosen->email, job_.email).Exec();
    }
  });
  connect(smtp_, &QPushButton::clicked, this, [this] {
    if (const reports::Engine* chosen = engine()) {
      SmtpDialog(this->desktop(), chosen->email, job_.email).Exec();
    }
  });
  const auto ask_file = [this](const Path& start) {
    // The filter is built anew at each call, so it follows the export row chosen last: "pdf" gives
    // the caption PDF and the pattern *.pdf.
    const QString extension = QString::fromStdString(file_extension_);
    return ui::AskFileToSave(
        this->desktop(),
        {Say(Text::XXLog_PutFile_Cap), start, {{extension.toUpper(), "*." + extension}}});
  };

  auto* grid = new QGridLayout;
  grid->addWidget(NewLabel("lblEngine", engine_), 0, 0);
  grid->addWidget(engine_, 0, 1, 1, 2);
  grid->addWidget(NewLabel("lblPrinter", output_), 1, 0);
  grid->addWidget(output_, 1, 1, 1, 2);

  auto* range = NewCaptioned<QGroupBox>("fraRange");
  auto* range_layout = new QGridLayout(range);
  range_layout->addWidget(all_pages_, 0, 0, 1, 4);
  range_layout->addWidget(some_pages_, 1, 0, 1, 4);
  range_layout->addWidget(from_label_, 2, 0);
  range_layout->addWidget(from_, 2, 1);
  range_layout->addWidget(to_label_, 2, 2);
  range_layout->addWidget(to_, 2, 3);
  range_layout->addWidget(pages_, 3, 0, 1, 4);

  auto* orientation = NewCaptioned<QGroupBox>("fraOrientation");
  auto* orientation_layout = new QGridLayout(orientation);
  orientation_layout->addWidget(portrait_, 0, 0);
  orientation_layout->addWidget(landscape_, 1, 0);
  // One over the other, so that the frame keeps its size when they change places.
  orientation_layout->addWidget(portrait_picture_, 0, 1, 2, 1, Qt::AlignCenter);
  orientation_layout->addWidget(landscape_picture_, 0, 1, 2, 1, Qt::AlignCenter);
  orientation_layout->setColumnStretch(0, 1);

  auto* copies = NewCaptioned<QGroupBox>("fraCopies");
  auto* copies_layout = new QGridLayout(copies);
  copies_layout->addWidget(NewLabel("lblCopies", copies_), 0, 0);
  copies_layout->addWidget(copies_, 0, 1, 1, 2);
  copies_layout->addWidget(collate_, 1, 0, 1, 2);
  copies_layout->addWidget(collate_picture_, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
  copies_layout->setColumnStretch(1, 1);

  auto* file = NewCaptioned<QGroupBox>("fraFile");
  auto* file_layout = new QGridLayout(file);
  file_layout->addWidget(NewLabel("lblSaveAs", file_), 0, 0);
  file_layout->addWidget(file_, 0, 1);
  file_layout->addWidget(ui::NewPicker("cmdSaveAs", file_, ask_file), 0, 2);
  file_layout->addWidget(auto_open_, 1, 0, 1, 3);
  file_layout->addWidget(email_, 2, 0, 1, 3);
  auto* mail_buttons = new QHBoxLayout;
  mail_buttons->addWidget(watermark_);
  mail_buttons->addWidget(message_);
  mail_buttons->addWidget(smtp_);
  mail_buttons->addStretch();
  file_layout->addLayout(mail_buttons, 3, 0, 1, 3);
  file_layout->setColumnStretch(1, 1);

  grid->addWidget(range, 2, 0, 2, 2);
  grid->addWidget(orientation, 2, 2);
  grid->addWidget(copies, 3, 2);
  grid->addWidget(file, 4, 0, 1, 3);
  QDialogButtonBox* buttons = NewButtons();
  buttons->addButton(preview_, QDialogButtonBox::ActionRole);
  grid->addWidget(buttons, 5, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  setLayout(grid);
  output_->setMinimumWidth(Scaled(272));
  // Only now: the button row shows what it takes.
  preview_->setVisible(opened_as_ != Output::DialogOnly);
}

const reports::Engine* PrintDialog::engine() const {
  return engines_.Find(engine_->currentData().toString().toStdString());
}

bool PrintDialog::built_in() const {
  return engine_->currentData().toString().toStdString() == reports::kBuiltIn;
}

// Relies on FillOutputs putting the printers first, in the order of printers_. With 3 printers and
// some export targets, rows 0 to 2 are printers, row 3 is the separator and the targets start at
// row 4. For an engine that does not print, row 0 is already a target.
bool PrintDialog::IsPrinterRow(int row) const {
  const reports::Engine* chosen = engine();
  const bool prints = built_in() || (chosen != nullptr && chosen->prints);
  return prints && row >= 0 && row < int(printers_.size());
}

// FillOutputs has to come before ApplyOutput, which reads the row that the refill selects. The
// page choice returns to all pages, as the fields for a range differ from engine to engine.
void PrintDialog::ApplyEngine() {
  const reports::Engine* chosen = engine();
  // Says no to every ability when there is no engine object, so the built-in writer gets a control
  // only where built_in() is asked as well.
  const auto has = [chosen](bool reports::Engine::*ability) {
    return chosen != nullptr && chosen->*ability;
  };
  preview_->setEnabled(built_in() || has(&reports::Engine::previews));
  FillOutputs();
  ApplyOutput();
  all_pages_->setChecked(true);
  const bool basic =
      built_in() || (chosen != nullptr && chosen->page_range == reports::PageRange::Basic);
  for (QWidget* control : std::initializer_list<QWidget*>{from_label_, from_, to_label_, to_}) {
    control->setVisible(basic);
  }
  pages_->setVisible(chosen != nullptr && chosen->page_range == reports::PageRange::Enhanced);
  auto_open_->setEnabled(has(&reports::Engine::opens));
  email_->setEnabled(has(&reports::Engine::mails));
  message_->setEnabled(has(&reports::Engine::mails));
  // has() comes first and is false for null, so chosen->email is read only from a real engine.
  smtp_->setEnabled(has(&reports::Engine::mails) && chosen->email.smtp);
  watermark_->setEnabled(has(&reports::Engine::watermarks));
}

void PrintDialog::FillOutputs() {
  output_->clear();
  const reports::Engine* chosen = engine();
  const bool prints = built_in() || (chosen != nullptr && chosen->prints);
  if (prints) {
    for (const reports::Printer& printer : printers_) {
      output_->addItem(
          QString::fromStdString(platform::ReplaceAll(printer.name, "\\\\", " \\ \\")));
    }
  }
  const auto targets = engines_.Outputs(engine_->currentData().toString().toStdString());
  if (prints && !targets.empty()) output_->insertSeparator(output_->count());
  for (const reports::ExportTarget& target : targets) {
    output_->addItem(QString::fromStdString(target.caption));
    output_->setItemData(output_->count() - 1, QString::fromStdString(target.code), kTargetRole);
    output_->setItemData(output_->count() - 1, QString::fromStdString(target.extension),
                         kExtensionRole);
  }
  // With neither printers nor targets the index is -1, which ApplyOutput and Accept both test for.
  output_->setCurrentIndex(output_->count() > 0 ? 0 : -1);
}

void PrintDialog::ApplyOutput() {
  const int row = output_->currentIndex();
  if (row < 0 || IsPrinterRow(row)) return;
  // Stored even while the file name is empty, because the save picker builds its filter from it.
  file_extension_ = output_->itemData(row, kExtensionRole).toString().toStdString();
  const QString name = file_->text().trimmed();
  if (name.isEmpty()) return;
  Path path = ui::ToPath(name);
  // Switching from a pdf target to a csv one turns report.pdf into report.csv, and a bare report
  // gets the extension added.
  path.replace_extension(file_extension_);
  file_->setText(ui::PathToQt(path));
}

QLabel* PrintDialog::NewPicture(const char* name, const std::string& stem, QSize size) {
  QLabel* picture = NewText(name);
  // The size is given in unscaled units; both sides go through Scaled so that the picture grows
  // with the rest of the dialog.
  picture->setPixmap(
      desktop().Picture(stem).pixmap(QSize(Scaled(size.width()), Scaled(size.height()))));
  return picture;
}

void PrintDialog::OfferCollate() {
  const bool copies = copies_->value() > 1;
  collate_->setEnabled(copies);
  collate_picture_->setEnabled(copies);
}

// Holds what a print and a preview both take from the controls. The page range, the file and the
// output are not part of it; Accept adds those itself.
void PrintDialog::WriteCommon() {
  job_.engine = engine_->currentData().toString().toStdString();
  job_.orientation = landscape_->isChecked() ? 1 : 0;
  job_.copies = int(copies_->value());
  job_.collate = collate_->isChecked() ? 1 : 0;
}

// Only a job opened as DialogOnly goes on to Dialog::Accept. Otherwise the method returns after
// the run and the dialog stays up, ready for another one.
void PrintDialog::Accept() {
  WriteCommon();
  const reports::Engine* chosen = engine();
  services().log.Note("Report's Engine selected - " + job_.engine + ": " +
                      (!built_in() && chosen == nullptr ? "Failed" : "OK"));
  const int row = output_->currentIndex();
  const bool basic =
      built_in() || (chosen != nullptr && chosen->page_range == reports::PageRange::Basic);
  if (all_pages_->isChecked()) {
    job_.start_page = 1;
    job_.end_page = kMostPages;
    job_.page_list.clear();
  } else if (basic) {
    job_.start_page = int(from_->value());
    job_.end_page = int(to_->value());
    job_.page_list.clear();
  } else {
    // The range is free text here, so both numbers go to 0, just as the branches above empty the
    // list. A range left from an earlier run thus cannot stand beside the new one.
    job_.start_page = 0;
    job_.end_page = 0;
    job_.page_list = pages_->text().trimmed().toStdString();
  }
  job_.to_email = email_->isChecked();
  job_.file = file_->text().trimmed().toStdString();
  // If the engine cannot open files the box is disabled, and the job keeps the setting it had.
  if (chosen != nullptr && chosen->opens) job_.auto_open = auto_open_->isChecked();
  if (IsPrinterRow(row)) {
    job_.output = Output::Printer;
    job_.printer_name = printers_[size_t(row)].name;
  } else if (row >= 0) {
    job_.output = Output::File;
    // For an export, printer_name carries the target's code in place of a printer; job_.output
    // tells which of the two it is.
    job_.printer_name = output_->itemData(row, kTargetRole).toString().toStdString();
  }
  // This comes after all fields are written, so whoever opened the dialog finds the full settings
  // in the job.
  if (opened_as_ == Output::DialogOnly) return Dialog::Accept();
  if (row < 0) return;  // Nothing to print to: the engine neither prints nor exports.

  // After a failed run none of the notices below appears, and the dialog is still open for another
  // try.
  if (!run_(job_)) return;
  // At most one notice follows a run: mailed, else saved, else printed to a PDF printer. The saved
  // notice is left out when the job is set to open the file.
  if (job_.exported && job_.to_email) {
    const bool by_desktop = job_.email.transport == reports::MailTransport::Desktop;
    ui::ShowMessage(
        this, core::MessageKind::Information,
        Say(by_desktop ? Text::ReportHandedToMailProgram : Text::ReportMailed,
            {{"%File%", job_.file}, {"%Recipients%", reports::RecipientList(job_.email)}}));
  } else if (job_.exported && !job_.auto_open) {
    ui::ShowMessage(this, core::MessageKind::Information,
                    Say(Text::XXF100_Export_Report_Cap, {{"%File%", job_.file}}));
  } else if (job_.printed && IsPrinterRow(row) && printers_[size_t(row)].pdf) {
    ui::ShowMessage(this, core::MessageKind::Information,
                    Say(Text::ReportPrinted, {{"%File%", job_.file}}));
  }
}

// Nothing follows a preview, so the result of the run is dropped.
void PrintDialog::Preview() {
  WriteCommon();
  job_.output = Output::Preview;
  run_(job_);
}

}  // namespace zol::dialogs
