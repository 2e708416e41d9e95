#pragma once

#include <string>
#include <vector>

#include "core/pack_utilities.h"
#include "ui/inputs.h"

namespace zol::ui {
class Window;
}

namespace zol::dialogs {

/// The pack utilities to choose from, by their names. A name that the list lacks is kept as it is,
/// so that only the user's choice changes it.
class PackUtilityCombo : public ui::ComboBox {
 public:
  struct Items {
    bool none = true;  ///< Offer to pack with nothing.
    bool zip = false;  ///< Offer the packing of a ZIP archive.
  };

  PackUtilityCombo(const ui::Window& window, const std::vector<core::PackUtility>& utilities,
                   Items items);

  /// Empty for none.
  std::string value() const;
  void SetValue(const std::string& name);

 private:
  std::string unlisted_;
};

}  // namespace zol::dialogs
