#pragma once

#include <QLayout>
#include <memory>
#include <optional>
#include <vector>

namespace zol::ui {

/// How a control keeps its distance to the right and the bottom edge of its container.
enum Following { kFixed = 0, kMoveRight = 1, kMoveDown = 2, kStretchRight = 4, kStretchDown = 8 };

/// A control along one axis, in pixels. It is moved first and stretched from there.
struct Anchor {
  struct Limits {
    std::optional<int> low, high;  ///< Where they contradict each other, `low` is tested first.

    int Apply(int candidate) const;
  };

  int position = 0;
  int length = 0;
  std::optional<int> move_gap;     ///< The distance to the far edge that moving keeps.
  std::optional<int> stretch_gap;  ///< The one that stretching keeps.
  Limits position_limits;
  Limits length_limits{.low = 0};

  /// Position and length in a container of that length.
  std::pair<int, int> In(int room) const;
};

/// Places controls where they were designed, and lets them follow the edges as the container
/// grows. The design is drawn for lines of 16 pixels and is scaled to the container's font; its
/// size is the container's minimum.
class AnchorLayout : public QLayout {
 public:
  struct Anchors {
    Anchor horizontal, vertical;
  };

  AnchorLayout(QWidget* container, QSize design);

  /// `following` is a sum of `Following`.
  void Add(QWidget* control, QRect design, int following = kFixed);
  /// To be changed at run time; `update()` then lays the controls out again.
  Anchors& AnchorsOf(const QWidget* control);
  /// The size that the container asks for, if that is more than its design. Scaled like that.
  void SetPreferredSize(QSize size) { preferred_ = size * scale_; }

  QSize minimumSize() const override { return design_; }
  QSize sizeHint() const override { return design_.expandedTo(preferred_); }
  void setGeometry(const QRect& room) override;
  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(entries_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

 private:
  struct Entry {
    std::unique_ptr<QLayoutItem> item;
    Anchors anchors;
  };

  const double scale_;
  const QSize design_;
  QSize preferred_;
  std::vector<Entry> entries_;
};

}  // namespace zol::ui
