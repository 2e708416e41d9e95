#include "ui/number_entry.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include "ui/window.h"

namespace zol::ui {

NumberEntry::NumberEntry(double low, double high, int decimals)
    : low_(low), high_(high), decimals_(decimals), value_(low) {
  SetValue(low);
  connect(lineEdit(), &QLineEdit::textEdited, this, &NumberEntry::OnTyped);
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    if (!keeps_text_) SetValue(value_);
  });
}

void NumberEntry::focusOutEvent(QFocusEvent* event) {
  // A menu or another program has the keys only for a while: what was typed stays as it is, with
  // its selection for the Edit menu, and is written in full once the keys go elsewhere.
  const Qt::FocusReason reason = event->reason();
  const QScopedValueRollback keeps(
      keeps_text_, reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason);
  WithFocusColors::focusOutEvent(event);
}

void NumberEntry::SetRange(double low, double high) {
  low_ = low;
  high_ = std::max(low, high);
  update();
}

void NumberEntry::SetValue(double value) {
  value_ = value;
  lineEdit()->setText(FormatNumber(value, decimals_));
  update();
}

void NumberEntry::stepBy(int steps) {
  // A held arrow repeats by a timer, and timers also fire within the work that the last step began.
  const Window* window = Window::Of(this);
  if (window != nullptr && window->services().operations.running()) return;
  const double unit = std::pow(10, decimals_);
  const bool is_within = value_ >= low_ && value_ <= high_;
  ChangeTo(is_within ? (std::round(value_ * unit) + steps) / unit : value_);
}

QValidator::State NumberEntry::validate(QString& text, int&) const {
  const QString fraction = decimals_ > 0 ? QString("([.,]\\d{0,%1})?").arg(decimals_) : "";
  const QRegularExpression number(QRegularExpression::anchoredPattern("\\d{0,15}" + fraction));
  return number.match(text).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QSize NumberEntry::sizeHint() const {
  const int digits = fontMetrics().horizontalAdvance(FormatNumber(high_, decimals_));
  return QAbstractSpinBox::sizeHint() + QSize(digits, 0);
}

QAbstractSpinBox::StepEnabled NumberEntry::stepEnabled() const {
  StepEnabled enabled;
  if (isReadOnly()) return enabled;
  enabled.setFlag(StepUpEnabled, value_ != high_);
  enabled.setFlag(StepDownEnabled, value_ != low_);
  return enabled;
}

void NumberEntry::keyPressEvent(QKeyEvent* event) {
  const bool to_high = event->matches(QKeySequence::MoveToStartOfDocument);
  if (!isReadOnly() && (to_high || event->matches(QKeySequence::MoveToEndOfDocument))) {
    ChangeTo(to_high ? high_ : low_);
  } else {
    QAbstractSpinBox::keyPressEvent(event);
  }
}

void NumberEntry::OnTyped(const QString& text) {
  bool is_number = false;
  const double typed = QString(text).replace(',', '.').toDouble(&is_number);
  if (!is_number) return;  // Emptied on the way to another number.
  if (typed < low_ || typed > high_) return ChangeTo(typed);
  if (std::exchange(value_, typed) != typed) Q_EMIT InteractiveChange();
}

void NumberEntry::ChangeTo(double value) {
  const double before = value_;
  SetValue(std::clamp(value, low_, high_));
  if (value_ != before) Q_EMIT InteractiveChange();
}

}  // namespace zol::ui
