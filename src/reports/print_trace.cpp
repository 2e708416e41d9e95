#include "reports/print_trace.h"

#include <QDateTime>
#include <filesystem>

#include "core/explain.h"
#include "platform/error.h"
#include "platform/strings.h"

namespace zol::reports {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string_view NameOf(Output output) {
  switch (output) {
    case Output::DialogThenRun:
      return "the dialog, then a run";
    case Output::DialogOnly:
      return "the dialog only";
    case Output::Preview:
      return "preview";
    case Output::Printer:
      return "printer";
    case Output::File:
      return "file";
  }
  return "unknown";
}

}  // namespace

void PrintTrace::Begin(const core::UserIni& ini, core::Services& services) {
  const std::string value = ini.values().Get("SYSTEM", "ZOLLogPrint").value_or("NULL");
  if (value.empty() || value == "NULL") return;
  services_ = &services;
  start_ = std::chrono::steady_clock::now();
  size_ = 0;
  try {
    file_ = platform::File(ini.ResolveUserPath(value), platform::File::Mode::Always);
    file_.Resize(0);
  } catch (const Error& error) {
    return Stop(error);
  }
  const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
  Write("Print trace, begun " + now.toStdString() + "; seconds since then, and each step");
}

void PrintTrace::Step(std::string_view text) {
  if (services_ == nullptr) return;
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start_;
  std::string time = platform::FormatFixed(since.count(), 3);
  time.insert(0, time.size() < 8 ? 8 - time.size() : 0, ' ');
  // A line for each step, whatever its text holds.
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  Write(time + "  " + line);
}

void PrintTrace::End() {
  Step("End of the trace.");
  if (services_ == nullptr) return;
  try {
    file_.Close();
    services_ = nullptr;
  } catch (const Error& error) {
    Stop(error);
  }
}

void PrintTrace::Write(std::string_view line) {
  const std::string text = std::string(line) + "\n";
  try {
    file_.WriteAt(size_, text);
    size_ += text.size();
  } catch (const Error& error) {
    Stop(error);
  }
}

void PrintTrace::Stop(const Error& error) {
  services_->log.Warn("Print trace is not written!!! " + core::Explain(error, services_->texts));
  services_ = nullptr;
  file_ = {};
}

std::string JobText(const PrintJob& job) {
  const auto setting = [](int value) {
    return value == kFromLayout ? std::string("from the layout") : std::to_string(value);
  };
  return "Job " + job.report + " " + Quoted(job.caption) + " in " + job.language + ": engine " +
         job.engine + ", output " + std::string(NameOf(job.output)) + ", printer " +
         Quoted(job.printer_name) + ", file " + Quoted(job.file) + ", pages " +
         std::to_string(job.start_page) + " to " + std::to_string(job.end_page) + " or " +
         Quoted(job.page_list) + ", orientation " + setting(job.orientation) + ", copies " +
         setting(job.copies) + ", collate " + setting(job.collate) +
         (job.merge_layout ? ", our layout with its translation" : ", the translation alone") +
         (job.to_email ? ", mailed" : "");
}

std::string MailText(const Email& email) {
  if (email.transport == MailTransport::Desktop) return "to the desktop's mail program";
  const bool login = email.authorization == Authorization::Login;
  std::string text = "by SMTP to " + (login ? email.login_host : email.host) + ":" +
                     std::to_string(login ? email.login_port : email.port) +
                     (login ? " with a login" : "") + " for";
  for (const Recipient& recipient : email.recipients) text += " " + Quoted(recipient.address);
  return text;
}

std::string FileText(const Path& file) {
  std::error_code unknown;
  const auto bytes = std::filesystem::file_size(file, unknown);
  return file.string() + ", " +
         (unknown ? std::string("size unknown") : std::to_string(bytes) + " bytes");
}

}  // namespace zol::reports
