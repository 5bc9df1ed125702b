#pragma once
// BasePlayerPrefs: where the player has placed the slots and the props of the base, the client's
// own data, saved as the blob "base_prefs". Positions are relative to the base scene root (the
// root's inverse transform of the world point); rotations are world rotations.
//
// The JSON form (through the blob store's serializer): "slotPrefsById" and "propPrefByUid" are
// objects keyed by the decimal id, "instanceIdGenerator" the last prop id handed out. A key that
// is not a whole number fails the read (JsonSettingsError) and nothing of the record is used.
//
// Entries are shared: look-ups hand out the live entry, so a holder sees later edits.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/JsonSettings.h"
#include "core/OrderedMap.h"
#include "core/SerializableVector3.h"
#include "core/SerializableVector4.h"
#include "core/TypeName.h"

namespace vyk::quillon {

struct MoveableObjectPrefs {
  library::SerializableVector3 position;
  library::SerializableVector4 rotation;
  virtual ~MoveableObjectPrefs() = default;
};

struct BuildingPrefs final : MoveableObjectPrefs {
  BuildingPrefs() = default;
  BuildingPrefs(library::SerializableVector3 pPosition, library::SerializableVector4 pRotation) {
    position = pPosition;
    rotation = pRotation;
  }
};

struct PropPrefs final : MoveableObjectPrefs {
  int64_t instanceId = 0;
  int32_t definitionId = 0;
  std::string templateName;
  int32_t districtId = 0;
};

struct BasePlayerPrefs {
  library::OrderedMap<int32_t, std::shared_ptr<BuildingPrefs>> slotPrefsById;
  library::OrderedMap<int64_t, std::shared_ptr<PropPrefs>> propPrefByUid;
  int64_t instanceIdGenerator = 0;

  // The next prop id: one above the last handed out (the first of a new layout is 1).
  int64_t GenerateInstanceId() { return ++instanceIdGenerator; }
};
VYK_TYPE_NAME(BasePlayerPrefs, "VYK.Quillon.PlayerBase.BasePlayerPrefs")

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const BasePlayerPrefs& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, BasePlayerPrefs& pValue);

}  // namespace vyk::quillon
