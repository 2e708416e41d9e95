#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/feedback.h"
#include "core/formatting.h"
#include "platform/error.h"

namespace zol::core {

struct Services;
class LongOperation;
class Texts;

/// The long operations that are running, one within the other.
class Operations {
 public:
  bool running() const { return !stack_.empty(); }

  /// Esc was pressed. It counts only while the innermost operation can be cancelled.
  void RequestCancel();

 private:
  friend class LongOperation;
  friend bool RunOperation(Services&, const Path&, const std::string&, const std::function<void()>&,
                           Origin);

  std::vector<LongOperation*> stack_;
  std::chrono::steady_clock::time_point next_events_;
  std::vector<Origin> unwound_;  ///< The operations that an exception ended, innermost first.
  /// Where the innermost operation, or the run of one, was started. An operation that a lambda
  /// starts goes by it when the compiler cannot name the function that holds the lambda.
  Origin place_;
};

/// The whole protocol of a long piece of work in one scope: thread priority, status text,
/// indicator, progress, events, cancelling and the timing line. All of it is put back when the
/// scope ends, in whatever way.
class LongOperation {
 public:
  struct Settings {
    std::uint64_t total = 0;   ///< The number of steps; 0 shows no progress.
    bool shows_count = false;  ///< The status text is followed by "done/total".
    bool cancellable = false;
    Indicator indicator = Indicator::Working;
    /// The timing line, with "%Time%" for the duration; by default the status text and that.
    std::string timing_line;
    bool timed = true;  ///< Without, the work times its own steps.
  };

  LongOperation(Services& services, std::string text, Settings settings,
                Origin origin = Origin::Here());
  LongOperation(const LongOperation&) = delete;
  LongOperation& operator=(const LongOperation&) = delete;
  ~LongOperation();

  /// Counts steps as done, lets events through when they are due, and asks the cancel question
  /// after Esc. False from then on if the answer was Yes. It reads the clock, so a loop over
  /// millions of rows steps by blocks.
  bool Step(std::uint64_t steps = 1);

  /// For a callee that has no steps to count but must keep the program responsive.
  std::function<void()> Heartbeat() {
    return [this] { Step(0); };
  }

  /// Runs one long call, such as waiting for the disk, on another thread, and lets events through
  /// meanwhile. `work` must touch nothing that a window or a service owns.
  void Await(const std::function<void()>& work);

  void SetText(std::string text);
  bool cancelled() const { return cancelled_; }

 private:
  friend class Operations;

  int Percent() const;
  void Show();

  Services& services_;
  std::string text_;
  const Settings settings_;
  const Origin origin_;
  const Origin place_before_;
  const int exceptions_at_start_;
  const int priority_before_;
  const Stopwatch stopwatch_;
  std::uint64_t done_ = 0;
  int shown_percent_ = 0;
  bool cancel_requested_ = false;
  bool cancelled_ = false;
};

/// Ends an operation with a message that is already in the user's words.
class Refusal : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs `work`, and when it throws an `Error`, ends the operation with `message` and the reason.
void OrRefuse(const std::string& message, const Texts& texts, const std::function<void()>& work);

/// Runs something that the user asked for, with its lines in the output log under `document`, or
/// with none under the document of the operation around it.
///
/// When `work` throws, the error is entered in the output log, the user is shown `failure` with
/// the reason, and the result is false. A `Refusal` is shown in place of all that, and a
/// `CreationError` or a lack of threads gets no entry. Each folder is listed once for all of
/// `work`.
bool RunOperation(Services& services, const Path& document, const std::string& failure,
                  const std::function<void()>& work, Origin origin = Origin::Here());

}  // namespace zol::core
