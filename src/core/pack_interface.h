#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/path.h"

/// What a pack-utility plug-in is written against. A plug-in is a shared library that exports
/// `ZOL_GetInterface`; it runs its packer and unpacker as processes of their own.
namespace zol::core {

enum class PackResult { Done, ProcessFailed, PackingFailed };

/// The data records of one stored file in a table archive, for packing without a file between.
class PackStream {
 public:
  static constexpr size_t kRecordSize = 254;

  virtual ~PackStream() = default;
  /// Appends one record of at most `kRecordSize` bytes.
  virtual void Append(std::string_view record) = 0;
  /// The next record, padded with blanks to `kRecordSize`; nothing after the last.
  virtual std::optional<std::string_view> Next() = 0;
};

struct PackJob {
  Path packer;
  Path unpacker;
  std::string key;  ///< Of the stored file, such as "XXT100.DBF".
  Path source;
  Path destination;  ///< The plug-in may replace it by the name of the file that it wrote.
  PackStream* stream = nullptr;
  std::uint64_t packed_size = 0;  ///< Set by `CompressStream`, given to `DecompressStream`.
  int error = 0;  ///< For the message after `ProcessFailed`: the system's code, or the exit code.
  /// To be called now and then while a process runs; it keeps the program responsive.
  std::function<void()> while_waiting;
};

class PackInterface {
 public:
  virtual ~PackInterface() = default;

  virtual bool IsStreamAvailable() const { return false; }
  /// From `source` to `destination`.
  virtual PackResult Compress(PackJob& job) = 0;
  virtual PackResult Decompress(PackJob& job) = 0;
  /// From `source` to `stream`, and from `stream` to `destination`.
  virtual PackResult CompressStream(PackJob& /*job*/) { return PackResult::PackingFailed; }
  virtual PackResult DecompressStream(PackJob& /*job*/) { return PackResult::PackingFailed; }
};

}  // namespace zol::core

/// Stores a new interface object, which the caller then owns, in `result`.
extern "C" void ZOL_GetInterface(zol::core::PackInterface** result);
