/*
 * Finds methods by name and source lines by text. Both searches walk an index, whose order the
 * hits keep, and compare decoded text after folding the case on both sides. The search for lines
 * can also drop those that never ran, which `WasExecuted` learns from the index of log rows.
 */
#include "queries/search.h"

#include "platform/strings.h"
#include "profile/find.h"

namespace zol::queries {
namespace {

using platform::FoldCase;
using profile::TagId;
using tables::IntegerKey;

/// The log names a continued statement by its last line.
bool WasExecuted(const profile::Profile& profile, const profile::SourceLine& line) {
  std::int32_t last_line = line.line;
  if (line.statement_line > 0) {
    for (const tables::IndexEntry entry :
         ScanOf(profile, TagId::LinesByStatement, line.method_id, line.statement_line)) {
      last_line = profile.source_lines[entry.record].line;
    }
  }
  return profile.tags.at(TagId::RowsByLine).Seek(IntegerKey(line.method_id, last_line)).has_value();
}

}  // namespace

std::vector<HitKey> SearchNames(const profile::Profile& profile, std::string_view text,
                                core::Services& services) {
  core::LongOperation operation(services, services.texts.ReadString(Text::XXF000_valDtl_A_GenList),
                                {.total = profile.methods.size()});
  const std::string wanted = FoldCase(platform::Trim(text));
  std::vector<HitKey> hits;
  for (const tables::IndexEntry entry : profile.tags.at(TagId::MethodsById).Scan()) {
    const profile::Method method = profile.methods[entry.record];
    const std::string name = FoldCase(profile.code_page.Decode(method.name));
    // Without a dot, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole name is compared.
    // "Unit.TForm.Show" is compared as "show".
    if (name.substr(name.rfind('.') + 1).starts_with(wanted)) {
      hits.push_back({HitKey::Kind::Method, method.id});
    }
    operation.Step();
  }
  return hits;
}

std::vector<HitKey> SearchText(const profile::Profile& profile, std::string_view text,
                               bool only_executed, core::Services& services) {
  // Every text contains the empty one, so without this each line would be a hit.
  if (text.empty()) return {};
  core::LongOperation operation(services, services.texts.ReadString(Text::XXF000_valDtl_A_GenList),
                                {.total = profile.source_lines.size()});
  const std::string wanted = FoldCase(text);
  std::vector<HitKey> hits;
  for (const tables::IndexEntry entry : profile.tags.at(TagId::LinesByMethod).Scan()) {
    const profile::SourceLine line = profile.source_lines[entry.record];
    // The text is compared first, so the index of rows is asked only about lines that match.
    if (platform::Contains(FoldCase(profile.code_page.Decode(line.text)), wanted) &&
        (!only_executed || WasExecuted(profile, line))) {
      hits.push_back({HitKey::Kind::Line, line.method_id, line.line});
    }
    operation.Step();
  }
  return hits;
}

}  // namespace zol::queries
