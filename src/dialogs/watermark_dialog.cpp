#include "dialogs/watermark_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>

#include "platform/strings.h"
#include "ui/inputs.h"
#include "ui/number_entry.h"
#include "ui/questions.h"

namespace zol::dialogs {
WatermarkDialog::WatermarkDialog(ui::Desktop& desktop, const reports::WatermarkAbilities& abilities,
                                 reports::Watermark& watermark)
    : Dialog(desktop, "XXF110"),
      watermark_(watermark),
      font_(New<QFontComboBox>("cboFont")),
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
  picture_->setMaxLength(reports::kLongestEntry);
  picture_pick_ = ui::NewPicker("cmdPicture", picture_, [this](const Path& start) {
    return ui::AskFileToOpen(this->desktop(), {Caption("chkPicture").remove('&'),
                                               start,
                                               {{"PNG, JPEG, BMP", "*.png *.jpg *.jpeg *.bmp"}}});
  });
  stretch_->addItems(
      {Say(Text::XXF110_Clip), Say(Text::XXF110_Isometric), Say(Text::XXF110_Stretch)});

  // What the job holds.
  const QString family = QString::fromStdString(watermark.font_name);
  const bool installed = QFontDatabase::families().contains(family, Qt::CaseInsensitive);
  font_->setCurrentFont(QFont(family));
  FillSizes();
  size_->setEnabled(installed);
  size_->setCurrentText(QString::fromStdString(platform::FormatFixed(watermark.font_size, 0)));
  bold_->setChecked(platform::Contains(watermark.font_style, "B"));
  italic_->setChecked(platform::Contains(watermark.font_style, "I"));
  underline_->setChecked(platform::Contains(watermark.font_style, "U"));
  strike_out_->setChecked(platform::Contains(watermark.font_style, "S"));
  ReadColour(fore_, watermark.fore_color);
  ReadColour(back_, watermark.back_color);
  rotate_->setChecked(watermark.rotation >= 0);
  rotation_->SetValue(std::max(0, watermark.rotation));
  text_->setPlainText(QString::fromStdString(watermark.text));
  html_->setPlainText(QString::fromStdString(watermark.html));
  picture_->setText(QString::fromStdString(watermark.picture_file));
  transparency_->SetValue(watermark.picture_file.empty() ? 100 : watermark.picture_transparency);
  stretch_->setCurrentIndex(
      watermark.picture_file.empty() ? 0 : std::clamp(watermark.picture_stretch, 0, 2));

  // What the engine can draw overrides it.
  html_->setEnabled(abilities.html);
  picture_on_->setChecked(abilities.picture);
  picture_on_->setEnabled(abilities.picture);

  const auto follow = [](QCheckBox* box, std::initializer_list<QWidget*> controls) {
    const auto apply = [box, controls = std::vector<QWidget*>(controls)] {
      for (QWidget* control : controls) control->setEnabled(box->isChecked());
    };
    QObject::connect(box, &QCheckBox::toggled, box, apply);
    apply();
  };
  follow(rotate_, {rotation_});
  follow(picture_on_, {picture_, picture_pick_, transparency_, stretch_});
  for (Colour* colour : {&fore_, &back_}) {
    follow(colour->on, {colour->parts[0], colour->parts[1], colour->parts[2], colour->pick});
    connect(colour->on, &QCheckBox::toggled, this, [this, colour] { ShowSample(*colour); });
    for (QLineEdit* part : colour->parts) {
      connect(part, &QLineEdit::textEdited, this, [this, colour] { ShowSample(*colour); });
    }
    connect(static_cast<QPushButton*>(colour->pick), &QPushButton::clicked, this, [this, colour] {
      const QColor chosen = QColorDialog::getColor(
          QColor::fromRgb(ColourOf(*colour) & 0xFF, ColourOf(*colour) >> 8 & 0xFF,
                          ColourOf(*colour) >> 16 & 0xFF),
          this);
      if (!chosen.isValid()) return;
      ReadColour(*colour, chosen.red() + 256 * chosen.green() + 65536 * chosen.blue());
    });
  }
  connect(font_, &QFontComboBox::currentFontChanged, this, [this] {
    FillSizes();
    size_->setEnabled(true);
  });

  auto* layout = new QGridLayout(this);
  auto* font = NewCaptioned<QGroupBox>("fraFont");
  auto* font_grid = new QGridLayout(font);
  font_grid->addWidget(NewLabel("lblFont", font_), 0, 0);
  font_grid->addWidget(font_, 0, 1, 1, 3);
  font_grid->addWidget(size_, 0, 4);
  font_grid->addWidget(bold_, 1, 1);
  font_grid->addWidget(italic_, 1, 2);
  font_grid->addWidget(underline_, 1, 3);
  font_grid->addWidget(strike_out_, 1, 4);
  layout->addWidget(font, 0, 0, 1, 2);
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

WatermarkDialog::Colour WatermarkDialog::NewColour(const char* check, const char* boxes,
                                                   const char* sample, const char* pick) {
  Colour colour{NewCaptioned<QCheckBox>(check), {}, NewText(sample), nullptr};
  for (int part = 0; part < 3; ++part) {
    const std::string name = std::string(boxes) + "RGB"[part];
    auto* box = New<ui::TextBox>(name.c_str());
    box->setValidator(new QIntValidator(0, 255, box));
    box->setMaximumWidth(Scaled(40));
    colour.parts[part] = box;
  }
  colour.sample->setFixedSize(Scaled(24), Scaled(16));
  colour.sample->setFrameShape(QFrame::Box);
  colour.sample->setAutoFillBackground(true);
  colour.pick = New<QPushButton>(pick, "...");
  colour.on->setChecked(true);
  return colour;
}

void WatermarkDialog::ReadColour(Colour& colour, int value) {
  const int shown = std::max(0, value);
  for (int part = 0; part < 3; ++part) {
    colour.parts[part]->setText(QString::number(shown >> (8 * part) & 0xFF));
  }
  if (value < 0) colour.on->setChecked(false);
  ShowSample(colour);
}

int WatermarkDialog::ColourOf(const Colour& colour) const {
  int value = 0;
  for (int part = 0; part < 3; ++part) {
    value += std::clamp(colour.parts[part]->text().toInt(), 0, 255) << (8 * part);
  }
  return value;
}

void WatermarkDialog::ShowSample(Colour& colour) {
  const int value = ColourOf(colour);
  QPalette palette = colour.sample->palette();
  palette.setColor(QPalette::Window,
                   colour.on->isChecked()
                       ? QColor(value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF)
                       : QColor(Qt::transparent));
  colour.sample->setPalette(palette);
}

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

void WatermarkDialog::Accept() {
  watermark_.font_name = font_->currentFont().family().toStdString();
  watermark_.font_style.clear();
  if (bold_->isChecked()) watermark_.font_style += "B";
  if (italic_->isChecked()) watermark_.font_style += "I";
  if (underline_->isChecked()) watermark_.font_style += "U";
  if (strike_out_->isChecked()) watermark_.font_style += "S";
  watermark_.back_color = back_.on->isChecked() ? ColourOf(back_) : -1;
  watermark_.fore_color = fore_.on->isChecked() ? ColourOf(fore_) : -1;
  watermark_.font_size = size_->currentText().toDouble();
  watermark_.rotation = rotate_->isChecked() ? int(rotation_->value()) : -1;
  watermark_.text = text_->toPlainText().toStdString();
  watermark_.html = html_->toPlainText().toStdString();
  if (picture_on_->isChecked()) {
    watermark_.picture_file = picture_->text().trimmed().toStdString();
    watermark_.picture_transparency = int(transparency_->value());
    watermark_.picture_stretch = stretch_->currentIndex();
  } else {
    watermark_.picture_file.clear();
    watermark_.picture_transparency = 100;
    watermark_.picture_stretch = 0;
  }
  Dialog::Accept();
}

}  // namespace zol::dialogs
