#pragma once

#include "platform/strings.h"
#include "reports/report_fixture.h"

namespace zol::reports {

/// Reports as the windows leave them, and jobs that print them into the sandbox.
class PrintingTest : public test::WithDrawing {
 protected:
  /// The statistics as a statistics window leaves them, with figures that a reader can find:
  /// `figures` are its counts, call levels and times, in the order of their columns.
  static ReportData Statistics(std::vector<filter::Value> figures = {4711.0, 815.0, 1.0, 6.0, 0.25,
                                                                     1.5, 12.345678}) {
    ReportData data;
    for (const char* name : {"XX000", "XX001", "XX002", "XX003", "XX004", "XX005"}) {
      data.columns.push_back({std::string("S_Master.") + name, filter::Type::Character});
    }
    for (const char* name : {"XX006", "XX007", "XX008", "XX009", "XX010", "XX011", "XX012"}) {
      data.columns.push_back({std::string("S_Master.") + name, filter::Type::Numeric});
    }
    data.columns.push_back({"S_Master.XX999", filter::Type::Character});
    data.columns.push_back({"LOGFILE", filter::Type::Character});
    data.columns.push_back({"S_Child.XX000", filter::Type::Character});
    data.columns.push_back({"S_Child.XX006", filter::Type::Numeric});
    using filter::Value;
    ReportData::Group group;
    group.values = {Value("x = calc(y)"), Value("mainline"), Value("DO slowpoke"),
                    Value("busyproc"),    Value("calc"),     Value("slowpoke")};
    group.values.insert(group.values.end(), figures.begin(), figures.end());
    group.values.insert(group.values.end(), {Value("A"), Value("/logs/run.log")});
    group.rows = 2;
    group.row = [values = group.values](size_t index) {
      std::vector<Value> row = values;
      row.push_back(Value(index == 0 ? "Programs" : "Classes"));
      row.push_back(Value(index == 0 ? 3.0 : 42.0));
      return row;
    };
    data.groups.push_back(group);
    return data;
  }

  /// An analysis of two sections of `rows` hits each, whose lines took `seconds` in `hits`,
  /// `average` a hit.
  static ReportData Analysis(size_t rows, double seconds = 0.75, double hits = 3.0,
                             double average = 0.25) {
    using filter::Value;
    ReportData data;
    for (const char* name : {"A_Child.XX999", "SECTION", "CRITERION", "LOGFILE"}) {
      data.columns.push_back({name, filter::Type::Character});
    }
    for (const char* name : {"A_Master.XX000", "A_Master.XX001"}) {
      data.columns.push_back({name, filter::Type::Character});
    }
    for (const char* name : {"A_Master.XX002", "A_Master.XX003", "A_Master.XX004", "A_Master.XX005",
                             "A_Master.XX010", "A_Master.XX011"}) {
      data.columns.push_back({name, filter::Type::Numeric});
    }
    for (const char* section : {"Lines by time", "Methods by run count"}) {
      const std::vector<Value> values{Value("RT"), Value(section), Value("above 0.5"),
                                      Value("x.log")};
      data.groups.push_back({values, rows, [=](size_t row) {
                               std::vector<Value> full = values;
                               full.insert(full.end(),
                                           {Value("calc" + std::to_string(row)), Value("y = y + 1"),
                                            Value(seconds), Value(hits), Value(12.0),
                                            Value(double(row + 1)), Value(61.25), Value(average)});
                               return full;
                             }});
    }
    return data;
  }

  /// A job that goes to our PDF engine, into the sandbox.
  PrintJob PdfJob(const std::string& file) {
    PrintJob job;
    job.report = "XXR000";
    job.caption = "Statistics";
    job.engine = "PDF";
    job.output = Output::File;
    job.printer_name = "PDF";
    job.file = In(file).string();
    job.watermark.fore_color = 255;
    job.watermark.font_size = 40;
    job.watermark.text = "Quorvel";
    return job;
  }

  std::string TextOf(const Path& pdf) {
    return OutputOf("pdftotext", {"-layout", pdf.string(), "-"});
  }

  /// Asks the user's INI for a trace of each print into `file`.
  void TraceInto(const std::string& file) {
    Write("config/zol0130.ini", "[LANGUAGE]\nCount=0\n[SYSTEM]\nZOLLogPrint=" + file + "\n");
  }

  /// The steps of the trace, without the time before each.
  test::Strings StepsOf(const Path& trace) {
    test::Strings steps;
    const std::string text = Read(trace);
    for (const std::string_view line : platform::SplitLines(text)) {
      const size_t step = line.find("  ", line.find_first_not_of(' '));
      steps.emplace_back(line.substr(step == line.npos ? 0 : step + 2));
    }
    return steps;
  }
};

}  // namespace zol::reports
