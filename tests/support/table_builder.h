#pragma once

#include <string>
#include <vector>

#include "tables/table.h"

/// Sources that are tables. The fuzzers use these too, so nothing here needs the test framework.
namespace zol::test {

/// Each row is its deleted mark, "*" or nothing, and then the values of the fields.
using Rows = std::vector<std::vector<std::string>>;

/// Each creates the table, and the folders above it, and returns its path.
Path MakeTable(const Path& path, const std::vector<tables::Field>& fields, const Rows& rows);
/// A form or a class library: parent, name, methods.
Path MakeObjectTable(const Path& path, const Rows& rows);
/// File name, type, key, is excluded, is the main program.
Path MakeProjectTable(const Path& path, const Rows& rows);

/// A method as the memo of an object holds it.
std::string Code(const std::string& name, const std::vector<std::string>& body);

}  // namespace zol::test
