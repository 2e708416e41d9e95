/*
 * Finds the controls of a window whose captions mark a letter, and acts on a key press for them.
 * Each query walks the child widgets afresh, so captions, visibility and enabled states count as
 * they are at that moment. A key that one control has acts on it at once; a key that several share
 * only moves the keyboard focus among them, starting from the widget that has it now.
 */
#include "ui/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <algorithm>

namespace zol::ui {
namespace {

/// The first control within it, after it in the order of the keys, that takes them.
void FocusFirstWithin(QWidget& container) {
  // The focus chain is a ring through the whole window, so the walk ends at the first widget
  // outside the container or back at the container itself.
  for (QWidget* next = container.nextInFocusChain();
       next != &container && container.isAncestorOf(next); next = next->nextInFocusChain()) {
    if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
      return next->setFocus(Qt::ShortcutFocusReason);
    }
  }
}

// Relies on `AccessKeysOf` listing a label only if it has a buddy, which is why the buddy is not
// tested for null.
void Use(const AccessKey& access) {
  QWidget& control = *access.control;
  if (auto* tabs = qobject_cast<QTabBar*>(&control)) {
    tabs->setCurrentIndex(access.tab);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    // The click completes a moment later, from a timer, so its handlers have not run yet when this
    // returns.
    button->animateClick();
  } else if (auto* label = qobject_cast<QLabel*>(&control)) {
    if (auto* button = qobject_cast<QAbstractButton*>(label->buddy()))
      return button->animateClick();
    QWidget* buddy = label->buddy();
    while (buddy->focusProxy() != nullptr) buddy = buddy->focusProxy();
    buddy->setFocus(Qt::ShortcutFocusReason);
  } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
    // Toggled before the search: checking the box enables its children, so that one of them can
    // take the focus, and unchecking disables them.
    if (group->isCheckable()) group->setChecked(!group->isChecked());
    FocusFirstWithin(*group);
  }
}

/// Where the keys go for a control: a label passes them to its buddy.
const QWidget* Target(const AccessKey& access) {
  const auto* label = qobject_cast<const QLabel*>(access.control);
  return label ? label->buddy() : access.control;
}

}  // namespace

std::vector<AccessKey> AccessKeysOf(const QWidget& window, Controls which) {
  const bool usable_only = which == Controls::Usable;
  std::vector<AccessKey> keys;
  // The key is read from the caption, so the entry is first built without one. "&Save" gives
  // Alt+S; a caption without a marked letter gives an empty sequence and is dropped.
  const auto add = [&](QWidget* control, int tab = -1) {
    AccessKey access{{}, control, tab};
    access.key = QKeySequence::mnemonic(CaptionOf(access));
    if (!access.key.isEmpty()) keys.push_back(access);
  };
  for (QWidget* control : window.findChildren<QWidget*>()) {
    // A widget inside a hidden parent is not visible either, so pages that are not shown add
    // nothing.
    if (!control->isVisible() || (usable_only && !control->isEnabled())) continue;
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QGroupBox*>(control)) {
      add(control);
    } else if (auto* label = qobject_cast<QLabel*>(control); label && label->buddy()) {
      add(label);
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!usable_only || tabs->isTabEnabled(tab)) add(tabs, tab);
      }
    }
  }
  return keys;
}

QString CaptionOf(const AccessKey& access) {
  if (const auto* tabs = qobject_cast<const QTabBar*>(access.control))
    return tabs->tabText(access.tab);
  if (const auto* button = qobject_cast<const QAbstractButton*>(access.control))
    return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(access.control)) return group->title();
  if (const auto* label = qobject_cast<const QLabel*>(access.control)) return label->text();
  return {};
}

namespace {

std::vector<AccessKey> UsableWith(const QWidget& window, QKeyCombination key) {
  std::vector<AccessKey> matches = AccessKeysOf(window, Controls::Usable);
  // Modifiers are compared too: the bare letter does not match a key that needs Alt.
  std::erase_if(matches,
                [key](const AccessKey& access) { return access.key != QKeySequence(key); });
  return matches;
}

}  // namespace

bool HasAccessKey(const QWidget& window, QKeyCombination key) {
  return !UsableWith(window, key).empty();
}

bool UseAccessKey(const QWidget& window, QKeyCombination key) {
  const std::vector<AccessKey> matches = UsableWith(window, key);
  if (matches.empty()) return false;
  if (matches.size() == 1) {
    Use(matches.front());
    return true;
  }
  // As the toolkit does with a key that several controls have: each press goes on to the next.
  const QWidget* focus = QApplication::focusWidget();
  // The focus may also lie deeper, as on a control inside a group box.
  auto at = std::ranges::find_if(matches, [focus](const AccessKey& access) {
    const QWidget* target = Target(access);
    return target != nullptr && (target == focus || target->isAncestorOf(focus));
  });
  // With three matches and the focus at index 1 this picks index 2, and from there index 0. With
  // the focus on none of them it begins at index 0.
  at = at == matches.end() || std::next(at) == matches.end() ? matches.begin() : std::next(at);
  // Only `Target` added the const. Nothing is clicked, toggled or switched here.
  QWidget* target = const_cast<QWidget*>(Target(*at));
  if (target != nullptr) target->setFocus(Qt::ShortcutFocusReason);
  return true;
}

}  // namespace zol::ui
