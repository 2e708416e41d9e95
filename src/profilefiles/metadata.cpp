/*
 * Turns the version, identity and stamp of a profile into INI text and back, and fills in the
 * first two where a profile has none yet.
 */
#include "profilefiles/metadata.h"

#include "platform/ini_file.h"

namespace zol::profilefiles {

Metadata Metadata::Parse(std::string_view text) {
  const platform::IniFile ini(text);
  // 38 characters are a GUID with its braces and hyphens; anything after them is cut off.
  return {ini.Get("Environment", "Version").value_or(std::string(kNoVersion)).substr(0, 5),
          ini.Get("Environment", "GUID").value_or("").substr(0, 38),
          ini.Get("Environment", "Stamp").value_or("")};
}

std::string Metadata::Format() const {
  // Readers of earlier versions pass over a key that they do not know.
  return "; Attention\r\n; Don't change any information\r\n\r\n[Environment]\r\nVersion = " +
         version + "\r\nGUID = " + guid + "\r\n" +
         (stamp.empty() ? "" : "Stamp = " + stamp + "\r\n");
}

void FillVersionAndId(profile::Profile& profile) {
  if (profile.version.empty()) profile.version = profile::kHighVersion;
  // An identity once given is kept, so later saves repeat it.
  if (profile.guid.empty()) profile.guid = platform::GetGuid();
}

}  // namespace zol::profilefiles
