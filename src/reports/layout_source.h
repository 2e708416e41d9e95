#pragma once

#include <map>
#include <string>
#include <string_view>

#include "reports/layout.h"

/// The readable text from which the build makes our layouts, and the tables of their translations.
///
///     # A note.
///     page   orientation=0 copies=1 collate=0
///     band   title 24                          kind and height in millimetres
///     band   group 9 XX999                     a group band, with its expression
///     label  title 2 0 120 9 font=Arial size=16 style=B "Statistics"
///     field  total 2 120 60 6 align=right format="999.999999" XX012
///     line   rule 8 0 190 0 pen=2 color=128,128,128
///     box    shade 0 0 190 7 fill=235,235,235
///
/// An object follows its band, and its top, left, width and height are millimetres within it. The
/// second word is the code that pairs it with its translation. A label ends with its caption and a
/// field with its expression.
namespace zol::reports {

/// Throws `std::invalid_argument` naming the line.
Layout ParseLayoutSource(std::string_view text);

/// Lines of a code, a tabulator and the caption; "#" begins a note.
using Translations = std::map<std::string, std::string, std::less<>>;
Translations ParseTranslations(std::string_view text);

/// The layer of a language: `basic` with each label's caption translated. A label without a
/// translation is an error, so that no language shows another's words.
Layout TranslateLayout(Layout basic, const Translations& translations);

}  // namespace zol::reports
