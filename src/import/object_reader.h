#pragma once

#include "import/source_reading.h"

namespace zol::import {

/// Reads the methods of a class library, a form, a report or a label: tables with a record for each
/// object, whose memo holds its methods. A method's lines count from 1 below its PROCEDURE line.
/// Throws `Error` when the table is damaged.
void ReadObjects(const SourceReading& reading);

}  // namespace zol::import
