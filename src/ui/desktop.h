#pragma once

#include <QIcon>
#include <QObject>
#include <functional>
#include <map>

#include "core/services.h"
#include "platform/settings_store.h"
#include "ui/actions.h"

class QMdiArea;
class QMdiSubWindow;

namespace zol::ui {

class Window;

/// What all windows share: the services, the action server, and the area that they lie in.
class Desktop : public QObject {
  Q_OBJECT

 public:
  Desktop(core::Services& services, platform::SettingsStore& settings, Path program_folder,
          QMdiArea& area);

  core::Services& services() const { return services_; }
  platform::SettingsStore& settings() const { return settings_; }
  const Path& program_folder() const { return program_folder_; }
  ActionServer& actions() { return actions_; }
  QMdiArea& area() const { return area_; }
  /// What a new dialog belongs to: the dialog that is open, or else the main window.
  QWidget* dialog_parent() const;

  QString Say(Text id, core::Placeholders placeholders = {}) const;
  /// From "resources/ico16", by its name without the extension.
  QIcon Picture(const std::string& stem);

  enum class Place {
    Cascaded,    ///< One step from the last one that was placed so.
    Remembered,  ///< Where a window of its code was last closed; otherwise in the middle.
  };
  /// Takes the window over, shows it and activates it. It is deleted some time after it closes.
  void Show(Window* window, Place place);
  /// Arranges the windows that are neither minimised, hidden nor kept on top within the area that
  /// the icons of the minimised ones leave, each at least at its least size: side by side, the
  /// active one first, or where they cannot lie apart overlapping with every caption in sight and
  /// the active one on top; or one above the other, the active one on top.
  void TileWindows();
  void CascadeWindows();
  /// At the very end, while all that they use is still there; the newest first.
  void DeleteWindows();

  /// Runs `work` from the event loop, once no long operation and no modal dialog is in the way,
  /// unless `context` is deleted first.
  void WhenIdle(QObject* context, std::function<void()> work);

  /// While a report is previewed no profile can be opened.
  bool previewing() const { return previewing_; }
  void SetPreviewing(bool previewing);

 Q_SIGNALS:
  /// 0 stands for the index.
  void HelpWanted(int context);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// What a window does whenever it becomes the active one.
  void Activate(QMdiSubWindow* frame);
  void Cascade(QMdiSubWindow& frame);
  /// The step from one cascaded window to the next.
  int CascadeStep(const QMdiSubWindow& frame) const;
  /// Where Tile and Cascade lay the windows: the area without its scroll bars, less the rows of
  /// the minimised ones.
  QSize Room() const;
  /// Those that Tile and Cascade arrange, in the order of their activation, the active one last;
  /// shown at their normal sizes, and the area scrolled back to its start.
  std::vector<QMdiSubWindow*> Arranged();
  /// Gives the state to show it in.
  Qt::WindowState LoadPosition(const std::string& record, QMdiSubWindow& frame);
  void SavePosition(const std::string& record, const QMdiSubWindow& frame, QRect normal);

  core::Services& services_;
  platform::SettingsStore& settings_;
  const Path program_folder_;
  QMdiArea& area_;
  ActionServer actions_;
  std::map<std::string, QIcon> pictures_;
  std::optional<QPoint> last_cascaded_;
  bool previewing_ = false;
};

}  // namespace zol::ui
