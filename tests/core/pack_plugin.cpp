// A pack utility for the tests, whose packed form is the file itself. It packs through the stream,
// and there it fails on the table of the methods when all has been appended.

#include <fstream>

#include "core/pack_interface.h"

namespace {

using zol::core::PackJob;
using zol::core::PackResult;

class Copier : public zol::core::PackInterface {
  bool IsStreamAvailable() const override { return true; }

  PackResult Compress(PackJob& job) override {
    std::filesystem::copy_file(job.source, job.destination);
    return PackResult::Done;
  }
  PackResult Decompress(PackJob& job) override { return Compress(job); }

  PackResult CompressStream(PackJob& job) override {
    std::ifstream source(job.source, std::ios::binary);
    std::string record(zol::core::PackStream::kRecordSize, '\0');
    while (const auto count = source.read(record.data(), record.size()).gcount()) {
      job.stream->Append(record.substr(0, count));
      job.packed_size += count;
    }
    job.error = 7;
    return job.key == "XXT300.DBF" ? PackResult::ProcessFailed : PackResult::Done;
  }

  PackResult DecompressStream(PackJob& job) override {
    std::string bytes;
    while (const auto record = job.stream->Next()) bytes += *record;
    std::ofstream(job.destination, std::ios::binary) << bytes.substr(0, job.packed_size);
    return PackResult::Done;
  }
};

}  // namespace

void ZOL_GetInterface(zol::core::PackInterface** result) { *result = new Copier; }
