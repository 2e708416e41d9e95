// The pack utility "GZIP": the packed form of a file is what gzip makes of it.

#include "core/pack_interface.h"
#include "platform/error.h"
#include "platform/process.h"

namespace {

using zol::core::PackJob;
using zol::core::PackResult;

class Gzip : public zol::core::PackInterface {
 public:
  PackResult Compress(PackJob& job) override { return Run(job.packer, "-c", job); }
  PackResult Decompress(PackJob& job) override { return Run(job.unpacker, "-dc", job); }

 private:
  /// The files are the program's standard input and output, so no name is ever an argument.
  static PackResult Run(const zol::Path& program, const char* options, PackJob& job) {
    try {
      job.error = zol::platform::RunProcess({program, {options}, job.source, job.destination},
                                            job.while_waiting);
      return job.error == 0 ? PackResult::Done : PackResult::ProcessFailed;
    } catch (const zol::Error& error) {
      job.error = error.code();
      return PackResult::ProcessFailed;
    }
  }
};

}  // namespace

void ZOL_GetInterface(zol::core::PackInterface** result) { *result = new Gzip; }
