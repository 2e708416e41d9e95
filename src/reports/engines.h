#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"
#include "reports/print_job.h"
#include "reports/watermark.h"

namespace zol::reports {

class ReportDocument;

enum class PageRange {
  Basic,     ///< From one page to another.
  Enhanced,  ///< A list such as "1-3,5,8-".
};

struct WatermarkAbilities {
  bool html = false;
  bool picture = false;
};

struct EmailAbilities {
  bool copy = false;
  bool blind_copy = false;
  bool body = false;
  bool transport = false;  ///< The user may choose between SMTP and the desktop's mail program.
  bool smtp = false;
  bool desktop = false;
  bool login = false;
  bool timeout = false;
  bool login_method = false;
};

/// A report writer that the print dialog offers, and what it can do.
struct Engine {
  std::string code;
  std::string caption;
  bool prints = false;
  bool previews = false;
  bool opens = false;  ///< Can open what it exported.
  bool mails = false;
  bool watermarks = false;
  PageRange page_range = PageRange::Basic;
  EmailAbilities email;
  WatermarkAbilities watermark;
  std::string version;       ///< Of its side of the dispatcher.
  std::string host_version;  ///< Of what it stands on.
};

/// A kind of file that an engine exports.
struct ExportTarget {
  std::string caption;
  std::string code;
  std::string extension;
};

/// The report engines beside our built-in writer. The one that we build exports PDF through the
/// same renderer, with a watermark, and can mail what it wrote.
class EngineDispatcher {
 public:
  explicit EngineDispatcher(const core::Texts& texts);

  static constexpr std::string_view kVersion = "1.0";

  /// Those that the print dialog lists after the built-in writer.
  const std::vector<Engine>& engines() const { return engines_; }
  /// Nullptr for the built-in writer and for a code that no engine has.
  const Engine* Find(std::string_view code) const;
  std::vector<ExportTarget> Outputs(std::string_view code) const;

  /// Writes the job's pages to its `File`, then opens or mails it as the job asks. Sets `exported`
  /// once the file is whole. The pages are the job's page list where the engine takes lists and
  /// the job has one, else its range. Throws `Error`, or `core::Refusal` when that names no page
  /// of the report, and then writes nothing, or where the file could not be opened or the mail
  /// did not go. `while_waiting` is called while the desktop's programs take the file.
  void Export(PrintJob& job, const ReportDocument& document,
              const std::function<void()>& while_waiting = {}) const;

  /// The job's watermark, where its engine draws one; its picture is read now. Throws `Error`
  /// for a picture that cannot be read.
  std::optional<WatermarkPainter> WatermarkOf(const PrintJob& job) const;

 private:
  const core::Texts& texts_;
  std::vector<Engine> engines_;
};

/// The pages, from 0, that a list such as "1-3,5,8-" names among `count`. Pages beyond the end are
/// passed over, so a list that is read may name none. Throws `core::Refusal` for a list that
/// cannot be read.
std::vector<int> ParsePageList(std::string_view list, int count, const core::Texts& texts);

}  // namespace zol::reports
