#pragma once

#include <QFont>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace zol::dialogs {

/// What the font dialog answers, in its text of the name, the size and the style letters, parted
/// by commas: "DejaVu Sans,12,BI".
struct FontAnswer {
  std::string name;
  std::string size;
  bool bold = false;
  bool italic = false;

  bool operator==(const FontAnswer&) const = default;
};

/// Opens the system's font dialog on `preset` and gives its answer, empty when it is cancelled.
std::string AskFont(QWidget& parent, QFont preset);

/// The text for a font that was chosen; the style letters are "B" and "I".
std::string FontAnswerOf(const QFont& font);
/// The name is what comes before the first comma, the size what comes before the second, and the
/// style is bold and italic where the rest holds a capital "B" and "I". Nothing for the empty
/// answer of a dialog that was cancelled.
std::optional<FontAnswer> ReadFontAnswer(std::string_view answer);

}  // namespace zol::dialogs
