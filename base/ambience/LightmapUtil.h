#pragma once
// LightmapUtil: applies the game data's lightmap table to the lightmap setters of an object made
// from a stored template (RendererLightmapSetter.h), and the applier the loaders below the base
// are given (assets/render/ILightmapApplier.h).
//
//   SetLightmaps(object, game data)   the same with IGameData::Lightmap (null when not loaded)
//   SetLightmaps(object, table)       SetLightmap(table) on every setter on the object and below
//                                     it, inactive ones included, in hierarchy order
//
// The setters are gathered in one shared scratch list of LIGHTMAP_SETTER_LIST_CAPACITY entries,
// emptied and held back to that capacity when an application made it grow.
//
//   SetLightmapShaderDecodingInstructions   the global vector "ashveld_Lightmap_HDR" the shaders
//       decode lightmap colours with: the engine's own decoding vector when lightmaps are loaded
//       and that vector is not exactly (1, 1, 0, 0); otherwise (4.6, 1, 0, 0) in a linear colour
//       space and (2, 1, 0, 0) in gamma space. The vector set is logged. The game flows call it
//       (through app/services/LightmapDecoding.h) when the game first enters the player base.
//
// Main thread only.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "assets/render/ILightmapApplier.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IGameData;
class LightmapGameData;
class RendererLightmapSetter;

class LightmapUtil {
 public:
  static constexpr std::string_view SCENE_DATA_TEMPLATE_KEY_PREFIX = "scene_lightmap_";
  static constexpr size_t LIGHTMAP_SETTER_LIST_CAPACITY = 32;
  static constexpr std::string_view GAME_DATA_FOLDER = "Assets/GameData";
  // Where the editor writes the table; the running client reads the game data's copy.
  static constexpr std::string_view LIGHTMAP_PROTO_FILE_PATH = "Assets/GameData/LightmapData.bytes";
  static constexpr std::string_view LIGHTMAP_HDR_PROPERTY = "ashveld_Lightmap_HDR";

  static void SetLightmaps(engine::GameObject* pGameObj, const IGameData* pGameData);
  static void SetLightmaps(engine::GameObject* pGameObj, const LightmapGameData* pLightmap);
  static void SetLightmapShaderDecodingInstructions();
  // The shared scratch list (its capacity is observable).
  static const std::vector<RendererLightmapSetter*>& AuxiliarList() { return lightmapSetterAuxiliarList(); }

 private:
  static std::vector<RendererLightmapSetter*>& lightmapSetterAuxiliarList();
};

// The applier bound for the loaders: the lightmaps of the game data it was made with.
class LightmapApplier final : public ILightmapApplier {
 public:
  explicit LightmapApplier(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {}
  void SetLightmaps(engine::GameObject* pObject) override { LightmapUtil::SetLightmaps(pObject, gameData.get()); }

 private:
  std::shared_ptr<IGameData> gameData;
};

}  // namespace vyk::quillon
