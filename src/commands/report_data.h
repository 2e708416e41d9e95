#pragma once

#include "core/texts.h"
#include "platform/path.h"
#include "queries/analysis.h"
#include "queries/statistics.h"
#include "reports/report_data.h"

namespace zol::commands {

/// One group of the summary, with a row for each kind of source.
reports::ReportData StatisticsReport(const queries::Statistics& statistics, const Path& log);

/// A group for each section that ran, with its hits, which are made as their pages are drawn.
reports::ReportData AnalysisReport(const queries::Analysis& analysis, const Path& log,
                                   const core::Texts& texts);

}  // namespace zol::commands
