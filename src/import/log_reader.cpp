#include "import/log_reader.h"

#include <algorithm>
#include <deque>

#include "import/damaged_lines.h"
#include "import/log_line.h"
#include "platform/parallel.h"
#include "platform/strings.h"
#include "profile/id_map.h"
#include "profile/run_finder.h"

namespace zol::import {
namespace {

using profile::LogRow;

constexpr std::int32_t kDefaultLine = -1;
constexpr std::int32_t kDefaultDepth = 99;

/// The texts by which a line names its code.
struct Names {
  std::string_view class_name;
  std::optional<std::string_view> method;
  std::optional<std::string_view> path;

  bool operator==(const Names&) const = default;
};

struct NamesHash {
  size_t operator()(const Names& names) const {
    const std::hash<std::string_view> hash;
    return hash(names.method.value_or("")) * 31 + hash(names.path.value_or("")) +
           hash(names.class_name) * 961;
  }
};

/// One combination of names, with the ids that it stands for once they were looked up.
struct Code {
  std::string class_name;
  std::optional<std::string> method;
  std::optional<std::string> path;
  profile::SourceId source_id = 0;
  profile::MethodId method_id = 0;
  bool unlisted = false;  ///< Its ids are missing from the side files of an indexed log.
};

struct ParsedLine {
  Code* code;
  double seconds;
  std::int32_t line;
  std::int32_t depth;
  bool damaged;
};

/// Parses one block of the log after another, on a worker thread.
///
/// A log names the same few thousand methods millions of times. Each parser remembers the names
/// that it met, and the ids stick to them, so the one thread that gives out ids seldom sees a text.
class BlockParser {
 public:
  /// Takes the lines that begin within the block, however far the last one reaches.
  void Parse(const platform::File& log, const LogSurvey& survey, size_t block) {
    if (codes_.size() > kMostCodes) Forget();
    lines_.clear();

    // One byte more in front shows whether a line begins with the block.
    const size_t lead = block == 0 ? 0 : 1;
    const std::uint64_t offset = survey.start + block * survey.BlockSize() - lead;
    text_.resize(std::min(survey.size - offset, lead + survey.BlockSize() + kMostLineLength));
    log.ReadAt(offset, text_);
    const size_t end = std::min(text_.size(), lead + survey.BlockSize());
    // From here on every line ends in LF, which the C library finds fastest.
    for (size_t at = 0; (at = text_.find('\r', at)) != std::string::npos;) text_[at++] = '\n';

    const std::string_view text = text_;
    const auto end_of_line = [&](size_t at) { return std::min(text.find('\n', at), text.size()); };
    for (size_t start = block == 0 ? 0 : end_of_line(0) + 1; start < end; ++start) {
      if (text[start] == '\n') continue;
      const size_t length = end_of_line(start) - start;
      Take(StripLogLine(text.substr(start, std::min(length, kMostLineLength))), survey.has_depths);
      start += length;
    }
  }

  const std::vector<ParsedLine>& lines() const { return lines_; }

 private:
  static constexpr size_t kMostCodes = 50'000;

  void Take(std::string_view text, bool has_depths) {
    if (text.empty()) return;
    const LogLine line = ParseLogLine(text, has_depths);
    if (line.method && StripLogLine(*line.method).empty()) return;
    lines_.push_back({.code = Intern({line.class_name, line.method, line.path}),
                      .seconds = line.seconds.value_or(0),
                      .line = line.line.value_or(kDefaultLine),
                      .depth = line.depth.value_or(has_depths ? kDefaultDepth : 0),
                      .damaged = !line.IsWellFormed() || (has_depths && !line.depth)});
  }

  Code* Intern(const Names& names) {
    if (last_ != nullptr && names == last_->first) return last_->second;
    auto known = by_names_.find(names);
    if (known == by_names_.end()) {
      Code& code = codes_.emplace_back(Code{std::string(names.class_name),
                                            std::optional<std::string>(names.method),
                                            std::optional<std::string>(names.path)});
      known = by_names_.emplace(Names{code.class_name, code.method, code.path}, &code).first;
    }
    last_ = &*known;
    return known->second;
  }

  void Forget() {
    last_ = nullptr;
    by_names_.clear();
    codes_.clear();
  }

  std::string text_;
  std::vector<ParsedLine> lines_;
  std::deque<Code> codes_;
  std::unordered_map<Names, Code*, NamesHash> by_names_;  ///< The keys point into `codes_`.
  const std::pair<const Names, Code*>* last_ = nullptr;
};

/// Turns parsed lines into rows, in the order of the log.
class RowWriter {
 public:
  RowWriter(const Path& log, const SideFiles& side_files, Catalog& catalog, profile::LogRows& table,
            core::Services& services)
      : log_(log),
        side_files_(side_files),
        catalog_(catalog),
        registry_(catalog),
        table_(table),
        services_(services),
        damaged_(log, Text::XXF000_msgFatalErrorArReadingLog, services) {
    for (const LoggedSource& source : catalog.sources) listed_sources_[source.row.id] = 1;
    for (const LoggedMethod& method : catalog.methods) listed_methods_[method.row.id] = 1;
  }

  void Write(const std::vector<ParsedLine>& lines) {
    rows_.clear();
    lines_ += lines.size();
    for (const ParsedLine& line : lines) {
      LogRow row{.id = static_cast<profile::RowId>(table_.size() + rows_.size() + 1),
                 .source_id = line.code->source_id,
                 .method_id = line.code->method_id,
                 .seconds = line.seconds,
                 .line = line.line,
                 .depth = line.depth};
      const bool has_ids = row.method_id != 0 || Identify(*line.code, row);
      if (line.damaged || !has_ids) damaged_.Add(row.id);
      if (!has_ids) continue;
      if (line.code->unlisted && unlisted_rows_++ == 0) first_unlisted_row_ = row.id;
      // A line number that was made up says nothing of where the method is.
      if (row.line != kDefaultLine) anchors_[row.method_id].Include(row.line);
      row.run_id = runs_.Place(row);
      rows_.push_back(row);
    }
    table_.Append(rows_);
  }

  FirstRows Finish() {
    for (LoggedMethod& method : catalog_.methods) {
      // Taken away, so that a method that is listed twice gets its lines once.
      method.anchor = std::exchange(anchors_[method.row.id].line, std::nullopt);
    }
    const core::Texts& texts = services_.texts;
    const std::string& sources = side_files_.sources.path.native();
    const std::string& methods = side_files_.methods.path.native();
    // Lines that hold no ids are damaged because the log is taken for an indexed one.
    damaged_.Tell(lines_, indexed()
                              ? texts.ReadString(Text::ReadAsIndexedLog,
                                                 {{"%Sources%", sources}, {"%Methods%", methods}})
                              : "");
    if (unlisted_rows_ > 0) {
      services_.log.Warn(texts.ReadString(Text::RowsOfUnlistedCode,
                                          {{"%File%", log_.native()},
                                           {"%Sources%", sources},
                                           {"%Methods%", methods},
                                           {"%Count%", std::to_string(unlisted_rows_)},
                                           {"%LINENO%", std::to_string(first_unlisted_row_)}}));
    }
    return std::move(first_rows_);
  }

 private:
  struct Anchor {
    std::optional<std::int32_t> line;
    void Include(std::int32_t other) { line = std::min(line.value_or(other), other); }
  };

  /// Gives the row the ids of `code`. False for a line of an indexed log that has none.
  bool Identify(Code& code, LogRow& row) {
    if (indexed()) {
      row.source_id = platform::ParseNumber<std::int32_t>(code.path.value_or("")).value_or(0);
      row.method_id = platform::ParseNumber<std::int32_t>(code.method.value_or("")).value_or(0);
      if (row.source_id <= 0 || row.method_id <= 0) return false;
      code.unlisted =
          listed_sources_.Get(row.source_id) == 0 || listed_methods_.Get(row.method_id) == 0;
    } else {
      const std::string number = std::to_string(row.id);
      row.source_id = registry_.RegisterSource(code.path.value_or("unknowfile" + number));
      row.method_id = registry_.RegisterObject(row.source_id, code.class_name,
                                               code.method.value_or("unknow" + number));
    }
    if (code.method && code.path) {  // Names that were made up serve one row only.
      code.source_id = row.source_id;
      code.method_id = row.method_id;
    }
    first_rows_.try_emplace(row.source_id, row);
    return true;
  }

  bool indexed() const { return side_files_.indexed(); }

  const Path& log_;
  const SideFiles& side_files_;
  Catalog& catalog_;
  Registry registry_;
  profile::LogRows& table_;
  core::Services& services_;

  std::vector<LogRow> rows_;
  /// The runs as the call tree will find them, so that it need not write the rows again unless
  /// they change before it is built.
  profile::RunFinder runs_;
  profile::IdMap<Anchor> anchors_;
  FirstRows first_rows_;
  DamagedLines damaged_;
  std::uint64_t lines_ = 0;
  profile::IdMap<std::uint8_t> listed_sources_;  ///< 1 for those of the side files.
  profile::IdMap<std::uint8_t> listed_methods_;
  std::uint64_t unlisted_rows_ = 0;
  profile::RowId first_unlisted_row_ = 0;
};

}  // namespace

FirstRows ReadRows(const platform::File& log, const LogSurvey& survey, const SideFiles& side_files,
                   Catalog& catalog, profile::Profile& profile, core::Services& services) {
  const core::Texts& texts = services.texts;
  core::LongOperation operation(
      services, texts.ReadString(Text::XXF000_valDtl_WorkData),
      {.total = survey.size,
       .shows_count = true,
       .cancellable = true,
       .timing_line = "\r\n" + texts.ReadString(Text::XXLog_ReadLogS) + "\r\n\t" +
                      texts.ReadString(Text::XXLog_ReadLogS_LogRows)});
  const size_t block_size = survey.BlockSize();
  services.log.Note("Block Size: " + std::to_string(block_size));

  RowWriter writer(log.path(), side_files, catalog, profile.log_rows, services);
  platform::RunInOrder<BlockParser>(
      (survey.size - survey.start + block_size - 1) / block_size,
      [&](size_t block, BlockParser& parser) { parser.Parse(log, survey, block); },
      [&](size_t block, const BlockParser& parser) {
        writer.Write(parser.lines());
        return operation.Step(std::min(block_size, survey.size - block * block_size));
      });
  return writer.Finish();
}

}  // namespace zol::import
