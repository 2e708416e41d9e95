/*
 * Gives each test a folder of its own and puts back the process state that the test changed. The
 * sandbox points environment variables into that folder, while two smaller guards lower the file
 * size limit and the thread's effective capabilities; all three save the old values first and
 * restore them when destroyed. On top of the sandbox, the program's services are built with a fake
 * user that records messages and replies with what the test has set.
 */
#include "support/sandbox.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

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

// The capabilities by which root passes over the modes of files and folders.
constexpr std::uint32_t kOverrides = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

// Version 3 of the interface splits each 64-bit set into two 32-bit words, hence two data entries.
// Pid 0 in the header means the calling thread.
struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, 2> data{};
};

Capabilities CapabilitiesOfThread() {
  Capabilities capabilities;
  if (syscall(SYS_capget, &capabilities.header, capabilities.data.data()) != 0) {
    throw std::system_error(errno, std::generic_category(), "capget");
  }
  return capabilities;
}

// Since capset replaces the permitted and inheritable sets too, the caller passes the sets as just
// read, and only the effective words change.
void SetEffective(Capabilities capabilities, const std::array<std::uint32_t, 2>& effective) {
  for (size_t word = 0; word < effective.size(); ++word)
    capabilities.data[word].effective = effective[word];
  if (syscall(SYS_capset, &capabilities.header, capabilities.data.data()) != 0) {
    throw std::system_error(errno, std::generic_category(), "capset");
  }
}

}  // namespace

// The temporary folder is looked up before TMPDIR is redirected below, so the root lies in the
// outer one.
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
  // A variable that was unset before is recorded as nullopt and gets unset again here.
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
  // try_emplace keeps the first value recorded, so a variable set twice still returns to its state
  // before the test. It must run before Assign overwrites that value.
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
  // Only the soft limit drops. The hard one stays, so the destructor may raise the soft limit
  // again without privileges.
  const rlimit limit{bytes, before_.rlim_max};
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

WithoutOverrides::WithoutOverrides() {
  const Capabilities capabilities = CapabilitiesOfThread();
  for (size_t word = 0; word < effective_before_.size(); ++word)
    effective_before_[word] = capabilities.data[word].effective;
  std::array<std::uint32_t, 2> effective = effective_before_;
  // Both override bits lie in the first word. They stay in the permitted set, which is what lets
  // the destructor make them effective again.
  effective[0] &= ~kOverrides;
  SetEffective(capabilities, effective);
}

WithoutOverrides::~WithoutOverrides() { SetEffective(CapabilitiesOfThread(), effective_before_); }

Strings WithoutOverrides::Command() {
  // A program that root starts gets every capability that the bounding set leaves.
  if ((CapabilitiesOfThread().data[0].permitted & kOverrides) == 0) return {};
  return {"setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"};
}

void FakeUser::Locate(std::span<core::LostFile> files) {
  for (core::LostFile& file : files) {
    asked_for.push_back(file.name);
    // A name without an entry in the map leaves the file's location untouched; the request is
    // noted either way.
    if (locations.contains(file.name)) file.located = locations[file.name];
  }
}

// The sandbox base is constructed first, so the services start with the redirected environment.
// The user is declared before them and outlives them.
WithServices::WithServices()
    : services(core::Texts::Load(ZOL_PROGRAM_FOLDER "/Lang/English/ZOL.app"), {}, {},
               platform::PrivateTemporaryFolder(), user) {}

void WithServices::CancelHalfway(Text status_text) {
  user.answer = true;
  user.on_status = [this, text = services.texts.ReadString(status_text)] {
    // The status must begin with the wanted text, so other operations pass by. With updates at 30,
    // 49 and 55 percent, the third is the first to request the cancel.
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
