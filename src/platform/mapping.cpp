/*
 * Maps a whole file for reading and keeps the region as a string view; an empty view means there
 * is nothing to unmap.
 */
#include "platform/mapping.h"

#include <sys/mman.h>

#include <cerrno>
#include <utility>

#include "platform/error.h"

namespace zol::platform {

Mapping::Mapping(const File& file) {
  const size_t size = file.Size();
  // mmap refuses a length of 0.
  if (size == 0) return;
  void* address = mmap(nullptr, size, PROT_READ, MAP_SHARED, file.descriptor(), 0);
  if (address == MAP_FAILED) throw Error(file.path(), Reason::CannotMap, errno);
  bytes_ = {static_cast<const char*>(address), size};
}

Mapping::Mapping(Mapping&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}

Mapping& Mapping::operator=(Mapping&& other) noexcept {
  // The old region passes to `other`, whose destructor unmaps it.
  std::swap(bytes_, other.bytes_);
  return *this;
}

Mapping::~Mapping() {
  if (!bytes_.empty()) munmap(const_cast<char*>(bytes_.data()), bytes_.size());
}

}  // namespace zol::platform
