#pragma once

#include <algorithm>
#include <cstddef>

#include "core/long_operation.h"
#include "platform/parallel.h"
#include "tables/field.h"

/// Passes over a large table that step a long operation by the row but pay for it by the block.
namespace zol::profile {

inline constexpr size_t kBlockRows = 8192;

/// Calls `work(first record, count)` for each block of a table of `records` rows.
template <class Work>
void ForEachBlock(tables::RecordNumber records, core::LongOperation& operation, Work work) {
  for (size_t done = 0; done < records; done += kBlockRows) {
    const size_t count = std::min(kBlockRows, records - done);
    work(static_cast<tables::RecordNumber>(done + 1), count);
    operation.Step(count);
  }
}

/// The same on all cores: `produce(first record, count, Slot&)` runs on a worker thread, and
/// `consume(Slot&)` on this one, block after block. It ends early when the user cancels.
template <class Slot, class Produce, class Consume>
void ForEachBlockInParallel(tables::RecordNumber records, core::LongOperation& operation,
                            Produce produce, Consume consume) {
  const auto count_of = [&](size_t block) {
    return std::min(kBlockRows, records - block * kBlockRows);
  };
  platform::RunInOrder<Slot>((records + kBlockRows - 1) / kBlockRows,
                             [&](size_t block, Slot& slot) {
                               produce(static_cast<tables::RecordNumber>(block * kBlockRows + 1),
                                       count_of(block), slot);
                             },
                             [&](size_t block, Slot& slot) {
                               consume(slot);
                               return operation.Step(count_of(block));
                             });
}

/// Calls `read(const Row&)` for each row.
template <class Table, class Read>
void ReadAll(const Table& table, core::LongOperation& operation, Read read) {
  ForEachBlock(table.size(), operation, [&](tables::RecordNumber first, size_t count) {
    for (size_t i = 0; i < count; ++i) read(table[first + i]);
  });
}

/// Passes each row through `change(RecordNumber, Row&)`.
template <class Table, class Change>
void UpdateAll(Table& table, core::LongOperation& operation, Change change) {
  ForEachBlock(table.size(), operation, [&](tables::RecordNumber first, size_t count) {
    table.Update(first, count, change);
  });
}

}  // namespace zol::profile
