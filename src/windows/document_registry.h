#pragma once

#include <QObject>
#include <vector>

#include "ui/window.h"

namespace zol::windows {

class AuxiliaryWindow;
class ProfileWindow;

/// The open profile windows and their auxiliary windows, in the order in which they were opened.
class DocumentRegistry : public QObject {
  Q_OBJECT

 public:
  explicit DocumentRegistry(ui::Desktop& desktop) : desktop_(desktop) {}

  /// Each takes the window over and shows it. It is listed until it closes; when a profile window
  /// does, so do all of its auxiliary windows.
  void Add(ProfileWindow* window);
  void Add(AuxiliaryWindow* window);

  const std::vector<ui::Window*>& windows() const { return windows_; }

  template <class Kind>
  std::vector<Kind*> All() const {
    std::vector<Kind*> found;
    for (ui::Window* window : windows_) {
      if (auto* match = dynamic_cast<Kind*>(window)) found.push_back(match);
    }
    return found;
  }

  /// The first window of that kind that belongs to `owner`, if any.
  template <class Kind>
  Kind* Find(const ProfileWindow& owner) const {
    for (Kind* window : All<Kind>()) {
      if (&window->owner() == &owner) return window;
    }
    return nullptr;
  }

  /// The number of the next window; the first is 1.
  int new_id() const { return added_ + 1; }

  /// Asks the profile windows to close, the newest first. False as soon as one refuses.
  bool CloseAll();
  /// Asks as `CloseAll` does, but leaves the windows open. False as soon as one is cancelled.
  bool OfferToSaveAll();
  /// Closes the profile windows without a question, whatever they hold.
  void ReleaseAll();

 private:
  void List(ui::Window* window, ui::Desktop::Place place);

  ui::Desktop& desktop_;
  std::vector<ui::Window*> windows_;
  int added_ = 0;
};

}  // namespace zol::windows
