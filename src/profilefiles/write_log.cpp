#include "profilefiles/write_log.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/atomic_file.h"
#include "platform/parallel.h"
#include "platform/strings.h"
#include "profile/blocks.h"
#include "profile/id_map.h"

namespace zol::profilefiles {
namespace {

using profile::kBlockRows;

void AppendInteger(std::string& text, std::int32_t value) {
  std::array<char, 11> digits;
  text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
}

class LineFormatter {
 public:
  explicit LineFormatter(const profile::Profile& profile) {
    // Backwards, so that of two rows with one id the first has the last word.
    for (auto record = profile.methods.size(); record > 0; --record) {
      const profile::Method method = profile.methods[record];
      methods_[method.id] = "," + method.class_name + "," + method.name + ",";
    }
    for (auto record = profile.sources.size(); record > 0; --record) {
      const profile::Source source = profile.sources[record];
      paths_[source.id] = source.path.Trimmed();
    }
  }

  void Append(const profile::LogRow& row, std::string& text) const {
    const std::string& method = methods_.Get(row.method_id);
    text += "\r\n";
    text += platform::FormatFixed(row.seconds, 6);
    text += method.empty() ? std::string_view(",,,") : method;
    AppendInteger(text, row.line);
    text += ',';
    text += paths_.Get(row.source_id);
    text += ',';
    AppendInteger(text, row.depth);
    text += ',';
    AppendInteger(text, row.run_id);
  }

 private:
  profile::IdMap<std::string> methods_;  ///< Class and name, with the commas around them.
  profile::IdMap<std::string> paths_;
};

void WriteLog(const profile::Profile& profile, const Path& target, core::Services& services) {
  const size_t rows = profile.log_rows.size();
  core::LongOperation operation(services, services.texts.ReadString(Text::XXLog_valCreateLogFile),
                                {.total = rows,
                                 .shows_count = true,
                                 .cancellable = true,
                                 .indicator = core::Indicator::Saving});
  const LineFormatter formatter(profile);
  const auto rows_in = [&](size_t block) {
    return std::min(kBlockRows, rows - block * kBlockRows);
  };
  platform::AtomicFile file(target);
  platform::RunInOrder<std::string>((rows + kBlockRows - 1) / kBlockRows,
                                    [&](size_t block, std::string& text) {
                                      text.clear();
                                      for (size_t i = 1; i <= rows_in(block); ++i) {
                                        formatter.Append(profile.log_rows[block * kBlockRows + i],
                                                         text);
                                      }
                                    },
                                    [&](size_t block, const std::string& text) {
                                      file.Write(text);
                                      return operation.Step(rows_in(block));
                                    });
  file.Commit();
}

}  // namespace

bool CreateLog(const profile::Profile& profile, const Path& target, core::Services& services) {
  const std::string failure =
      services.texts.ReadString(Text::XXLog_valNotCreateLogFile, {{"%File%", target.native()}});
  return core::RunOperation(services, profile.name(), failure,
                            [&] { WriteLog(profile, target, services); });
}

}  // namespace zol::profilefiles
