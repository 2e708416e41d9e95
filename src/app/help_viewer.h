#pragma once

#include <QWidget>

#include "platform/path.h"

class QTextBrowser;

namespace zol::ui {
class Desktop;
}

namespace zol::app {

/// A window of its own for the pages of the manual.
class HelpViewer : public QWidget {
 public:
  HelpViewer(ui::Desktop& desktop, QWidget* parent);

  /// The page of that help context, which lies beside `index`; the index itself where there is
  /// none. False after telling the user that even that is missing.
  bool ShowPage(const Path& index, int context);

 private:
  ui::Desktop& desktop_;
  QTextBrowser* browser_;
};

}  // namespace zol::app
