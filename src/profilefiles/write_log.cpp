/*
 * Writes the log rows of a profile as comma-separated text, either with seven fields or with the
 * source statement as an eighth. Both forms first build lookup tables from the profile, then let
 * WriteRows format blocks of rows in parallel and write the finished texts to the file. The
 * lookups are complete before the first row is formatted and only read from then on, which is what
 * allows several threads to share them.
 */
#include "profilefiles/write_log.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "platform/atomic_file.h"
#include "platform/strings.h"
#include "profile/blocks.h"
#include "profile/id_map.h"

namespace zol::profilefiles {
namespace {

using profile::LogRow;

void AppendInteger(std::string& text, std::int32_t value) {
  // Eleven characters hold the longest value, -2147483648, so the conversion cannot run out of
  // room. No terminator is needed, as the end pointer limits the text.
  std::array<char, 11> digits;
  text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), value).ptr);
}

/// The seven fields that both forms of the log have.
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

  void Append(const LogRow& row, std::string& text) const {
    const std::string& method = methods_.Get(row.method_id);
    text += platform::FormatFixed(row.seconds, 6);
    // A row whose method is not found still gets three commas, so the later fields keep their
    // places. A full row looks like "0.001500,cls,meth,12,path,2,1".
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

/// The texts of the source lines. The last line of a continued statement has all of it.
class StatementTexts {
 public:
  explicit StatementTexts(const profile::Profile& profile) {
    // Relies on the scan bringing the lines of one statement next to each other, in order. For
    // lines "a = 1 +", "2 +" and "3" the last one gets "a = 1 + 2 + 3", and the two before it keep
    // their own texts.
    profile::SourceLine previous;
    std::string statement;
    for (const auto entry : profile.tags.at(profile::TagId::LinesByStatement).Scan()) {
      profile::SourceLine line = profile.source_lines[entry.record];
      // A statement line of 0 means that the line belongs to no joined statement.
      const bool continues = line.statement_line > 0 && line.method_id == previous.method_id &&
                             line.statement_line == previous.statement_line;
      if (continues) {
        // The line before was stored with everything joined so far. It turns out not to be the
        // last, so its own text replaces that.
        Set(previous, previous.text);
        statement += ' ';
      } else {
        statement.clear();
      }
      // Pieces lose the blanks on both sides before they are joined, while a text that stands
      // alone keeps its indentation.
      statement += platform::Trim(line.text, " ");
      Set(line, continues ? statement : line.text);
      previous = std::move(line);
    }
  }

  std::string_view Of(const LogRow& row) const {
    // A method or line without source text gives an empty view, so the field stays empty. The view
    // points into the map, which must outlive it.
    const auto& of_method = texts_.Get(row.method_id);
    const auto found = of_method.find(row.line);
    return found == of_method.end() ? std::string_view() : found->second;
  }

 private:
  void Set(const profile::SourceLine& line, std::string_view text) {
    texts_[line.method_id][line.line] = std::string(platform::TrimRight(text, " "));
  }

  // By method id, then by line number.
  profile::IdMap<std::unordered_map<std::int32_t, std::string>> texts_;
};

/// Writes what `append(const LogRow&, std::string&)` makes of each row, on any thread.
template <class Append>
void WriteRows(const profile::Profile& profile, const Path& target, core::Services& services,
               Append append) {
  core::LongOperation operation(services, services.texts.ReadString(Text::XXLog_valCreateLogFile),
                                {.total = profile.log_rows.size(),
                                 .shows_count = true,
                                 .cancellable = true,
                                 .indicator = core::Indicator::Saving});
  platform::AtomicFile file(target);
  profile::ForEachBlockInParallel<std::string>(
      profile.log_rows.size(), operation,
      [&](tables::RecordNumber first, size_t count, std::string& text) {
        // The buffer may still hold the rows of an earlier block.
        text.clear();
        for (size_t i = 0; i < count; ++i) append(profile.log_rows[first + i], text);
      },
      [&](const std::string& text) { file.Write(text); });
  // Reached only when the blocks were processed without an exception, so a failed run does not
  // commit the target.
  operation.Await([&] { file.Commit(); });
}

std::string FailureText(const Path& target, const core::Services& services) {
  return services.texts.ReadString(Text::XXLog_valNotCreateLogFile, {{"%File%", target.native()}});
}

}  // namespace

// The line break goes before each row here, so the text begins with one and the last row has none;
// CreateLogEx puts it after each row.
bool CreateLog(const profile::Profile& profile, const Path& target, core::Services& services) {
  return core::RunOperation(services, profile.name(), FailureText(target, services), [&] {
    const LineFormatter formatter(profile);
    WriteRows(profile, target, services, [&](const LogRow& row, std::string& text) {
      text += "\r\n";
      formatter.Append(row, text);
    });
  });
}

bool CreateLogEx(const profile::Profile& profile, const Path& target, core::Services& services) {
  return core::RunOperation(services, profile.name(), FailureText(target, services), [&] {
    const LineFormatter formatter(profile);
    // Built inside the guarded call, so that a failure while reading the source lines is handled
    // like one in writing.
    const StatementTexts statements(profile);
    WriteRows(profile, target, services, [&](const LogRow& row, std::string& text) {
      formatter.Append(row, text);
      text += ',';
      // The statement is not quoted. As it comes last, commas within it do not shift the seven
      // fields before it.
      text += statements.Of(row);
      text += "\r\n";
    });
  });
}

}  // namespace zol::profilefiles
