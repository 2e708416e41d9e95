/*
 * Sorts the items of a list by one column and returns their numbers in display order. Each cell is
 * first reduced to one number, a text by way of its rank, so that the sort compares no strings.
 * The operation is stepped throughout, as long lists take time.
 */
#include "ui/list_order.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/strings.h"

namespace zol::ui {
namespace {

constexpr size_t kItemsPerStep = 1024;
// Below every other finite number, so blank cells come first when ascending and last when
// descending.
constexpr double kBlank = std::numeric_limits<double>::lowest();

/// Many items share few texts, so each text is kept and compared only once.
class TextRanks {
 public:
  size_t IdOf(std::string text) {
    // The size is read before the insertion, so ids run from 0 without gaps; a known text keeps
    // its id.
    return ids_.try_emplace(std::move(text), ids_.size()).first->second;
  }

  /// By id: equal for texts that differ only in case. Empty when there was no text.
  std::vector<size_t> Ranks(core::LongOperation& operation) const {
    std::map<std::string, std::vector<size_t>> sorted;
    for (const auto& [text, id] : ids_) {
      sorted[platform::FoldCase(text)].push_back(id);
      operation.Step(0);
    }
    // "B", "a" and "b" with ids 0, 1 and 2 fold to "a" and "b", which gives the ranks 1, 0, 1.
    std::vector<size_t> ranks(ids_.size());
    size_t rank = 0;
    for (const auto& [text, ids] : sorted) {
      for (const size_t id : ids) ranks[id] = rank;
      ++rank;
    }
    return ranks;
  }

 private:
  std::unordered_map<std::string, size_t> ids_;
};

struct Key {
  double value;
  std::uint32_t item;
  bool is_text;  ///< Then `value` is at first the id of the text, and later its rank.
};

std::vector<Key> KeysOf(const ListView::Items& items, int column, core::LongOperation& operation) {
  std::vector<Key> keys;
  keys.reserve(items.count);
  TextRanks texts;
  for (std::uint32_t item = 0; item < items.count; ++item) {
    ListView::Cell cell = items.cell(item, column);
    if (auto* text = std::get_if<std::string>(&cell)) {
      keys.push_back({static_cast<double>(texts.IdOf(std::move(*text))), item, true});
    } else {
      const auto* number = std::get_if<double>(&cell);
      keys.push_back({number ? *number : kBlank, item, false});
    }
    if (keys.size() % kItemsPerStep == 0) operation.Step(kItemsPerStep);
  }
  const std::vector<size_t> ranks = texts.Ranks(operation);
  for (Key& key : keys) {
    // Ranks are known only once all texts are in, hence this second pass. A double holds the ids
    // exactly, as they stay within 32 bits.
    if (key.is_text) key.value = static_cast<double>(ranks[static_cast<size_t>(key.value)]);
  }
  return keys;
}

}  // namespace

std::vector<std::uint32_t> OrderOf(const ListView::Items& items, int column,
                                   Qt::SortOrder direction, core::LongOperation& operation) {
  std::vector<Key> keys = KeysOf(items, column, operation);
  size_t comparisons = 0;
  std::ranges::sort(keys, [&](const Key& a, const Key& b) {
    if (++comparisons % (64 * kItemsPerStep) == 0) operation.Step(0);
    // Equal values keep the order of their item numbers in both directions, which the sort alone
    // does not promise.
    if (a.value == b.value) return a.item < b.item;
    return (a.value < b.value) == (direction == Qt::AscendingOrder);
  });
  std::vector<std::uint32_t> order(keys.size());
  std::ranges::transform(keys, order.begin(), &Key::item);
  return order;
}

}  // namespace zol::ui
