#pragma once

#include <optional>
#include <vector>

#include "profile/profile.h"

/// Finding rows by their keys, in a profile that has its tags. Any number of threads may ask.
namespace zol::profile {

/// The first row of `table` whose key in `tag` begins with `prefix`.
template <class Table>
std::optional<typename Table::Row> FindByKey(const Profile& profile, const Table& table, TagId tag,
                                             const std::string& prefix) {
  const auto record = profile.tags.at(tag).Seek(prefix);
  if (!record) return std::nullopt;
  return table[*record];
}

/// The record of a run. In a tree that we built, the id tells it.
inline std::optional<tables::RecordNumber> FindRunRecord(const Profile& profile, RunId id) {
  const tables::RecordNumber guess = id <= 1 ? id + 1 : id;
  if (guess - 1 < profile.call_tree.size() && profile.call_tree[guess].id == id) return guess;
  return profile.tags.at(TagId::RunsById).Seek(tables::IntegerKey(id));
}

inline std::optional<Run> FindRun(const Profile& profile, RunId id) {
  const auto record = FindRunRecord(profile, id);
  if (!record) return std::nullopt;
  return profile.call_tree[*record];
}

inline std::optional<Run> FindRunStartingAt(const Profile& profile, RowId first_row) {
  return FindByKey(profile, profile.call_tree, TagId::RunsByFirstRow,
                   tables::IntegerKey(first_row));
}

inline std::optional<LogRow> FindRow(const Profile& profile, RowId id) {
  if (const tables::RecordNumber guess = id; guess - 1 < profile.log_rows.size()) {
    if (const LogRow row = profile.log_rows[guess]; row.id == id) return row;
  }
  return FindByKey(profile, profile.log_rows, TagId::RowsById, tables::IntegerKey(id));
}

/// The entries of `tag` whose keys begin with these integers.
template <class... Values>
tables::TagScan ScanOf(const Profile& profile, TagId tag, Values... prefix) {
  return profile.tags.at(tag).Scan(tables::KeyRange::Prefix(tables::IntegerKey(prefix...)));
}

/// The records of those entries.
template <class... Values>
std::vector<tables::RecordNumber> RecordsOf(const Profile& profile, TagId tag, Values... prefix) {
  std::vector<tables::RecordNumber> records;
  for (const auto entry : ScanOf(profile, tag, prefix...)) records.push_back(entry.record);
  return records;
}

}  // namespace zol::profile
