/*
 * Shows progress as a bar, and the kind of work under way as two small pictures. Show keeps the
 * indicator and restarts the timer when it changes; each tick moves frame_ on, and ShowFrame draws
 * both slots from indicator_ and frame_.
 */
#include "ui/status_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include "ui/desktop.h"

namespace zol::ui {
namespace {

using core::Indicator;
using namespace std::chrono_literals;

constexpr int kPictureSize = 16;

/// The animation of each slot.
std::array<std::string, 2> AnimationsOf(Indicator indicator) {
  switch (indicator) {
    case Indicator::Working:
      return {"finda", "findd"};
    case Indicator::Saving:
      return {"savea", ""};
    case Indicator::Packing:
      return {"savea", "packa"};
    case Indicator::None:
      break;
  }
  // Two empty names, which ShowFrame draws as blank pictures.
  return {};
}

}  // namespace

StatusStrip::StatusStrip(Desktop& desktop) : desktop_(desktop), bar_(new QProgressBar(this)) {
  setObjectName("XXF010");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  bar_->setTextVisible(false);
  bar_->setFixedSize(fontMetrics().height() * 12, kPictureSize);
  layout->addWidget(bar_);
  for (QLabel*& slot : slots_) {
    slot = new QLabel(this);
    slot->setFixedSize(kPictureSize + 4, kPictureSize + 4);
    slot->setAlignment(Qt::AlignCenter);
    slot->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    layout->addWidget(slot);
  }
  connect(&animation_, &QTimer::timeout, this, [this] {
    // Working goes through frames 0 to 7 and the others through 0 to 3, so a round takes 0.8
    // seconds or one second.
    frame_ = (frame_ + 1) % (indicator_ == Indicator::Working ? 8 : 4);
    ShowFrame();
  });
  ShowFrame();
}

void StatusStrip::Show(std::optional<int> percent, Indicator indicator) {
  bar_->setValue(percent.value_or(0));
  // The same indicator again just moves the bar. A restart here would throw the animation back to
  // its first frame at each report of progress.
  if (std::exchange(indicator_, indicator) == indicator) return;
  animation_.stop();
  frame_ = 0;
  if (indicator != Indicator::None)
    animation_.start(indicator == Indicator::Working ? 100ms : 250ms);
  ShowFrame();
}

void StatusStrip::ShowFrame() {
  const bool animated = desktop_.services().options.animated_icon;
  const auto animations = AnimationsOf(indicator_);
  for (size_t slot = 0; slot < slots_.size(); ++slot) {
    const std::string& animation = animations[slot];
    // Saving at frame 2 gives "savea2" and "blank16"; without animation it gives "crash" and
    // "blank16" at each frame.
    const std::string stem = animation.empty() ? "blank16"
                             : animated        ? animation + std::to_string(frame_)
                                               : "crash";
    slots_[slot]->setPixmap(desktop_.Picture(stem).pixmap(kPictureSize));
  }
}

}  // namespace zol::ui
