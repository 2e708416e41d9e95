// A pack utility for the tests, whose packed form is the file itself.

#include "core/pack_interface.h"

namespace {

using zol::core::PackJob;
using zol::core::PackResult;

class Copier : public zol::core::PackInterface {
  PackResult Compress(PackJob& job) override {
    std::filesystem::copy_file(job.source, job.destination);
    return PackResult::Done;
  }
  PackResult Decompress(PackJob& job) override { return Compress(job); }
};

}  // namespace

void ZOL_GetInterface(zol::core::PackInterface** result) { *result = new Copier; }
