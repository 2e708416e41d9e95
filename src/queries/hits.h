#pragma once

#include <optional>
#include <string>

#include "profile/profile.h"

/// What search, statistics and analysis point at.
namespace zol::queries {

/// Names a place in a profile. Its text form is exported with an analysis.
struct HitKey {
  enum class Kind {
    Execution,     ///< "RT_<row>_<line>"
    LineOfRun,     ///< "RTS<run>_<line>"
    Line,          ///< "RP<method>_<line>"
    Run,           ///< "MT_<run>"
    MethodByTime,  ///< "MTS<method>"
    Method,        ///< "MP<method>"
  };

  Kind kind = Kind::Method;
  std::int32_t id = 0;
  std::int32_t line = 0;

  static std::optional<HitKey> Parse(std::string_view text);
  std::string ToString() const;
  bool has_line() const { return kind <= Kind::Line; }

  bool operator==(const HitKey&) const = default;
};

/// Where the profile window goes for a hit.
struct JumpTarget {
  enum class Page { Sources, Calls };

  Page page;
  std::int32_t id;  ///< The method, or the first row of the run.
  std::optional<std::int32_t> line;

  bool operator==(const JumpTarget&) const = default;
};

/// Nothing for a row or a run that this profile lacks.
std::optional<JumpTarget> TargetOf(const profile::Profile& profile, HitKey key);

/// The name of a method and the text of a line as lists show them: in UTF-8, trimmed, and the line
/// without TABs. Empty when the profile has none.
std::string MethodName(const profile::Profile& profile, profile::MethodId method);
std::string LineText(const profile::Profile& profile, profile::MethodId method, std::int32_t line);

}  // namespace zol::queries
