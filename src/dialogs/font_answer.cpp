#include "dialogs/font_answer.h"

#include <QFontDatabase>
#include <QFontDialog>

#include "platform/strings.h"
#include "ui/questions.h"

namespace zol::dialogs {
namespace {

/// The family's own name of its style of that weight and slant, so that the font dialog finds it
/// also where Qt's names of styles are translated: of several, the shortest, as "Bold Oblique"
/// before "Condensed Bold Oblique". Empty when the family has none.
QString StyleNameOf(const QString& family, bool bold, bool italic) {
  const int weight = bold ? QFont::Bold : QFont::Normal;
  QString found;
  for (const QString& style : QFontDatabase::styles(family)) {
    const bool slanted = QFontDatabase::font(family, style, 12).style() != QFont::StyleNormal;
    if (QFontDatabase::weight(family, style) != weight || slanted != italic) continue;
    if (found.isEmpty() || style.size() < found.size()) found = style;
  }
  return found;
}

}  // namespace

std::string FontAnswerOf(const QFont& font) {
  return font.family().toStdString() + "," + QString::number(font.pointSizeF()).toStdString() +
         "," + (font.bold() ? "B" : "") + (font.italic() ? "I" : "");
}

std::optional<FontAnswer> ReadFontAnswer(std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  FontAnswer read;
  const size_t first = answer.find(',');
  read.name = answer.substr(0, first);
  if (first == std::string_view::npos) return read;
  const std::string_view rest = answer.substr(first + 1);
  const size_t second = rest.find(',');
  read.size = rest.substr(0, second);
  const std::string_view style = second == std::string_view::npos ? "" : rest.substr(second + 1);
  read.bold = platform::Contains(style, "B");
  read.italic = platform::Contains(style, "I");
  return read;
}

std::string AskFont(QWidget& parent, QFont preset) {
  preset.setStyleName(StyleNameOf(preset.family(), preset.bold(), preset.italic()));
  QFontDialog dialog(preset, &parent);
  return ui::ExecModal(dialog) == QDialog::Accepted ? FontAnswerOf(dialog.selectedFont()) : "";
}

}  // namespace zol::dialogs
