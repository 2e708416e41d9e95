#include "support/sandbox.h"

#include <algorithm>
#include <cstdlib>

#include "platform/environment.h"
#include "platform/file.h"
#include "platform/identity.h"
#include "platform/process.h"

namespace zol::test {
namespace {

namespace fs = std::filesystem;

void Assign(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
}

}  // namespace

Sandbox::Sandbox()
    : root_(fs::canonical(fs::temp_directory_path()) / ("zol-test-" + platform::UniqueName())) {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
    fs::create_directories(In(name));
    SetEnvironment(name, In(name));
  }
  SetEnvironment("LC_ALL", "C.UTF-8");
  SetEnvironment("WINEPREFIX", std::nullopt);
  SetEnvironment("ZOL_CODEPAGE", std::nullopt);
}

Sandbox::~Sandbox() {
  for (const auto& [name, value] : environment_before_) Assign(name, value);
  fs::remove_all(root_);
}

Path Sandbox::Write(const Path& name, std::string_view bytes) const {
  fs::create_directories(In(name).parent_path());
  platform::File(In(name), platform::File::Mode::Always).Overwrite(bytes);
  return In(name);
}

std::string Sandbox::Read(const Path& name) const { return platform::ReadFile(In(name)); }

void Sandbox::Patch(const Path& name, size_t offset, std::string_view bytes) const {
  platform::File(In(name), platform::File::Mode::Write).WriteAt(offset, bytes);
}

Strings Sandbox::List(const Path& folder) const {
  Strings names;
  for (const auto& entry : fs::directory_iterator(In(folder))) {
    names.push_back(entry.path().filename());
  }
  std::ranges::sort(names);
  return names;
}

void Sandbox::SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  environment_before_.try_emplace(name, platform::GetEnvironment(name));
  Assign(name, value);
}

std::string Sandbox::OutputOf(const Path& program, const Strings& arguments) const {
  const Path output = In("HOME/output");
  EXPECT_EQ(platform::RunProcess({.program = program, .arguments = arguments, .output = output}), 0)
      << program;
  return Read(output);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &before_);
  const rlimit limit{bytes, before_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

void FakeUser::Locate(std::span<core::LostFile> files) {
  for (core::LostFile& file : files) {
    asked_for.push_back(file.name);
    if (locations.contains(file.name)) file.located = locations[file.name];
  }
}

WithServices::WithServices()
    : services(core::Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/English/ZOL.app"), {}, {},
               platform::PrivateTemporaryFolder(), user) {}

void WithServices::CancelHalfway(Text status_text) {
  user.answer = true;
  user.on_status = [this, text = services.texts.ReadString(status_text)] {
    if (user.status.text.starts_with(text) && user.status.percent >= 50) {
      services.operations.RequestCancel();
    }
  };
}

Strings WithServices::WorkingFiles() const {
  Strings names = List(services.working_files.folder());
  std::erase(names, "ZOL.LST");
  return names;
}

}  // namespace zol::test
