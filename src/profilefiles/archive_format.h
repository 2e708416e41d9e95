#pragma once

#include <string>
#include <string_view>

#include "core/pack_interface.h"
#include "profile/stored_files.h"

/// A table archive, ".zol", is one table whose records hold the files of a profile in pieces.
///
///     key          mark  content
///     VERSION      0     1.10                                     from layout 1.00
///     GUID         0     {...}                                    from 1.04
///     PACK_CLIENT  0     the pack utility, if any                 from 1.04
///     FILES        0     XXT300.DBF,40,123456,P,45678,1200,       one for each file
///     FILES        1     End of File list
///     XXT100.DBF   0     254 bytes of that file                   file after file
///
/// An entry gives key, first record and size; from 1.04 also "P" and the size of a packed file,
/// and from 1.06 the records of a table. Layout 0.00 has only the files, each behind a record with
/// its key and its size. Up to 1.05 the keys are cut to 11 characters.
namespace zol::profilefiles::archive {

inline constexpr const char* kKeyField = "XX000";
inline constexpr const char* kMarkField = "XX001";
inline constexpr const char* kContentField = "XX002";
inline constexpr size_t kKeyWidth = 50;
inline constexpr size_t kPieceSize = core::PackStream::kRecordSize;

inline constexpr std::string_view kVersionKey = "VERSION";
inline constexpr std::string_view kGuidKey = "GUID";
inline constexpr std::string_view kPackClientKey = "PACK_CLIENT";
inline constexpr std::string_view kFilesKey = "FILES";
inline constexpr std::string_view kPlainMark = "0";
inline constexpr std::string_view kClosingMark = "1";

std::string FormatEntry(const profile::StoredFile& stored);

/// Takes over what the entry says. False when it lacks a number that it must have.
bool ParseEntry(std::string_view entry, bool needs_record_count, profile::StoredFile& stored);

}  // namespace zol::profilefiles::archive
