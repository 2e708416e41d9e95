#include "app/launchers.h"

namespace zol::app {

void ShowWindowDialog(MainWindow&) {}
void ShowFileDialog(MainWindow&) {}
void ShowOptionsDialog(MainWindow&) {}
void ShowAboutDialog(MainWindow&) {}

}  // namespace zol::app
