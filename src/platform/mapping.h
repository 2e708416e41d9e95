#pragma once

#include <string_view>

#include "platform/file.h"

namespace zol::platform {

/// A file mapped into memory for reading, at the size it had when it was mapped.
///
/// Changes go through `File::WriteAt` and show here at once. Nothing is written through a mapping,
/// because there a full disk is a signal instead of an error.
class Mapping {
 public:
  Mapping() = default;
  explicit Mapping(const File& file);
  Mapping(Mapping&& other) noexcept;
  Mapping& operator=(Mapping&& other) noexcept;
  ~Mapping();

  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};

}  // namespace zol::platform
