#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace zol::queries {

struct XmlElement {
  int depth;                                               ///< 0 for the root.
  std::string name;                                        ///< With its prefix.
  std::function<std::string(const char* name)> attribute;  ///< UTF-8; empty when it is missing.
};

/// Passes the elements of a document to `visit` while it is checked against the schema, which must
/// be that of `target_namespace`. No other file is read: a DTD in either, or a schema that includes
/// another, is refused. Throws `Error`, possibly after all elements were visited.
void ReadValidXml(const Path& document, const Path& schema, std::string_view target_namespace,
                  const std::function<void(const XmlElement&)>& visit);

}  // namespace zol::queries
