/*
 * Builds and fills a pop-up that shows one map place and raises a bookmark notification for it.
 * BuildTemplate lays out the scene; Setup stores the target, wires the controls and fills the
 * labels, through SetData for an entity or SetForEmptyTile for a bare cell. The stored mapEntity
 * decides the labels first and later which notification the create button sends. The note travels
 * separately: the input writes it when an edit ends, and the click reads it.
 */
#include "screens/armies/BookmarkCreateUI.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "core/UserSharedData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/text/CellText.h"
#include "data/text/GameText.h"
#include "heroes/deployment/CloneRefs.h"
#include "log/Debug.h"
#include "map/armies/BookmarkManager.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/scenery/MapStaticTerrainSceneHandler.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

constexpr std::string_view LOG_FILTER = "Bookmarks";

engine::GameObject* Child(engine::GameObject* pRoot, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pRoot->transform(), false);
  return child;
}

// Gives null both when there is no container and when the container has no T, so callers test the
// result before using it.
template <class T>
std::shared_ptr<T> Service() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

std::string NameOf(const std::shared_ptr<const data::TileDataBase>& pTile) {
  return pTile ? GameText::Get(pTile->NameTextID.value_or("")) : std::string();
}

}  // namespace

void BookmarkCreateUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  RemapRefs(pMap, NameLabel, OccupiedLabel, PosLabel, NoteInput, LocationMeshUI);
}

// The two buttons get no handler here. WireControls looks them up again by these child names, so a
// name changed here must change there too.
void BookmarkCreateUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<BookmarkCreateUI>();
  window->NameLabel = Child(pRoot, "NameLabel")->AddComponent<engine::Text>();
  window->OccupiedLabel = Child(pRoot, "OccupiedLabel")->AddComponent<engine::Text>();
  window->PosLabel = Child(pRoot, "PosLabel")->AddComponent<engine::Text>();
  window->NoteInput = Child(pRoot, "NoteInput")->AddComponent<engine::InputField>();
  window->LocationMeshUI = Child(pRoot, "LocationMeshUI");
  buttonwiring::AddButton(Child(pRoot, "CreateButton"));
  buttonwiring::AddButton(Child(pRoot, "CloseButton"));
}

// Runs at every Setup, so the old listeners are removed before new ones are added; otherwise a
// second Setup would make one click act twice.
void BookmarkCreateUI::WireControls() {
  if (engine::InputField* input = NoteInput.Get()) {
    input->onEndEdit.RemoveAllListeners();
    input->onEndEdit.AddListener([this](const std::string& pText) { OnNoteInputSubmit(pText); });
  }
  for (const auto& [name, action] : {std::pair<const char*, void (BookmarkCreateUI::*)()>{"CreateButton", &BookmarkCreateUI::OnCreateBookmarkButtonClick},
                                     std::pair<const char*, void (BookmarkCreateUI::*)()>{"CloseButton", &BookmarkCreateUI::OnCloseButton}}) {
    engine::Transform* found = transform()->Find(name);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    // A button missing from the layout is skipped and the other one is still wired.
    if (button == nullptr) continue;
    button->onClick.RemoveAllListeners();
    // The init-capture copies the member pointer into the listener, because the pair it comes from
    // is gone once the loop ends.
    button->onClick.AddListener([this, action = action] { (this->*action)(); });
  }
}

void BookmarkCreateUI::RegisterScene() {
  // Only the builder is registered here; the objects are created when the scene manager runs it.
  engine::SceneManager::RegisterScene(BookmarkCreateUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BookmarkCreateUIData::SCENE_NAME));
  });
}

void BookmarkCreateUI::Setup(BookmarkCreateUIData& pData) {
  // The cast gives null for a missing target as well as for one that wraps no map entity, and both
  // are then treated as an empty cell.
  const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(pData.MapEntity.get());
  mapEntity = wrapped != nullptr ? wrapped->Entity() : nullptr;
  // Must be set before SetForEmptyTile runs, since that reads the field for its position label.
  location = pData.Location;
  note.clear();
  WireControls();
  if (mapEntity) {
    SetData(*mapEntity);
  } else {
    SetForEmptyTile();
  }
  AshveldUI::Setup(pData);
}

// The player counts as self only when the current user is known. If any service or the user data
// is missing, self stays false and the line names the player by id.
std::string BookmarkCreateUI::OwnerText(int64_t pPlayerId, bool pOccupiedBy) const {
  const auto center = Service<library::IDataCenter>();
  const auto users = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto user = users ? users->CurrentUserInfo() : nullptr;
  const bool self = user && user->Id() == pPlayerId;
  return GameText::GetOwnerStringOf("PLAYER " + std::to_string(pPlayerId), self, false, pOccupiedBy, true);
}

void BookmarkCreateUI::SetData(const map::IMapEntity& pEntity) {
  const auto gameData = Service<IGameData>();
  const auto tiles = gameData ? gameData->MapTiles() : nullptr;
  // The position shown for an entity is its own, not the location passed to Setup.
  const library::Point2D cell = pEntity.Location();
  // In each case return means the labels are settled, while break leads to the warning below. An
  // entity whose class does not match its declared type therefore ends there too, with the labels
  // untouched.
  switch (pEntity.Id().Type) {
    case map::MapEntityType::PlayerBase: {
      const auto* base = dynamic_cast<const map::IMapBaseEntity*>(&pEntity);
      if (base == nullptr) break;
      SetUI(NameOf(tiles ? tiles->GetBaseTileData(base->BaseLevel()) : nullptr), OwnerText(base->PlayerId(), false), cell);
      return;
    }
    case map::MapEntityType::MarchingArmy:
      return;  // nothing is shown for a march
    case map::MapEntityType::StationaryArmy: {
      const auto* army = dynamic_cast<const map::IMapStationaryArmyEntity*>(&pEntity);
      if (army == nullptr) break;
      SetUI(NameOf(tiles ? tiles->GetStationaryArmyData() : nullptr), OwnerText(army->PlayerId(), true), cell);
      return;
    }
    case map::MapEntityType::Resource: {
      const auto* resource = dynamic_cast<const map::IMapResourceEntity*>(&pEntity);
      if (resource == nullptr) break;
      const auto army = resource->OccupyingArmyInfo();
      // Both the occupied flag and the army's details are needed to name an owner; with either one
      // missing the tile reads as unoccupied.
      const std::string owner = resource->IsOccupied() && army ? OwnerText(army->PlayerId(), true)
                                                               : GameText::Get("MAPTILE_UNOCCUPIED_TEXT");
      SetUI(NameOf(tiles ? tiles->GetResourceTileData(resource->ResourceType(), resource->Level()) : nullptr), owner, cell);
      return;
    }
    case map::MapEntityType::NeutralArmyCamp: {
      const auto* camp = dynamic_cast<const map::IMapNeutralArmyCampEntity*>(&pEntity);
      if (camp == nullptr) break;
      std::string name;
      const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
      std::string id;
      // The camp type's own display package is asked first, under the type id written as text:
      // type 7 looks up "7". Only without a "LocCampName" there does the tile data for argument 1
      // supply the name.
      if (packages && packages->GetFromName(std::to_string(camp->ArmyTypeId())).TryGet("LocCampName", id)) {
        name = GameText::Get(id);
      } else {
        name = NameOf(tiles ? tiles->GetArmyCampTileData(1) : nullptr);
      }
      SetUI(name, GameText::Get("MAPTILE_UNOCCUPIED_TEXT"), cell);
      return;
    }
    case map::MapEntityType::StaticTerrain: {
      // Terrain takes its name from a component on its scene object. Without the object or the
      // component the name is blank, and the owner line is blank either way, which also wipes text
      // from an earlier place.
      engine::GameObject* object = pEntity.SceneObject();
      const auto* info = object != nullptr ? object->GetComponent<StaticTerrainUIInfo>() : nullptr;
      SetUI(info != nullptr ? GameText::Get(info->GetDisplayPackageGroupReference()) : std::string(), std::string(), cell);
      return;
    }
    default:
      break;
  }
  // A kind of place the window has no wording for: the labels stay, the bookmark can still be made.
  Debug::LogWarning(LOG_FILTER, fmt::format("The bookmark window has no labels for map entity type {}.",
                                            static_cast<int32_t>(pEntity.Id().Type)));
}

void BookmarkCreateUI::SetForEmptyTile() {
  SetUI(GameText::Get("EMPTY_MAPTILE"), GameText::Get("MAPTILE_UNOCCUPIED_TEXT"), location);
}

void BookmarkCreateUI::SetUI(const std::string& pName, const std::string& pOwner, library::Point2D pCell) {
  if (engine::Text* label = NameLabel.Get()) label->SetText(pName);
  if (engine::Text* label = OccupiedLabel.Get()) label->SetText(pOwner);
  if (engine::Text* label = PosLabel.Get()) {
    label->SetText(cells::CellText(pCell));
  }
}

void BookmarkCreateUI::OnCreateBookmarkButtonClick() {
  // Looked up at the first click and kept; one assigned beforehand is used as it is.
  if (!notificationCenter) notificationCenter = Service<library::INotificationCenter>();
  if (notificationCenter) {
    // Has to follow the same test as Setup, so that the bookmark is made for the place the labels
    // were chosen for.
    if (mapEntity) {
      notificationCenter->Notify(BookmarkNotifications::CREATE_BOOKMARK, mapEntity->Id().Id, note);
    } else {
      notificationCenter->Notify(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK, location, note);
    }
  }
  CloseWindow();
}

}  // namespace vyk::quillon
