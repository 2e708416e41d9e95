#pragma once

#include "reports/print_job.h"
#include "reports/report_data.h"

namespace zol::ui {
class Window;
}

namespace zol::dialogs {

/// Prints a report for `window`: the print dialog, its runs, the preview and what the user must
/// be told, all within the main window.
void PrintReport(ui::Window& window, reports::PrintJob job, const reports::ReportData& data);

}  // namespace zol::dialogs
