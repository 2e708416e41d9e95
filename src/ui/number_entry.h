#pragma once

#include <QAbstractSpinBox>

#include "ui/inputs.h"

namespace zol::ui {

/// A number within a range. What is typed beyond the range becomes the limit at once, where Qt's
/// spin boxes would refuse the digit. Ctrl+Home goes to the top of the range, Ctrl+End to its foot.
class NumberEntry : public WithFocusColors<QAbstractSpinBox> {
  Q_OBJECT

 public:
  /// The step is one in the last decimal.
  NumberEntry(double low, double high, int decimals = 0);

  void SetRange(double low, double high);
  double high() const { return high_; }

  double value() const { return value_; }
  /// Taken as it is, also outside the range, and without the signal.
  void SetValue(double value);

  void stepBy(int steps) override;
  QValidator::State validate(QString& text, int& position) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 Q_SIGNALS:
  /// The user changed the value.
  void InteractiveChange();

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent*) override {}

 private:
  void OnTyped(const QString& text);
  void ChangeTo(double value);

  double low_;
  double high_;
  const int decimals_;
  double value_;
  bool keeps_text_ = false;
};

}  // namespace zol::ui
