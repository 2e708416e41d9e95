#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/pack_interface.h"
#include "core/user_ini.h"

namespace zol::core {

struct Services;

enum class PackDirection { Pack, Unpack };

/// An entry "name,packer,unpacker,plug-in," of the INI file. It is listed even when its files are
/// missing; they are looked for when it is needed.
class PackUtility {
 public:
  PackUtility(const UserIni& ini, std::string_view entry);

  const std::string& name() const { return name_; }
  const Path& packer() const { return packer_; }

  /// Finds the plug-in and the program for that direction, and loads the plug-in the first time.
  /// Null, after an important line in the output log, when the utility cannot be used.
  PackInterface* IntegrityTest(PackDirection direction, Services& services);
  /// The file that made the last `IntegrityTest` fail.
  const Path& fault() const { return fault_; }

  /// A job for the stored file `key`, still without its source and its destination.
  PackJob JobFor(std::string key, std::function<void()> while_waiting) const {
    return {.packer = packer_,
            .unpacker = unpacker_,
            .key = std::move(key),
            .while_waiting = std::move(while_waiting)};
  }

 private:
  void LoadInterface();

  Path program_folder_;
  std::string name_;
  Path packer_;
  Path unpacker_;
  Path plugin_;
  Path fault_;
  std::unique_ptr<PackInterface> interface_;
};

/// The pack utilities that the INI file lists. When it lists none, "VUN" is entered there.
std::vector<PackUtility> RestorePackUtils(UserIni& ini);

/// The first utility with exactly that name, or null.
PackUtility* FindPackUtility(Services& services, std::string_view name);

}  // namespace zol::core
