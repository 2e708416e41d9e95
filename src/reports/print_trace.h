#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/services.h"
#include "core/user_ini.h"
#include "platform/error.h"
#include "platform/file.h"
#include "reports/print_job.h"

namespace zol::reports {

/// A developer's account of one print: a line for each step, with what it did and when, in the
/// file that the user's INI names under "ZOLLogPrint" of "SYSTEM" as the print begins ("NULL" or
/// nothing: no trace). The trace replaces what the file held.
///
/// A trace that cannot be written stops with a line in the output log, and the print goes on.
class PrintTrace {
 public:
  /// Reads the key now, as every print does.
  void Begin(const core::UserIni& ini, core::Services& services);
  /// Nothing while no trace runs.
  void Step(std::string_view text);
  /// Writes the last line and closes the file.
  void End();

 private:
  void Write(std::string_view line);
  /// Says in the output log why the trace ends early.
  void Stop(const Error& error);

  core::Services* services_ = nullptr;  ///< While a trace runs.
  platform::File file_;
  std::uint64_t size_ = 0;
  std::chrono::steady_clock::time_point start_;
};

/// What a job asks for, as it stands.
std::string JobText(const PrintJob& job);
/// How the mail of a job goes, and to whom.
std::string MailText(const Email& email);
/// A file's path and size.
std::string FileText(const Path& file);

}  // namespace zol::reports
