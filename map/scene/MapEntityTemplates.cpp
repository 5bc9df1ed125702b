#include "map/scene/MapEntityTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "assets/input/FaceTransform.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/ambience/scenery/GeneralComponentEnabler.h"
#include "map/scene/ArmyMarchingSceneHandler.h"
#include "map/scene/ArmyMarchingTrack.h"
#include "map/scene/MapEntityPoolHandler.h"
#include "map/scene/MapSceneHandlers.h"
#include "map/scene/MarchingArmyTapTarget.h"
#include "map/scene/RelicCitySceneHandler.h"
#include "map/model/MapTeleportDraggable.h"
#include "map/model/RelicCityDataController.h"
#include "map/scenery/DecorationCellOutline.h"
#include "map/scenery/MapStaticTerrainSceneHandler.h"
#include "map/scenery/StaticTerrainAreaShapes.h"
#include "binding/context/SceneModelContext.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

engine::GameObject* Child(engine::Transform* pParent, std::string pName) {
  engine::GameObject* object = engine::GameObject::Create(std::move(pName));
  object->transform()->SetParent(pParent, false);
  return object;
}

engine::Text* Label(engine::Transform* pParent, const char* pName, float pHeight) {
  engine::GameObject* object = Child(pParent, pName);
  object->transform()->SetLocalPosition({0.0F, pHeight, 0.0F});
  return object->AddComponent<engine::Text>();
}

std::shared_ptr<engine::AnimationClip> Clip(const char* pName, float pSeconds) {
  return std::make_shared<engine::AnimationClip>(engine::AnimationClip{pName, pSeconds, false});
}

// The entity object's own presentation: its player shows the appearance clip's first frame when
// the object is placed and plays the disappearance clip when the entity goes for good.
void AddPresentation(engine::GameObject* pEntity) {
  auto* player = pEntity->AddComponent<engine::Animation>();
  player->clip = Clip(MapEntityTemplates::APPEAR_CLIP, MapEntityTemplates::APPEAR_SECONDS);
  player->AddClip(player->clip, MapEntityTemplates::APPEAR_CLIP);
  auto* presentation = pEntity->AddComponent<MapEntityPresentationHandler>();
  presentation->animationComponent = player;
  presentation->reset = player->clip;
  presentation->destroyAnimation = Clip(MapEntityTemplates::DESPAWN_CLIP, MapEntityTemplates::DESPAWN_SECONDS);
  presentation->OnEntityDespawn.AddPersistentListener(presentation,
                                                      [](MapEntityPresentationHandler& pSelf) { pSelf.PlayDestroyAnimation(); });
  presentation->OnMapEntityDespawn = MapEntityTemplates::EntityDespawns();
  std::vector<std::shared_ptr<library::ScriptableVariable<int64_t>>> teleports;
  if (library::ScriptableVariableDatabase::TryGetVariables<int64_t>(MapEntityTemplates::ENTITY_TELEPORTED_VARIABLE, teleports)) {
    for (const auto& variable : teleports) {
      if (auto typed = std::dynamic_pointer_cast<library::LongScriptableVariable>(variable)) {
        presentation->EntityTeleported = std::move(typed);
        break;
      }
    }
  }
}

// The parts every entity object has: its box over one cell, the pool handler, the switch of its
// moving parts and its presentation.
engine::GameObject* Entity(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* entity = Child(pParent, std::string(pName));
  entity->SetActive(false);
  auto* box = entity->AddComponent<engine::BoxShapeCollider>();
  box->center = {0.0F, 0.5F, 0.0F};
  box->size = {1.0F, 1.0F, 1.0F};
  entity->AddComponent<GeneralComponentEnabler>();
  entity->AddComponent<MapEntityPoolHandler>();
  AddPresentation(entity);
  Child(entity->transform(), MapEntityTemplates::GRAPHICS_PART)->AddComponent<engine::MeshRenderer>();
  return entity;
}

// A relic city: its state in the object's own model context, the map info the relic city
// service fills.
engine::GameObject* MakeRelicCity(engine::Transform* pParent) {
  engine::GameObject* city = Entity(pParent, "RelicCity");
  city->AddComponent<RelicCitySceneHandler>()->model = city->AddComponent<SceneModelContext>();
  // The city's cells, filled from its map row; its outline measures the cells its walls cover.
  city->AddComponent<StaticTerrainOverlappedTiles>();
  city->AddComponent<StaticTerrainPolygonAreaSpecifier>();
  city->AddComponent<RelicCityMapInfo>();
  return city;
}

// A static terrain piece: only its graphics part turns and scales.
engine::GameObject* MakeStaticTerrain(engine::Transform* pParent, const MapEntityTemplates::StaticTerrainTemplate& pPiece) {
  engine::GameObject* piece = Child(pParent, std::string(pPiece.name));
  piece->SetActive(false);
  engine::GameObject* graphics = Child(piece->transform(), MapEntityTemplates::GRAPHICS_PART);
  graphics->AddComponent<engine::MeshRenderer>();
  piece->AddComponent<MapStaticTerrainSceneHandler>()->graphicsParent = graphics;
  piece->AddComponent<StaticTerrainUIInfo>()->DisplayPackageGroupReference = std::string(pPiece.placeName);
  // The rectangle of cells the piece's graphics cover (its game data carries the same cells).
  piece->AddComponent<StaticTerrainRectAreaSpecifier>();
  return piece;
}

// A decoration: a prop standing on its cell.
engine::GameObject* MakeDecoration(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* prop = Child(pParent, std::string(pName));
  prop->SetActive(false);
  Child(prop->transform(), MapEntityTemplates::GRAPHICS_PART)->AddComponent<engine::MeshRenderer>();
  prop->AddComponent<DecorationAreaSpecifier>();
  return prop;
}

engine::GameObject* MakeBase(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* base = Entity(pParent, pName);
  auto* handler = base->AddComponent<MapBaseSceneHandler>();
  handler->levelLabel = Label(base->transform(), MapEntityTemplates::LEVEL_LABEL, 2.0F);
  handler->playerNameLabel = Label(base->transform(), MapEntityTemplates::NAME_LABEL, 2.5F);
  handler->allianceTagLabel = Label(base->transform(), MapEntityTemplates::ALLIANCE_TAG_LABEL, 3.0F);
  engine::GameObject* flag = Child(base->transform(), MapEntityTemplates::ALLIANCE_FLAG);
  flag->transform()->SetLocalPosition({0.5F, 1.5F, 0.0F});
  handler->allianceFlag = flag->AddComponent<engine::MeshRenderer>();
  return base;
}

template <class Handler>
engine::GameObject* MakeLevelled(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* entity = Entity(pParent, pName);
  entity->AddComponent<Handler>()->levelLabel = Label(entity->transform(), MapEntityTemplates::LEVEL_LABEL, 1.5F);
  return entity;
}

// A march: the track stretched from the origin to the destination, the army and rally models on
// the sliding root, the line under its own root.
engine::GameObject* MakeMarch(engine::Transform* pParent, std::string_view pName) {
  engine::GameObject* march = Entity(pParent, pName);
  engine::GameObject* trackObject = Child(march->transform(), "Track");
  auto* track = trackObject->AddComponent<ArmyMarchingTrack>();
  track->Origin = Child(trackObject->transform(), "Origin")->transform();
  track->Destination = Child(trackObject->transform(), "Destination")->transform();
  engine::GameObject* marchRoot = Child(trackObject->transform(), "MarchRoot");
  track->MarchRoot = marchRoot->transform();
  track->MarchPadding = {0.5F, 0.5F};
  engine::GameObject* line = Child(trackObject->transform(), "LineRoot");
  line->AddComponent<engine::MeshRenderer>();
  track->LineRoot = line->transform();
  auto* handler = march->AddComponent<ArmyMarchingSceneHandler>();
  handler->Track = track;
  handler->ArmyRoot = Child(marchRoot->transform(), "Army");
  handler->RallyRoot = Child(marchRoot->transform(), "Rally");
  // A tap on the sliding army or rally model is a tap on the march.
  for (engine::GameObject* model : {handler->ArmyRoot.Get(), handler->RallyRoot.Get()}) {
    auto* box = model->AddComponent<engine::BoxShapeCollider>();
    box->center = {0.0F, 0.5F, 0.0F};
    box->size = {1.0F, 1.0F, 1.0F};
    model->AddComponent<MarchingArmyTapTarget>();
  }
  handler->ShortLineRenderers.emplace_back(Child(march->transform(), "ShortLine")->AddComponent<engine::LineRenderer>());
  return march;
}

void Store(std::string_view pName, engine::GameObject* pTemplate) {
  engine::Resources::RegisterTemplate(MapEntityTemplates::PathOf(pName), pTemplate);
}

}  // namespace

namespace {
std::string Format(const char* pFormat, std::string_view pName) {
  std::string path = pFormat;
  path.replace(path.find("{0}"), 3, pName);
  return path;
}
}  // namespace

const std::shared_ptr<MapEntityDespawnChannel>& MapEntityTemplates::EntityDespawns() {
  static const auto channel = std::make_shared<MapEntityDespawnChannel>();
  return channel;
}

std::string MapEntityTemplates::PathOf(std::string_view pName) { return Format(MapAssetManager::TEMPLATE_BASE_PATH, pName); }

std::string MapEntityTemplates::StaticTerrainPathOf(std::string_view pName) {
  return Format(MapAssetManager::STATIC_TERRAIN_TEMPLATE_BASE_PATH, pName);
}

void MapEntityTemplates::Build(engine::Transform* pParent, FaceTransformTarget* pLabelsFacing) {
  engine::GameObject* holder = Child(pParent, HOLDER_NAME);
  holder->SetActive(false);
  const auto free = [](std::string_view pName) { return engine::Resources::LoadTemplate(PathOf(pName)) == nullptr; };
  for (std::string_view name : BASE_TEMPLATES) {
    if (free(name)) Store(name, MakeBase(holder->transform(), name));
  }
  for (std::string_view name : RESOURCE_TEMPLATES) {
    if (free(name)) Store(name, MakeLevelled<MapResourceSceneHandler>(holder->transform(), name));
  }
  for (std::string_view name : CAMP_TEMPLATES) {
    if (free(name)) Store(name, MakeLevelled<NpcBaseSceneHandler>(holder->transform(), name));
  }
  for (std::string_view name : MARCH_TEMPLATES) {
    if (free(name)) Store(name, MakeMarch(holder->transform(), name));
  }
  // The move's marker: the teleport placement's object with its drag handler, box and ground
  // tile (the parts the map manager would otherwise add to its copy).
  if (free(MapAssetManager::TELEPORT_TEMPLATE_NAME)) {
    engine::GameObject* marker = Child(holder->transform(), MapAssetManager::TELEPORT_TEMPLATE_NAME);
    MapTeleportDraggable::AddMissingParts(marker);
    Store(MapAssetManager::TELEPORT_TEMPLATE_NAME, marker);
  }
  if (engine::Resources::LoadTemplate(RELIC_CITY_TEMPLATE) == nullptr) {
    engine::Resources::RegisterTemplate(RELIC_CITY_TEMPLATE, MakeRelicCity(holder->transform()));
  }
  for (const StaticTerrainTemplate& piece : STATIC_TERRAIN_TEMPLATES) {
    const std::string path = StaticTerrainPathOf(piece.name);
    if (engine::Resources::LoadTemplate(path) == nullptr) {
      engine::Resources::RegisterTemplate(path, MakeStaticTerrain(holder->transform(), piece));
    }
  }
  for (std::string_view name : DECORATION_TEMPLATES) {
    const std::string path = Format(MapAssetManager::DECORATION_TEMPLATE_BASE_PATH, name);
    if (engine::Resources::LoadTemplate(path) == nullptr) {
      engine::Resources::RegisterTemplate(path, MakeDecoration(holder->transform(), name));
    }
  }
  // Every label of the templates (and so of each copy) turns the way the camera looks.
  if (pLabelsFacing != nullptr) {
    for (engine::Text* label : holder->GetComponentsInChildren<engine::Text>(true)) {
      if (label->GetComponent<FaceTransform>() == nullptr) label->gameObject()->AddComponent<FaceTransform>()->SetTarget(pLabelsFacing);
    }
  }
}

}  // namespace vyk::quillon::map
