#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

#include "core/feedback.h"

class QLabel;
class QProgressBar;

namespace zol::ui {

class Desktop;

/// The right end of the status bar: the progress bar, and two slots for the indicators.
class StatusStrip : public QWidget {
 public:
  explicit StatusStrip(Desktop& desktop);

  void Show(std::optional<int> percent, core::Indicator indicator);

 private:
  void ShowFrame();

  Desktop& desktop_;
  QProgressBar* bar_;
  std::array<QLabel*, 2> slots_{};
  core::Indicator indicator_ = core::Indicator::None;
  QTimer animation_;
  int frame_ = 0;
};

}  // namespace zol::ui
