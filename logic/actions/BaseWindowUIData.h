#pragma once
// The player base windows the named actions open, as their window data: the building
// information window, a building's mission window, the base builder and the production and
// repair carousel of a manufacturing building (the speed-up carousel's data is the shared one of
// app/services/IWindowUIStack.h).
//
// The carousels' item lists come from providers of the production and base libraries, which sit
// above the actions: the data names the list (its kind and what its provider is made from) and
// the window makes the provider when it sets up.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/services/IWindowUIStack.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

// The building information window (scene "InfoUI", layer "HUD"): a building by its unique id, in
// its information or its upgrade state, or a slot by its id (upgrade state) for the one building
// type the slot allows.
struct InfoUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "InfoUI";
  static constexpr const char* LAYER_NAME = "HUD";
  enum class IDInfoUIType : int32_t { BuildingID = 0, SlotID = 1 };

  InfoUIData(int64_t pBuildingID, int32_t pBuildingType, bool pIsInfoState)
      : ID(pBuildingID), IDType(IDInfoUIType::BuildingID), BuildingType(pBuildingType), IsInfoState(pIsInfoState) {
    Name();
  }
  InfoUIData(int32_t pSlotID, int32_t pBuildingType)
      : ID(pSlotID), IDType(IDInfoUIType::SlotID), BuildingType(pBuildingType), IsInfoState(false) {
    Name();
  }

  // A building's unique id, or a slot id (sign-extended).
  const int64_t ID;
  const IDInfoUIType IDType;
  const int32_t BuildingType;
  const bool IsInfoState;

 private:
  void Name() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

// A building's mission window (scene "MissionUI", layer "HUD").
struct MissionUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "MissionUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit MissionUIData(int64_t pBuildingID) : BuildingID(pBuildingID) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const int64_t BuildingID;
};

// The base builder (scene "BaseBuilderUI", layer "HUD", title "BASE_BUILDER_UI_TITLE") listing the
// player's buildings and props to place (a building inventory provider); with a building id it
// opens in edit mode on that building; SetInitialTab names the tray tab shown first. While on top
// it asks for the standard frame rate.
struct BaseBuilderUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "BaseBuilderUI";
  static constexpr const char* LAYER_NAME = "HUD";
  static constexpr const char* WINDOW_NAME = SCENE_NAME;
  static constexpr const char* WINDOW_LAYER = LAYER_NAME;
  static constexpr const char* TITLE = "BASE_BUILDER_UI_TITLE";
  static constexpr const char* WindowTitleLocID = TITLE;
  explicit BaseBuilderUIData(std::optional<int64_t> pBuildingID = std::nullopt)
      : BuildingID(pBuildingID), DoOpenInEditMode(pBuildingID.has_value()), BuildingIDToOpenTo(pBuildingID.value_or(0)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  // The building to edit; none: the builder opens on its list.
  const std::optional<int64_t> BuildingID;
  // The list provider the window makes (by its class name).
  static constexpr const char* PROVIDER = "BaseBuildingInventoryDataProvider";
  std::string provider = PROVIDER;
  bool IsEditMode() const { return DoOpenInEditMode; }

  void SetInitialTab(std::string pFilterTag) {
    DoOpenToSpecificTab = true;
    InitialFilterTag = std::move(pFilterTag);
  }
  int32_t ScreenFPS() const override { return GameFrameRates::STANDARD_FPS; }

  std::string InitialFilterTag;
  bool DoOpenToSpecificTab = false;
  bool DoOpenInEditMode = false;
  int64_t BuildingIDToOpenTo = 0;
};

// The production or repair carousel of a manufacturing building (scene "ConstructionCarouselUI",
// layer "HUD", pooled). Its list is the merchandise of ManufacturingReference, made through the
// construction controls of that building (BuildingUID on SlotID); the repair list shows only the
// player's own damaged vehicles. The resource list (ResourceBuilding) is the building types that
// fit SlotType, built on SlotID through the slot's resource construction controls. An opener that has the list's provider already hands it over
// (the production library's ConstructionCarouselWindowData); the named actions, below the
// providers, name the list and the window makes its provider at set-up.
struct ConstructionCarouselUIData final : ItemsCarouselUIData {
  static constexpr const char* SCENE_NAME = "ConstructionCarouselUI";
  static constexpr const char* LAYER_NAME = "HUD";
  enum class ListKind : int32_t { Production = 0, Repair = 1, ResourceBuilding = 2 };

  ConstructionCarouselUIData(std::string pTitleText, ListKind pList, std::string pManufacturingReference,
                             int64_t pBuildingUID, int32_t pSlotID)
      : ItemsCarouselUIData(std::move(pTitleText), nullptr),
        List(pList),
        ManufacturingReference(std::move(pManufacturingReference)),
        BuildingUID(pBuildingUID),
        SlotID(pSlotID) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  // The building types that fit a slot type, to construct on the slot.
  ConstructionCarouselUIData(std::string pTitleText, int32_t pSlotType, int32_t pSlotID)
      : ItemsCarouselUIData(std::move(pTitleText), nullptr), List(ListKind::ResourceBuilding), SlotID(pSlotID), SlotType(pSlotType) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  ConstructionCarouselUIData(std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider)
      : ItemsCarouselUIData(std::move(pTitleText), std::move(pDataProvider)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  bool EnablePooling() const override { return true; }
  bool OnlyOwnedDamagedVehicles() const { return List == ListKind::Repair; }

  ListKind List = ListKind::Production;
  std::string ManufacturingReference;
  // The building whose construction controls make the list (0 without any).
  int64_t BuildingUID = 0;
  int32_t SlotID = 0;
  // The slot type whose buildings the resource list offers.
  int32_t SlotType = 0;
};

// The garage window (scene "ParkingLotUI", layer "StackablePopup"): every unit type with the
// amount owned, and the vehicles held against the garage capacity.
struct ParkingLotUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ParkingLotUI";
  static constexpr const char* LAYER_NAME = "StackablePopup";
  ParkingLotUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

// The zone unlock window (scene "ZoneUnlockUI", layer "HUD") of a rubble zone, opened by a tap on
// the zone's rubble.
struct UnlockZoneUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ZoneUnlockUI";
  static constexpr const char* LAYER_NAME = "HUD";
  explicit UnlockZoneUIData(int32_t pZoneID) : ZoneID(pZoneID) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const int32_t ZoneID;
};

// The use-items window (scene "UseItemsUI", layer "HUD"): items that give a missing amount of a
// resource, experience for a mercenary or VIP points.
struct UseItemsUIData final : WindowUIData {
  enum class UseItemsMode : int32_t { AddResource = 0, AddHeroXp = 1, AddVIP = 2 };
  static constexpr const char* SCENE_NAME = "UseItemsUI";
  static constexpr const char* STACK_LAYER = "HUD";

  // Resource mode for a resource obtainable (type 1); any other obtainable leaves the defaults.
  UseItemsUIData(int64_t pTarget, const std::optional<data::Obtainable>& pObtainable) : UseItemsUIData() {
    Set(pTarget, UseItemsMode::AddResource, pObtainable);
  }
  UseItemsUIData(int64_t pTarget, UseItemsMode pUseType) : UseItemsUIData() { Set(pTarget, pUseType); }

  void Set(int64_t pTarget, UseItemsMode pUseType, const std::optional<data::Obtainable>& pObtainable) {
    if (!pObtainable || pObtainable->Type != 1) return;
    TargetID = pTarget;
    UseType = pUseType;
    ItemReference = pObtainable;
  }
  void Set(int64_t pTarget, UseItemsMode pUseType) {
    TargetID = pTarget;
    UseType = pUseType;
    ItemReference.reset();
  }

  int64_t TargetID = 0;
  UseItemsMode UseType = UseItemsMode::AddResource;
  std::optional<data::Obtainable> ItemReference;

 private:
  UseItemsUIData() {
    sceneName = SCENE_NAME;
    layer = STACK_LAYER;
  }
};

}  // namespace vyk::quillon
