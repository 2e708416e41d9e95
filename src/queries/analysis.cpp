/*
 * Finds the log rows, source lines, runs or methods that meet each criterion and turns them into
 * numbered sections of hits. The blocks of a table are scanned in parallel, each into a
 * `Selection` of its own, and these are merged into one that is sorted at the end. Only small
 * `Finding` values are held; each chosen section gets a function that looks up names and line
 * texts when a hit is asked for. Numbers run on from section to section, so the criteria are
 * handled in their given order.
 */
#include "queries/analysis.h"

#include <deque>
#include <memory>
#include <tuple>

#include "profile/blocks.h"
#include "profile/find.h"

namespace zol::queries {
namespace {

using core::LongOperation;
using Kind = HitKey::Kind;
using profile::Profile;
using tables::RecordNumber;

/// The least that tells a hit.
struct Finding {
  double seconds = 0;
  std::int32_t id = 0;  ///< That of its key.
  profile::MethodId method_id = 0;
  std::int32_t line = 0;
  std::int32_t count = 0;
};

// Counts ignore `summarize`, which applies to times only. `LineTime` gives `LineOfRun` with it and
// `Execution` without, and `MethodTime` gives `MethodByTime` or `Run`.
Kind KindOf(const Criterion& criterion) {
  if (criterion.measure == Measure::LineCount) return Kind::Line;
  if (criterion.measure == Measure::MethodCount) return Kind::Method;
  if (IsOfLines(criterion.measure)) return criterion.summarize ? Kind::LineOfRun : Kind::Execution;
  return criterion.summarize ? Kind::MethodByTime : Kind::Run;
}

/// Keeps the findings that meet a criterion. When only the first n count, it is a heap of that size
/// with the one that would be listed last on top.
class Selection {
 public:
  explicit Selection(const Criterion& criterion)
      : criterion_(criterion), of_executions_(KindOf(criterion) == Kind::Execution) {}

  void Offer(Finding finding) {
    // Rounded before the interval is tested and the order compared, so both work on the value that
    // the hit will show.
    finding.seconds = RoundToSix(finding.seconds);
    if (!IsInInterval(ValueOf(finding))) return;
    if (!criterion_.only_first) return findings_.push_back(finding);

    const auto precedes = std::bind_front(&Selection::Precedes, this);
    // The front of a full heap is the kept finding that would be listed last, so a new one gets in
    // only by preceding it. With a limit of 3, descending, and 9, 7 and 5 kept, 6 replaces 5 while
    // 4 is dropped. The test for empty covers a limit of zero, where there is no front to compare
    // with.
    if (std::ssize(findings_) >= criterion_.first_count) {
      if (findings_.empty() || !Precedes(finding, findings_.front())) return;
      std::ranges::pop_heap(findings_, precedes);
      findings_.pop_back();
    }
    findings_.push_back(finding);
    std::ranges::push_heap(findings_, precedes);
  }

  // Offers each finding again instead of appending it, so the limit holds for the union too.
  // Nothing is lost by the limit within a block: a finding among the first n of all is also among
  // the first n of its block.
  void Merge(const Selection& other) {
    for (const Finding& finding : other.findings_) Offer(finding);
  }

  // Moves the findings out, so this has to be the last call on a selection.
  std::deque<Finding> TakeInOrder(LongOperation& operation) {
    size_t comparisons = 0;
    std::ranges::sort(findings_, [&](const Finding& a, const Finding& b) {
      // A step of 0 adds no progress. It only calls the operation now and then during a sort that
      // may take long.
      if (++comparisons % profile::kBlockRows == 0) operation.Step(0);
      return Precedes(a, b);
    });
    return std::move(findings_);
  }

 private:
  double ValueOf(const Finding& finding) const {
    return IsTime(criterion_.measure) ? finding.seconds : finding.count;
  }

  // `Below` and `Above` leave out the bound itself: `Above` 1 rejects 1, whereas `Between` 1 and 1
  // accepts it.
  bool IsInInterval(double value) const {
    if (criterion_.interval == Interval::Below) return value < criterion_.from;
    if (criterion_.interval == Interval::Above) return value > criterion_.from;
    return criterion_.from <= value && value <= criterion_.to;
  }

  bool Precedes(const Finding& a, const Finding& b) const {
    if (ValueOf(a) != ValueOf(b)) {
      return (ValueOf(a) < ValueOf(b)) == (criterion_.order == Order::Ascending);
    }
    // Breaks ties, ascending whichever way the values are ordered. An execution's id is that of
    // its row, so its method and line go first there; the other kinds start with their id. With
    // distinct places, the outcome does not depend on the order in which blocks are merged.
    const auto place = [this](const Finding& finding) {
      return std::tuple(of_executions_ ? finding.method_id : finding.id, finding.line, finding.id);
    };
    return place(a) < place(b);
  }

  Criterion criterion_;
  bool of_executions_;
  std::deque<Finding> findings_;  ///< Growing never needs room for two copies of it.
};

/// Runs `offer(first record, count, Selection&)` over the blocks of a table on all cores.
template <class Offer>
Selection SelectFromBlocks(const Criterion& criterion, RecordNumber records,
                           LongOperation& operation, Offer offer) {
  using Slot = std::optional<Selection>;
  Selection all(criterion);
  profile::ForEachBlockInParallel<Slot>(
      records, operation,
      [&](RecordNumber first, size_t count, Slot& slot) {
        // `emplace` puts a new selection into the slot, so no findings from an earlier use of it
        // are carried along.
        offer(first, count, slot.emplace(criterion));
      },
      [&](const Slot& slot) { all.Merge(*slot); });
  return all;
}

// The count stays 0, here and for a run, because a single execution or run has none.
void OfferRow(const profile::LogRow& row, Selection& selection) {
  selection.Offer({row.seconds, row.id, row.method_id, row.line});
}
void OfferRow(const profile::SourceLine& line, Selection& selection) {
  selection.Offer({line.seconds, line.method_id, line.method_id, line.line, line.hits});
}
void OfferRow(const profile::Run& run, Selection& selection) {
  // The root of the call tree is a record too, but it must not be listed as a hit.
  if (run.id != profile::kRoot) selection.Offer({run.seconds, run.id, run.method_id});
}
void OfferRow(const profile::Method& method, Selection& selection) {
  selection.Offer({method.seconds, method.id, method.id, 0, method.runs});
}

template <class Table>
Selection SelectRows(const Criterion& criterion, const Table& table, LongOperation& operation) {
  return SelectFromBlocks(criterion, table.size(), operation,
                          [&](RecordNumber first, size_t count, Selection& selection) {
                            for (size_t i = 0; i < count; ++i) {
                              OfferRow(table[first + i], selection);
                            }
                          });
}

/// A run's id is its record number, so the blocks of the call tree serve as ranges of ids.
Selection SelectLinesOfRuns(const Criterion& criterion, const Profile& profile,
                            LongOperation& operation) {
  const RecordNumber runs = profile.call_tree.size();
  const auto offer = [&](RecordNumber first, size_t count, Selection& selection) {
    const RecordNumber last = first + count - 1;
    const tables::KeyRange ids{tables::IntegerKey(first),
                               last == runs ? "" : tables::IntegerKey(last)};
    Finding sum;
    for (const auto entry : profile.tags.at(profile::TagId::RowsByRun).Scan(ids)) {
      const profile::LogRow row = profile.log_rows[entry.record];
      if (row.run_id != sum.id || row.line != sum.line) {
        if (sum.count > 0) selection.Offer(sum);
        sum = {0, row.run_id, row.method_id, row.line};
      }
      sum.seconds += row.seconds;
      ++sum.count;
    }
    if (sum.count > 0) selection.Offer(sum);
  };
  return SelectFromBlocks(criterion, runs, operation, offer);
}

std::deque<Finding> Find(const Profile& profile, const Criterion& criterion,
                         core::Services& services) {
  // This array and the next are indexed by the value of `Measure`, so their order has to follow
  // that enum.
  constexpr std::array kStatus{Text::XXF000_valDtl_A_FindDataRT, Text::XXF000_valDtl_A_FindDataRP,
                               Text::XXF000_valDtl_A_FindDataMT, Text::XXF000_valDtl_A_FindDataMP};
  constexpr std::array kLabels{"Row Time consume %Time%", "Row Count consume %Time%",
                               "M/P Time consume %Time%", "M/P Count consume %Time%"};
  const auto from = [&](const auto& table) {
    const auto measure = static_cast<size_t>(criterion.measure);
    LongOperation operation(services, services.texts.ReadString(kStatus[measure]),
                            {.total = table.size(), .timing_line = kLabels[measure]});
    Selection selection = KindOf(criterion) == Kind::LineOfRun
                              ? SelectLinesOfRuns(criterion, profile, operation)
                              : SelectRows(criterion, table, operation);
    operation.SetText(services.texts.ReadString(Text::XXF000_valDtl_A_GenList));
    return selection.TakeInOrder(operation);
  };
  // `LineOfRun` passes the call tree for its size alone: `SelectLinesOfRuns` works through blocks
  // of runs, so the total has to be counted in runs as well.
  switch (KindOf(criterion)) {
    case Kind::Execution:
      return from(profile.log_rows);
    case Kind::Line:
      return from(profile.source_lines);
    case Kind::LineOfRun:
    case Kind::Run:
      return from(profile.call_tree);
    default:
      return from(profile.methods);
  }
}

/// A hit's numbers, without its texts.
Hit NumbersOf(Kind kind, const Finding& finding, double total_time) {
  return {.key = {kind, finding.id, finding.line},
          .line = finding.line,
          .count = finding.count,
          .seconds = finding.seconds,
          .average = RoundToSix(Quotient(finding.seconds, finding.count)),
          .percent = RoundToSix(Percent(finding.seconds, total_time))};
}

Hit HitOf(const Profile& profile, Kind kind, const Finding& finding, double total_time) {
  Hit hit = NumbersOf(kind, finding, total_time);
  hit.method_name = MethodName(profile, finding.method_id);
  if (hit.key.has_line()) hit.line_text = LineText(profile, finding.method_id, finding.line);
  return hit;
}

// Takes the maximum of each number separately, so the result need not match any single hit.
// Without findings, all of them stay 0.
Hit LargestOf(Kind kind, const std::deque<Finding>& findings, double total_time) {
  Hit largest;
  for (const Finding& finding : findings) {
    const Hit hit = NumbersOf(kind, finding, total_time);
    largest.line = std::max(largest.line, hit.line);
    largest.count = std::max(largest.count, hit.count);
    largest.seconds = std::max(largest.seconds, hit.seconds);
    largest.average = std::max(largest.average, hit.average);
    largest.percent = std::max(largest.percent, hit.percent);
  }
  return largest;
}

}  // namespace

Analysis Analyze(Queries& queries, const std::vector<Criterion>& criteria,
                 core::Services& services) {
  const Profile& profile = queries.profile();
  const double total_time = queries.GetMaxTime();
  Analysis analysis;
  size_t hits_before = 0;
  for (const Criterion& criterion : criteria) {
    Section& section = analysis.emplace_back(Section{criterion});
    // The section is already in the list, so the result keeps one for each criterion. Its `hit` is
    // left empty and cannot be called.
    if (!criterion.chosen) continue;
    // Shared, so that copies of the section's `hit` function refer to one list instead of copying
    // it.
    const auto findings = std::make_shared<std::deque<Finding>>(Find(profile, criterion, services));
    section.size = findings->size();
    section.largest = LargestOf(KindOf(criterion), *findings, total_time);
    // The last number of a section is its largest. After a section of 10 hits, one of 5 has 10 in
    // `hits_before`, numbers its hits 11 to 15 and stores 15 here.
    section.largest.number = static_cast<std::int32_t>(hits_before + section.size);
    section.hit = [&profile, findings, kind = KindOf(criterion), total_time,
                   hits_before](size_t index) {
      Hit hit = HitOf(profile, kind, findings->at(index), total_time);
      hit.number = static_cast<std::int32_t>(hits_before + index + 1);
      return hit;
    };
    hits_before += section.size;
  }
  return analysis;
}

}  // namespace zol::queries
