/*
 * Shows pages of the manual in a browser widget that fills a window of its own, which is reused
 * from one page to the next.
 */
#include "app/help_viewer.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/desktop.h"
#include "ui/qt_text.h"
#include "ui/questions.h"

namespace zol::app {

// Qt::Window keeps this a separate window although it has a parent.
HelpViewer::HelpViewer(ui::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop_(desktop), browser_(new QTextBrowser(this)) {
  setObjectName("help");
  setWindowTitle(desktop_.Say(Text::HelpCaption));
  resize(fontMetrics().height() * QSize(48, 38));
  browser_->document()->setDocumentMargin(fontMetrics().height());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->addWidget(browser_);
  new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}

bool HelpViewer::ShowPage(const Path& index, int context) {
  // Context 12 looks for "12.html" in the folder of the index.
  Path page = index.parent_path() / (std::to_string(context) + ".html");
  if (!platform::FileExists(page)) page = index;
  // Tests the page found above once more, or else the index that replaced it.
  if (!platform::FileExists(page)) {
    ui::ShowMessage(parentWidget(), core::MessageKind::Information,
                    desktop_.Say(Text::ACT_7_NoHelpEngine, {{"%File%", index.native()}}));
    return false;
  }
  browser_->setSource(QUrl::fromLocalFile(ui::PathToQt(page)));
  show();
  // A window that is already open may lie behind others, where show() alone changes nothing.
  raise();
  activateWindow();
  return true;
}

}  // namespace zol::app
