// make_log folder lines
//
// Writes a made-up application of 300 programs with 20 procedures each into the folder, and
// "big.log", a coverage log of a run of it with that many lines, about eight to a run. The same
// arguments always give the same files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPrograms = 300;
constexpr int kProceduresPerProgram = 20;
constexpr int kProcedures = kPrograms * kProceduresPerProgram;
constexpr int kBodyLines = 24;
constexpr int kLinesPerProcedure = kBodyLines + 3;
constexpr int kMostDepth = 12;

std::string Numbered(const char* stem, int number, size_t digits) {
  const std::string text = std::to_string(number);
  return stem + std::string(digits - text.size(), '0') + text;
}

std::string ProgramName(int procedure) {
  return Numbered("module", procedure / kProceduresPerProgram, 3);
}

std::string ProcedureName(int procedure) { return Numbered("routine", procedure, 4); }

void WritePrograms(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "main.prg") << "DO WHILE More()\r\n  DO (NextJob())\r\nENDDO\r\n";
  for (int first = 0; first < kProcedures; first += kProceduresPerProgram) {
    std::ofstream program(folder / (ProgramName(first) + ".prg"));
    for (int procedure = first; procedure < first + kProceduresPerProgram; ++procedure) {
      program << "PROCEDURE " << ProcedureName(procedure) << "\r\n";
      for (int line = 1; line <= kBodyLines; ++line) {
        program << "  lnTotal = lnTotal + Weigh(laItems[" << line << "], " << procedure << ")\r\n";
      }
      program << "ENDPROC\r\n\r\n";
    }
  }
}

class LogWriter {
 public:
  LogWriter(const std::filesystem::path& file, std::int64_t lines) : log_(file), lines_(lines) {
    log_.exceptions(std::ios::failbit | std::ios::badbit);
  }

  void Write() {
    while (lines_ > 0) {
      Line("main", 2, "main", 1);
      // Every other job is the same one: a method with very many runs, all of them siblings.
      if (Random(2) == 0) {
        Run(0, 2, /*may_call=*/false);
      } else {
        Run(AnyProcedure(), 2, /*may_call=*/true);
      }
    }
    log_.close();
  }

 private:
  int Random(int bound) { return static_cast<int>(random_() % bound); }

  /// The lower its number, the more often it runs.
  int AnyProcedure() { return Random(1 + Random(kProcedures)); }

  void Run(int procedure, int depth, bool may_call) {
    const std::string name = ProcedureName(procedure);
    const std::string program = ProgramName(procedure);
    int line = procedure % kProceduresPerProgram * kLinesPerProcedure + 2;
    for (int left = 3 + Random(9); left > 0; --left, line += 1 + Random(2)) {
      Line(name, line, program, depth);
      if (may_call && left > 1 && depth < kMostDepth && Random(17) == 0) {
        Run(AnyProcedure(), depth + 1, true);
      }
    }
  }

  void Line(const std::string& method, int line, const std::string& program, int depth) {
    if (lines_-- <= 0) return;
    char text[128];
    const int length = std::snprintf(text, sizeof text,
                                     "    0.%06d,,%s,%d,c:\\bigapp\\source\\progs\\%s.fxp,%d\r\n",
                                     Random(100) == 0 ? Random(50000) : Random(200), method.c_str(),
                                     line, program.c_str(), depth);
    log_.write(text, length);
  }

  std::ofstream log_;
  std::int64_t lines_;
  std::minstd_rand random_;
};

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) throw std::invalid_argument("usage: make_log folder lines");
  const std::filesystem::path folder = argv[1];
  WritePrograms(folder / "bigapp/source/progs");
  LogWriter(folder / "big.log", std::stoll(argv[2])).Write();
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
