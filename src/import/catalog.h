#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/rows.h"

namespace zol::import {

struct LoggedSource {
  profile::Source row;
  std::optional<Path> file;  ///< Where it was found on this machine.
};

struct LoggedMethod {
  profile::Method row;
  std::optional<std::int32_t> anchor;      ///< Its lowest logged line; the readers start there.
  std::vector<profile::SourceLine> lines;  ///< Its text, in the order in which it is stored.
};

/// The sources and methods of a log while it is imported. They are few beside the log's rows, so
/// they stay in memory until every step has had its say and are stored once.
struct Catalog {
  std::vector<LoggedSource> sources;
  std::vector<LoggedMethod> methods;

  /// The methods of each source, in ascending id. Valid until `methods` grows or shrinks.
  std::unordered_map<profile::SourceId, std::vector<LoggedMethod*>> MethodsBySource();
};

/// Gives the sources and methods of a plain log their ids, 1, 2, 3 and so on as they first appear.
/// Names are compared exactly.
class Registry {
 public:
  explicit Registry(Catalog& catalog) : catalog_(catalog) {}

  profile::SourceId RegisterSource(std::string_view path);
  profile::MethodId RegisterObject(profile::SourceId source, std::string_view class_name,
                                   std::string_view name);

 private:
  Catalog& catalog_;
  std::unordered_map<std::string, profile::SourceId> sources_;
  std::unordered_map<std::string, profile::MethodId> methods_;
};

/// By the extension of the file's name, ignoring case.
profile::SourceKind KindOf(const platform::LoggedPath& path);

/// The path of the source that a compiled file was made from: "a.fxp" gives "a.prg". Any other
/// path stays as it is.
platform::LoggedPath SourcePathOf(const platform::LoggedPath& path);

}  // namespace zol::import
