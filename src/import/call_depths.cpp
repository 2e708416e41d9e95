#include "import/call_depths.h"

#include "profile/blocks.h"
#include "profile/id_map.h"

namespace zol::import {
namespace {

/// The calls that are thought to be open. A change to a method that is open further down is a
/// return to it, unless the line says that the method was entered anew. A method that calls itself
/// directly cannot be seen.
class CallStack {
 public:
  std::int32_t DepthOf(profile::MethodId method, std::int32_t line) {
    if (levels_.empty() || levels_.back().method != method) ChangeTo(method, line);
    return static_cast<std::int32_t>(levels_.size());
  }

 private:
  struct Level {
    profile::MethodId method;
    std::int32_t first_line;
    std::int32_t resumed_line;  ///< Where it last went on, or else its first.
    size_t outer_depth;         ///< Of the same method's next open call, or 0.

    /// A loop also goes back to an earlier line, but not as far as the run's first. The negative
    /// number of a damaged line says nothing.
    bool IsEnteredAnewAt(std::int32_t line) const {
      return line >= 0 && line < resumed_line && line <= first_line;
    }
  };

  void ChangeTo(profile::MethodId method, std::int32_t line) {
    const size_t depth = innermost_.Get(method);
    if (depth == 0 || levels_[depth - 1].IsEnteredAnewAt(line)) {
      levels_.push_back({method, line, line, depth});
      innermost_[method] = levels_.size();
      return;
    }
    for (; levels_.size() > depth; levels_.pop_back()) {
      innermost_[levels_.back().method] = levels_.back().outer_depth;
    }
    levels_.back().resumed_line = line;
  }

  std::vector<Level> levels_;
  profile::IdMap<size_t> innermost_;  ///< By method: the depth of its innermost open call, or 0.
};

}  // namespace

void RepairLog(profile::LogRows& rows, core::Services& services) {
  core::LongOperation operation(
      services, services.texts.ReadString(Text::XXLog_valDtl_RL_RepairLOG), {.total = rows.size()});
  CallStack stack;
  profile::UpdateAll(rows, operation, [&](tables::RecordNumber, profile::LogRow& row) {
    const std::int32_t depth = stack.DepthOf(row.method_id, row.line);
    if (row.depth == 0) row.depth = depth;
  });
}

}  // namespace zol::import
