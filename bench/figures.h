#pragma once

#include <algorithm>
#include <functional>
#include <iostream>

#include "core/formatting.h"

/// The lines that bench/run reads: seconds, the target, and a name.
namespace zol::bench {

inline void PrintFigure(const char* name, double target, double seconds) {
  std::cout << std::to_string(seconds) << ' ' << target << ' ' << name << std::endl;
}

/// Prints the least time of so many tries.
inline void Time(const char* name, double target, const std::function<void()>& work,
                 int tries = 3) {
  double best = 1e9;
  for (int attempt = 0; attempt < tries; ++attempt) {
    const core::Stopwatch stopwatch;
    work();
    best = std::min(best, stopwatch.Elapsed().count());
  }
  PrintFigure(name, target, best);
}

}  // namespace zol::bench
