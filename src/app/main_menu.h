#pragma once

namespace zol::app {

class MainWindow;

/// Fills the menu bar. Each menu brings its entries up to date as it opens.
void AddMainMenu(MainWindow& window);

}  // namespace zol::app
