#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/services.h"
#include "ui/command.h"

namespace zol::ui {

enum class ActionResult {
  Ok,
  Failed,
  Denied,  ///< Not here: the next container is asked, and at last a key goes to its control.
};

/// How a command was started.
struct Invocation {
  bool by_key = false;
  Path file;  ///< For the commands that would otherwise ask for one.
};

/// A command as one container carries it out.
struct Action {
  Command command;
  std::function<ActionResult(const Invocation&)> run;
  std::function<bool()> rule;         ///< When it is offered; without one, always.
  std::function<bool()> value;        ///< The state of a toggle.
  std::vector<QKeyCombination> keys;  ///< Beside the command's own hot key.
  bool flag = false;                  ///< What `rule` said when it was last asked.
};

class ActionContainer {
 public:
  /// Takes the place of an action for the same command.
  void Add(Action action);
  /// For a command that needs no `Invocation` and reports its own failures.
  void Add(Command command, std::function<void()> run, std::function<bool()> rule = {},
           std::function<bool()> value = {});

  Action* Find(Command command);
  /// The first one with that key, offered or not.
  Action* Find(QKeyCombination key);
  void SetFlags();

 private:
  std::vector<Action> actions_;
};

/// Something that holds commands: a window, or the application itself.
struct Module {
  ActionContainer basic;
  ActionContainer* dynamic = nullptr;  ///< Of the page that is shown; searched first.
  /// The profile under which its commands write to the output log; without, the application.
  std::function<Path()> document;
};

/// Every way of starting a command goes through here. A command is looked for in the module's
/// dynamic container, then in its basic one, then in the application's. A null module has none.
class ActionServer : public QObject {
  Q_OBJECT

 public:
  explicit ActionServer(core::Services& services) : services_(services) {}

  Module& system() { return system_; }
  /// The innermost modal dialog, or else the active window.
  Module* active() const { return dialogs_.empty() ? window_ : dialogs_.back(); }
  bool modal() const { return !dialogs_.empty(); }

  void Activate(Module* window);
  /// Does nothing unless `window` is the active one.
  void Deactivate(const Module& window);
  void PushDialog(Module& dialog);
  void PopDialog();

  /// Runs the command whatever its flag says. During a long operation only that operation's own
  /// dialogs run commands. What a command throws is reported.
  ActionResult Run(Module* module, Command command, const Path& file = {});
  /// Runs the active module's command for that key, if it is offered.
  ActionResult RunOfKey(QKeyCombination key);

  /// Asks the rules of the active module and of the application again. That happens by itself after
  /// an activation and after a command; call it after any other change that a rule depends on.
  void SetFlags();
  bool GetFlag(Module* module, Command command);
  bool GetValue(Module* module, Command command);

 Q_SIGNALS:
  void FlagsSet();

 private:
  std::vector<ActionContainer*> ContainersOf(Module* module);
  Action* Find(Module* module, Command command);
  /// The application's own commands belong to no profile.
  Path DocumentOf(const Module* module, const ActionContainer& container) const;
  ActionResult Start(const Action& action, const Invocation& invocation, const Path& document);

  core::Services& services_;
  Module system_;
  Module* window_ = nullptr;
  std::vector<Module*> dialogs_;
};

}  // namespace zol::ui
