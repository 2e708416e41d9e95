#pragma once

#include "reports/engines.h"
#include "ui/dialog.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zol::ui {
class NumberEntry;
}

namespace zol::dialogs {

/// The watermark of a job: text or HTML in a font and colours, turned by an angle, and a picture,
/// within what the engine can draw.
class WatermarkDialog : public ui::Dialog {
 public:
  WatermarkDialog(ui::Desktop& desktop, const reports::WatermarkAbilities& abilities,
                  reports::Watermark& watermark);

 private:
  /// The three boxes of a colour, its sample, and the box that switches it on.
  struct Colour {
    QCheckBox* on;
    QLineEdit* parts[3];
    QLabel* sample;
    QToolButton* pick;
  };

  void Accept() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Opens the font dialog on the font chosen, and takes what it answers.
  void ChooseFont();
  /// A "..." button, as the pickers of files have.
  QToolButton* NewDots(const char* name);
  Colour NewColour(const char* check, const char* boxes, const char* sample, const char* pick);
  void ReadColour(Colour& colour, int value);
  int ColourOf(const Colour& colour) const;
  void ShowSample(Colour& colour);
  void FillSizes();

  reports::Watermark& watermark_;
  QFontComboBox* font_;
  QComboBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* underline_;
  QCheckBox* strike_out_;
  Colour fore_;
  Colour back_;
  QCheckBox* rotate_;
  ui::NumberEntry* rotation_;
  QPlainTextEdit* text_;
  QPlainTextEdit* html_;
  QCheckBox* picture_on_;
  QLineEdit* picture_;
  QWidget* picture_pick_;
  ui::NumberEntry* transparency_;
  QComboBox* stretch_;
  QLineEdit* entered_by_click_ = nullptr;
};

}  // namespace zol::dialogs
