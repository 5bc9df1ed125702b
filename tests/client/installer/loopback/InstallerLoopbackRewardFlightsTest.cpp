// The base HUD's reward counters and the manufacturing entry of the progress tracker, through the
// installer against the local server (InstallerLoopbackFixture.h), as a player meets them: the
// HUD's resource and power counters register as the landing points of the reward icons, a use
// control of the use-items window is the giver the icons of its grant fly from, the icons land on
// the HUD's counter, which shows the gain while the bar shows the new amount; the tracker lists a
// production building, and the go-to controls of its entry and of its slot open that building's production window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/client/installer/BaseHudLoopbackFixture.h"

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "codec/documents/PlayerDocumentBuilders.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "logic/actions/BaseWindowUIData.h"
#include "records/BuildingDataStorage.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "records/SlotGameDataStorage.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenShakeScale.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/economy/inventory/UseItemsUI.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlot.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlots.h"
#include "screens/hud/MainHud.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "screens/map/ProgressTrackerUI.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/ProductionScript.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int32_t kResource = 1;
// The resource of the sample data's resource item.
constexpr int32_t kItemResource = 2;
constexpr int32_t kResourceItem = 5;
// The building type of the sample world's "Farm" (the hash of its reference).
constexpr int32_t kFarmType = 1963910821;
// The sample document's farm stands on slot 14, which is its id.
constexpr int64_t kFarmSlot = 14;
// A shop of the sample's manufacturing table, with a timed merchandise.
constexpr const char* kShop = "forge";

class RewardFlightsLoopbackTest : public BaseHudLoopbackTest {
 protected:
  void SetUp() override {
    InstallerLoopbackTest::SetUp();
    NotificationUI::ResetClassState();
  }
  void TearDown() override {
    InstallerLoopbackTest::TearDown();
    NotificationUI::ResetClassState();
  }

  void StartInTheBase() { BaseHudLoopbackTest::StartInTheBase(onBundles, onServer); }
  static library::Value Read(UIModelContextBase* pContext, const char* pKey) {
    library::Value value;
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
    return value;
  }

  static int64_t Number(UIModelContextBase* pContext, const char* pKey) {
    return Read(pContext, pKey).TryToInt64().value_or(-1);
  }

  int32_t ResourceId(const char* pName) const {
    return container->Resolve<IGameData>()->GlobalTypeGameData()->GetResourceIdFromTypeName(pName);
  }

  // The resource counter of the HUD's bar for pName.
  ResourceCollectorTarget* Counter(const char* pName) const {
    engine::Transform* entry = hud->transform()->Find(std::string(MainHud::RESOURCE_BAR) + "/" + pName);
    return entry != nullptr ? entry->gameObject()->GetComponent<ResourceCollectorTarget>() : nullptr;
  }

  // Run on the client's copy of the bundles before the start-up.
  std::function<void(const fs::path&)> onBundles;
  // Run once the server is made, before the client asks it anything.
  std::function<void()> onServer;
};

// The HUD's counters register once the HUD is on the current game stack: each resource of the bar
// under its resource, the power label under the power pseudo type, each at a point of the screen.
// A use of an item that gives food, pressed in the use-items window, flies the food's icons from
// the pressed control to the HUD's food counter: the icons carry the counter's point, the counter
// shows the gain, the bar shows the new amount, and the landing icon shakes the counter.
TEST_F(RewardFlightsLoopbackTest, AUsedItemsFoodFliesFromItsUseControlToTheHudsFoodCounter) {
  // The sample's resource item (item 5) is made an item that adds its resource, in this run's copy
  // of the item table.
  onBundles = [](const fs::path& pBundles) {
    PatchTable<data::ItemGameDataStorage>(pBundles, "ItemData.bytes", [](data::ItemGameDataStorage& pTable) {
      ASSERT_TRUE(pTable.items);
      bool made = false;
      for (const auto& row : *pTable.items) {
        if (!row || row->ItemId != kResourceItem) continue;
        row->useCaseType = static_cast<int32_t>(data::ItemUseCase::AddResource);
        made = true;
      }
      ASSERT_TRUE(made) << "the sample has its resource item";
    });
  };
  // The player's document holds three of it, so the window offers its use control.
  onServer = [this] {
    server->protocol.AddDocumentPatch([](quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
      if (pDocument.inventory && pDocument.inventory->stackables) {
        pDocument.inventory->stackables->items.push_back(codec::builders::Item(0, kResourceItem, 3));
      }
    });
  };
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  const auto& resources = container->Resolve<IGameData>()->GlobalTypeGameData()->Storage().resourceIdByType;
  ASSERT_NE(resources.find(std::string("Food")), resources.end()) << "the sample data lists its food";
  const int32_t food = ResourceId("Food");
  ResourceCollectorTarget* counter = Counter("Food");
  ASSERT_NE(counter, nullptr);
  engine::Transform* powerLabel = hud->transform()->Find(MainHud::POWER_LABEL);
  ASSERT_NE(powerLabel, nullptr);
  auto* power = powerLabel->gameObject()->GetComponent<MightCollectorTarget>();
  ASSERT_NE(power, nullptr);
  ASSERT_TRUE(RunUntil([&] {
    return NotificationUI::FindCollector(kResource, food) == counter &&
           NotificationUI::FindCollector(NotificationUI::MIGHT_ID, 0) == power;
  })) << "the HUD's food and power counters register";
  EXPECT_TRUE(NotificationUI::IsWatched(kResource));
  const auto landing = NotificationUI::CachedTweenTarget(kResource, food);
  ASSERT_TRUE(landing);
  // The counter's point is its place on the screen (the HUD spans the screen, in screen units).
  const engine::Vector3 place = counter->GetCollectingTransform()->position();
  EXPECT_GT(landing->x, 0.0F) << "a point of the screen";
  EXPECT_GT(landing->y, 0.0F);
  EXPECT_NEAR(landing->x, place.x, 1.0F);
  EXPECT_NEAR(landing->y, place.y, 1.0F);

  // The server's inventory: some food and the sample's resource item (of the resource numbered
  // kItemResource), whose use the server answers with 1000 food; the server's resource
  // transaction push of the food it gave plays the grant.
  const auto items = container->Resolve<IGameData>()->Items();
  const data::ItemUseCase uses[] = {data::ItemUseCase::AddResource};
  const auto givers = items->GetItemsForUses(kItemResource, uses);
  ASSERT_FALSE(givers.empty()) << "the sample data has a resource item";
  const int32_t item = givers.front()->ItemId;
  ASSERT_EQ(item, kResourceItem);
  localserver::EconomyOptions economy;
  economy.inventory = {{kResource, food, 500, 0.0F}, {0, item, 3, 0.0F}};
  economy.itemGives[item] = {kResource, food, 1000, 0.0F};
  localserver::EconomyScript(economy).Install(server->protocol);
  NotificationOverlayUI* overlay = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    overlay = OnGameStack<NotificationOverlayUI>();
    return overlay != nullptr && overlay->Model() != nullptr && overlay->Model() == NotificationUI::Instance();
  })) << "the notification overlay is up";

  // The use-items window for the item's resource, as the cost lists open it for a missing resource.
  windows->CurrentGameStack()->OpenWindow(
      std::make_shared<UseItemsUIData>(1000000, data::Obtainable{kResource, kItemResource, 0}));
  engine::GameObject* row = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto* window = OnGameStack<UseItemsUI>();
    row = nullptr;
    if (window != nullptr && !window->gameObject()->activeInHierarchy()) return false;  // not shown yet
    for (engine::GameObject* shown : window != nullptr ? ShownRows(window->transform(), "ItemCollection") : std::vector<engine::GameObject*>{}) {
      if (Number(shown->GetComponent<UIModelContextBase>(), UseItemsUI::MODEL_KEY_ITEM_ID) == item) row = shown;
    }
    // The row offers its use control once it shows that the item is owned.
    engine::Transform* use = row != nullptr ? row->transform()->Find("Buttons/UseButton/Use") : nullptr;
    return use != nullptr && use->gameObject()->activeInHierarchy();
  })) << "the window lists the resource item with its use control";
  ASSERT_TRUE(Press(row, "Buttons/UseButton/Use"));

  UIModelContextBase* icon = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (auto* shown : overlay->ObtainablesArray()->GetItems<UIModelContextBase>()) {
      if (shown->gameObject()->activeSelf() && Number(shown, "ResourceType") == kResource &&
          Number(shown, "ResourceSubType") == food) {
        icon = shown;
      }
    }
    return icon != nullptr;
  })) << "the food's icons fly";
  const engine::Vector2* to = Read(icon, "TweenToTarget_To").Unbox<engine::Vector2>();
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(*to, *NotificationUI::CachedTweenTarget(kResource, food)) << "towards the HUD's food counter";
  EXPECT_EQ(overlay->CachedObtainablesProvider(), nullptr) << "the giver served its one grant";
  UIModelContextBase* delta = counter->AmountDeltaDisplay.Get();
  ASSERT_NE(delta, nullptr);
  EXPECT_TRUE(delta->gameObject()->activeSelf()) << "the counter shows the gain";
  EXPECT_EQ(Number(delta, "Amount"), 1000);
  auto* entryContext = counter->gameObject()->GetComponent<UIModelContextBase>();
  EXPECT_TRUE(RunUntil([&] { return Number(entryContext, "calculatedValue") == 1500; }))
      << "the bar shows the new amount: " << Read(entryContext, "calculatedValue").ToString();
  EXPECT_TRUE(RunUntil([&] {
    auto* shake = counter->GetCollectingTransform()->gameObject()->GetComponent<tween::TweenShakeScale>();
    return shake != nullptr;
  })) << "a landing icon shakes the counter";
}

// The tracker's manufacturing list shows the base's production building (the farm, made level 2,
// a level given the sample's "forge" shop in this run's copy of the building table), and the
// go-to control of its slot on the tracker panel's production tab opens the production window of
// that building.
TEST_F(RewardFlightsLoopbackTest, TheTrackersProductionSlotOpensTheProductionWindowOfItsBuilding) {
  // The built-in tables the client starts with (before the served ones) know the farm but not
  // its shop, its slot or its model; the imported sample world's tables a run serves hold the
  // slot and the model: give this copy the three, so the document's farm stands on a slot of the
  // base with its model, as in a run.
  onBundles = [](const fs::path& pBundles) {
    PatchTable<data::BuildingDataStorage>(pBundles, "BaseBuildingData.bytes", [](data::BuildingDataStorage& pTable) {
      bool given = false;
      ASSERT_TRUE(pTable.buildings);
      for (data::BuildingData& row : *pTable.buildings) {
        if (row.Type != kFarmType || !row.dataByLevel) continue;
        const auto level = row.dataByLevel->find(2);
        if (level == row.dataByLevel->end() || !level->second) continue;
        level->second->ManufacturingReference = std::string(kShop);
        given = true;
      }
      ASSERT_TRUE(given) << "the sample's farm has a level 2";
    });
    PatchTable<data::SlotGameDataStorage>(pBundles, "SlotsData.bytes", [](data::SlotGameDataStorage& pTable) {
      if (!pTable.slots) pTable.slots.emplace();
      pTable.slots->push_back(data::SlotData{static_cast<int32_t>(kFarmSlot), 3, std::nullopt});
    });
    PatchTable<data::DisplayPackageDataStorage>(pBundles, "DisplayPackages.bytes", [](data::DisplayPackageDataStorage& pTable) {
      data::DisplayPackageData farm;
      farm.contents.insert_or_assign("PlayerBaseTemplateName", std::string("Farm_{Level}"));
      pTable.buildingPackages.insert_or_assign(kFarmType, farm);
    });
  };
  onServer = [this] {
    server->protocol.AddDocumentPatch([](quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
      if (!pDocument.buildings) return;
      for (auto& building : pDocument.buildings->buildings) {
        if (building.buildingType != kFarmType) continue;
        building.currentLevel = 2;
        building.upgradeCompletionTime = 0;
      }
    });
  };
  ASSERT_NO_FATAL_FAILURE(StartInTheBase());
  ProgressTrackerHUD* tracker = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tracker = OnStack<ProgressTrackerHUD>(windows->PlayerBaseGameStack());
    return tracker != nullptr;
  })) << "the base opens the tracker's HUD";
  const auto entries = [&] {
    std::vector<engine::GameObject*> rows;
    for (engine::GameObject* row :
         ShownRows(tracker->transform(), std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" + ProgressTracker::MANUFACTURE_SLOTS_KEY)) {
      if (row->name().rfind(ProgressTrackerHUD::ENTRY, 0) == 0) rows.push_back(row);
    }
    return rows;
  };
  ASSERT_TRUE(RunUntil([&] { return !entries().empty(); }, 100000)) << "the farm's production entry is listed";
  EXPECT_EQ(Number(entries().front()->GetComponent<UIModelContextBase>(), "BuildingUniqueID"), kFarmSlot);

  // The entry's own go-to control opens the production window of the farm's level.
  ASSERT_EQ(OnGameStack<manufacturing::ConstructionCarouselUI>(), nullptr);
  ASSERT_TRUE(Press(entries().front(), ProgressTrackerHUD::GO_TO_MANUFACTURING_BUTTON));
  manufacturing::ConstructionCarouselUI* fromEntry = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    fromEntry = OnGameStack<manufacturing::ConstructionCarouselUI>();
    return fromEntry != nullptr;
  })) << "the entry's go-to control opens the production window";
  {
    const auto* data = dynamic_cast<const ConstructionCarouselUIData*>(fromEntry->WindowData().get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->List, ConstructionCarouselUIData::ListKind::Production);
    EXPECT_EQ(data->BuildingUID, kFarmSlot) << "of the farm";
    EXPECT_EQ(data->ManufacturingReference, kShop) << "the shop of the farm's level";
  }
  fromEntry->CloseWindow();
  ASSERT_TRUE(RunUntil([&] { return OnGameStack<manufacturing::ConstructionCarouselUI>() == nullptr; }))
      << "the production window closes";

  // The tracker panel's production tab shows the farm's slot; its go-to control opens the window.
  ProgressTrackerUI* panel = tracker->Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Press(panel->gameObject(), "Tabs/ManufacturingTab"));
  engine::Transform* section = panel->transform()->Find("Content/ManufacturingSlot");
  ASSERT_NE(section, nullptr);
  auto* slots = section->gameObject()->GetComponent<ProgressTrackerManufacturingSlots>();
  ASSERT_NE(slots, nullptr);
  ProgressTrackerManufacturingSlot* slot = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (ProgressTrackerManufacturingSlot* shown : slots->ManufacturingSlots()) {
      if (shown->gameObject()->activeInHierarchy() && shown->Building() && shown->Building()->UniqueId() == kFarmSlot) slot = shown;
    }
    return slot != nullptr;
  })) << "the production tab shows the farm's slot";
  // Nothing is being made there: the slot shows its building and hides what a running order shows.
  engine::Transform* usedLabel = slot->transform()->Find("State/SlotUsed/UsedLabel");
  ASSERT_NE(usedLabel, nullptr);
  EXPECT_FALSE(usedLabel->gameObject()->activeInHierarchy()) << "no product and no time left on an idle slot";
  EXPECT_FALSE(slot->transform()->Find("State/SlotUsed/ProgressLabel")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(slot->transform()->Find("OpenLabel")->gameObject()->activeInHierarchy());
  ASSERT_TRUE(Press(slot->gameObject(), "Buttons/GoToButton"));
  manufacturing::ConstructionCarouselUI* production = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    production = OnGameStack<manufacturing::ConstructionCarouselUI>();
    return production != nullptr;
  })) << "the go-to control opens the production window";
  const auto* data = dynamic_cast<const ConstructionCarouselUIData*>(production->WindowData().get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->List, ConstructionCarouselUIData::ListKind::Production);
  EXPECT_EQ(data->BuildingUID, kFarmSlot) << "of the farm";
  EXPECT_EQ(data->ManufacturingReference, kShop) << "the shop of the farm's level";
}

}  // namespace
}  // namespace vyk::quillon
