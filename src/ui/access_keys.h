#pragma once

#include <QKeySequence>
#include <vector>

class QWidget;

namespace zol::ui {

/// What Alt and the letter marked in a caption reach: a button, the buddy of a label, a group box
/// or a tab.
struct AccessKey {
  QKeySequence key;
  QWidget* control;
  int tab = -1;  ///< The tab of a tab bar.
};

enum class Controls {
  Usable,  ///< Shown and enabled: what the keys reach now.
  Shown,   ///< Also those that are disabled for the moment.
};
/// Those of the controls of `window`, in the order of its children.
std::vector<AccessKey> AccessKeysOf(const QWidget& window, Controls which);
/// The text that marks the key.
QString CaptionOf(const AccessKey& access);

/// Whether a usable control of `window` has that key.
bool HasAccessKey(const QWidget& window, QKeyCombination key);
/// As the toolkit does for a key that a single control of the window has: clicks the button,
/// gives the buddy of a label the keys, opens the tab. Where several have it, the keys go to the
/// next of them. False where none has it.
bool UseAccessKey(const QWidget& window, QKeyCombination key);

}  // namespace zol::ui
