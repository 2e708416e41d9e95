#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zol::profile {

/// A value for every id, `T{}` until it is set. Ids are small as a rule, and then this is an array;
/// but a file can hold any number, so the others go into a hash table.
template <class T>
class IdMap {
 public:
  /// Valid until another id is asked for.
  T& operator[](std::int32_t id) {
    const auto index = static_cast<std::uint32_t>(id);
    if (index < small_.size()) [[likely]] {
      return small_[index];
    }
    if (index >= kSmallLimit) return large_[id];
    small_.resize(index + 1);
    return small_.back();
  }

  const T& Get(std::int32_t id) const {
    const auto index = static_cast<std::uint32_t>(id);
    if (index < small_.size()) [[likely]] {
      return small_[index];
    }
    const auto found = large_.find(id);
    return found == large_.end() ? unset_ : found->second;
  }

 private:
  static constexpr std::uint32_t kSmallLimit = 1 << 18;

  std::vector<T> small_;
  std::unordered_map<std::int32_t, T> large_;
  T unset_{};
};

}  // namespace zol::profile
