// Makes a layout table from its readable source, for the build: our own layout, or with a table
// of captions the layer of one language. With "--layer" it keeps the layers of existing tables.
#include <fstream>
#include <iostream>
#include <sstream>

#include <vector>

#include "reports/layer_maintenance.h"
#include "reports/layout_source.h"

namespace {

std::string ReadAll(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::invalid_argument(std::string(path) + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage =
      "usage: make_layout SOURCE TABLE [CAPTIONS]\n"
      "       make_layout --layer L BASIC LAYER MERGED | S BASIC LAYER [MODE] | C BASIC LAYER |\n"
      "                           CL SOURCE TARGET\n";
  if (argc >= 3 && std::string_view(argv[1]) == "--layer") {
    const std::vector<std::string> operands(argv + 3, argv + argc);
    try {
      if (zol::reports::RunLayoutOperation(argv[2], operands)) return 0;
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
      return 1;
    }
    std::cerr << kUsage;
    return 2;
  }
  if (argc != 3 && argc != 4) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    zol::reports::Layout layout = zol::reports::ParseLayoutSource(ReadAll(argv[1]));
    if (argc == 4) {
      try {
        layout = zol::reports::TranslateLayout(std::move(layout),
                                               zol::reports::ParseTranslations(ReadAll(argv[3])));
      } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string(argv[3]) + ": " + error.what());
      }
    }
    zol::reports::WriteLayout(argv[2], layout);
  } catch (const std::invalid_argument& error) {
    std::cerr << (argc == 4 && std::string(error.what()).starts_with(argv[3]) ? "" : argv[1])
              << (argc == 4 && std::string(error.what()).starts_with(argv[3]) ? "" : ": ")
              << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
