#pragma once
// ScriptableToAudioMap: plays audio events whenever chosen scriptable variables change. The map
// is the built-in resource "ScriptableToAudioMap", JSON naming each variable (as the variable
// database names it) and its events (as the audio database names them):
//
//   {"definition": [{"variable": "BuildingUpgraded", "audio": ["SFX_Upgrade", "SFX_Cheer"]}]}
//
// A change plays the variable's events at the world position of its metadata's target, else at
// its "targetPosition" extra value, else (also for a position exactly at the origin) without one.
//
// Guarantees:
//   - Load never throws: a missing or unreadable resource, nesting deeper than MAX_DEPTH or an
//     entry without a variable name gives none and logs why. A variable the database does not
//     know is skipped (logged); a variable listed twice keeps its first list.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/di/IDisposable.h"
#include "core/ScriptableVariable.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class ScriptableToAudioMap final : public di::IDisposable {
 public:
  static constexpr const char* RESOURCE_NAME = "ScriptableToAudioMap";
  static constexpr int32_t MAX_DEPTH = 4;

  struct ScriptableToAudioEntry {
    std::shared_ptr<library::ScriptableVariableBase> variable;
    std::vector<std::string> audio;
  };

  // From the built-in resource.
  static std::shared_ptr<ScriptableToAudioMap> Load();
  // From its JSON text, the variables looked up in the variable database.
  static std::shared_ptr<ScriptableToAudioMap> FromJson(std::string_view pText);

  void Init();
  void Dispose() override;
  void HandleScriptableVariableChangedEvent(library::ScriptableVariableBase& pVariable);

  std::vector<ScriptableToAudioEntry> definition;
  size_t MappedVariables() const { return map.size(); }

 private:
  library::ScriptableVariableBase::TargetedListener Handler() {
    return library::ScriptableVariableBase::TargetedListener::From(
        this, &ScriptableToAudioMap::HandleScriptableVariableChangedEvent);
  }

  std::unordered_map<library::ScriptableVariableBase*, std::vector<std::string>> map;
  std::vector<std::shared_ptr<library::ScriptableVariableBase>> registered;
};

VYK_TYPE_NAME(ScriptableToAudioMap, "VYK.Quillon.ScriptableToAudioMap")

}  // namespace vyk::quillon
