#pragma once

#include <string>

#include "ui/dialog.h"

namespace zol::dialogs {

/// What the About box tells, as the program was built.
struct AboutFacts {
  std::string version;  ///< Such as "1.3.0".
  std::string mail;     ///< Of the authors; without one their name is no link.
  std::string web;      ///< The full address of the product's page; without one it is not shown.
};

/// The product's name and version, its authors and its web page.
class AboutDialog : public ui::Dialog {
 public:
  AboutDialog(ui::Desktop& desktop, const AboutFacts& facts);
};

/// "1.3" of "1.3.0": the version up to its second point; nothing when it has no second point.
std::string ShortVersion(const std::string& version);

}  // namespace zol::dialogs
