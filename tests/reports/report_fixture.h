#pragma once

#include <QGuiApplication>

#include "reports/printing.h"
#include "support/sandbox.h"

namespace zol::test {

/// Ends what `WithDrawing` started, before Qt's own statics do.
class DrawingEnvironment : public testing::Environment {
 public:
  void TearDown() override { delete qApp; }
};

/// Services in English, and what drawing needs, without a screen.
class WithDrawing : public WithServices {
 protected:
  static void SetUpTestSuite() {
    if (qApp != nullptr) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "reports_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    testing::AddGlobalTestEnvironment(new DrawingEnvironment);
  }

  /// Prints with our layouts and the layer of `language`; the dialog, when asked for, runs the
  /// job once as it stands.
  reports::PrintContext Context(const std::string& language = "English") {
    return {.services = services,
            .engines = engines,
            .program_folder = ZOL_PROGRAM_FOLDER,
            .language_folder = Path(ZOL_PROGRAM_FOLDER) / "Lang" / language,
            .documents_folder = In("Documents"),
            .configuration_folder = In("config"),
            .preview = {},
            .dialog = {}};
  }

  reports::EngineDispatcher engines{services.texts};
};

}  // namespace zol::test
