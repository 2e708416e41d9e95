/*
 * Shows three read-only version boxes, filled once in the constructor from the dispatcher's own
 * version and from the engine that it finds by its code.
 */
#include "dialogs/engine_version_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/inputs.h"

namespace zol::dialogs {

EngineVersionDialog::EngineVersionDialog(ui::Desktop& desktop,
                                         const reports::EngineDispatcher& engines,
                                         const std::string& engine)
    : Dialog(desktop, "XXF0305") {
  ui::SetHelpContext(this, 103005);
  const reports::Engine* found = engines.Find(engine);
  // These stand in the order of the box names in the loop below, since `row` counts through both
  // this array and the rows of the grid.
  const std::string versions[] = {
      std::string(reports::EngineDispatcher::kVersion),
      found != nullptr ? found->version : "",
      found != nullptr ? found->host_version : "",
  };
  auto* layout = new QGridLayout(this);
  int row = 0;
  for (const char* name : {"txtTOLM", "txtTOLMI", "txtTOLMH"}) {
    auto* box = New<ui::TextBox>(name);
    box->setReadOnly(true);
    box->setText(QString::fromStdString(versions[row]));
    box->setMinimumWidth(Scaled(240));
    // Skipping the three letters "txt" turns "txtTOLM" into "lblTOLM", the name of the label
    // beside the box.
    const std::string label = std::string("lbl") + (name + 3);
    layout->addWidget(NewLabel(label.c_str(), box), row, 0);
    layout->addWidget(box, row++, 1);
  }
  layout->addWidget(NewButtons(Buttons::Ok), row, 0, 1, 2);
}

}  // namespace zol::dialogs
