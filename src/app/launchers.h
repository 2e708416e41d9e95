#pragma once

/// The dialogs that the menus open without a command, and what follows from their answers.
namespace zol::app {

class MainWindow;

void ShowWindowDialog(MainWindow& window);
void ShowFileDialog(MainWindow& window);
void ShowOptionsDialog(MainWindow& window);
void ShowAboutDialog(MainWindow& window);

}  // namespace zol::app
