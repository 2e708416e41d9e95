/*
 * Copies sources and methods into arrays by record number and maps their ids to those records.
 */
#include "profile/lookup.h"

namespace zol::profile {
namespace {

template <class Table>
void Load(const Table& table, std::vector<typename Table::Row>& rows,
          IdMap<tables::RecordNumber>& records) {
  rows.resize(table.size() + 1);
  // Going backwards, the lowest record of a repeated id is written last and stays.
  for (tables::RecordNumber record = table.size(); record > 0; --record) {
    rows[record] = table[record];
    records[rows[record].id] = record;
  }
}

}  // namespace

Lookup::Lookup(const Profile& profile) {
  Load(profile.sources, sources_, source_records_);
  Load(profile.methods, methods_, method_records_);
}

}  // namespace zol::profile
