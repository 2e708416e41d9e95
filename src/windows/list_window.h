#pragma once

#include "windows/auxiliary_window.h"

class QAbstractButton;

namespace zol::windows {

/// What the search, statistics and analysis windows have in common.
class ListWindow : public AuxiliaryWindow {
 public:
  Qt::WindowFlags frame_flags() const override;

 protected:
  ListWindow(ProfileWindow& owner, std::string code);

  /// Shows that place in the profile window. Does nothing when the profile has no such place.
  void JumpTo(queries::HitKey key);

  QAbstractButton* NewPictureButton(const char* name, const std::string& picture);
  /// It runs the command if that is offered.
  QAbstractButton* NewCommandButton(const char* name, const std::string& picture, Text tip,
                                    ui::Command command);
};

/// A plain tool tip of at most 127 characters, the last of them "..." if the text has more.
QString ShortToolTip(const QString& text);

}  // namespace zol::windows
