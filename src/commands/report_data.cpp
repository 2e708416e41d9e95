/*
 * Turns query results into the tables that a report prints: named, typed columns, and groups whose
 * rows are made by a callback. In both reports a group's own values fill the leading columns, and
 * the callback appends the values of the remaining ones. Nothing ties a value to its column but
 * its position, so the lists of columns and of values must change together.
 */
#include "commands/report_data.h"

#include "platform/strings.h"

namespace zol::commands {
namespace {

using filter::Type;
using filter::Value;

Value Number(double number) { return Value(number); }
Value Chars(std::string text) { return Value(std::move(text)); }

/// The texts of an analysis's section, interval and order, by their numbers.
Text SectionText(queries::Measure measure) {
  // Counts on the section texts standing in `Text` without gaps, in the order of `Measure`:
  // measure 0 gives `LinesByTime`, measure 2 the second text after it. A text put in between would
  // shift the headings, and the compiler would not notice.
  return static_cast<Text>(int(Text::LinesByTime) + int(measure));
}

// Joins the interval, the order and, if there is one, the limit with commas. A time above 0.5 in
// descending order, limited to 10, gives the text of `IntervalAbove`, then "0.500000", the text of
// `OrderDescending` and "10". Measures that are not times are written without decimals.
std::string CriterionText(const queries::Criterion& criterion, const core::Texts& texts) {
  const int decimals = queries::IsTime(criterion.measure) ? 6 : 0;
  const std::string from = platform::FormatFixed(criterion.from, decimals);
  std::string text;
  switch (criterion.interval) {
    case queries::Interval::Below:
      text = texts.ReadString(Text::IntervalBelow) + " " + from;
      break;
    case queries::Interval::Above:
      text = texts.ReadString(Text::IntervalAbove) + " " + from;
      break;
    case queries::Interval::Between:
      text = texts.ReadString(Text::IntervalBetween) + " " + from + " – " +
             platform::FormatFixed(criterion.to, decimals);
      break;
  }
  text +=
      ", " + texts.ReadString(criterion.order == queries::Order::Ascending ? Text::OrderAscending
                                                                           : Text::OrderDescending);
  if (criterion.only_first) text += ", " + std::to_string(criterion.first_count);
  return text;
}

}  // namespace

reports::ReportData StatisticsReport(const queries::Statistics& statistics, const Path& log) {
  reports::ReportData data;
  for (const char* name : {"XX000", "XX001", "XX002", "XX003", "XX004", "XX005"}) {
    data.columns.push_back({std::string("S_Master.") + name, Type::Character});
  }
  for (const char* name : {"XX006", "XX007", "XX008", "XX009", "XX010", "XX011", "XX012"}) {
    data.columns.push_back({std::string("S_Master.") + name, Type::Numeric});
  }
  data.columns.push_back({"S_Master.XX999", Type::Character});
  data.columns.push_back({"LOGFILE", Type::Character});
  // Here 15: six texts, seven numbers, `XX999` and `LOGFILE`. The group's values below number the
  // same, so a row's own values begin at this index.
  const size_t child = data.columns.size();
  data.columns.push_back({"S_Child.XX000", Type::Character});
  data.columns.push_back({"S_Child.XX006", Type::Numeric});
  data.columns.push_back({"S_Child.XX501", Type::Numeric});

  const auto& s = statistics;
  reports::ReportData::Group group;
  group.values = {Chars(s.most_executed_line.line_text),
                  Chars(s.most_executed_line.method_name),
                  Chars(s.slowest_execution.line_text),
                  Chars(s.slowest_execution.method_name),
                  Chars(s.most_called_method.method_name),
                  Chars(s.slowest_run.method_name),
                  Number(s.most_executed_line.count),
                  Number(s.most_called_method.count),
                  Number(s.depths.low),
                  Number(s.depths.high),
                  Number(s.slowest_execution.seconds),
                  Number(s.slowest_run.seconds),
                  Number(s.total_time),
                  Chars("A"),
                  Chars(log.string())};
  group.rows = s.kinds.size();
  // The callback runs after this function has returned, so it holds copies of the values and the
  // kinds rather than references to `statistics` or the local group.
  group.row = [values = group.values, kinds = s.kinds, child](size_t index) {
    std::vector<Value> row = values;
    // Pins the leading part to the 15 shared columns, so that the three values appended next land
    // under the `S_Child` columns.
    row.resize(child);
    const queries::Statistics::KindCount& kind = kinds.at(index);
    row.push_back(Chars(kind.caption));
    row.push_back(Number(kind.nodes));
    row.push_back(Number(double(kind.kind)));
    return row;
  };
  data.groups.push_back(std::move(group));
  return data;
}

reports::ReportData AnalysisReport(const queries::Analysis& analysis, const Path& log,
                                   const core::Texts& texts) {
  reports::ReportData data;
  data.columns = {{"A_Child.XX999", Type::Character}, {"A_Child.XX001", Type::Numeric},
                  {"A_Child.XX002", Type::Numeric},   {"A_Child.XX003", Type::Numeric},
                  {"A_Child.XX004", Type::Numeric},   {"A_Child.XX009", Type::Numeric},
                  {"SECTION", Type::Character},       {"CRITERION", Type::Character},
                  {"LOGFILE", Type::Character}};
  // Nine columns are shared by a whole section; the eight `A_Master` columns added below differ
  // from hit to hit.
  const size_t hit = data.columns.size();
  for (const char* name : {"XX000", "XX001"}) {
    data.columns.push_back({std::string("A_Master.") + name, Type::Character});
  }
  for (const char* name : {"XX002", "XX003", "XX004", "XX005", "XX010", "XX011"}) {
    data.columns.push_back({std::string("A_Master.") + name, Type::Numeric});
  }
  // Indexed by the number of the measure, so the order must match `Measure`, and a new measure
  // needs an entry here.
  static constexpr const char* kSections[] = {"RT", "RP", "MT", "MP"};
  for (const queries::Section& section : analysis) {
    const queries::Criterion& c = section.criterion;
    if (!c.chosen) continue;  // The print shows only the sections that ran.
    reports::ReportData::Group group;
    // One value for each of the nine leading columns, in their order. `first_count` is passed even
    // when the flag before it is 0, whereas `CriterionText` then leaves it out.
    group.values = {Chars(kSections[int(c.measure)]),
                    Number(int(c.interval)),
                    Number(int(c.order)),
                    Number(c.only_first ? 1 : 0),
                    Number(c.first_count),
                    Number(c.summarize ? 1 : 0),
                    Chars(texts.ReadString(SectionText(c.measure))),
                    Chars(CriterionText(c, texts)),
                    Chars(log.string())};
    group.rows = section.size;
    // `fetch` makes a hit only when its row is asked for, so a long section costs little until it
    // is drawn. The captured `hit` is the column count 9, not the section's member of that name.
    group.row = [values = group.values, fetch = section.hit, hit](size_t index) {
      std::vector<Value> row = values;
      row.resize(hit);
      const queries::Hit h = fetch(index);
      row.insert(row.end(),
                 {Chars(h.method_name), Chars(h.line_text), Number(h.seconds), Number(h.count),
                  Number(h.line), Number(h.number), Number(h.percent), Number(h.average)});
      return row;
    };
    data.groups.push_back(std::move(group));
  }
  return data;
}

}  // namespace zol::commands
