/*
 * Holds the actions of each module and starts them by command or by key. A request goes through
 * the module's containers in order until one answers something other than `Denied`. `Start`
 * carries out the action and then refreshes the flags, the stored answers of the rules; `RunOfKey`
 * and `GetFlag` read these, while `Run` ignores them.
 */
#include "ui/actions.h"

#include <algorithm>

namespace zol::ui {

void ActionContainer::Add(Action action) {
  // The hot key joins the extra keys, so that the lookup by key has a single list to search.
  if (const auto key = HotKeyOf(action.command)) action.keys.push_back(*key);
  if (Action* present = Find(action.command)) {
    *present = std::move(action);
  } else {
    actions_.push_back(std::move(action));
  }
}

void ActionContainer::Add(Command command, std::function<void()> run, std::function<bool()> rule,
                          std::function<bool()> value) {
  // Reports `Ok` whatever `run` did, so no further container is asked.
  const auto run_and_succeed = [run = std::move(run)](const Invocation&) {
    run();
    return ActionResult::Ok;
  };
  Add({command, run_and_succeed, std::move(rule), std::move(value)});
}

// The pointer leads into `actions_`; an `Add` that makes the vector grow can invalidate it.
Action* ActionContainer::Find(Command command) {
  const auto found = std::ranges::find(actions_, command, &Action::command);
  return found == actions_.end() ? nullptr : &*found;
}

Action* ActionContainer::Find(QKeyCombination key) {
  const auto found = std::ranges::find_if(
      actions_, [&](const Action& action) { return std::ranges::count(action.keys, key) > 0; });
  return found == actions_.end() ? nullptr : &*found;
}

void ActionContainer::SetFlags() {
  // Until this has run, a newly added action counts as not offered.
  for (Action& action : actions_) action.flag = !action.rule || action.rule();
}

void ActionServer::Activate(Module* window) {
  window_ = window;
  SetFlags();
}

void ActionServer::Deactivate(const Module& window) {
  // A late call for a window that another has already replaced must leave the new one active.
  if (window_ == &window) Activate(nullptr);
}

void ActionServer::PushDialog(Module& dialog) {
  dialogs_.push_back(&dialog);
  SetFlags();
}

// Must be paired with `PushDialog`, since the stack may not be empty here.
void ActionServer::PopDialog() {
  dialogs_.pop_back();
  SetFlags();
}

ActionResult ActionServer::Run(Module* module, Command command, const Path& file) {
  for (ActionContainer* container : ContainersOf(module)) {
    const Action* action = container->Find(command);
    if (action == nullptr) continue;
    const ActionResult result = Start(*action, {.file = file}, DocumentOf(module, *container));
    // `Failed` ends the search too.
    if (result != ActionResult::Denied) return result;
  }
  return ActionResult::Denied;
}

ActionResult ActionServer::RunOfKey(QKeyCombination key) {
  for (ActionContainer* container : ContainersOf(active())) {
    const Action* action = container->Find(key);
    // An action that is not offered does not block the key; a later container may still take it.
    if (action == nullptr || !action->flag) continue;
    const ActionResult result = Start(*action, {.by_key = true}, DocumentOf(active(), *container));
    if (result != ActionResult::Denied) return result;
  }
  return ActionResult::Denied;
}

void ActionServer::SetFlags() {
  for (ActionContainer* container : ContainersOf(active())) container->SetFlags();
  // Sent after the containers are done, so listeners read fresh flags.
  Q_EMIT FlagsSet();
}

bool ActionServer::GetFlag(Module* module, Command command) {
  const Action* action = Find(module, command);
  return action != nullptr && action->flag;
}

bool ActionServer::GetValue(Module* module, Command command) {
  // The value is asked for on the spot, unlike the flag.
  const Action* action = Find(module, command);
  return action != nullptr && action->value && action->value();
}

std::vector<ActionContainer*> ActionServer::ContainersOf(Module* module) {
  // Returning early for `system_` keeps its container from being listed twice.
  if (module == nullptr || module == &system_) return {&system_.basic};
  if (module->dynamic == nullptr) return {&module->basic, &system_.basic};
  return {module->dynamic, &module->basic, &system_.basic};
}

Action* ActionServer::Find(Module* module, Command command) {
  for (ActionContainer* container : ContainersOf(module)) {
    // The first container that knows the command decides, even if its action is not offered.
    if (Action* action = container->Find(command)) return action;
  }
  return nullptr;
}

Path ActionServer::DocumentOf(const Module* module, const ActionContainer& container) const {
  if (module == nullptr || &container == &system_.basic || !module->document) return {};
  return module->document();
}

ActionResult ActionServer::Start(const Action& action, const Invocation& invocation,
                                 const Path& document) {
  if (services_.operations.running() && !modal()) return ActionResult::Failed;
  // Stays `Failed` if the action throws before it returns a result.
  ActionResult result = ActionResult::Failed;
  core::RunOperation(services_, document, services_.texts.ReadString(Text::CommandFailed),
                     [&] { result = action.run(invocation); });
  SetFlags();
  return result;
}

}  // namespace zol::ui
