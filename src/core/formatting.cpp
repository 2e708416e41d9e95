/*
 * Writes numbers, durations and texts in the form in which they are shown or put into markup.
 * Numbers keep "." until the last step, where the regional separator replaces it.
 */
#include "core/formatting.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/texts.h"
#include "platform/strings.h"

namespace zol::core {

std::string WithRegionalPoint(std::string_view number) {
  return platform::ReplaceAll(number, ".", QLocale::system().decimalPoint().toStdString());
}

std::string NumToString(double number, std::string_view unit) {
  const std::string digits = platform::FormatFixed(number, 6);
  // Zeros go before the point, so "2.500000" becomes "2.5" and "3.000000" becomes "3", while the
  // zeros of "100" are shielded by its point.
  std::string text = WithRegionalPoint(platform::TrimRight(platform::TrimRight(digits, "0"), "."));
  if (!platform::Trim(unit).empty()) text.append(" ").append(unit);
  return text;
}

std::string TimeDiffToString(std::chrono::duration<double> duration) {
  return NumToString(std::round(duration.count() * 10000) / 10000, "s");
}

std::string StrTranHtmlString(std::string_view text) {
  return Substitute(
      text, {{"&", "&amp;"}, {">", "&gt;"}, {"<", "&lt;"}, {"\"", "&quot;"}, {"/", "&#47;"}});
}

std::string GetShortTextMiddle(std::string_view text, int most, int left, int right,
                               std::string_view infix) {
  const QString whole = QString::fromUtf8(text.data(), std::ssize(text));
  if (whole.size() <= most) return std::string(text);
  const QString middle = QString::fromUtf8(infix.data(), std::ssize(infix));
  const qsizetype room = std::max<qsizetype>(0, most - middle.size());
  // With `most` 20, an infix of 3 and `left` 5, there is room for 17: `right` 10 gives 7 and 10,
  // but `right` 15 gives 5 and 12.
  const qsizetype head = std::clamp<qsizetype>(std::max<qsizetype>(left, room - right), 0, room);
  return (whole.left(head) + middle + whole.right(room - head)).toStdString();
}

}  // namespace zol::core
