/*
 * Converts texts and paths to and from Qt's strings, and formats numbers for display.
 */
#include "ui/qt_text.h"

#include <QFile>

#include "core/formatting.h"
#include "platform/strings.h"

namespace zol::ui {

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), std::ssize(text)).replace("\r\n", "\n");
}

QString PathToQt(const Path& path) { return QFile::decodeName(path.c_str()); }

Path ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString PromptToQt(std::string_view prompt) {
  // The doubling must come first, or it would also double the marker put in here: "\<Cut & Paste"
  // becomes "&Cut && Paste".
  return WithoutAccessKey(ToQt(prompt)).replace("\\<", "&");
}

QString WithoutAccessKey(QString text) { return text.replace('&', "&&"); }

QString PlainToolTip(const QString& text) {
  // Wrapped in tags, an empty text would no longer count as no tool tip.
  if (text.isEmpty()) return text;
  return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

QString FormatTime(double seconds) {
  constexpr int kWidth = 11;
  // 12345.678901 has twelve characters, so it is shown with five decimals.
  int decimals = 6;
  while (decimals > 0 && platform::FormatFixed(seconds, decimals).size() > kWidth) --decimals;
  return FormatNumber(seconds, decimals);
}

QString FormatNumber(double number, int decimals) {
  return ToQt(core::WithRegionalPoint(platform::FormatFixed(number, decimals)));
}

}  // namespace zol::ui
