// An exported analysis.

#include "browse.h"
#include "harness.h"
#include "queries/exports.h"

namespace zol::fuzz {
namespace {

// Imported on the first call only and then kept for the whole process, so later inputs don't pay
// for an import, and seeds and inputs refer to the same profile.
const profile::Profile& Sample(core::Services& services) {
  static const auto sample = ImportSample(services);
  return *sample;
}

}  // namespace

std::vector<Files> MakeSeeds(core::Services& services) {
  queries::Queries queries(Sample(services), services);
  ExportAnalysis(Sample(services), AnalyzeAll(queries, services), "a.xml", services);
  return {{{"a.xml", TakeFiles().at("a.xml")}}};
}

void ReadInput(core::Services& services) {
  const profile::Profile& profile = Sample(services);
  const auto analysis = queries::OpenAnalyzeExport(profile, "a.xml", services);
  if (!analysis) return;
  for (const queries::Section& section : *analysis) {
    // The target is dropped; the point is to resolve keys that came from the input file against a
    // profile that did not.
    for (size_t i = 0; i < section.size; ++i) TargetOf(profile, section.hit(i).key);
  }
  ExportAnalysis(profile, *analysis, "out.xml", services);
}

}  // namespace zol::fuzz
