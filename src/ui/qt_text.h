#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/path.h"

/// Between our UTF-8 texts and Qt's.
namespace zol::ui {

/// CR LF becomes the line break that widgets expect.
QString ToQt(std::string_view text);
QString PathToQt(const Path& path);
Path ToPath(const QString& path);

/// For a menu entry or a button: the "\<" before its access key becomes "&".
QString PromptToQt(std::string_view prompt);
/// Keeps a "&" in a file name or a title from marking an access key.
QString WithoutAccessKey(QString text);
/// A tool tip that shows `text` as it is, even if that looks like HTML.
QString PlainToolTip(const QString& text);

/// A time as labels, boxes and tool tips show it: six decimals, or fewer where the number would
/// pass eleven characters.
QString FormatTime(double seconds);
/// With the regional decimal separator.
QString FormatNumber(double number, int decimals);

}  // namespace zol::ui
