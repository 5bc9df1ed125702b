#pragma once
// MapEntityTemplates: the map entity templates this client ships, built by code with the map's
// logical scene and stored in the built-in resources under the map asset service's path
// ("Debug/Map/<name>"), so the entities of the map views get scene objects:
//   - player bases (BASE_TEMPLATES): the base scene handler with its level, player name and
//     alliance tag labels and the alliance flag;
//   - resource fields (RESOURCE_TEMPLATES) and neutral army camps (CAMP_TEMPLATES): their level
//     labels;
//   - marching and stationary armies (MARCH_TEMPLATES): the march handler over its stretched
//     track (origin, destination, the sliding army and rally models, the line); each model has
//     its own box and tap target, so a tap on it is the march handler's OnMarchingArmyClicked;
//   - relic cities (RELIC_CITY_TEMPLATE, the resource path a relic city's display package names
//     as its "MapTemplate"): the relic city handler writing into the object's own model context,
//     the map info the relic city service fills with the city's cells (kept in the object's
//     overlapped-cells holder) and the polygon outline of the cells it covers;
//   - the move's marker (MapAssetManager::TELEPORT_TEMPLATE_NAME): the teleport placement's
//     drag handler, box and ground tile;
//   - static terrain pieces (STATIC_TERRAIN_TEMPLATES, under the static terrain path): the
//     handler naming the graphics part that takes the piece's rotation and scale, and the UI
//     info naming the piece's place name (the display package group of the same name) and the
//     rectangle of cells its graphics cover;
//   - decorations (DECORATION_TEMPLATES, under the decoration path): a prop's graphics and the
//     authoring mark of the cell it stands in; like the static terrain, no pool handler;
//   - every label faces the way the map camera looks (FaceTransform on the camera's target);
//   - every one but the static terrain: the pool handler (its nameplate layer closed while
//     pooled), the moving parts switched off with the object (GeneralComponentEnabler) and the
//     presentation handler over the object's own player (APPEAR_CLIP, shown at its first frame
//     when the object is placed; DESPAWN_CLIP played when its entity disappears for good, the
//     object going back when it ends), hearing the teleports of ENTITY_TELEPORTED_VARIABLE (the
//     variable database's, mirrored from MapNotifications::MAP_TELEPORT; none without a
//     database) and the finished disappearances of EntityDespawns().
// The names are those of the map tiles the sample world lists. A name some bundle or test stored
// already keeps its template.
//
// Main thread only.

#include <array>
#include <string>
#include <string_view>

#include "map/scene/MapEntityPresentationHandler.h"

namespace vyk::engine {
class Transform;
}
namespace vyk::quillon {
class FaceTransformTarget;
}

namespace vyk::quillon::map {

class MapEntityTemplates {
 public:
  static constexpr const char* HOLDER_NAME = "MapEntityTemplates";
  static constexpr const char* LEVEL_LABEL = "LevelLabel";
  static constexpr const char* NAME_LABEL = "PlayerNameLabel";
  static constexpr const char* ALLIANCE_TAG_LABEL = "AllianceTagLabel";
  static constexpr const char* ALLIANCE_FLAG = "AllianceFlag";
  static constexpr std::array<std::string_view, 2> BASE_TEMPLATES{"base_lvl1", "base_lvl2"};
  static constexpr std::array<std::string_view, 3> RESOURCE_TEMPLATES{"field_food_1", "mine_steel_2", "forest_wood_2"};
  static constexpr std::array<std::string_view, 3> CAMP_TEMPLATES{"raiders_1", "raiders_3", "raiders_5"};
  static constexpr std::array<std::string_view, 3> MARCH_TEMPLATES{"march_marker", "march_old", "camp_marker"};
  static constexpr const char* RELIC_CITY_TEMPLATE = "Debug/Map/RelicCity";
  static constexpr const char* GRAPHICS_PART = "Graphics";
  static constexpr const char* APPEAR_CLIP = "Appear";
  static constexpr float APPEAR_SECONDS = 0.4F;
  static constexpr const char* DESPAWN_CLIP = "Despawn";
  static constexpr float DESPAWN_SECONDS = 0.5F;
  static constexpr const char* ENTITY_TELEPORTED_VARIABLE = "EntityTeleported";
  struct StaticTerrainTemplate {
    std::string_view name;
    std::string_view placeName;  // the display package group of its place name
  };
  static constexpr std::array<StaticTerrainTemplate, 3> STATIC_TERRAIN_TEMPLATES{
      StaticTerrainTemplate{"forest", "Forest"}, StaticTerrainTemplate{"lake", "Lake"},
      StaticTerrainTemplate{"central_wonder", "CentralWonder"}};
  // The map's props (under the decoration path): the names the sample decoration table uses.
  static constexpr std::array<std::string_view, 2> DECORATION_TEMPLATES{"Deco_Tree_01", "Deco_Rock_01"};

  // Builds the templates under pParent (kept inactive) and stores them; every label of them turns
  // to pLabelsFacing's facing (none: the labels keep their own).
  static void Build(engine::Transform* pParent, FaceTransformTarget* pLabelsFacing = nullptr);
  // Where a nameplate announces the entity whose disappearance animation has finished; the
  // presentation handlers of every entity object listen (one channel for the process).
  static const std::shared_ptr<MapEntityDespawnChannel>& EntityDespawns();
  // The resource path of a template name.
  static std::string PathOf(std::string_view pName);
  // The resource path of a static terrain template name.
  static std::string StaticTerrainPathOf(std::string_view pName);
};

}  // namespace vyk::quillon::map
