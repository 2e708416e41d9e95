/*
 * Edits a job's watermark through controls that are filled once and read back on OK. The
 * constructor loads the values, lets the engine's abilities override them, and only then connects
 * the signals that keep dependent controls, colour samples and font sizes in step. A colour
 * travels as one number with red in the lowest byte, split by `ReadColour` and joined again by
 * `ColourOf`; a negative number means that it is off. `Accept` alone writes to the watermark,
 * which is held by reference and must outlive the dialog.
 */
#include "dialogs/watermark_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "dialogs/font_answer.h"
#include "platform/strings.h"
#include "ui/inputs.h"
#include "ui/number_entry.h"
#include "ui/questions.h"

namespace zol::dialogs {
namespace {

/// The most that a component of a colour can be; its box takes three digits, so it may hold more.
constexpr int kMostComponent = 255;

}  // namespace

// `NewColour` runs in this list, while the members declared after the colours are still unset, so
// it must not use them.
WatermarkDialog::WatermarkDialog(ui::Desktop& desktop, const reports::WatermarkAbilities& abilities,
                                 reports::Watermark& watermark)
    : Dialog(desktop, "XXF110"),
      watermark_(watermark),
      font_(New<ui::FontComboBox>("cboFont")),
      size_(New<ui::ComboBox>("cboSize")),
      bold_(NewCaptioned<QCheckBox>("chkBold")),
      italic_(NewCaptioned<QCheckBox>("chkItalic")),
      underline_(NewCaptioned<QCheckBox>("chkUnderline")),
      strike_out_(NewCaptioned<QCheckBox>("chkLinethrough")),
      fore_(NewColour("chkFC", "txtFC", "shpFC", "cmdFC")),
      back_(NewColour("chkBC", "txtBC", "shpBC", "cmdBC")),
      rotate_(NewCaptioned<QCheckBox>("chkRotation")),
      rotation_(New<ui::NumberEntry>("spnRotation", 0, 360)),
      text_(New<ui::EditBox>("edtText")),
      html_(New<ui::EditBox>("edtHTML")),
      picture_on_(NewCaptioned<QCheckBox>("chkPicture")),
      picture_(New<ui::TextBox>("txtPicture")),
      transparency_(New<ui::NumberEntry>("spnTransparent", 0, 100)),
      stretch_(New<ui::ComboBox>("cboStretch")) {
  auto* choose_font = NewDots("cmdVal");
  connect(choose_font, &QToolButton::clicked, this, &WatermarkDialog::ChooseFont);
  picture_->setMaxLength(reports::kLongestEntry);
  // The picker needs `picture_`, so it is made here and not in the list above. The caption serves
  // as the title of the file dialog, where the access key's "&" would show.
  picture_pick_ = ui::NewPicker("cmdPicture", picture_, [this](const Path& start) {
    // Any file: what the engine cannot read it says when it draws.
    return ui::AskFileToOpen(this->desktop(), {Caption("chkPicture").remove('&'), start, {}});
  });
  // The order matters: the index is what is stored as `picture_stretch`, 0 to clip, 1 for
  // isometric and 2 to stretch.
  stretch_->addItems(
      {Say(Text::XXF110_Clip), Say(Text::XXF110_Isometric), Say(Text::XXF110_Stretch)});

  // What the job holds. A font that is not installed shows as the one that stands in for it,
  // which is then drawn, and so its sizes are offered.
  font_->setCurrentFont(QFont(QString::fromStdString(watermark.font_name)));
  // This comes before the size is set, because it makes the box editable. Only then can the box
  // show a size that is not in its list.
  FillSizes();
  size_->setCurrentText(QString::fromStdString(platform::FormatFixed(watermark.font_size, 0)));
  // The style is a set of letters, so "BU" ticks bold and underline. `Accept` builds it again in
  // the order B, I, U, S.
  bold_->setChecked(platform::Contains(watermark.font_style, "B"));
  italic_->setChecked(platform::Contains(watermark.font_style, "I"));
  underline_->setChecked(platform::Contains(watermark.font_style, "U"));
  strike_out_->setChecked(platform::Contains(watermark.font_style, "S"));
  ReadColour(fore_, watermark.fore_color);
  ReadColour(back_, watermark.back_color);
  // A negative rotation means none: -1 leaves the box unticked with 0 beside it, while 0 itself is
  // a rotation and ticks it.
  rotate_->setChecked(watermark.rotation >= 0);
  rotation_->SetValue(std::max(0, watermark.rotation));
  text_->setPlainText(QString::fromStdString(watermark.text));
  html_->setPlainText(QString::fromStdString(watermark.html));
  picture_->setText(QString::fromStdString(watermark.picture_file));
  // Without a picture the controls show 100 and the first way to stretch, the same values that
  // `Accept` stores when the picture is off.
  transparency_->SetValue(watermark.picture_file.empty() ? 100 : watermark.picture_transparency);
  stretch_->setCurrentIndex(
      watermark.picture_file.empty() ? 0 : std::clamp(watermark.picture_stretch, 0, 2));

  // What the engine can draw overrides it.
  html_->setEnabled(abilities.html);
  // Where the engine draws no pictures the box is unticked and locked, so OK clears any picture
  // that the job held. Where it does, the box starts ticked even if no file is set yet.
  picture_on_->setChecked(abilities.picture);
  picture_on_->setEnabled(abilities.picture);

  // Ties controls to a tick box, at once and on every later toggle. The list is copied into a
  // vector because the array behind an `initializer_list` is gone when the call ends, while the
  // connection lives as long as the box.
  const auto follow = [](QCheckBox* box, std::initializer_list<QWidget*> controls) {
    const auto apply = [box, controls = std::vector<QWidget*>(controls)] {
      for (QWidget* control : controls) control->setEnabled(box->isChecked());
    };
    QObject::connect(box, &QCheckBox::toggled, box, apply);
    apply();
  };
  follow(rotate_, {rotation_});
  // The picture's "..." stays: choosing a file is no reason to tick the box.
  follow(picture_on_, {picture_, transparency_, stretch_});
  // The lambdas keep pointers to the members `fore_` and `back_`, not to the loop's variable, so
  // they stay valid as long as the dialog.
  for (Colour* colour : {&fore_, &back_}) {
    follow(colour->on, {colour->parts[0], colour->parts[1], colour->parts[2], colour->pick});
    connect(colour->on, &QCheckBox::toggled, this, [this, colour] { ShowSample(*colour); });
    // `textEdited` comes from typing only, not from `setText`. `ReadColour` can thus fill the
    // three boxes without a sample for each, and draws one itself at the end.
    for (QLineEdit* part : colour->parts) {
      // A component beyond its range stays in the box, and the sample waits for a good one.
      connect(part, &QLineEdit::textEdited, this, [this, colour](const QString& text) {
        if (text.toInt() <= kMostComponent) ShowSample(*colour);
      });
    }
    connect(colour->pick, &QToolButton::clicked, this, [this, colour] {
      const QColor chosen = QColorDialog::getColor(
          QColor::fromRgb(ColourOf(*colour) & 0xFF, ColourOf(*colour) >> 8 & 0xFF,
                          ColourOf(*colour) >> 16 & 0xFF),
          this);
      // Cancelling the colour dialog gives an invalid colour, and the boxes stay as they were.
      if (!chosen.isValid()) return;
      // Red goes lowest, unlike in `QRgb`: red 255, green 128 and blue 0 make 255 + 256 * 128 =
      // 33023.
      ReadColour(*colour, chosen.red() + 256 * chosen.green() + 65536 * chosen.blue());
    });
  }
  // Connected after the job's font is set, so the first filling is the direct call above and later
  // ones follow the font.
  connect(font_, &QFontComboBox::currentFontChanged, this, &WatermarkDialog::FillSizes);

  auto* layout = new QGridLayout(this);
  auto* font = NewCaptioned<QGroupBox>("fraFont");
  auto* font_grid = new QGridLayout(font);
  font_grid->addWidget(NewLabel("lblFont", font_), 0, 0);
  auto* font_line = new QHBoxLayout;
  font_line->addWidget(font_, 1);
  font_line->addWidget(choose_font);
  font_line->addWidget(size_);
  font_grid->addLayout(font_line, 0, 1, 1, 4);
  font_grid->addWidget(bold_, 1, 1);
  font_grid->addWidget(italic_, 1, 2);
  font_grid->addWidget(underline_, 1, 3);
  font_grid->addWidget(strike_out_, 1, 4);
  layout->addWidget(font, 0, 0, 1, 2);
  // Rows are counted from here on, so a line put in between moves those below it. A label shares
  // the row of its box, and only the box advances the count.
  int row = 1;
  for (Colour* colour : {&fore_, &back_}) {
    auto* line = new QHBoxLayout;
    line->addWidget(colour->on);
    line->addStretch();
    for (int part = 0; part < 3; ++part) {
      static constexpr const char* kParts[] = {"lblR", "lblG", "lblB"};
      line->addWidget(NewLabel(kParts[part], colour->parts[part]));
      line->addWidget(colour->parts[part]);
    }
    line->addWidget(colour->sample);
    line->addWidget(colour->pick);
    layout->addLayout(line, row++, 0, 1, 2);
  }
  auto* rotation = new QHBoxLayout;
  rotation->addWidget(rotate_);
  rotation->addWidget(rotation_);
  rotation->addWidget(NewText("lblDegrees", "°"));
  rotation->addStretch();
  layout->addLayout(rotation, row++, 0, 1, 2);
  layout->addWidget(NewLabel("lblText", text_), row, 0, Qt::AlignTop);
  layout->addWidget(text_, row++, 1);
  layout->addWidget(NewLabel("lblHTML", html_), row, 0, Qt::AlignTop);
  layout->addWidget(html_, row++, 1);
  auto* picture = new QGridLayout;
  picture->addWidget(picture_on_, 0, 0);
  picture->addWidget(NewLabel("lblPicture", picture_), 1, 0);
  picture->addWidget(picture_, 1, 1, 1, 3);
  picture->addWidget(picture_pick_, 1, 4);
  picture->addWidget(NewLabel("lblTransparent", transparency_), 2, 0);
  picture->addWidget(transparency_, 2, 1);
  picture->addWidget(NewLabel("lblStretch", stretch_), 2, 2);
  picture->addWidget(stretch_, 2, 3);
  picture->setColumnStretch(3, 1);
  layout->addLayout(picture, row++, 0, 1, 2);
  layout->addWidget(NewButtons(), row, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  text_->setMinimumHeight(Scaled(48));
  html_->setMinimumHeight(Scaled(48));
}

// Makes the controls of one colour. The boxes are named by adding a letter to `boxes`, so "txtFC"
// gives `txtFCR`, `txtFCG` and `txtFCB`, in the order of the bytes from the lowest.
WatermarkDialog::Colour WatermarkDialog::NewColour(const char* check, const char* boxes,
                                                   const char* sample, const char* pick) {
  Colour colour{NewCaptioned<QCheckBox>(check), {}, NewText(sample), nullptr};
  for (int part = 0; part < 3; ++part) {
    const std::string name = std::string(boxes) + "RGB"[part];
    auto* box = New<ui::TextBox>(name.c_str());
    // Up to three digits pass, and so does an empty box, which counts as 0. Values from 256 to 999
    // are held back later, by `ColourOf`.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), box));
    box->setMaxLength(3);
    box->setMaximumWidth(Scaled(40));
    box->installEventFilter(this);  // To choose the whole number on entry.
    colour.parts[part] = box;
  }
  colour.sample->setFixedSize(Scaled(24), Scaled(16));
  colour.sample->setFrameShape(QFrame::Box);
  // The sample is nothing but its background, which `ShowSample` sets through the palette; without
  // this it would not be painted.
  colour.sample->setAutoFillBackground(true);
  colour.pick = NewDots(pick);
  // Ticked from the start, because `ReadColour` only ever unticks the box.
  colour.on->setChecked(true);
  return colour;
}

QToolButton* WatermarkDialog::NewDots(const char* name) {
  auto* button = New<QToolButton>(name);
  button->setText("...");
  return button;
}

// Splits a colour over its boxes: 33023 shows as 255, 128 and 0. A negative value shows as three
// zeros with the box unticked; a value of 0 or more leaves the tick alone.
void WatermarkDialog::ReadColour(Colour& colour, int value) {
  const int shown = std::max(0, value);
  for (int part = 0; part < 3; ++part) {
    colour.parts[part]->setText(QString::number(shown >> (8 * part) & 0xFF));
  }
  if (value < 0) colour.on->setChecked(false);
  ShowSample(colour);
}

// The reverse of `ReadColour`, whether or not the colour is ticked. Boxes with 300, 0 and 10 give
// 255 + 0 + 10 * 65536 = 655615.
int WatermarkDialog::ColourOf(const Colour& colour) const {
  // A component above its range counts as the most that it can be.
  int value = 0;
  for (int part = 0; part < 3; ++part) {
    value += std::min(colour.parts[part]->text().toInt(), kMostComponent) << (8 * part);
  }
  return value;
}

// Focus gained by keyboard selects the text at once. With a click the focus arrives before the
// press, which would drop such a selection, so the box is remembered in `entered_by_click_` and
// the selection waits for the press.
bool WatermarkDialog::eventFilter(QObject* watched, QEvent* event) {
  // The whole number is chosen on entry, so that typing replaces it.
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box == nullptr) return Dialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      // A click may bring the window to the front first, and the focus comes with it.
      if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        entered_by_click_ = box;
      } else {
        entered_by_click_ = nullptr;
        box->selectAll();
      }
      break;
    case QEvent::MouseButtonPress:
      // A click into a box that already has the focus is not held here, and places the cursor as
      // usual.
      if (box != entered_by_click_) break;
      // The click would place the cursor.
      entered_by_click_ = nullptr;
      box->selectAll();
      // The press ends here. Passed on, it would move the cursor and undo the selection.
      return true;
    case QEvent::KeyPress:
    case QEvent::FocusOut:
      if (box == entered_by_click_) entered_by_click_ = nullptr;  // The click went elsewhere.
      break;
    default:
      break;
  }
  return Dialog::eventFilter(watched, event);
}

// Underline and strike-out are handed to the font dialog, but only name, size, bold and italic are
// taken from its answer. Without an answer nothing changes.
void WatermarkDialog::ChooseFont() {
  // The family shown: for a font that is not installed, the one that stands in for it.
  QFont chosen(font_->currentText());
  // A size that is empty or not a number reads as 0, which `setPointSizeF` does not accept, so the
  // font then keeps its default size.
  if (const double size = size_->currentText().toDouble(); size > 0) chosen.setPointSizeF(size);
  chosen.setBold(bold_->isChecked());
  chosen.setItalic(italic_->isChecked());
  chosen.setUnderline(underline_->isChecked());
  chosen.setStrikeOut(strike_out_->isChecked());
  const std::optional<FontAnswer> read = ReadFontAnswer(AskFont(*this, chosen));
  if (!read) return;
  // A new family refills the sizes through `FillSizes`, which keeps the old size as text until the
  // next line replaces it.
  font_->setCurrentFont(QFont(QString::fromStdString(read->name)));
  size_->setCurrentText(QString::fromStdString(read->size));
  bold_->setChecked(read->bold);
  italic_->setChecked(read->italic);
}

// A colour that is off shows as transparent, though its boxes keep their numbers for when it is
// ticked again.
void WatermarkDialog::ShowSample(Colour& colour) {
  const int value = ColourOf(colour);
  QPalette palette = colour.sample->palette();
  palette.setColor(QPalette::Window,
                   colour.on->isChecked()
                       ? QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF)
                       : QColor(Qt::transparent));
  colour.sample->setPalette(palette);
}

// Offers the standard sizes for a scalable font, and for others just those that the font has. The
// text is saved first because `clear` empties it, and is put back even if the new list lacks it.
void WatermarkDialog::FillSizes() {
  const QString text = size_->currentText();
  size_->clear();
  const QList<int> sizes = QFontDatabase::pointSizes(font_->currentFont().family());
  const bool scalable = QFontDatabase::isSmoothlyScalable(font_->currentFont().family());
  size_->setEditable(true);
  for (int size : scalable ? QFontDatabase::standardSizes() : sizes)
    size_->addItem(QString::number(size));
  size_->setCurrentText(text);
}

// Stores -1 for a colour or a rotation that is off, the mark that the constructor reads back as
// unticked. The HTML is stored even when its box is disabled, so a job keeps what this engine
// cannot draw.
void WatermarkDialog::Accept() {
  watermark_.font_name = font_->currentFont().family().toStdString();
  // The letters are appended, so the old style has to go first.
  watermark_.font_style.clear();
  if (bold_->isChecked()) watermark_.font_style += "B";
  if (italic_->isChecked()) watermark_.font_style += "I";
  if (underline_->isChecked()) watermark_.font_style += "U";
  if (strike_out_->isChecked()) watermark_.font_style += "S";
  watermark_.back_color = back_.on->isChecked() ? ColourOf(back_) : -1;
  watermark_.fore_color = fore_.on->isChecked() ? ColourOf(fore_) : -1;
  // A size that cannot be read as a number is stored as 0.
  watermark_.font_size = size_->currentText().toDouble();
  watermark_.rotation = rotate_->isChecked() ? int(rotation_->value()) : -1;
  watermark_.text = text_->toPlainText().toStdString();
  watermark_.html = html_->toPlainText().toStdString();
  if (picture_on_->isChecked()) {
    watermark_.picture_file = picture_->text().trimmed().toStdString();
    watermark_.picture_transparency = int(transparency_->value());
    watermark_.picture_stretch = stretch_->currentIndex();
  } else {
    // With the picture off its file is forgotten as well, and the other two return to the values
    // shown for a job without one.
    watermark_.picture_file.clear();
    watermark_.picture_transparency = 100;
    watermark_.picture_stretch = 0;
  }
  Dialog::Accept();
}

}  // namespace zol::dialogs
