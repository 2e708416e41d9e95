#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "tables/index.h"
#include "tables/table.h"

namespace zol::tables {

/// How patiently a table that is in use, or to which access is denied, is waited for.
struct Patience {
  static constexpr std::chrono::milliseconds kPause{500};

  int attempts = 10;
  /// Spends `kPause` after a failed attempt, telling the user why. Without it, the thread sleeps.
  std::function<void(const Path&)> wait;
  /// Asked when the attempts are used up; true grants as many again. Without it, the open fails.
  std::function<bool(const Path&)> try_again;
};

/// A table that is opened with patience, and a selection of its records. A failure to open, close
/// or save is not thrown but gives false and is kept in `error()`.
class TableObject {
 public:
  using Filter = std::function<bool(const Record&)>;
  enum class Mark { Delete, Recall, Toggle };

  TableObject(Path path, Access access, Patience patience = {});
  TableObject(const TableObject&) = delete;
  TableObject& operator=(const TableObject&) = delete;
  ~TableObject() { CloseTable(); }

  bool OpenTable();
  /// True also when the table was not open.
  bool CloseTable();
  /// Makes `CloseTable` pack the table, for which it is opened exclusively if need be.
  void SetPack(bool pack) { pack_ = pack; }

  const std::optional<Error>& error() const { return error_; }
  const Table& table() const { return table_; }
  /// Hands the open table over to a new owner.
  Table Release() { return std::exchange(table_, {}); }

  /// A record is selected when it passes both filters; an empty filter passes all.
  void SetBeginFilter(Filter filter) { begin_filter_ = std::move(filter); }
  void SetFilter(Filter filter) { filter_ = std::move(filter); }
  /// Orders by a tag of the structural index, without a key range; an empty name is record order.
  bool SetOrder(std::string_view tag, KeyType key_type = KeyType::Character);
  /// An empty `high` is `low`. False, and nothing changes, when there is no order.
  bool SetKey(const std::string& low, const std::string& high = {});
  /// The selected records, in order. Throws `Error` when the table is damaged.
  std::vector<RecordNumber> Select() const;

  /// Passes a record, or without a number a new one, through `change`. The structural index no
  /// longer fits then, so the table is parted from it.
  bool SaveRecord(std::optional<RecordNumber> record,
                  const std::function<void(RecordEditor)>& change);
  bool DeleteRecord(RecordNumber record, Mark mark = Mark::Toggle);

 private:
  bool Open(Access access);
  bool Attempt(const std::function<void()>& action);

  Path path_;
  Access access_;
  Patience patience_;
  bool pack_ = false;
  Table table_;
  std::optional<Error> error_;
  Filter begin_filter_;
  Filter filter_;
  std::optional<Tag> order_;
  KeyRange range_;
};

/// Table objects that are opened and closed together, in the order in which they were added.
class TableGroup {
 public:
  TableObject& Add(Path path, Access access, Patience patience = {}) {
    return members_.emplace_back(std::move(path), access, std::move(patience));
  }

  /// Both stop at the first member that fails.
  bool OpenTables();
  bool CloseTables();

 private:
  std::deque<TableObject> members_;
};

}  // namespace zol::tables
