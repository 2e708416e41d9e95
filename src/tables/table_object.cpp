/*
 * Wraps a table so that failures to open, pack, order or save come back as false with the error
 * kept, which Attempt does for them. Select walks the index tag chosen by SetOrder, or without one
 * the record numbers, and applies both filters. A group passes opening and closing on to its
 * members in turn.
 */
#include "tables/table_object.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace zol::tables {

TableObject::TableObject(Path path, Access access, Patience patience)
    : path_(std::move(path)), access_(access), patience_(std::move(patience)) {}

bool TableObject::OpenTable() { return table_.is_open() || Open(access_); }

bool TableObject::Open(Access access) {
  do {
    for (int attempt = 0; attempt < patience_.attempts; ++attempt) {
      if (Attempt([&] { table_ = Table::Open(path_, access); })) return true;
      // Only a table in use or a denied access is waited for; another error ends the call at once.
      // With the defaults, a round is 10 attempts with 500 ms after each, about 5 seconds.
      if (error_->code() != EWOULDBLOCK && error_->code() != EACCES) return false;
      if (patience_.wait) {
        patience_.wait(path_);
      } else {
        std::this_thread::sleep_for(Patience::kPause);
      }
    }
  } while (patience_.try_again && patience_.try_again(path_));
  return false;
}

bool TableObject::CloseTable() {
  order_.reset();
  bool succeeded = true;
  if (table_.is_open() && pack_) {
    // The table's own shared lock would stand in the way of the exclusive one, so it is given up
    // first. If someone else takes the table in between, Open waits for it.
    if (table_.access() != Access::Exclusive) Release();
    succeeded = (table_.is_open() || Open(Access::Exclusive)) && Attempt([&] { table_.Pack(); });
  }
  Release();
  return succeeded;
}

bool TableObject::SetOrder(std::string_view tag, KeyType key_type) {
  // The old order goes first, so an unknown tag leaves record order, not the previous tag.
  order_.reset();
  range_ = {};
  return tag.empty() || Attempt([&] {
           if (table_.is_open() && table_.HasStructuralIndex()) {
             order_ = Index(StructuralIndexPathOf(path_)).Find(tag, key_type);
           }
           if (!order_) throw Error(path_, Reason::NoSuchTag, {.name = std::string(tag)});
         });
}

bool TableObject::SetKey(const std::string& low, const std::string& high) {
  if (order_) range_ = {low, high.empty() ? low : high};
  return order_.has_value();
}

std::vector<RecordNumber> TableObject::Select() const {
  std::vector<RecordNumber> selected;
  const auto consider = [&](RecordNumber number) {
    const Record record = table_[number];
    if ((!begin_filter_ || begin_filter_(record)) && (!filter_ || filter_(record))) {
      selected.push_back(number);
    }
  };
  if (order_) {
    for (const IndexEntry entry : order_->Scan(range_)) consider(entry.record);
  } else {
    for (RecordNumber number = 1; number <= table_.size(); ++number) consider(number);
  }
  return selected;
}

bool TableObject::SaveRecord(std::optional<RecordNumber> record,
                             const std::function<void(RecordEditor)>& change) {
  return Attempt([&] {
    const auto apply = [&](auto, RecordEditor editor) { change(editor); };
    if (record) {
      table_.Update(*record, 1, apply);
    } else {
      table_.Append(1, apply);
    }
    table_.SetStructuralIndex(false);
    order_.reset();
  });
}

bool TableObject::DeleteRecord(RecordNumber record, Mark mark) {
  return Attempt([&] {
    // The record keeps its place and number, so unlike SaveRecord this leaves the index flag and
    // the order alone.
    table_.Update(record, 1, [&](RecordNumber, RecordEditor editor) {
      editor.SetDeleted(mark == Mark::Toggle ? !editor.deleted() : mark == Mark::Delete);
    });
  });
}

bool TableObject::Attempt(const std::function<void()>& action) {
  // Cleared first, so that error() tells of the latest attempt. Exceptions other than Error pass
  // through.
  error_.reset();
  try {
    action();
  } catch (const Error& error) {
    error_ = error;
  }
  return !error_;
}

bool TableGroup::OpenTables() { return std::ranges::all_of(members_, &TableObject::OpenTable); }

// Members after the first failure are not touched and stay open if they were.
bool TableGroup::CloseTables() { return std::ranges::all_of(members_, &TableObject::CloseTable); }

}  // namespace zol::tables
