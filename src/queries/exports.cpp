/*
 * Writes the call stack, the statistics and an analysis as XML files. Each export puts its content
 * into a function and passes it to `Export`, which creates the writer with the root element and
 * runs that function as an operation. The function first completes the start of the root, then
 * writes the elements and finally calls `Commit` with the schema types. Those types repeat the
 * names of the elements and attributes written before, so both have to be changed together.
 */
#include "queries/exports.h"

#include "profile/blocks.h"
#include "profile/find.h"
#include "profile/lookup.h"
#include "queries/xml_writer.h"

namespace zol::queries {
namespace {

using core::LongOperation;
using Occurs = SchemaType::Occurs;
using profile::Profile;

/// Has `write(XmlWriter&, LongOperation&)` go on from the start of the root.
template <class Write>
bool Export(const Profile& profile, const Path& target, std::string_view root, Text status,
            const LongOperation::Settings& settings, core::Services& services, Write write) {
  const std::string failure =
      services.texts.ReadString(Text::XXLog_OpenCRFile, {{"%File%", target.native()}});
  return core::RunOperation(services, profile.name(), failure, [&] {
    // The writer is created inside the operation, so a failure to create the file is handled like
    // one while writing.
    XmlWriter xml(profile, target, root);
    LongOperation operation(services, services.texts.ReadString(status), settings);
    write(xml, operation);
  });
}

void WriteRuns(const Profile& profile, double total_time, XmlWriter& xml,
               LongOperation& operation) {
  // A log can claim any depth, and each level is a blank on every line.
  constexpr std::int64_t kMostIndent = 2048;
  struct Open {
    profile::RunId id;
    size_t indent;
  };
  std::vector<Open> open;
  // Closes elements until the given parent is the innermost open one. If run 2 calls 3 and 5, and
  // 3 calls 4, then 3 is closed before 5 is written while 2 stays open; 4 was never on the stack,
  // as it has no callees. A top-level run finds its parent nowhere on the stack and so closes
  // everything.
  const auto close_until = [&](profile::RunId parent) {
    for (; !open.empty() && open.back().id != parent; open.pop_back()) {
      xml.Close(open.back().indent, "mp");
    }
  };
  const profile::Lookup lookup(profile);
  profile::IdMap<std::string> names;
  profile::IdMap<std::string> paths;
  // Decodes and escapes a text once for each method or source and keeps the result. An empty
  // string stands for one not made yet, so a text that is itself empty is just made again.
  const auto escaped = [&](std::string& kept, std::string_view text) -> const std::string& {
    if (kept.empty()) kept = xml.Escape(profile.code_page.Decode(text));
    return kept;
  };

  std::int32_t base_level = 0;
  const tables::RecordNumber records = profile.call_tree.size();
  for (tables::RecordNumber record = 2; record <= records; ++record) {
    const profile::Run run = profile.call_tree[record];
    const profile::LogRow row = FindRow(profile, run.first_row).value_or(profile::LogRow{});
    close_until(run.parent_id);
    // Indents are counted from the current top-level run. If that has depth 5, it gets indent 1
    // and a run at depth 7 gets 3; a depth below 5 is raised to 1. The subtraction is done in 64
    // bits because extreme depths could overflow 32.
    if (run.parent_id == profile::kRoot) base_level = row.depth;
    const size_t indent =
        std::clamp<std::int64_t>(std::int64_t{row.depth} - base_level + 1, 1, kMostIndent);
    xml.Start(indent, "mp").Integer("id", run.id).Integer("pid", run.parent_id);
    xml.Integer("level", row.depth).Time("time", run.seconds);
    xml.Time("percent", Percent(run.seconds, total_time)).Integer("lines", run.rows);
    xml.Escaped("name", escaped(names[run.method_id], lookup.MethodOf(run.method_id).name));
    xml.Escaped("source",
                escaped(paths[row.source_id], lookup.SourceOf(row.source_id).path.Trimmed()));
    // A caller's first callee is expected in the very next record, so one look ahead tells whether
    // the element stays open or ends at once. The first comparison keeps that look within the
    // table.
    const bool has_callees = record < records && profile.call_tree[record + 1].parent_id == run.id;
    xml.EndLine(has_callees ? ">" : " />");
    if (has_callees) open.push_back({run.id, indent});
    // When the operation says to stop, the loop ends but the open elements are still closed and
    // the caller still commits, so the file is complete XML with fewer runs.
    if (record % profile::kBlockRows == 0 && !operation.Step(profile::kBlockRows)) break;
  }
  close_until(profile::kNone);
}

void WriteSection(const Section& section, XmlWriter& xml, LongOperation& operation) {
  const Criterion& criterion = section.criterion;
  const Measure measure = criterion.measure;
  const std::string_view element = kSectionElements[static_cast<size_t>(measure)];
  xml.Start(1, element).Integer("run", criterion.chosen);
  xml.Integer("interval", static_cast<int>(criterion.interval));
  if (IsTime(measure)) {
    xml.Time("timefrom", criterion.from).Time("timeto", criterion.to);
  } else {
    // Bounds are held as doubles but the schema has counts as int, so a fraction is dropped.
    // `Criterion::kMostCount` fits the type.
    xml.Integer("countfrom", static_cast<int>(criterion.from));
    xml.Integer("countto", static_cast<int>(criterion.to));
  }
  xml.Integer("sort", static_cast<int>(criterion.order)).Integer("first", criterion.only_first);
  xml.Integer("firstn", criterion.first_count);
  // The spelling belongs to the file format: the import reads the attribute by this very name, and
  // for times only.
  if (IsTime(measure)) xml.Integer("sumarize", criterion.summarize);
  xml.EndLine(" >");

  // A section that was not chosen gets its element and settings but no hits. Its `hit` may be
  // empty, so it must not be called.
  for (size_t i = 0; criterion.chosen && i < section.size; ++i) {
    const Hit hit = section.hit(i);
    xml.Start(2, IsOfLines(measure) ? "rtp" : "mptp");
    xml.String("key", hit.key.ToString()).String("mp", hit.method_name);
    if (IsOfLines(measure)) xml.String("row", hit.line_text).Integer("rownumber", hit.line);
    xml.Integer("count", hit.count).Time("time", hit.seconds).Time("average", hit.average);
    xml.Time("percent", hit.percent).Integer("id", hit.number).EndLine(" />");
    operation.Step();
  }
  xml.Close(1, element);
}

}  // namespace

bool ExportCallStack(Queries& queries, const Path& target, core::Services& services) {
  const Profile& profile = queries.profile();
  const auto write = [&](XmlWriter& xml, LongOperation& operation) {
    xml.Time("maxtime", queries.GetMaxTime()).Identity("CallStack").EndLine(">");
    WriteRuns(profile, queries.GetMaxTime(), xml, operation);
    // The type refers to itself, as `mp` elements nest to any depth. An element may have no
    // callees, while the root asks for at least one run.
    xml.Commit({{"xmp",
                 "id:int pid:int level:int time:float percent:float lines:int name:string "
                 "source:string",
                 "mp:xmp", Occurs::Any}},
               {"callstack", "maxtime:float", "mp:xmp", Occurs::OnceOrMore});
  };
  return Export(profile, target, "callstack", Text::XXLog_Export_CallTree_Cap,
                {.total = profile.call_tree.size(),
                 .shows_count = true,
                 .cancellable = true,
                 .indicator = core::Indicator::Saving,
                 .timing_line = "Export callstack: %Time%"},
                services, write);
}

bool ExportStatistics(const Profile& profile, const Statistics& statistics, const Path& target,
                      core::Services& services) {
  const auto write = [&](XmlWriter& xml, LongOperation&) {
    xml.EndLine();
    xml.Integer("minlevel", statistics.depths.low).Integer("maxlevel", statistics.depths.high);
    xml.Time("maxtime", statistics.total_time).Identity("Statistics").EndLine(" >");
    // Each of the four records writes only what it was chosen for: a count for the most frequent,
    // a time for the slowest. The two about methods have no line text.
    const Statistics::Record& line = statistics.most_executed_line;
    xml.Start(1, "maxcallrow").String("row", line.line_text).String("mp", line.method_name);
    xml.Integer("count", line.count).EndLine(" />");
    const Statistics::Record& row = statistics.slowest_execution;
    xml.Start(1, "maxtimerow").String("row", row.line_text).String("mp", row.method_name);
    xml.Time("time", row.seconds).EndLine(" />");
    const Statistics::Record& method = statistics.most_called_method;
    xml.Start(1, "maxcallmp").String("mp", method.method_name);
    xml.Integer("count", method.count).EndLine(" />");
    const Statistics::Record& run = statistics.slowest_run;
    xml.Start(1, "maxtimemp").String("mp", run.method_name);
    xml.Time("time", run.seconds).EndLine(" />");
    xml.Start(1, "sources").EndLine(">");
    // The number of the kind goes into the file as `sid`, so renumbering that enum would change
    // what exported files mean.
    for (const auto& [kind, caption, nodes] : statistics.kinds) {
      xml.Start(2, "source").Integer("sid", static_cast<int>(kind)).String("caption", caption);
      xml.Integer("count", nodes).EndLine(" />");
    }
    xml.Close(1, "sources");
    // The children of the root are listed in the order in which they were written above.
    xml.Commit({{"maxcallrow", "row:string mp:string count:int"},
                {"maxtimerow", "row:string mp:string time:float"},
                {"maxcallmp", "mp:string count:int"},
                {"maxtimemp", "mp:string time:float"},
                {"source", "sid:int caption:string count:int"},
                {"sources", "", "source", Occurs::Any}},
               {"statistics", "minlevel:int maxlevel:int maxtime:float",
                "maxcallrow maxtimerow maxcallmp maxtimemp sources"});
  };
  return Export(profile, target, "statistics", Text::XXLog_Export_Statistics_Cap, {}, services,
                write);
}

bool ExportAnalysis(const Profile& profile, const Analysis& analysis, const Path& target,
                    core::Services& services) {
  const auto write = [&](XmlWriter& xml, LongOperation& operation) {
    xml.EndLine();
    xml.Identity("Analyse").EndLine(">");
    // Follows `kMeasures` and not the order of the analysis, because the schema's root lists its
    // sections in this order and the import refuses any that is out of place.
    for (const Measure measure : kMeasures) {
      const auto section = std::ranges::find(analysis, measure,
                                             [](const Section& s) { return s.criterion.measure; });
      // A measure that the analysis lacks is written with the default criterion, which is not
      // chosen, so its element has no hits. If a measure occurs twice, the first section is taken.
      WriteSection(section == analysis.end() ? Section{{measure}} : *section, xml, operation);
    }
    // These two lists mirror the branches of `WriteSection`: time sections have bounds in seconds
    // and `sumarize`, count sections have whole bounds and no such attribute.
    constexpr std::string_view kTimes =
        "run:int interval:int timefrom:float timeto:float sort:int first:int firstn:int "
        "sumarize:int";
    constexpr std::string_view kCounts =
        "run:int interval:int countfrom:int countto:int sort:int first:int firstn:int";
    xml.Commit(
        {{"mptp", "key:string mp:string count:int time:float average:float percent:float id:int"},
         {"rtp",
          "key:string mp:string row:string rownumber:int count:int time:float percent:float "
          "average:float id:int"},
         {"rts", kTimes, "rtp", Occurs::Any},
         {"rps", kCounts, "rtp", Occurs::Any},
         {"mpts", kTimes, "mptp", Occurs::Any},
         {"mpps", kCounts, "mptp", Occurs::Any}},
        {"analyze", "", "rts rps mpts mpps"});
  };
  return Export(profile, target, "analyze", Text::XXLog_Export_Analyse_Cap, {}, services, write);
}

}  // namespace zol::queries
