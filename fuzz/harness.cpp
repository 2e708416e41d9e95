#include "harness.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "import/read_log.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/file.h"

extern "C" size_t LLVMFuzzerMutate(char* data, size_t size, size_t most);

namespace zol::fuzz {
namespace {

namespace fs = std::filesystem;

/// An input is, for each file, this mark, the name, a line feed and the content.
constexpr std::string_view kMark = "\n==> ";

struct WillingUser : core::Feedback {
  /// An operation reports whatever it catches, but only our own exceptions tell a user anything.
  void ShowMessage(core::MessageKind, const std::string&) override {
    try {
      if (std::current_exception()) throw;
    } catch (const Error&) {
    } catch (const core::Refusal&) {
    }
  }
  bool Ask(const std::string&) override { return true; }
  void LocateProjects(std::span<core::LostFile> projects) override {
    for (core::LostFile& project : projects) project.located = fs::absolute("app.pjx");
  }
};

core::Services& TheServices() {
  static WillingUser user;
  static core::Services services(
      core::Texts::Load(ZOL_SOURCE_FOLDER "/program/Lang/English/ZOL.app"), {}, {},
      platform::PrivateTemporaryFolder(), user);
  return services;
}

/// While it lives, the current folder is a new and empty one.
class InNewFolder {
 public:
  InNewFolder() { fs::current_path(folder_.path()); }
  ~InNewFolder() { fs::current_path(before_); }

 private:
  const Path before_ = fs::current_path();
  const core::WorkingFolder folder_{TheServices().working_files};
};

std::string Join(const Files& files) {
  std::string input;
  for (const auto& [name, bytes] : files) input.append(kMark).append(name + "\n").append(bytes);
  return input;
}

Files Split(std::string_view input) {
  Files files;
  while (input.starts_with(kMark)) {
    input.remove_prefix(kMark.size());
    const std::string_view file = input.substr(0, input.find(kMark));
    input.remove_prefix(file.size());
    const std::string_view name = file.substr(0, file.find('\n'));
    if (name == file || name.empty() || name.find('/') != std::string_view::npos) continue;
    files[std::string(name)] = file.substr(name.size() + 1);
  }
  return files;
}

void WriteFiles(const Files& files) {
  for (const auto& [name, bytes] : files) {
    platform::File(name, platform::File::Mode::Always).Overwrite(bytes);
  }
}

/// Tables and indexes are mostly padding, and refused early once their offsets have shifted. So
/// this changes a few bytes beside one that says something, and moves none.
void MutateInPlace(std::string& bytes, std::minstd_rand& random) {
  size_t at = random() % bytes.size();
  for (int tries = 0; tries < 50 && (bytes[at] == '\0' || bytes[at] == ' '); ++tries) {
    at = random() % bytes.size();
  }
  at -= std::min<size_t>(at, random() % 4);
  const size_t size = std::min<size_t>(bytes.size() - at, 1 + random() % 12);
  LLVMFuzzerMutate(&bytes[at], size, size);
}

void MutateFreely(std::string& bytes) {
  const size_t size = bytes.size();
  bytes.resize(size + 128);
  bytes.resize(LLVMFuzzerMutate(bytes.data(), size, bytes.size()));
}

void WriteSeeds(const Path& corpus) {
  const InNewFolder folder;
  int number = 0;
  for (const Files& seed : MakeSeeds(TheServices())) {
    WriteFiles({{corpus / ("seed-" + std::to_string(++number)), Join(seed)}});
  }
}

}  // namespace

Files TakeFiles() {
  Files files;
  for (const auto& entry : fs::directory_iterator(".")) {
    files[entry.path().filename()] = platform::ReadFile(entry);
    fs::remove(entry);
  }
  return files;
}

std::unique_ptr<profile::Profile> ImportSample(core::Services& services) {
  const InNewFolder folder;
  WriteFiles({{"main.prg", "DO calc\r\nDO calc\r\nPROCEDURE calc\r\nx = 1 + ;\r\n 2\r\n"},
              {"run.log",
               "0.1,,main,1,main.fxp,1\r\n0.2,,calc,5,main.fxp,2\r\n0.3,,main,2,main.fxp,1\r\n"
               "0.4,,calc,5,main.fxp,2\r\n0.5,form,form.init,3,form.sct,3\r\n"}});
  return import::ReadLog(fs::absolute("run.log"), services);
}

/// `--seeds FOLDER` writes the seeds in place of a run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  TheServices().working_files.DeleteFiles();
  if (*argc == 3 && (*argv)[1] == std::string_view("--seeds")) {
    WriteSeeds(fs::absolute((*argv)[2]));
    std::exit(EXIT_SUCCESS);
  }
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(char* data, size_t size, size_t most, unsigned seed) {
  Files files = Split({data, size});
  if (files.empty()) return size;
  std::minstd_rand random(seed);
  std::string& bytes = std::next(files.begin(), random() % files.size())->second;
  const bool is_binary = bytes.find('\0') != std::string::npos;
  if (is_binary && random() % 8 != 0) {
    MutateInPlace(bytes, random);
  } else {
    MutateFreely(bytes);
  }
  return Join(files).copy(data, most);
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  const InNewFolder folder;
  try {
    WriteFiles(Split({data, size}));
    ReadInput(TheServices());
  } catch (const Error&) {
    // A refusal that names the file is a right answer.
  }
  TheServices().log.Clear();
  return 0;
}

}  // namespace zol::fuzz
