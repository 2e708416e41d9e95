#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_ids.h"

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
  std::uint8_t red, green, blue;
};
constexpr Rgb ColorToRgb(std::int32_t color) {
  return {std::uint8_t(color), std::uint8_t(color >> 8), std::uint8_t(color >> 16)};
}
constexpr std::int32_t RgbToColor(Rgb rgb) { return rgb.red | rgb.green << 8 | rgb.blue << 16; }

/// The captions of an analysis, by the codes that its results hold.
Text CriterionCaption(std::string_view group);
Text IntervalCaption(int interval);
Text OrderCaption(int order);

}  // namespace zol::core
