#pragma once

#include <vector>

#include "platform/path.h"
#include "reports/print_job.h"

namespace zol::reports {

class ReportDocument;
class WatermarkPainter;

/// Writes the pages, from 0, as PDF with the job's caption for its title, and `watermark` over
/// each where there is one. `target` is replaced whole or not at all: killed or failed, an earlier
/// file stays as it was and nothing of the new one lasts. Every PDF of the program, whichever
/// writer makes it, is written here. Throws `Error`.
void WritePdf(const Path& target, const PrintJob& job, const ReportDocument& document,
              const std::vector<int>& pages, const WatermarkPainter* watermark);

}  // namespace zol::reports
