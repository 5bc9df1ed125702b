#pragma once
// MapEntityWorldInfo: the nameplate over a map entity's scene object (scene "MapEntityWorldInfo",
// layer "Info" of the object's world window stack, opened by the entity through MapNameplates):
// the entity's name, alliance tag, level, allegiance and kind-specific details written into the
// window's model context, and the entity's disappearance played before its object goes back to
// the pool.
//
// What holds:
//   - FillInformation(entity) rebuilds the model from one shared scratch dictionary: "Location"
//     always; by kind "EntityType", "Name", "AllianceTag", "Level", "Allegiance",
//     "AllegianceColor", "OffsetState" (bases), "ResourceType", "IsOccupied", "Display" (fields),
//     "HealthFullness", "HealthState" (camps). A camp's allegiance is always the enemy's. Each
//     optional key (OptionalKeys) the fill does not write is cleared from the model, so nothing of
//     an earlier entity survives. Marching armies and unknown kinds get "Location" only.
//   - "OffsetState" of a base is "Offset" when the player name's length plus the bracketed tag's
//     length (UTF-16 units) is 11 or more and the base's x cell is even, else "Normal".
//   - A camp without a display package naming "LocCampName" gets neither "Name" nor "Display".
//   - Setup listens to the map record (MapSharedData) under its data-centre key, draws on
//     "WorldUI", fills from the data's entity and runs the world window's set-up; each change of
//     the map record refills from the data's entity. TearDown clears the model, stops listening
//     and runs the world window's tear-down. Returned to the window pool, the window is parked at
//     local (0, 0, 3000).
//   - MapEntityWorldInfoNotify(DespawnAnimation) sets "AnimationDestroyed" (camps),
//     "AnimationDepleted" (fields) or "AnimationTeleported" (bases) to true, which the template's
//     disappearance animations play on; any other kind announces at once. Other types are ignored.
//   - MapEntityFinishDespawning announces the entity last filled on OnMapEntityDespawnEvent (the
//     presentation handlers of the entity objects listen there) and then records the nameplate's
//     object as the announcement's source and the entity's object as its target. A nameplate that
//     never filled announces nothing.
//   - "Name" and "AllianceTag" are the player's own texts: written literal with their tags
//     escaped (TextMarkup::EscapeTags), so a label shows them as written, never as a text id, and
//     none of their mark-up or links is live. The offset rule counts the texts as written.
//   - The template (BuildTemplate): a world-space canvas with its model context, the plate tinted
//     in "AllegianceColor", labels bound to "Name", "AllianceTag", "Level", "Allegiance" and the
//     display's name, the display's icon and headshot, the health bar ("HealthFullness", shown
//     only with it), the state objects of the kind, the offset, "HealthState" and "ResourceType",
//     the occupied marker, and one disappearance animation per animation key, whose end calls
//     MapEntityFinishDespawning. A copy (Instantiate) refers to its own context and animations.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "map/scene/MapEntityWorldInfoData.h"
#include "platform/engine/GameObject.h"
#include "ui/game/AshveldWorldUI.h"
#include "ui/game/AshveldWorldUIManager.h"

namespace vyk::quillon {

namespace map {
class IMapEntity;
class IAllianceDisplayData;
class IMapBaseEntity;
class IMapStationaryArmyEntity;
class IMapResourceEntity;
class IMapNeutralArmyCampEntity;
class MapSharedData;
}  // namespace map
namespace data {
struct ResourceTileData;
struct DisplayPackageData;
}  // namespace data

class MapEntityWorldInfo final : public engine::Cloneable<MapEntityWorldInfo, AshveldWorldUI<map::MapEntityWorldInfoData>>,
                                 public IDespawnAnimatedWindow {
 public:
  static constexpr const char* SCENE_NAME = map::MapEntityWorldInfoData::SCENE_NAME;
  static constexpr const char* TAG_BRACKETS = "[{0}]";
  static constexpr const char* LOCATION_KEY = "Location";
  static constexpr const char* ENTITY_TYPE_KEY = "EntityType";
  static constexpr const char* NAME_KEY = "Name";
  static constexpr const char* ALLIANCE_TAG_KEY = "AllianceTag";
  static constexpr const char* LEVEL_KEY = "Level";
  static constexpr const char* ALLEGIANCE_KEY = "Allegiance";
  static constexpr const char* ALLEGIANCE_COLOR_KEY = "AllegianceColor";
  static constexpr const char* OFFSET_STATE_KEY = "OffsetState";
  static constexpr const char* RESOURCE_TYPE_KEY = "ResourceType";
  static constexpr const char* IS_OCCUPIED_KEY = "IsOccupied";
  static constexpr const char* DISPLAY_KEY = "Display";
  static constexpr const char* HEALTH_FULLNESS_KEY = "HealthFullness";
  static constexpr const char* HEALTH_STATE_KEY = "HealthState";
  static constexpr const char* ANIMATION_TELEPORTED_KEY = "AnimationTeleported";
  static constexpr const char* ANIMATION_DEPLETED_KEY = "AnimationDepleted";
  static constexpr const char* ANIMATION_DESTROYED_KEY = "AnimationDestroyed";
  // The template's parts beyond the labels named after their keys ("NameLabel", ...): the plate
  // tinted in the allegiance colour, the display's name, icon and headshot, the health bar (a
  // slider on 0..1), and the state objects of the health state and the resource type (one state
  // per resource type number, "None" without one).
  static constexpr const char* PLATE_NAME = "Plate";
  static constexpr const char* DISPLAY_NAME_KEY = "Display/LocNameReference";
  static constexpr const char* DISPLAY_ICON_KEY = "Display/Icon";
  static constexpr const char* DISPLAY_HEADSHOT_KEY = "Display/Headshot";
  static constexpr const char* DISPLAY_NAME_LABEL = "DisplayNameLabel";
  static constexpr const char* DISPLAY_ICON_NAME = "DisplayIcon";
  static constexpr const char* DISPLAY_HEADSHOT_NAME = "DisplayHeadshot";
  static constexpr const char* HEALTH_NAME = "Health";
  static constexpr const char* HEALTH_BAR_NAME = "HealthBar";
  static constexpr const char* OCCUPATION_NAME = "Occupation";
  static constexpr const char* OCCUPIED_MARKER_NAME = "OccupiedMarker";
  static constexpr const char* RESOURCE_TYPE_ICONS_NAME = "ResourceTypeIcon";
  static constexpr const char* NO_STATE = "None";
  static constexpr const char* OFFSET = "Offset";
  static constexpr const char* NORMAL = "Normal";
  static constexpr const char* SCANNED = "Scanned";
  static constexpr const char* LOC_CAMP_NAME = "LocCampName";
  static constexpr int32_t OFFSET_NAME_LENGTH = 11;
  static constexpr float POOL_DEPTH = 3000.0F;
  // The template's disappearance animations, one per animation key, and how long each plays.
  static constexpr const char* ANIMATIONS_NAME = "Animations";
  static constexpr float DISAPPEARANCE_SECONDS = 0.5F;
  // The keys a fill may leave out, in order; each one left out is cleared from the model.
  static const std::vector<std::string>& OptionalKeys();

  MapEntityWorldInfo() = default;
  MapEntityWorldInfo(const MapEntityWorldInfo& pOther);
  MapEntityWorldInfo& operator=(const MapEntityWorldInfo&) = delete;
  ~MapEntityWorldInfo() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  // Set in the template.
  engine::Ref<UIModelContextBase> modelContext;
  std::shared_ptr<map::MapEntityDespawnChannel> OnMapEntityDespawnEvent;

  void FillInformation(const std::shared_ptr<map::IMapEntity>& pEntity);
  void MapEntityWorldInfoNotify(MapEntityWorldInfoNotificationType pType) override;
  void MapEntityFinishDespawning();

  const std::shared_ptr<map::IMapEntity>& MapEntity() const { return mapEntity; }
  const std::string& AllianceTag() const { return allianceTag; }

 protected:
  void Setup(map::MapEntityWorldInfoData& pData) override;
  void TearDown() override;
  void WindowDeactivate() override {}
  void OnReturnToWindowPool() override;

 private:
  void OnMapDataChanged(const std::shared_ptr<map::MapSharedData>& pData);
  void Unsubscribe();
  void FillBase(library::ValueDictionary& pValues);
  void FillStationaryArmy(library::ValueDictionary& pValues);
  void FillResource(library::ValueDictionary& pValues);
  void FillCamp(library::ValueDictionary& pValues);
  // The tag in brackets, or an empty text without an alliance tag.
  std::string BracketedTag(const std::shared_ptr<const map::IAllianceDisplayData>& pAlliance);

  std::shared_ptr<map::IMapEntity> mapEntity;
  std::shared_ptr<map::IMapBaseEntity> playerBase;
  std::shared_ptr<map::IMapStationaryArmyEntity> stationaryArmy;
  std::shared_ptr<map::IMapResourceEntity> resource;
  std::shared_ptr<map::IMapNeutralArmyCampEntity> neutralArmyCamp;
  std::shared_ptr<const data::ResourceTileData> tileData;
  const data::DisplayPackageData* displayPackage = nullptr;
  std::string locCampName;
  std::string allianceTag;
  bool isSelf = false;
  bool isAlly = false;
  bool isOwnerless = false;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
};

}  // namespace vyk::quillon
