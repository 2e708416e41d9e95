#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace zol::core {

/// `number`, written with ".", with the decimal separator of the regional settings instead.
std::string WithRegionalPoint(std::string_view number);

/// The number without trailing zeros, then a blank and the unit if there is one: "2.5 s".
std::string NumToString(double number, std::string_view unit = {});

/// Seconds rounded to four decimals, as in every timing line: "0.345 s".
std::string TimeDiffToString(std::chrono::duration<double> duration);

class Stopwatch {
 public:
  std::chrono::duration<double> Elapsed() const { return Clock::now() - start_; }
  std::string ElapsedText() const { return TimeDiffToString(Elapsed()); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_ = Clock::now();
};

/// Escapes & < > " and / for the value of an XML attribute.
std::string StrTranHtmlString(std::string_view text);

/// Shortens UTF-8 text to `most` characters by putting `infix` in place of its middle. The last
/// `right` characters stay, unless that would leave fewer than `left` at the beginning.
std::string GetShortTextMiddle(std::string_view text, int most, int left, int right,
                               std::string_view infix);

/// A colour number holds red in its lowest byte, then green, then blue.
struct Rgb {
  int red, green, blue;
};
constexpr Rgb ColorToRgb(std::int32_t color) {
  return {color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF};
}
/// A part outside 0 to 255, as typed into a box, is taken at the nearest end rather than spilling
/// into the next colour.
constexpr std::int32_t RgbToColor(Rgb rgb) {
  const auto part = [](int value) { return std::clamp(value, 0, 255); };
  return part(rgb.red) | part(rgb.green) << 8 | part(rgb.blue) << 16;
}

}  // namespace zol::core
