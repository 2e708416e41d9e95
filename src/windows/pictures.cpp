/*
 * Turns an image kind into the desktop's icon by way of a table of picture names.
 */
#include "windows/pictures.h"

namespace zol::windows {

QIcon PictureOf(ui::Desktop& desktop, queries::Image image) {
  // In the order of `Image`, after `None`.
  static constexpr const char* kStems[]{
      "unknown",      "library",         "classlibrary",  "missingclasslibrary",
      "form",         "missingform",     "program",       "missingprogram",
      "database",     "missingdatabase", "report",        "missingreport",
      "label",        "missinglabel",    "class",         "member",
      "owner",        "method",          "missingmethod", "unopenedrun",
      "partlyopenrun"};
  // This checks the count, not the order: `PartlyOpenRun`, which is 21, takes the last of the 21
  // names, at index 20.
  static_assert(std::size(kStems) == static_cast<size_t>(queries::Image::PartlyOpenRun));
  // `None` has no name, so it must leave before 1 is taken off for the index.
  if (image == queries::Image::None) return {};
  return desktop.Picture(kStems[static_cast<size_t>(image) - 1]);
}

}  // namespace zol::windows
