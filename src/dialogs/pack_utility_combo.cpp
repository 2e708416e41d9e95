/*
 * Fills a combo box whose rows carry a name as item data, so that reading and setting go by that
 * data and not by the row number.
 */
#include "dialogs/pack_utility_combo.h"

#include "profile/profile.h"
#include "ui/window.h"

namespace zol::dialogs {

PackUtilityCombo::PackUtilityCombo(const ui::Window& window,
                                   const std::vector<core::PackUtility>& utilities, Items items) {
  if (items.none) addItem(window.Say(Text::cboPackUtils_valZeroItem), QString());
  for (const core::PackUtility& utility : utilities) {
    addItem(ui::ToQt(utility.name()), ui::ToQt(utility.name()));
  }
  if (items.zip) addItem(ui::ToQt(profile::kZipClient), ui::ToQt(profile::kZipClient));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

std::string PackUtilityCombo::value() const {
  return currentIndex() < 0 ? unlisted_ : currentData().toString().toStdString();
}

void PackUtilityCombo::SetValue(const std::string& name) {
  const int found = findData(ui::ToQt(name));
  unlisted_ = found < 0 ? name : std::string();
  // An unknown name gives -1, which deselects all rows, and value() then returns unlisted_ until a
  // row is chosen.
  setCurrentIndex(found);
}

}  // namespace zol::dialogs
