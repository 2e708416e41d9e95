/*
 * Places controls from a design that is turned into pixels once, when they are added. `Add` stores
 * a position, a length and the gaps to keep for each axis, and `setGeometry` works out every
 * rectangle from these and the current room, so rounding errors do not build up over repeated
 * resizing.
 */
#include "ui/anchor_layout.h"

#include <QWidget>

namespace zol::ui {

int Anchor::Limits::Apply(int candidate) const {
  // With `low` 50 and `high` 30, 40 becomes 50 but 60 becomes 30.
  if (low && candidate < *low) return *low;
  return high && candidate > *high ? *high : candidate;
}

std::pair<int, int> Anchor::In(int room) const {
  // With length 80, both gaps 20 and room 300, the start is 200 and the length stays 80. If a
  // limit holds the start at 150, the length grows to 130.
  const int start = move_gap ? position_limits.Apply(room - length - *move_gap) : position;
  return {start, stretch_gap ? length_limits.Apply(room - start - *stretch_gap) : length};
}

AnchorLayout::AnchorLayout(QWidget* container, QSize design)
    : QLayout(container),
      scale_(container->fontMetrics().height() / 16.0),
      design_(design * scale_) {
  setContentsMargins({});
}

void AnchorLayout::Add(QWidget* control, QRect design, int following) {
  const auto along = [&](int position, int length, int room, int moves, int stretches) {
    Anchor anchor{.position = qRound(position * scale_), .length = qRound(length * scale_)};
    // Measured from the rounded values, so that at the design size the control lies exactly where
    // it was designed.
    const int gap = room - anchor.position - anchor.length;
    if (following & moves) anchor.move_gap = gap;
    if (following & stretches) anchor.stretch_gap = gap;
    return anchor;
  };
  // Has to come first: it reaches `addItem`, which appends the entry that `AnchorsOf` looks up.
  addWidget(control);
  AnchorsOf(control) = {
      along(design.x(), design.width(), design_.width(), kMoveRight, kStretchRight),
      along(design.y(), design.height(), design_.height(), kMoveDown, kStretchDown)};
}

AnchorLayout::Anchors& AnchorLayout::AnchorsOf(const QWidget* control) {
  // For a control that is not in the layout the index is -1, and `at` throws.
  return entries_.at(indexOf(control)).anchors;
}

void AnchorLayout::setGeometry(const QRect& room) {
  QLayout::setGeometry(room);
  for (const auto& [item, anchors] : entries_) {
    const auto [left, width] = anchors.horizontal.In(room.width());
    const auto [top, height] = anchors.vertical.In(room.height());
    item->widget()->setGeometry(room.x() + left, room.y() + top, width, height);
  }
}

void AnchorLayout::addItem(QLayoutItem* item) {
  entries_.push_back({std::unique_ptr<QLayoutItem>(item), {}});
}

QLayoutItem* AnchorLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? entries_[index].item.get() : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
  if (itemAt(index) == nullptr) return nullptr;
  // Released before the erase, which would otherwise delete the item; the caller owns it now.
  QLayoutItem* item = entries_[index].item.release();
  entries_.erase(entries_.begin() + index);
  return item;
}

}  // namespace zol::ui
