#pragma once

#include "core/feedback.h"
#include "core/long_operation.h"
#include "core/options.h"
#include "core/output_log.h"
#include "core/pack_utilities.h"
#include "core/texts.h"
#include "core/working_files.h"
#include "platform/code_page.h"

namespace zol::core {

/// The version of the run time that we stand on. Up to 10.00 no file could pass 2 GiB.
inline constexpr double kRunTimeVersion = 11.0;

/// What every operation is handed. The program builds one; they all belong to its main thread.
struct Services {
  Services(Texts texts, Options options, platform::CodePage code_page, Path temporary_folder,
           Feedback& feedback)
      : texts(std::move(texts)),
        options(std::move(options)),
        code_page(code_page),
        working_files(std::move(temporary_folder)),
        feedback(feedback) {}
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  Texts texts;
  Options options;
  platform::CodePage code_page;  ///< Of the logs and sources that are read.
  WorkingFiles working_files;
  Feedback& feedback;
  OutputLog log{options};
  Operations operations;
  std::vector<PackUtility> pack_utilities;
};

}  // namespace zol::core
