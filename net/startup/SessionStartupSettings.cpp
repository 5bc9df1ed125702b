/*
 * Resolves each fallback at the moment of the call and caches nothing, so a setting changed later
 * takes effect at the next call.
 */
#include "net/startup/SessionStartupSettings.h"

#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace vyk::quillon {

std::string SessionStartupSettings::EffectiveDeviceId() const {
  return deviceId.empty() ? engine::SystemInfo::deviceUniqueIdentifier() : deviceId;
}

std::string SessionStartupSettings::EffectiveCredentialFolder() const {
  return credentialFolder.empty() ? engine::Application::persistentDataPath() : credentialFolder;
}

int32_t SessionStartupSettings::EffectiveBuildNumber() const {
  // The test is for presence, not value: an explicit 0 is returned as it is, without consulting
  // the variable.
  if (buildNumber) return *buildNumber;
  int32_t build = 0;
  if (!library::ScriptableVariableDatabase::TryGetDefaultVariable<int32_t>("BuildVersion", build)) return 0;
  return build;
}

}  // namespace vyk::quillon
