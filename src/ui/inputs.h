#pragma once

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

namespace zol::ui {

/// Black on yellow while `shown`, and otherwise the colours of its parent.
void ShowFocusColors(QWidget& control, bool shown);

/// A control that shows the focus colours while it is being edited.
template <class Base>
class WithFocusColors : public Base {
 public:
  using Base::Base;

  void SetFocusColor(bool wanted) { focus_color_ = wanted; }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    if (focus_color_ && !this->property("readOnly").toBool()) ShowFocusColors(*this, true);
    Base::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (focus_color_) ShowFocusColors(*this, false);
    Base::focusOutEvent(event);
  }

 private:
  bool focus_color_ = true;
};

/// One line of text, with the edit menu.
class TextBox : public WithFocusColors<QLineEdit> {
 public:
  using WithFocusColors::WithFocusColors;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

/// Several lines of text, with the edit menu and its zoom editor.
class EditBox : public WithFocusColors<QPlainTextEdit> {
 public:
  explicit EditBox(QWidget* parent = nullptr);

  void SetZoomWindow(bool offered) { zoom_window_ = offered; }
  /// What the menu's Clear does, also while the box is only read. Without it Clear is disabled,
  /// even where the box can be edited.
  void SetClearContent(std::function<void()> clear) { clear_content_ = std::move(clear); }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool zoom_window_ = true;
  std::function<void()> clear_content_;
};

/// A text that is only read, on as many lines as its width needs, so that all of it shows.
class WrappingBox : public EditBox {
 public:
  explicit WrappingBox(QWidget* parent = nullptr);

  void SetText(const QString& text);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
};

/// Opens the edit menu of a combo box: that of its text where it can be edited, and otherwise one
/// that copies the entry shown.
void ShowComboMenu(QComboBox& combo, const QContextMenuEvent& event);

/// A drop-down list; after `setEditable` also a text, with the edit menu.
class ComboBox : public WithFocusColors<QComboBox> {
 public:
  using WithFocusColors::WithFocusColors;

  /// Makes the list wide enough for its entries.
  void showPopup() override;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override { ShowComboMenu(*this, *event); }
};

/// A drop-down list of the installed fonts, with the edit menu.
class FontComboBox : public WithFocusColors<QFontComboBox> {
 public:
  explicit FontComboBox(QWidget* parent = nullptr);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override { ShowComboMenu(*this, *event); }
};

}  // namespace zol::ui
