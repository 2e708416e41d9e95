#include "windows/document_registry.h"

#include "windows/auxiliary_window.h"

namespace zol::windows {

void DocumentRegistry::Add(ProfileWindow* window) { List(window, ui::Desktop::Place::Cascaded); }

void DocumentRegistry::Add(AuxiliaryWindow* window) {
  // Closed first is deleted first, so the window never outlives its profile.
  connect(&window->owner(), &ui::Window::Closed, window, &ui::Window::Release);
  List(window, ui::Desktop::Place::Remembered);
}

namespace {

/// Each of them in turn, the newest first, with the changed ones in front as they are asked.
/// False as soon as one refuses.
bool EachAsked(const std::vector<ProfileWindow*>& profiles,
               const std::function<bool(ProfileWindow&)>& ask) {
  return std::all_of(profiles.rbegin(), profiles.rend(), [&](ProfileWindow* window) {
    if (window->profile().changed) window->BringToFront();
    return ask(*window);
  });
}

}  // namespace

bool DocumentRegistry::CloseAll() {
  return EachAsked(All<ProfileWindow>(), [](ProfileWindow& window) { return window.Close(); });
}

bool DocumentRegistry::OfferToSaveAll() {
  return EachAsked(All<ProfileWindow>(),
                   [](ProfileWindow& window) { return window.OfferToSave(); });
}

void DocumentRegistry::ReleaseAll() {
  const auto profiles = All<ProfileWindow>();
  std::for_each(profiles.rbegin(), profiles.rend(),
                [](ProfileWindow* window) { window->Release(); });
}

void DocumentRegistry::List(ui::Window* window, ui::Desktop::Place place) {
  ++added_;
  windows_.push_back(window);
  connect(window, &ui::Window::Closed, this, [this, window] {
    std::erase(windows_, window);
    desktop_.actions().SetFlags();
  });
  desktop_.Show(window, place);
}

}  // namespace zol::windows
