#include "platform/end_requests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace zol::platform {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGHUP};

/// Read by the handler, so lock-free.
std::atomic<int> write_end{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void Notify(int /*signal*/) {
  const int saved = errno;
  const char byte = 0;
  // A full pipe already holds a request that is not taken yet.
  [[maybe_unused]] const ssize_t written = write(write_end.load(), &byte, 1);
  errno = saved;
}

bool IsIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // A call that the signal interrupts goes on instead of failing.
  sigaction(signal, &action, nullptr);
}

}  // namespace

EndRequests::EndRequests(std::function<void()> requested) : requested_(std::move(requested)) {
  std::array<int, 2> ends{};
  // Without a pipe, a signal ends the program as it always would.
  if (write_end.load() >= 0 || pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_end_ = ends[0];
  write_end.store(ends[1]);
  notifier_ = std::make_unique<QSocketNotifier>(read_end_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Take(); });
  for (const int signal : kEndSignals) {
    if (!IsIgnored(signal)) Handle(signal, Notify);
  }
}

EndRequests::~EndRequests() {
  if (read_end_ < 0) return;
  for (const int signal : kEndSignals) {
    if (!IsIgnored(signal)) Handle(signal, SIG_DFL);
  }
  notifier_.reset();
  close(write_end.exchange(-1));
  close(read_end_);
}

void EndRequests::Take() {
  std::array<char, 64> bytes{};
  while (read(read_end_, bytes.data(), bytes.size()) > 0) {
  }
  requested_();
}

}  // namespace zol::platform
