// The rubble zones: the zone map built from the scene's handlers and the registered slots, the
// unlocked-zones, unlock-started and unlock-completed replies, the unlock keys, and what a zone
// shows and lets through in each state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/ScriptingTag.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "base/scene/SlotZoneRubble.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/SlotZoneGameData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

namespace sm = network::servermessages;

// Checks the SlotZoneRubbleController without a server: tests build the replies by hand and pass
// them straight to its reply methods. AddSlot and AddRubble make the scene objects, and
// InitZoneRubbles joins them with the zone table and the slot map into zones. Results are read
// back from the zones, from renderers and colliders, from the shared records in the data center
// and from the keys heard on the bus. In the table zone 1 owns slots 10 and 11, and zone 2 owns
// slot 20. The data center is a global instance, so it is created before the controller and
// destroyed after it.
class ZoneGameData final : public testing::NullGameData {
 public:
  ZoneGameData() {
    data::SlotZoneGameDataStorage storage;
    std::vector<std::optional<data::SlotZoneData>> rows;
    for (const auto& [id, slots] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{{1, {10, 11}}, {2, {20}}}) {
      data::SlotZoneData zone;
      zone.Id = id;
      zone.SlotIdList = slots;
      rows.push_back(zone);
    }
    storage.zones = rows;
    table = std::make_shared<const SlotZoneGameData>(std::move(storage));
  }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return table; }
  std::shared_ptr<const SlotZoneGameData> table;
};

class SlotZoneRubbleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::DataCenter::Create();
    center = library::DataCenter::Instance();
    // The null argument stands in the connection's place; these tests feed replies in directly, so
    // no request has to be answered.
    controller = std::make_unique<SlotZoneRubbleController>(bus, center, nullptr, gameData);
    bus->AddListener(PlayerBaseNotifications::ZONE_UNLOCKED,
                     library::NotifyDelegate<std::shared_ptr<const ISlotZoneRubble>>::From(this, &SlotZoneRubbleTest::OnUnlocked));
    bus->AddListener(PlayerBaseNotifications::ZONE_UNLOCKING_STARTED,
                     library::NotifyDelegate<std::shared_ptr<const ISlotZoneRubble>>::From(this, &SlotZoneRubbleTest::OnStarted));
  }
  void TearDown() override {
    // The controller goes first, while the data center it was given still exists; then the fixture
    // drops its own reference before the global instance is destroyed.
    controller.reset();
    center.reset();
    library::DataCenter::Destroy();
  }
  // Keeps the id of each zone in the order the keys arrive, so a test can check both which zones
  // were announced and how often.
  void OnUnlocked(std::shared_ptr<const ISlotZoneRubble> pZone) { unlockedKeys.push_back(pZone->ZoneId()); }
  void OnStarted(std::shared_ptr<const ISlotZoneRubble> pZone) { startedKeys.push_back(pZone->ZoneId()); }

  PlayerBaseSlotHandler* AddSlot(int32_t pId) {
    engine::GameObject* object = engine::GameObject::Create("Slot_" + std::to_string(pId));
    // Takes() reads this collider later, so a slot made without one could not be checked for
    // input.
    object->AddComponent<engine::BoxShapeCollider>();
    auto* handler = object->AddComponent<PlayerBaseSlotHandler>();
    handler->SetSlotId(pId);
    // The map is keyed by slot id, so adding the same id again replaces the earlier record.
    slots.insert_or_assign(pId, std::make_shared<PlayerBaseSlot>(1, handler));
    return handler;
  }
  SlotZoneRubbleHandler* AddRubble(int32_t pZone, std::vector<PlayerBaseSlotHandler*> pSlots) {
    // Made off and set up, then switched on, as a scene is loaded: the handler wakes with its fields.
    engine::GameObject* object = engine::GameObject::Create("Rubble_" + std::to_string(pZone));
    object->SetActive(false);
    object->AddComponent<engine::BoxShapeCollider>();
    object->AddComponent<SlotZoneRubbleInputHandler>()->Inject(bus, nullptr);
    engine::GameObject* rubble = engine::GameObject::Create("Rubble");
    rubble->transform()->SetParent(object->transform(), false);
    rubble->AddComponent<engine::MeshRenderer>();
    engine::GameObject* cleaned = engine::GameObject::Create("Cleaned");
    cleaned->transform()->SetParent(object->transform(), false);
    // Starts switched off so that a test can see the handler switch it on when it wakes.
    cleaned->SetActive(false);
    cleaned->AddComponent<engine::MeshRenderer>();
    auto* handler = object->AddComponent<SlotZoneRubbleHandler>();
    handler->rubbleGraphics = rubble->transform();
    handler->cleanedRubbleGraphics = cleaned->transform();
    // The slots are stored as given, even those the zone table assigns to another zone; leaving
    // those out is left to InitZoneRubbles.
    for (auto* slot : pSlots) handler->slotHandlers.emplace_back(slot);
    handler->zoneId = pZone;
    // Waking happens here, before any controller call, so the tag and the switched-on graphics can
    // be checked straight after AddRubble.
    object->SetActive(true);
    return handler;
  }
  static bool RubbleShown(SlotZoneRubbleHandler* pHandler) {
    // Reads the renderer's flag and not the object's active state, because both graphics objects
    // stay active and only their renderers tell the states apart.
    return pHandler->RubbleGraphics()->gameObject()->GetComponent<engine::MeshRenderer>()->enabled();
  }
  static bool CleanedShown(SlotZoneRubbleHandler* pHandler) {
    return pHandler->CleanedRubbleGraphics()->gameObject()->GetComponent<engine::MeshRenderer>()->enabled();
  }
  // Looks for the collider on the component's own object, so it works for slot handlers and rubble
  // handlers alike.
  static bool Takes(engine::Component* pHandler) { return pHandler->gameObject()->GetComponent<engine::Collider>()->enabled(); }
  static std::shared_ptr<sm::GetUnlockedZonesNetResponse> Unlocked(std::vector<sm::UnlockedZoneServerData> pZones) {
    auto reply = std::make_shared<sm::GetUnlockedZonesNetResponse>();
    reply->UnlockedZones = std::move(pZones);
    return reply;
  }

  // Declared first, so it is constructed before the other members of the fixture and destroyed
  // after them.
  engine::Engine engine;
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<ZoneGameData> gameData = std::make_shared<ZoneGameData>();
  std::unique_ptr<SlotZoneRubbleController> controller;
  PlayerBaseSlotMap slots;
  std::vector<int32_t> unlockedKeys;
  std::vector<int32_t> startedKeys;
};

TEST_F(SlotZoneRubbleTest, TheZoneMapTakesKnownZonesWithTheirOwnRegisteredSlotsAndStartsLocked) {
  PlayerBaseSlotHandler* a = AddSlot(10);
  PlayerBaseSlotHandler* b = AddSlot(11);
  PlayerBaseSlotHandler* other = AddSlot(20);
  // Slot 20 belongs to zone 2 in the table, so of the three handlers given here only 10 and 11 may
  // end up in zone 1.
  SlotZoneRubbleHandler* first = AddRubble(1, {a, b, other});
  AddRubble(9, {other});  // no row in the zone table
  EXPECT_TRUE(first->CleanedRubbleGraphics()->gameObject()->activeSelf()) << "both graphics' objects are switched on";
  ASSERT_NE(first->gameObject()->GetComponent<ScriptingTag>(), nullptr) << "tagged for the scripts";
  EXPECT_EQ(first->gameObject()->GetComponent<ScriptingTag>()->GetRawID(), "player_base_slot_rubble_1");
  // The null entry in the handler list is skipped, which leaves a count of one.
  controller->InitZoneRubbles({first, nullptr}, slots);
  EXPECT_EQ(controller->ZoneCount(), 1U);
  EXPECT_EQ(controller->GetZoneRubble(9), nullptr);
  const auto zone = controller->GetZoneRubble(1);
  ASSERT_TRUE(zone);
  ASSERT_EQ(zone->PlayerBaseSlots().size(), 2U) << "a slot of another zone is left out";
  EXPECT_FALSE(zone->IsUnlocked());
  EXPECT_FALSE(zone->IsUnlocking());
  EXPECT_TRUE(RubbleShown(first));
  EXPECT_FALSE(CleanedShown(first));
  EXPECT_FALSE(Takes(a)) << "the zone's slots take no input under the rubble";
  EXPECT_TRUE(Takes(first)) << "the rubble itself can be tapped";
  // Slot 20 was listed on this rubble but is not owned by zone 1, so locking the zone must not
  // touch its collider.
  EXPECT_TRUE(Takes(other));
  // Cleared: the slots take input, the cleaned graphics show, the rubble cannot be tapped.
  zone->FinishUnlocking();
  EXPECT_TRUE(Takes(a));
  EXPECT_FALSE(RubbleShown(first));
  EXPECT_TRUE(CleanedShown(first));
  EXPECT_FALSE(Takes(first));
  // Emptied by the reset.
  controller->Uninitialize();
  EXPECT_EQ(controller->ZoneCount(), 0U);
  EXPECT_EQ(controller->GetZoneRubble(1), nullptr);
}

TEST_F(SlotZoneRubbleTest, RepliesUnlockStartAndResetZonesAndTheRecordNamesTheNextToFinish) {
  // Only one of zone 1's two slots is registered here; the zone is built all the same.
  SlotZoneRubbleHandler* first = AddRubble(1, {AddSlot(10)});
  SlotZoneRubbleHandler* second = AddRubble(2, {AddSlot(20)});
  controller->InitZoneRubbles({first, second}, slots);
  // Fetched once and read again after each change below, so it has to stay the live record and not
  // a snapshot.
  const auto record = center->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY);
  ASSERT_TRUE(record);
  int changes = 0;
  auto container = center->GetDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY);
  // Kept in a variable because the same callback is needed to unsubscribe. It captures a local
  // counter by reference, so it must be removed before the test returns.
  auto counter = library::DataContainer<SlotZoneRubbleSharedData>::Callback([&](const std::shared_ptr<SlotZoneRubbleSharedData>&) { ++changes; });
  container->SubscribeOnDataChanged(counter);
  // 0 ms left unlocks at once (no ZONE_UNLOCKED); 90000 ms makes the zone unlock 90 s from now.
  const float before = library::Time::Default().RealTime();
  controller->OnUnlockedZonesReply(Unlocked({{1, network::RelativeTime(int64_t{0})}, {2, network::RelativeTime(int64_t{90000})}, {7, network::RelativeTime(int64_t{0})}}));
  // One reply gives one change notice, although it lists three zones; zone 7 is not in the map and
  // is passed over.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(controller->GetZoneRubble(1)->IsUnlocked());
  EXPECT_TRUE(unlockedKeys.empty());
  const auto unlocking = controller->GetZoneRubble(2);
  ASSERT_TRUE(unlocking->IsUnlocking());
  // The exact moment the reply is handled is unknown, so the clock is read before and after it.
  // With readings of 2.00 and 2.01 the timestamp must lie between 92.00 and 92.01.
  EXPECT_GE(unlocking->UnlockingTimestamp(), before + 90.0F);
  EXPECT_LE(unlocking->UnlockingTimestamp(), library::Time::Default().RealTime() + 90.0F);
  EXPECT_TRUE(RubbleShown(second)) << "an unlocking zone looks locked";
  EXPECT_EQ(record->GetNextUnlockedZone(), unlocking);
  // A later reply without the zones puts both back to locked.
  controller->OnUnlockedZonesReply(Unlocked({}));
  EXPECT_FALSE(controller->GetZoneRubble(1)->IsUnlocked());
  EXPECT_FALSE(controller->GetZoneRubble(2)->IsUnlocking());
  EXPECT_TRUE(RubbleShown(first));
  // With no zone unlocking, the record answers null.
  EXPECT_EQ(record->GetNextUnlockedZone(), nullptr);
  // Two zones unlocking at 50 and 40: the one at 40 is next.
  controller->GetZoneRubble(1)->StartUnlocking(50.0F);
  // Both zones are started directly, without a reply, and the record still picks the smaller
  // timestamp, whatever the order of the calls.
  controller->GetZoneRubble(2)->StartUnlocking(40.0F);
  EXPECT_EQ(record->GetNextUnlockedZone(), controller->GetZoneRubble(2));
  // An unlock-started reply counts only with its unlock request.
  controller->GetZoneRubble(1)->Reset();
  // Carries only the time, 30000 ms, and no zone id; the zone is known only through the request
  // attached to it below.
  auto started = std::make_shared<sm::ZoneUnlockStartedNetResponse>(network::RelativeTime(int64_t{30000}));
  controller->OnUnlockStartedReply(started);
  EXPECT_FALSE(controller->GetZoneRubble(1)->IsUnlocking()) << "a push without its request";
  started->Request = std::make_shared<sm::UnlockZoneNetRequest>(1);
  controller->OnUnlockStartedReply(started);
  EXPECT_TRUE(controller->GetZoneRubble(1)->IsUnlocking());
  // Holds a single entry, so neither the zone list reply nor the direct StartUnlocking calls above
  // raised the started key.
  EXPECT_EQ(startedKeys, std::vector<int32_t>{1});
  // Completed: unlocked, ZONE_UNLOCKED and the event with the storage building.
  int events = 0;
  auto onUnlocked = SlotZoneRubbleController::ZoneUnlockedEvent::SimpleDelegate(
      [&](const std::shared_ptr<SlotZoneRubble>&, const std::shared_ptr<sm::PlayerBuildingServerData>&) { ++events; });
  controller->ZoneUnlocked.Subscribe(onUnlocked);
  controller->OnZoneUnlockedReply(std::make_shared<sm::ZoneUnlockedNetResponse>(1, nullptr));
  // Zone 8 is not in the map, so this reply adds neither a key nor an event and both counts stay
  // at one.
  controller->OnZoneUnlockedReply(std::make_shared<sm::ZoneUnlockedNetResponse>(8, nullptr));
  EXPECT_TRUE(controller->GetZoneRubble(1)->IsUnlocked());
  EXPECT_EQ(unlockedKeys, std::vector<int32_t>{1});
  EXPECT_EQ(events, 1);
  container->UnsubscribeOnDataChanged(counter);
}

TEST_F(SlotZoneRubbleTest, ATapOnARubbleSelectsItAndResetsTheMenusAndADisposedZoneIgnoresTaps) {
  // The test keeps the internal type while the container holds it as its base type; both point to
  // one object, so what the input handler selects can be read here.
  auto selection = std::make_shared<PlayerBaseSelectionSharedDataInternal>();
  center->CreateDataContainer<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY,
                                                             std::shared_ptr<PlayerBaseSelectionSharedData>(selection));
  SlotZoneRubbleHandler* handler = AddRubble(1, {AddSlot(10)});
  auto* input = handler->gameObject()->GetComponent<SlotZoneRubbleInputHandler>();
  input->InjectBaseServices({center, gameData, nullptr, nullptr});
  struct Heard {
    std::vector<std::pair<int32_t, bool>> selections;
    int resets = 0;
    void OnSelection(SceneObjectInputData, std::shared_ptr<const ISlotZoneRubble> pZone, bool pSelected) {
      selections.emplace_back(pZone->ZoneId(), pSelected);
    }
    void OnReset() { ++resets; }
  } heard;
  bus->AddListener(PlayerBaseNotifications::ZONE_RUBBLE_SELECTION,
                   library::NotifyDelegate<SceneObjectInputData, std::shared_ptr<const ISlotZoneRubble>, bool>::From(&heard, &Heard::OnSelection));
  bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>::From(&heard, &Heard::OnReset));
  // The handler has its services but no zone until InitZoneRubbles links one to it, so this tap
  // must raise no selection.
  input->OnSelected(nullptr, true);
  EXPECT_TRUE(heard.selections.empty()) << "no zone record yet";
  controller->InitZoneRubbles({handler}, slots);
  ASSERT_EQ(input->Rubble(), controller->GetZoneRubble(1));
  input->OnSelected(nullptr, true);
  EXPECT_EQ(selection->SelectedRubble(), controller->GetZoneRubble(1));
  input->OnSelected(nullptr, false);
  // Deselecting clears the shared selection and still sends a notification, with false as its last
  // argument.
  EXPECT_EQ(selection->SelectedRubble(), nullptr);
  EXPECT_EQ(heard.selections, (std::vector<std::pair<int32_t, bool>>{{1, true}, {1, false}}));
  // The total covers all three OnSelected calls so far, including the one made before the zone
  // existed.
  EXPECT_EQ(heard.resets, 2);
  controller->Uninitialize();
  // Uninitialize also unlinks the zone from the input handler, so the next tap finds none and the
  // count of selections stays at two.
  EXPECT_EQ(input->Rubble(), nullptr);
  input->OnSelected(nullptr, true);
  EXPECT_EQ(heard.selections.size(), 2U);
  // The listener target is a local of this test while the bus belongs to the fixture, so both
  // listeners are removed before the local goes away. The delegates are built again from the same
  // object and method.
  bus->RemoveListener(PlayerBaseNotifications::ZONE_RUBBLE_SELECTION,
                      library::NotifyDelegate<SceneObjectInputData, std::shared_ptr<const ISlotZoneRubble>, bool>::From(&heard, &Heard::OnSelection));
  bus->RemoveListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>::From(&heard, &Heard::OnReset));
}

}  // namespace
}  // namespace vyk::quillon
