#pragma once

#include "import/source_reading.h"
#include "import/statements.h"

/// The readers of code that is plain text. Both throw `Error` when the file cannot be read.
namespace zol::import {

/// A program or a T-SQL script. A procedure is found from its anchor: backwards to its definition
/// and forwards to its end. Its lines have the numbers of the file.
void ReadProgram(const SourceReading& reading, Dialect dialect);

/// The stored procedures of a database container, found by name. Their lines count from 0 at the
/// definition.
void ReadDatabase(const SourceReading& reading);

}  // namespace zol::import
