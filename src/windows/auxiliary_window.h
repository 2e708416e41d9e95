#pragma once

#include "windows/profile_window.h"

namespace zol::windows {

/// A window that shows something of a profile, and closes with it.
class AuxiliaryWindow : public ui::Window {
 public:
  AuxiliaryWindow(ProfileWindow& owner, std::string code)
      : Window(owner.desktop(), std::move(code)), owner_(owner) {
    module().document = [&owner] { return owner.profile().name(); };
  }

  ProfileWindow& owner() const { return owner_; }

 private:
  ProfileWindow& owner_;
};

}  // namespace zol::windows
