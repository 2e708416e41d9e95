#include "app/window_system.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <vector>

#include "app/command_line.h"
#include "platform/environment.h"
#include "platform/strings.h"

namespace zol::app {
namespace {

constexpr std::string_view kX = "xcb";

/// The names of the platforms in the order that they are tried, in lower case as the toolkit
/// compares them, without their options.
std::vector<std::string> Names(std::string_view platform) {
  std::vector<std::string> names;
  for (const std::string_view text : platform::Split(platform, ';')) {
    names.push_back(platform::ToLower(text.substr(0, text.find(':'))));
  }
  return names;
}

bool OpensDisplay(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool opens = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);  // Also one that failed.
  return opens;
}

/// What the toolkit says while it starts, held back until it is known whether it started.
struct Message {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  QString text;
};

/// The start of the toolkit that is under way. There is one at most, made by the main thread.
struct Start {
  const std::function<int()>& instead;
  std::mutex mutex;  ///< A thread that the toolkit starts meanwhile may say something too.
  std::vector<Message> held;
};
Start* under_way = nullptr;

[[noreturn]] void EndInstead() {
  const int code = under_way->instead();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(code);  // The toolkit is in no state to be taken down.
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The toolkit ends its own fatal message with an abort: that is what it says where it cannot
  // start on its platform.
  if (type == QtFatalMsg) EndInstead();
  const std::scoped_lock lock(under_way->mutex);
  under_way->held.push_back({type, context.file ? context.file : "", context.line,
                             context.function ? context.function : "",
                             context.category ? context.category : "", text});
}

}  // namespace

WindowSystem WindowSystem::Chosen(const CommandLine& command_line) {
  WindowSystem chosen{.platform = command_line.platform, .display = command_line.display};
  if (chosen.platform.empty()) {
    chosen.platform = platform::GetEnvironment("QT_QPA_PLATFORM").value_or("");
  }
  // Where a Wayland session is announced, the toolkit tries it before X.
  if (chosen.platform.empty()) {
    const bool wayland = platform::GetEnvironment("WAYLAND_DISPLAY") ||
                         platform::GetEnvironment("XDG_SESSION_TYPE") == "wayland";
    chosen.platform = wayland ? "wayland;xcb" : "xcb";
  }
  if (chosen.display.empty()) chosen.display = platform::GetEnvironment("DISPLAY").value_or("");
  return chosen;
}

bool WindowSystem::Opens() const {
  return Names(platform) != std::vector<std::string>{std::string(kX)} ||
         (!display.empty() && OpensDisplay(display));
}

std::string WindowSystem::Failure(const core::Texts& texts) const {
  const std::string not_started =
      texts.ReadString(Text::PlatformNotStarted, {{"%Platform%", platform}});
  const std::vector<std::string> names = Names(platform);
  if (std::ranges::find(names, kX) != names.end()) {
    if (display.empty()) return not_started + "\r\n" + texts.ReadString(Text::NoDisplay);
    if (!OpensDisplay(display)) {
      return texts.ReadString(Text::DisplayNotOpened, {{"%Display%", display}});
    }
  }
  return not_started;
}

std::unique_ptr<QApplication> StartWindows(int& argc, char** argv,
                                           const std::function<int()>& instead) {
  Start start{.instead = instead};
  under_way = &start;
  const QtMessageHandler before = qInstallMessageHandler(HoldOrEnd);
  auto application = std::make_unique<QApplication>(argc, argv);
  // A platform may also start without a screen, as on a frame buffer that it does not find.
  if (QGuiApplication::primaryScreen() == nullptr) EndInstead();
  qInstallMessageHandler(before);
  under_way = nullptr;
  for (const Message& message : start.held) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  return application;
}

}  // namespace zol::app
