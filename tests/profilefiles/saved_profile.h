#pragma once

#include "core/user_ini.h"
#include "platform/strings.h"
#include "profilefiles/index_export.h"
#include "profilefiles/open.h"
#include "profilefiles/save.h"
#include "support/log_builder.h"

namespace zol::profilefiles {

/// Every row of every table. The identities of the source tree are left out, since a tree that is
/// built at opening gets them by other rules than at the import.
inline test::Strings Dump(profile::Profile& profile) {
  test::Strings rows{test::Show(profile.depths->low, profile.depths->high)};
  for (const profile::TableId id : profile::kAllTables) {
    profile.WithTable(id, [&](const auto& typed) {
      const tables::Table& table = typed.table();
      for (tables::RecordNumber record = 1; record <= table.size(); ++record) {
        std::string& row = rows.emplace_back(profile.files.Main(id).key);
        for (const tables::Field& field : table.fields()) {
          if (field.name != "XX590") row.append("|").append(table[record].Text(field));
        }
      }
    });
  }
  return rows;
}

/// An imported profile with a procedure that is called twice, a continued statement, and a method
/// whose source is missing.
class SavedProfileTest : public test::WithImport {
 protected:
  SavedProfileTest() {
    Write("app/main.prg", test::Crlf({"DO calc", "DO calc", "PROCEDURE calc", "x = 1 + ;", " 2"}));
    Import(test::LogOf("main:1:1 calc:5:2 main:2:1 calc:5:2") +
           "0.5,form,form.init,3,c:\\gone\\form.sct,3\r\n");
    services.log.Clear();
  }

  void UsePackUtility(const std::string& entry) {
    const core::UserIni ini(ZOL_PROGRAM_FOLDER, In("config"));
    services.pack_utilities.emplace_back(ini, entry);
    services.options.pack_min_size = 0;
    imported->pack_client = services.pack_utilities.back().name();
  }

  void StoreTrees() {
    imported->files.SetSave(profile::TableId::SourceTree, true);
    imported->files.SetSave(profile::TableId::CallTree, true);
  }

  /// Saves or exports, as the extension says.
  bool Store(profile::Profile& profile, const Path& name) {
    return name.extension() == ".zoi" ? Export(profile, In(name), services)
                                      : Save(profile, In(name), services);
  }

  /// Throws when it fails.
  std::unique_ptr<profile::Profile> Opened(const Path& name) {
    auto profile = Open(In(name), services);
    if (!profile) throw std::runtime_error(testing::PrintToString(user.messages));
    return profile;
  }

  /// The one message with which the file is refused.
  std::string RefusalOf(const Path& name) {
    user.messages.clear();
    EXPECT_EQ(Open(In(name), services), nullptr) << name;
    EXPECT_THAT(user.messages, testing::ElementsAre(testing::HasSubstr(name.filename())));
    return user.messages.empty() ? "" : user.messages.back();
  }
};

}  // namespace zol::profilefiles
