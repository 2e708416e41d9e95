#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zol::queries {

/// To six decimals. A log counts in microseconds, so from a sum of its times this takes away only
/// what adding doubles has put on.
inline double RoundToSix(double value) { return std::round(value * 1e6) / 1e6; }

inline double Quotient(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

inline double Percent(double part, double whole) { return Quotient(part, whole) * 100; }

/// What a list of times comes to.
struct Times {
  std::int32_t count = 0;
  double total = 0;
  double longest = 0;
  double shortest = 0;  ///< Of those above 0; 0 when there is none.

  void Add(double seconds) {
    longest = count++ == 0 ? seconds : std::max(longest, seconds);
    total += seconds;
    if (seconds > 0 && (shortest == 0 || seconds < shortest)) shortest = seconds;
  }

  double average() const { return Quotient(RoundToSix(total), count); }
};

}  // namespace zol::queries
