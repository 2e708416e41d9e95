/*
 * Turns the keys of hits into text and back, and finds the place in a profile where a key leads.
 * Both directions of the text form use one table of prefixes, so they agree on it. `TargetOf` goes
 * from rows to runs and gives up at the first lookup that finds nothing, while keys of lines and
 * methods pass through without a look into the profile.
 */
#include "queries/hits.h"

#include <array>

#include "platform/strings.h"
#include "profile/find.h"

namespace zol::queries {
namespace {

using Page = JumpTarget::Page;
using profile::TagId;

/// In the order of `HitKey::Kind`.
constexpr std::array<std::string_view, 6> kPrefixes{"RT_", "RTS", "RP", "MT_", "MTS", "MP"};

}  // namespace

std::optional<HitKey> HitKey::Parse(std::string_view text) {
  const auto prefix =
      std::ranges::find_if(kPrefixes, [&](auto known) { return text.starts_with(known); });
  if (prefix == kPrefixes.end()) return std::nullopt;
  const HitKey key{static_cast<Kind>(prefix - kPrefixes.begin())};
  const auto numbers = platform::Split(text.substr(prefix->size()), '_');
  if (numbers.size() != (key.has_line() ? 2U : 1U)) return std::nullopt;
  const auto id = platform::ParseNumber<std::int32_t>(numbers.front());
  const auto line = key.has_line() ? platform::ParseNumber<std::int32_t>(numbers.back()) : 0;
  if (!id || !line) return std::nullopt;
  return HitKey{key.kind, *id, *line};
}

std::string HitKey::ToString() const {
  const std::string text = std::string(kPrefixes[static_cast<size_t>(kind)]) + std::to_string(id);
  return has_line() ? text + "_" + std::to_string(line) : text;
}

std::optional<JumpTarget> TargetOf(const profile::Profile& profile, HitKey key) {
  using Kind = HitKey::Kind;
  // The root does not count as a run here, so a row that belongs to it has no target.
  const auto find_run = [&](profile::RunId id) {
    return id == profile::kRoot ? std::nullopt : FindRun(profile, id);
  };
  switch (key.kind) {
    case Kind::Execution:
      if (const auto row = FindRow(profile, key.id)) {
        if (const auto run = find_run(row->run_id)) {
          return JumpTarget{Page::Calls, run->first_row, key.line};
        }
      }
      break;
    case Kind::LineOfRun:
      if (const auto run = find_run(key.id)) {
        return JumpTarget{Page::Sources, run->method_id, key.line};
      }
      break;
    // This key carries no line, so the line is that of the run's first row.
    case Kind::Run:
      if (const auto run = find_run(key.id)) {
        if (const auto row = FindRow(profile, run->first_row)) {
          return JumpTarget{Page::Calls, run->first_row, row->line};
        }
      }
      break;
    case Kind::Line:
      return JumpTarget{Page::Sources, key.id, key.line};
    case Kind::MethodByTime:
    case Kind::Method:
      return JumpTarget{Page::Sources, key.id, std::nullopt};
  }
  return std::nullopt;
}

std::string MethodName(const profile::Profile& profile, profile::MethodId method) {
  const auto row =
      FindByKey(profile, profile.methods, TagId::MethodsById, tables::IntegerKey(method));
  return row ? profile.code_page.Decode(platform::Trim(row->name)) : "";
}

std::string LineText(const profile::Profile& profile, profile::MethodId method, std::int32_t line) {
  auto row = FindByKey(profile, profile.source_lines, TagId::LinesByMethod,
                       tables::IntegerKey(method, line));
  if (!row) return "";
  // The row is a local copy, so the text in the profile keeps its TABs.
  std::erase(row->text, '\t');
  return profile.code_page.Decode(platform::Trim(row->text));
}

}  // namespace zol::queries
