#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zol::platform {

/// Turns SIGTERM and SIGHUP, by which the system and the session ask the program to end, into a
/// call of `requested` from the event loop, so that the program can close as its user closes it.
///
/// The handler only writes a byte into a pipe, which is all that a handler may safely do; a
/// notifier on the other end makes the call, once for the signals that came meanwhile. A signal
/// that was ignored when the program started, as `nohup` leaves SIGHUP, stays ignored. One at a
/// time; when it goes, the signals end the program again.
class EndRequests {
 public:
  explicit EndRequests(std::function<void()> requested);
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;
  ~EndRequests();

 private:
  void Take();

  std::function<void()> requested_;
  int read_end_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zol::platform
