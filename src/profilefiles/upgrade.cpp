/*
 * Brings the open tables of an older layout up to the present columns and fills in what can be
 * derived from the source texts. UpgradeTables plans each table by comparing its stored columns
 * with the present ones, restructures those that lack some, and notes them in `unfinished`. If
 * methods or source lines are affected, CompleteTexts computes the line digests and hands the
 * digests of whole methods on to the methods table. The order matters: columns must exist before
 * they are filled, and the lines are done before the methods.
 */
#include "profilefiles/upgrade.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "import/statements.h"
#include "platform/strings.h"
#include "profile/blocks.h"
#include "profile/id_map.h"
#include "profile/indexes.h"
#include "profile/source_tree.h"
#include "profile/totals.h"

namespace zol::profilefiles {
namespace {

using profile::ColumnName;
using profile::Method;
using profile::Profile;
using profile::SourceLine;
using profile::TableId;
using tables::Field;
using tables::RecordNumber;

struct History {
  size_t first_columns;  ///< So many of its present columns, from the first on, it always had.
  Text upgrade_text;
};

History HistoryOf(TableId table) {
  // Indexed by TableId, so the rows must keep the order of that enumeration.
  constexpr std::array<History, 6> kByTable{{{6, Text::XXLog_UpgradeLogRows},
                                             {3, Text::XXLog_UpgradeSources},
                                             {4, Text::XXLog_UpgradeMethods},
                                             {3, Text::XXLog_UpgradeSourceLines},
                                             {5, Text::XXLog_UpgradeSourceTree},
                                             {5, Text::XXLog_UpgradeCallTree}}};
  return kByTable.at(static_cast<size_t>(table));
}

/// What a table is to become.
struct Plan {
  std::vector<Field> fields;
  std::vector<std::string> new_columns;
};

// Present columns come first, in their present order. One that the table already has keeps its
// stored definition, so an existing width does not change; the others are listed as new.
Plan PlanFor(Profile& profile, TableId id) {
  Plan plan;
  profile.WithTable(id, [&]<class Table>(const Table& typed) {
    const tables::Table& table = typed.table();
    plan.fields = profile::FieldsOf<Table>(profile.key_widths);
    for (Field& field : plan.fields) {
      // A text that lies in the table moves to a memo: an archive must have the memo file.
      const Field stored = table.Find(field.name);
      if (stored.type == tables::FieldType::Absent || (field.IsMemo() && !stored.IsMemo())) {
        plan.new_columns.push_back(field.name);
      } else {
        field = stored;
      }
    }
    // Stored columns that the present layout does not know go to the end, so that restructuring
    // does not lose them.
    for (const Field& stored : table.fields()) {
      if (std::ranges::count(plan.fields, stored.name, &Field::name) == 0) {
        plan.fields.push_back(stored);
      }
    }
  });
  return plan;
}

void AddColumns(Profile& profile, TableId id, const Plan& plan, core::Services& services) {
  std::string columns;
  for (const std::string& name : plan.new_columns) columns += (columns.empty() ? "" : ", ") + name;
  core::LongOperation operation(
      services, profile::UpdateText(services, HistoryOf(id).upgrade_text, columns), {});
  const std::string failure =
      services.texts.ReadString(Text::XXLog_msgAddColumnFailed,
                                {{"%Field%", columns}, {"%Table%", profile.files.Main(id).key}});
  const bool is_export = profile.kind == profile::FileKind::Zoi;
  core::OrRefuse(failure, services.texts, [&] {
    if (id != TableId::LogRows) profile::DropIndex(profile, id);
    profile.WithTable(id, [&](auto& typed) {
      typed.Alter([&](tables::Table& table) {
        // The table of an export gets lasting durability, while that of any other kind counts as a
        // temporary file.
        table.Restructure(
            plan.fields, operation.Heartbeat(),
            is_export ? platform::Durability::Lasting : platform::Durability::Temporary);
      });
    });
  });
  if (!is_export) profile.files.Main(id).saved = false;
  profile.changed = true;
}

/// Gives each line its digest, and if asked its statement. Returns the digests of whole methods.
profile::IdMap<std::optional<platform::Digest>> CompleteLines(Profile& profile, bool statements,
                                                              core::LongOperation& operation) {
  std::vector<SourceLine> stored;
  profile::ReadAll(profile.source_lines, operation,
                   [&](const SourceLine& line) { stored.push_back(line); });
  std::vector<size_t> order(stored.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, so that lines with the same method and number keep their record order and the digests
  // are repeatable.
  std::ranges::stable_sort(
      order, {}, [&](size_t i) { return std::pair(stored[i].method_id, stored[i].line); });

  profile::IdMap<std::optional<platform::Digest>> digests;
  // Each pass takes one method's lines as the range from `first` to `end`. With five lines of
  // methods 1, 1, 1, 2, 2 the ranges are 0 to 3 and 3 to 5.
  for (size_t first = 0, end = 0; first < order.size(); first = end) {
    const profile::MethodId method = stored[order[first]].method_id;
    std::vector<SourceLine> lines;
    std::string whole;
    for (; end < order.size() && stored[order[end]].method_id == method; ++end) {
      SourceLine& line = lines.emplace_back(stored[order[end]]);
      line.digest = platform::Sha1(line.text);
      // Joined in line order without separators; the method's digest depends on that order.
      whole += line.text;
    }
    digests[method] = platform::Sha1(whole);
    // Runs after the digests are taken. It must leave the number and the order of the lines as
    // they are, because the next line puts them back by position.
    if (statements) import::RepairStatementLines(lines);
    for (size_t i = first; i < end; ++i) stored[order[i]] = std::move(lines[i - first]);
    // Adds no progress: the total counts source lines twice, for reading and for updating, and
    // methods once.
    operation.Step(0);
  }
  profile::UpdateAll(profile.source_lines, operation,
                     [&](RecordNumber record, SourceLine& line) { line = stored[record - 1]; });
  return digests;
}

profile::NodeKind KindOfName(std::string_view name) {
  // A name with a dot, such as "a.b", counts as a method unless it is an event command; "main" is
  // a procedure.
  const bool is_method = !profile::IsEventCommand(name) && platform::Contains(name, ".");
  return is_method ? profile::NodeKind::Method : profile::NodeKind::Procedure;
}

void CompleteTexts(Profile& profile, bool statements, bool flags, core::Services& services) {
  core::LongOperation operation(
      services,
      profile::UpdateText(services, Text::XXLog_UpdateSourceLines,
                          ColumnName<profile::SourceLines>(&SourceLine::digest)),
      {.total = 2 * std::uint64_t{profile.source_lines.size()} + profile.methods.size()});
  const auto digests = CompleteLines(profile, statements, operation);
  profile::UpdateAll(profile.methods, operation, [&](RecordNumber, Method& method) {
    const std::optional<platform::Digest>& digest = digests.Get(method.id);
    // A method without source lines gets the digest of an empty text. The test below asks for a
    // missing entry instead of comparing digests, since a method whose lines are all empty has the
    // same digest.
    method.digest = digest ? *digest : platform::Sha1("");
    // Done only when the flags column is new; flags that were stored before stay untouched.
    if (flags && !digest) method.flags |= Method::kNotFound;
    // Only a kind that was not set is derived from the name.
    if (method.kind == profile::NodeKind{}) method.kind = KindOfName(method.name);
  });
}

}  // namespace

void CheckColumns(Profile& profile, TableId id) {
  profile.WithTable(id, [&]<class Table>(const Table& typed) {
    // Only the names are used, so no key widths are needed. For a table with 3 first columns,
    // fields 0 to 2 are required.
    const std::vector<Field> fields = profile::FieldsOf<Table>({});
    for (size_t i = 0; i < HistoryOf(id).first_columns; ++i) typed.table().Require(fields[i].name);
  });
}

bool LacksColumns(Profile& profile, TableId id) {
  return !PlanFor(profile, id).new_columns.empty();
}

void UpgradeTables(Profile& profile, std::set<TableId>& unfinished, core::Services& services) {
  std::set<std::string> added;
  for (const TableId id : profile::kAllTables) {
    const Plan plan = PlanFor(profile, id);
    if (plan.new_columns.empty()) continue;
    AddColumns(profile, id, plan, services);
    added.insert(plan.new_columns.begin(), plan.new_columns.end());
    unfinished.insert(id);
  }

  const bool statements =
      profile.version < "1.09" ||
      added.contains(ColumnName<profile::SourceLines>(&SourceLine::statement_line));
  // `unfinished` may already hold tables on entry, and those count here too.
  if (!statements && !unfinished.contains(TableId::Methods) &&
      !unfinished.contains(TableId::SourceLines)) {
    return;
  }
  // AddColumns dropped the indexes of altered tables only; here both tables are about to be
  // rewritten, even one that lacked nothing.
  profile::DropIndex(profile, TableId::Methods);
  profile::DropIndex(profile, TableId::SourceLines);
  CompleteTexts(profile, statements, added.contains(ColumnName<profile::Methods>(&Method::flags)),
                services);
  if (unfinished.contains(TableId::SourceLines)) profile::TotalSourceLines(profile, services);
}

}  // namespace zol::profilefiles
