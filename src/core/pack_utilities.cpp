#include "core/pack_utilities.h"

#include <algorithm>

#include "core/explain.h"
#include "core/services.h"
#include "platform/environment.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/strings.h"

namespace zol::core {

PackUtility::PackUtility(const UserIni& ini, std::string_view entry)
    : program_folder_(ini.program_folder()) {
  std::vector<std::string_view> fields = platform::Split(entry, ',');
  fields.resize(4);
  name_ = platform::Trim(fields[0]);
  packer_ = ini.ResolvePath(fields[1]);
  unpacker_ = ini.ResolvePath(fields[2]);
  plugin_ = ini.ResolvePath(fields[3]);
}

PackInterface* PackUtility::IntegrityTest(PackDirection direction, Services& services) {
  const auto locate = [&](Path& file, Text missing) {
    const std::optional<Path> found = platform::FindFile(file, program_folder_);
    if (found) {
      file = *found;
    } else {
      services.log.Warn(services.texts.ReadString(missing, {{"%File%", file.native()}}));
      if (fault_.empty()) fault_ = file;
    }
  };
  // Both are looked for: each that is missing is told, and the first is the fault.
  fault_.clear();
  locate(plugin_, Text::PackInterfaceMissing);
  locate(direction == PackDirection::Pack ? packer_ : unpacker_, Text::PackProgramMissing);
  if (!fault_.empty()) return nullptr;
  try {
    if (!interface_) LoadInterface();
  } catch (const std::exception& error) {
    services.log.Warn(
        services.texts.ReadString(Text::PackInterfaceFailed, {{"%File%", plugin_.native()}}) +
        "\r\n" + Explain(error, services.texts));
    fault_ = plugin_;
  }
  return interface_.get();
}

void PackUtility::LoadInterface() {
  const auto get_interface = reinterpret_cast<decltype(&ZOL_GetInterface)>(
      platform::LoadPluginFunction(plugin_, "ZOL_GetInterface"));
  PackInterface* result = nullptr;
  get_interface(&result);
  if (result == nullptr) throw Error(plugin_, Reason::PluginGaveNoInterface);
  interface_.reset(result);
}

std::vector<PackUtility> RestorePackUtils(UserIni& ini) {
  const std::string section = sizeof(void*) == 8 ? "PACKUTILS64" : "PACKUTILS";
  std::vector<PackUtility> utilities;
  for (const std::string& entry : ini.NumberedValues(section, "Packutils")) {
    if (!entry.empty()) utilities.emplace_back(ini, entry);
  }
  if (utilities.empty()) {
    const std::string built_in = "VUN,vun.exe,vun.exe,vun.fxp,";
    ini.Write("PACKUTILS", {{"PackUtils1", built_in}});
    utilities.emplace_back(ini, built_in);
  }
  return utilities;
}

PackUtility* FindPackUtility(Services& services, std::string_view name) {
  const auto found = std::ranges::find(services.pack_utilities, name, &PackUtility::name);
  return name.empty() || found == services.pack_utilities.end() ? nullptr : &*found;
}

}  // namespace zol::core
