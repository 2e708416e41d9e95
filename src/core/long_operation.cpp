#include "core/long_operation.h"

#include <algorithm>
#include <exception>
#include <future>
#include <system_error>
#include <utility>

#include "core/explain.h"
#include "core/services.h"
#include "platform/folder_listing.h"
#include "platform/process.h"

namespace zol::core {
namespace {

constexpr std::chrono::milliseconds kEventInterval{50};

/// `origin`, with the function of the place around it where the compiler named none.
Origin NamedBy(Origin origin, const Origin& around) {
  if (origin.anonymous() && *around.function != '\0') origin.function = around.function;
  return origin;
}

/// Number, place and message of the error, then the operations that it ended, outermost first,
/// and a line with nothing after the last.
std::string ErrorEntry(const std::exception& exception, Origin caught_in,
                       const std::vector<Origin>& unwound, const Texts& texts) {
  const auto* error = dynamic_cast<const Error*>(&exception);
  const Origin origin =
      error ? NamedBy(error->origin(), unwound.empty() ? caught_in : unwound.front()) : caught_in;
  std::string entry = "\tE: " + std::to_string(error ? error->code() : 0) + " M: " + origin.name() +
                      " L: " + std::to_string(origin.line) + "\r\n\t" + Explain(exception, texts) +
                      "\r\n\t\r\n";
  for (auto operation = unwound.rbegin(); operation != unwound.rend(); ++operation) {
    entry.append("\t").append(operation->name()).append("\r\n");
  }
  return entry + "\t\r\n";
}

}  // namespace

void Operations::RequestCancel() {
  if (running() && stack_.back()->settings_.cancellable) stack_.back()->cancel_requested_ = true;
}

LongOperation::LongOperation(Services& services, std::string text, Settings settings, Origin origin)
    : services_(services),
      text_(std::move(text)),
      settings_(std::move(settings)),
      origin_(NamedBy(origin, services.operations.place_)),
      place_before_(std::exchange(services.operations.place_, origin_)),
      exceptions_at_start_(std::uncaught_exceptions()),
      priority_before_(platform::GetThreadPriority()) {
  const int priority = platform::SetThreadPriority(services_.options.thread_priority);
  services_.log.Note("New thread priority: " + std::to_string(priority));
  Show();
  services_.operations.stack_.push_back(this);
}

LongOperation::~LongOperation() {
  Operations& operations = services_.operations;
  operations.stack_.pop_back();
  operations.place_ = place_before_;
  if (std::uncaught_exceptions() > exceptions_at_start_) {
    operations.unwound_.push_back(origin_);
  } else if (settings_.timed) {
    const std::string elapsed = stopwatch_.ElapsedText();
    services_.log.Note(settings_.timing_line.empty()
                           ? text_ + " " + elapsed
                           : Substitute(settings_.timing_line, {{"%Time%", elapsed}}));
  }

  const int priority = platform::SetThreadPriority(priority_before_);
  services_.log.Note("Restore thread priority: " + std::to_string(priority));
  if (operations.running()) {
    operations.stack_.back()->Show();
  } else {
    services_.feedback.ShowStatus({});
  }
}

bool LongOperation::Step(std::uint64_t steps) {
  done_ += steps;
  auto& next_events = services_.operations.next_events_;
  const bool events_are_due = std::chrono::steady_clock::now() >= next_events;
  if (events_are_due || Percent() != shown_percent_) Show();
  if (events_are_due) {
    services_.feedback.ProcessEvents();
    next_events = std::chrono::steady_clock::now() + kEventInterval;
  }
  if (cancel_requested_ && !cancelled_) {
    cancelled_ = services_.feedback.Ask(services_.texts.ReadString(Text::XXLog_msg_CancelProcess));
    cancel_requested_ = false;
  }
  return !cancelled_;
}

void LongOperation::Await(const std::function<void()>& work) {
  std::future<void> result;
  try {
    result = std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return work();  // Without a thread to spare, the events wait until the work is done.
  }
  while (result.wait_for(kEventInterval / 2) == std::future_status::timeout) Step(0);
  result.get();
}

void LongOperation::SetText(std::string text) {
  text_ = std::move(text);
  Show();
}

int LongOperation::Percent() const {
  const std::uint64_t total = settings_.total;
  if (total == 0) return 0;
  // Work that outgrows its estimate starts the bar again, rather than standing still at full; an
  // exact multiple of the total shows a full bar.
  const std::uint64_t shown = done_ <= total ? done_ : (done_ - 1) % total + 1;
  return int(shown * 100 / total);
}

void LongOperation::Show() {
  shown_percent_ = Percent();
  Status status{.text = text_, .indicator = settings_.indicator};
  if (settings_.total > 0) status.percent = shown_percent_;
  if (settings_.shows_count && done_ > 0) {
    status.text += " " + std::to_string(done_) + "/" + std::to_string(settings_.total);
  }
  services_.feedback.ShowStatus(status);
}

void OrRefuse(const std::string& message, const Texts& texts, const std::function<void()>& work) {
  try {
    work();
  } catch (const Error& error) {
    throw Refusal(message + "\r\n" + Explain(error, texts));
  }
}

bool RunOperation(Services& services, const Path& document, const std::string& failure,
                  const std::function<void()>& work, Origin origin) {
  const DocumentScope lines(services.log, document);
  const platform::RememberedListings listings;  // However many files it looks for or makes.
  Operations& operations = services.operations;
  operations.unwound_.clear();
  origin = NamedBy(origin, operations.place_);
  const Origin place_before = std::exchange(operations.place_, origin);
  bool succeeded = false;
  try {
    work();
    succeeded = true;
  } catch (const Refusal& refusal) {
    services.feedback.ShowMessage(MessageKind::Failure, refusal.what());
  } catch (const CreationError& error) {
    services.feedback.ShowMessage(MessageKind::Failure,
                                  failure + "\r\n" + Explain(error, services.texts));
  } catch (const std::exception& exception) {
    // A lack of threads is the state of the system, not a fault of ours to trace.
    if (!IsLackOfThreads(exception)) {
      services.log.Warn(ErrorEntry(exception, origin, operations.unwound_, services.texts));
    }
    services.feedback.ShowMessage(MessageKind::Failure,
                                  failure + "\r\n" + Explain(exception, services.texts));
  }
  operations.place_ = place_before;
  return succeeded;
}

}  // namespace zol::core
