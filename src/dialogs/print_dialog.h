#pragma once

#include <QSize>
#include <functional>
#include <vector>

#include "reports/engines.h"
#include "reports/printing.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zol::ui {
class NumberEntry;
}

namespace zol::dialogs {

/// Sets up a print job and runs it, as often as the user asks: the writer, the printer or kind of
/// file, the pages, copies, orientation, the file, and what follows an export. It edits the job
/// that it is given; Cancel keeps what earlier runs wrote.
class PrintDialog : public ui::Dialog {
 public:
  /// `run` runs the job once and says whether it went through.
  PrintDialog(ui::Desktop& desktop, reports::PrintJob& job,
              const reports::EngineDispatcher& engines, std::vector<reports::Printer> printers,
              std::function<bool(reports::PrintJob&)> run);

 private:
  void Accept() override;
  void Preview();
  void ApplyEngine();
  void FillOutputs();
  void ApplyOutput();
  bool IsPrinterRow(int row) const;
  /// Of the chosen code; nullptr for the built-in writer, or a code that no engine has.
  const reports::Engine* engine() const;
  bool built_in() const;
  void WriteCommon();
  /// The collate box and its picture are offered for more than one copy.
  void OfferCollate();
  QLabel* NewPicture(const char* name, const std::string& stem, QSize size);

  reports::PrintJob& job_;
  const reports::EngineDispatcher& engines_;
  const std::vector<reports::Printer> printers_;
  const std::function<bool(reports::PrintJob&)> run_;
  const reports::Output opened_as_;

  QComboBox* engine_;
  QComboBox* output_;
  QRadioButton* all_pages_;
  QRadioButton* some_pages_;
  // Each box comes before its label, which is made with its buddy so that it keeps its key.
  ui::NumberEntry* from_;
  QLabel* from_label_;
  ui::NumberEntry* to_;
  QLabel* to_label_;
  QLineEdit* pages_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QLabel* portrait_picture_;
  QLabel* landscape_picture_;
  ui::NumberEntry* copies_;
  QCheckBox* collate_;
  QLabel* collate_picture_;
  QLineEdit* file_;
  QCheckBox* auto_open_;
  QCheckBox* email_;
  QPushButton* watermark_;
  QPushButton* message_;
  QPushButton* smtp_;
  QPushButton* preview_;
  std::string file_extension_ = "pdf";
};

}  // namespace zol::dialogs
