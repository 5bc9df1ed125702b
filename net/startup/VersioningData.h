#pragma once
// VersioningData: where the current static game data lives and its version, as the login
// reply names them; read by the live update.

#include <cstdint>
#include <string>

namespace vyk::quillon {

struct VersioningData {
  VersioningData() = default;
  VersioningData(std::string pDownloadUrl, int32_t pGameVersion)
      : DownloadUrl(std::move(pDownloadUrl)), GameVersion(pGameVersion) {}
  std::string DownloadUrl;
  int32_t GameVersion = 0;
};

}  // namespace vyk::quillon
