#include "profile/profile.h"

namespace zol::profile {

void Profile::CountRecords() {
  for (const StoredFile& stored : files) {
    if (!stored.main) continue;
    WithTable(stored.group,
              [&](const auto& table) { files.Main(stored.group).record_count = table.size(); });
  }
}

}  // namespace zol::profile
