// The mercenary lists, the mercenary centre and the defence window: the backpack's order and
// filters, the cards' gear indicators, the detail window opened from a card, and the turret's
// equipment panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/text/GameText.h"
#include "tests/support/TestTexts.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "heroes/GearSharedDataInternal.h"
#include "platform/engine/Button.h"
#include "ui/game/TitleBar.h"
#include "screens/heroes/DefenseUI.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/HeroWindowScenes.h"
#include "screens/heroes/MercBackpack.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "binding/views/BoundStates.h"
#include "binding/views/StatefulObject.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "core/UserSharedData.h"
#include "heroes/PlayerSquad.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"
#include "tests/screens/heroes/HeroScreensSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/research/TechUI.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Fixture that runs the mercenary screens on fakes the test holds itself. Tests change roster,
// purse, gearRecord and service directly. The container and the data centre were handed those same
// objects, so a screen opened afterwards reads the change, while a screen that is already showing
// hears of it through PublishRoster or PublishGear. Googletest builds a new fixture for each test,
// so no state of these members carries over.
class MercenaryCentreTest : public gametest::GameWindowFixture {
 protected:
  // The base fixture goes first because h and container are used right after it. The services and
  // the three shared records have to be in place before a test opens a window. Only the hero
  // window scenes are registered here; a test that leads to another family of windows registers
  // those scenes itself.
  void SetUp() override {
    GameWindowFixture::SetUp();
    service->runner = h.taskRunner;
    service->roster = roster;
    container.BindInstance<IGameData>(gameData);
    // One service object answers for two interfaces, so squads put in service->squads are what a
    // reader of ISquadRoster gets, from the same object that manages the mercenaries.
    container.BindInstance<mercenary::IMercenaryManager>(service);
    container.BindInstance<ISquadRoster>(service);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(purse));
    // The test keeps the concrete type, since ReplaceGears is called on it, while the container
    // holds the same object as plain GearSharedData.
    gearRecord = std::make_shared<gear::GearSharedDataInternal>(gameData);
    h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, std::shared_ptr<GearSharedData>(gearRecord));
    HeroWindowScenes::Register();
  }
  // A backpack on a context of its own, not populating.
  MercBackpack* Backpack() {
    // The backpack reads and writes through the context beside it, so Context and the two keys are
    // set before the caller starts populating. The object goes into objects, which hands its
    // destruction to TearDown; callers must not destroy it.
    engine::GameObject* object = engine::GameObject::CreateUI("Backpack");
    auto* context = object->AddComponent<SceneModelContext>();
    auto* backpack = object->AddComponent<MercBackpack>();
    backpack->Context = context;
    backpack->CurrentBackpackKey = "Pack";
    backpack->ListKey = "List";
    objects.push_back(object);
    return backpack;
  }
  // Reduces a backpack list to mercenary ids in list order. An entry whose "Context" is missing or
  // is not a mercenary record gives -1 instead of being skipped, so a broken entry keeps its
  // position and makes the comparison fail.
  static std::vector<int32_t> Ids(const std::vector<library::ValueDictionaryPtr>& pList) {
    std::vector<int32_t> ids;
    for (const auto& item : pList) {
      const Value* context = item->TryGet("Context");
      const auto record = context ? context->AsRecord<const data::MercenaryData>() : nullptr;
      // The real ids in these tests are 10 to 15, so -1 cannot be mistaken for one of them.
      ids.push_back(record ? record->Id : -1);
    }
    return ids;
  }
  // Sets the same roster object again. The pointer does not change; the point is the SetData call,
  // which lets a populating backpack notice that the roster's content was edited. Call it after
  // the edit, not before.
  void PublishRoster() { h.dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY)->SetData(roster); }
  // Same idea for the gear record: ReplaceGears alone changes the content, and this call is what
  // makes an open equipment panel set itself up again.
  void PublishGear() { h.dataCenter->GetDataContainer<GearSharedData>(GearSharedData::KEY)->SetData(gearRecord); }
  void TearDown() override {
    // The test's own objects go before the base fixture is torn down, while what they were built
    // on still exists. The texts are cleared at the end because some tests load them with
    // UseTexts, and GameText is shared beyond this fixture.
    for (engine::GameObject* object : objects) engine::DestroyImmediate(object);
    GameWindowFixture::TearDown();
    GameText::Clear();
  }

  // Members are initialised in declaration order and the roster's initialiser takes gameData, so
  // gameData has to stay declared above roster.
  std::shared_ptr<herotest::HeroGameData> gameData = std::make_shared<herotest::HeroGameData>();
  std::shared_ptr<herotest::Roster> roster = std::make_shared<herotest::Roster>(gameData);
  std::shared_ptr<herotest::Purse> purse = std::make_shared<herotest::Purse>();
  std::shared_ptr<herotest::Service> service = std::make_shared<herotest::Service>();
  std::shared_ptr<gear::GearSharedDataInternal> gearRecord;
  // Objects a test creates outside the window stack. Whoever creates one adds it here, and adding
  // the root is enough, as its children go with it.
  std::vector<engine::GameObject*> objects;
};

// ---- order and filters ----

TEST_F(MercenaryCentreTest, RaritySortPutsRescueBeforeOwnedBeforeIntelThenRarityLevelAndId) {
  roster->Add(11, 1);  // legendary, owned
  roster->Add(12, 4);  // rarity 3, owned
  roster->Add(14, 4);  // rarity 4, owned (same level as 12)
  roster->Add(15, 4);  // rarity 4, owned: equal rarity and level to 14, higher id
  roster->rescuable = {10};  // common, rescue-ready
  // The purse key pairs 3 with a mercenary's id, so this gives 13 its intel. It makes 13 the one
  // mercenary here that is neither owned nor rescue-ready.
  purse->amounts[{3, 13}] = 2;
  // The sorter looks up roster and purse through the data centre, so both are filled before it is
  // used. No publish is needed, because the container already holds this very roster object.
  MercSorter sorter(h.dataCenter.get(), MercBackpackGroups::Rarity);
  std::vector<const data::MercenaryData*> rows = gameData->mercenaries->GetMercenaries();
  std::stable_sort(rows.begin(), rows.end(), sorter);
  std::vector<int32_t> ids;
  for (const auto* row : rows) ids.push_back(row->Id);
  // Traced by group: 10 leads as rescue-ready although it is common; the owned ones follow by
  // rarity as 11 (5), then 15 and 14 (4), then 12 (3); 13 has just intel and comes last. 14 and 15
  // tie on rarity and on level 4, and the higher id goes first.
  EXPECT_EQ(ids, (std::vector<int32_t>{10, 11, 15, 14, 12, 13}));
  // The order is strict: nothing sorts before itself.
  for (const auto* row : rows) EXPECT_FALSE(sorter(row, row));
}

// Asks the comparator directly about pairs instead of sorting a list. The two owned mercenaries
// are chosen so that level and rarity disagree: 10 is common at level 20, 11 is legendary at level
// 10. Each sort mode must therefore give the opposite answer for the same pair.
TEST_F(MercenaryCentreTest, LevelSortPutsTheHigherLevelFirstAndANotOwnedMercenaryAtLevelZero) {
  roster->Add(10, 20);  // common at level 20
  roster->Add(11, 10);  // legendary at level 10
  // 12 and 13 get the same amount of intel and neither is owned, which leaves rarity as the
  // difference that can decide between them.
  purse->amounts[{3, 12}] = 1;
  purse->amounts[{3, 13}] = 1;
  MercSorter sorter(h.dataCenter.get(), MercBackpackGroups::Level);
  EXPECT_TRUE(sorter(gameData->Row(10), gameData->Row(11)));
  EXPECT_FALSE(sorter(gameData->Row(11), gameData->Row(10)));
  // Both with intel at level 0: rarity decides (12 is rarity 3, 13 rarity 2).
  EXPECT_TRUE(sorter(gameData->Row(12), gameData->Row(13)));
  // A mercenary without a roster entry counts as level 0 and needs no special handling by the
  // caller.
  EXPECT_EQ(sorter.LevelOf(*gameData->Row(12)), 0);
  // The same pair as above under the other mode: now the legendary 11 goes before 10, although its
  // level is 10 against 20.
  MercSorter byRarity(h.dataCenter.get(), MercBackpackGroups::Rarity);
  EXPECT_TRUE(byRarity(gameData->Row(11), gameData->Row(10)));
}

// Walks one populating backpack through its switches. With show-all off, a mercenary is listed
// when it is owned or has intel; with it on, the others are appended after the known ones. The
// display filter is applied in both cases, and a published roster change rebuilds the list.
TEST_F(MercenaryCentreTest, TheBackpackListsOnlyKnownMercenariesUnlessAllAndTheDisplayFilterAlwaysApplies) {
  roster->Add(11, 1);
  purse->amounts[{3, 12}] = 1;
  MercBackpack* backpack = Backpack();
  backpack->StartPopulating();
  // 11 is owned and 12 has one piece of intel; the other four are unknown to the player and stay
  // out.
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11, 12}));
  // The two entries differ in what they carry: an owned mercenary brings its player instance, one
  // known by intel brings a progress value. Both are checked before the next call refills the
  // list.
  const auto& owned = backpack->ContextList().front();
  EXPECT_TRUE(owned->contains("ContextInstance"));
  EXPECT_TRUE(backpack->ContextList().back()->contains("IntelProgressSlider"));
  backpack->SetIncludeAllHeroes(true);
  // Known ones stay in front in their own order; the rest follow by rarity as 15 and 14 (4), 13
  // (2), 10 (1). That 12 (rarity 3) stands before 15 shows that being known outranks rarity.
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11, 12, 15, 14, 13, 10}));
  // Assigning the field does not touch the list that is already built. The SetRaritySort call
  // after it is what refills the list, even though rarity was already the order in use.
  backpack->DisplayFilterList = {DisplayEntry{BackpackFilterType::Exclude, "DisplayFilter", {"Turret"}}};
  backpack->SetRaritySort();
  // 14 and 15 are the turrets of this game data, so excluding that display filter takes these two
  // out and leaves the order of the others as it was.
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11, 12, 13, 10}));
  backpack->SetIncludeAllHeroes(false);
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11, 12}));
  // The roster changes while populating: the list follows.
  roster->Add(10, 3);
  PublishRoster();
  // 10 is now owned, so it moves ahead of 12, which has intel alone, despite being rarity 1
  // against 3.
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11, 10, 12}));
  backpack->EndPopulating();
}

// Separates two kinds of change on a backpack that has stopped populating. The show-all flag is
// stored at once but leaves the list as it was; a sort change rebuilds the list even then, and
// that rebuild takes in the stored flag.
TEST_F(MercenaryCentreTest, IncludeAllWaitsForARefillWhileIdleButASortChangeAlwaysRefills) {
  roster->Add(11, 1);
  MercBackpack* backpack = Backpack();
  backpack->StartPopulating();
  backpack->EndPopulating();
  ASSERT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11}));
  backpack->ToggleIncludeAllHeroes();
  EXPECT_TRUE(backpack->GetIncludeAllHeroes());
  EXPECT_EQ(Ids(backpack->ContextList()), (std::vector<int32_t>{11})) << "not populating: no refill";
  backpack->SetLevelSort();
  // All six mercenaries appear here: the refill used the show-all flag toggled while idle, not
  // just the new order.
  EXPECT_EQ(backpack->ContextList().size(), 6U) << "a sort change refills at once";
}

// ---- cards ----

TEST_F(MercenaryCentreTest, ACardShowsOneIndicatorPerSlotAndUnknownOrMissingGearAsEmpty) {
  // Slot 0 has no entry at all, slot 1 holds a known piece and slot 2 a piece missing from the
  // record. The three indicators below thus cover the three ways a slot can look.
  auto hero = roster->Add(12, 3);
  hero->slots = {{1, 701}, {2, 999}};  // 999: a piece the gear record does not know
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 3, 0, 12, 1)});
  PublishGear();
  engine::GameObject* card = engine::GameObject::CreateUI("Card");
  objects.push_back(card);
  // The card stays inactive while it is put together, so that its context and its
  // GearIndicatorArray are in place before the card is first active.
  card->SetActive(false);
  auto* context = card->AddComponent<SceneModelContext>();
  engine::GameObject* indicators = engine::GameObject::CreateUI("Indicators");
  indicators->transform()->SetParent(card->transform(), false);
  // The array needs a child to copy its items from. This one indicator is that template, and its
  // own context is where the copies keep "State" and "RarityColor".
  engine::GameObject::CreateUI("Indicator")->transform()->SetParent(indicators->transform(), false);
  indicators->transform()->GetChild(0)->gameObject()->AddComponent<SceneModelContext>();
  auto* array = indicators->AddComponent<UIArray>();
  auto* item = card->AddComponent<HeroCenterItemUI>();
  item->GearIndicatorArray = array;
  card->SetActive(true);
  // The player's mercenary is set as well as the static record: the slots come from the instance,
  // while the record tells the card which mercenary it shows.
  context->SetContextInstanceData(Value::Record(std::shared_ptr<const IPlayerMercenary>(hero)));
  // This shared_ptr form points at the row but shares ownership of the whole mercenary table. The
  // row is not deleted on its own, and the table cannot go away while the context still holds the
  // record.
  context->SetContextData(Value::Record(std::shared_ptr<const data::MercenaryData>(gameData->mercenaries, gameData->Row(12))));
  Settle(2);
  // Three items come from the number of gear slots, not from the two entries in hero->slots.
  ASSERT_EQ(array->CollectionCount(), 3);
  // Reads one indicator's state from its context. If the key is absent, value stays an empty
  // string, which matches neither "Default" nor "Empty" and fails the check.
  const auto state = [&](int32_t pIndex) {
    std::string value;
    array->GetItem<UIModelContextBase>(pIndex)->SearchWithKey("State", value, false);
    return value;
  };
  EXPECT_EQ(state(0), "Empty");
  EXPECT_EQ(state(1), "Default");
  EXPECT_EQ(state(2), "Empty") << "a unique id the gear record does not know";
  std::string colour;
  array->GetItem<UIModelContextBase>(1)->SearchWithKey("RarityColor", colour, false);
  EXPECT_EQ(colour, "Gold");
  // A record without a player mercenary keeps the indicators as they are.
  context->ClearValue("ContextInstance");
  context->SetContextData(Value::Record(std::shared_ptr<const data::MercenaryData>(gameData->mercenaries, gameData->Row(10))));
  Settle(2);
  // Checked before the indicators, since unchanged indicators would prove nothing if the card had
  // simply not reacted to the new record yet.
  EXPECT_EQ(item->CardMercenary()->Id, 10) << "the card read its new record";
  EXPECT_EQ(array->CollectionCount(), 3);
  EXPECT_EQ(state(1), "Default");
}

// The centre's cards are the backpack's list on the window itself: one card per listed
// mercenary, and a card's details button opens that mercenary's detail window.
TEST_F(MercenaryCentreTest, TheWindowShowsACardPerListedMercenaryAndACardsDetailsButtonOpensItsDetails) {
  roster->Add(12, 5);
  roster->Add(13, 2);
  PublishRoster();
  // The roster is filled and published before the window opens, so the first list the centre
  // builds already has both mercenaries.
  Stack()->ShuffleOpen(std::make_shared<MercenaryCenterUIData>());
  Settle(20);
  auto* centre = Top<MercenaryCenterUI>("HUD");
  ASSERT_NE(centre, nullptr);
  engine::Transform* cards = centre->transform()->Find("MercenaryArray");
  ASSERT_NE(cards, nullptr);
  std::vector<int32_t> shown;
  engine::Transform* card13 = nullptr;
  for (int i = 0; i < cards->childCount(); ++i) {
    engine::Transform* card = cards->GetChild(i);
    // Inactive children are not cards on show, so they are passed over, and GetComponent is asked
    // of the visible ones.
    if (!card->gameObject()->activeSelf()) continue;
    auto* item = card->gameObject()->GetComponent<HeroCenterItemUI>();
    ASSERT_NE(item, nullptr);
    const int32_t id = item->CardMercenary() != nullptr ? item->CardMercenary()->Id : -1;
    shown.push_back(id);
    if (id == 13) card13 = card;
  }
  // This test is about which mercenaries have a card, so the ids are sorted to keep it independent
  // of the window's order. The order has a test of its own.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int32_t>{12, 13})) << "the owned mercenaries, one card each";
  ASSERT_NE(card13, nullptr);
  engine::Transform* details = card13->Find(MercenaryCenterUI::DETAILS_BUTTON);
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*details->gameObject(), ""));
  Settle(20);
  auto* opened = Top<HeroDetailUI>("HUD");
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened->ShownMercenary(), nullptr);
  EXPECT_EQ(opened->ShownMercenary()->Id, 13);
  EXPECT_NE(opened->ShownInstance(), nullptr) << "an owned mercenary";
}

// A card's manage button, pressed as a player does, opens the card's details as its details button
// does; a card that holds no record (its list entry lost it) opens the detail window on an empty
// record rather than nothing.
TEST_F(MercenaryCentreTest, ACardsManageButtonOpensItsDetailsAndACardWithoutARecordOpensAnEmptyOne) {
  roster->Add(12, 5);
  PublishRoster();
  Stack()->ShuffleOpen(std::make_shared<MercenaryCenterUIData>());
  Settle(20);
  auto* centre = Top<MercenaryCenterUI>("HUD");
  ASSERT_NE(centre, nullptr);
  engine::Transform* cards = centre->transform()->Find("MercenaryArray");
  ASSERT_NE(cards, nullptr);
  engine::Transform* card12 = nullptr;
  // Looks the card up by the record it holds and not by position. CardMercenary() can be null, so
  // that is tested before Id is read.
  for (int i = 0; i < cards->childCount(); ++i) {
    auto* item = cards->GetChild(i)->gameObject()->GetComponent<HeroCenterItemUI>();
    if (cards->GetChild(i)->gameObject()->activeSelf() && item->CardMercenary() != nullptr && item->CardMercenary()->Id == 12) {
      card12 = cards->GetChild(i);
    }
  }
  ASSERT_NE(card12, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*card12->gameObject(), MercenaryCenterUI::MANAGE_BUTTON));
  Settle(20);
  auto* details = Top<HeroDetailUI>("HUD");
  ASSERT_NE(details, nullptr) << "the manage button opened nothing";
  ASSERT_NE(details->ShownMercenary(), nullptr);
  EXPECT_EQ(details->ShownMercenary()->Id, 12);
  EXPECT_NE(details->ShownInstance(), nullptr);
  details->CloseWindow();
  Settle(20);
  // The first detail window has to be gone before the second press. Otherwise the Top lookup below
  // could find the old window and the test would pass without a new one having opened.
  ASSERT_EQ(Top<HeroDetailUI>("HUD"), nullptr);

  // The card's entry without its record: the details still open, on an empty record.
  card12->gameObject()->GetComponent<UIModelContextBase>()->ClearValue("Context");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*card12->gameObject(), MercenaryCenterUI::DETAILS_BUTTON));
  Settle(20);
  details = Top<HeroDetailUI>("HUD");
  ASSERT_NE(details, nullptr) << "a card without a record opened nothing";
  ASSERT_NE(details->ShownMercenary(), nullptr);
  // Id 0 belongs to no mercenary in this data. The window gets a non-null record to show, which is
  // why the pointer is asserted first and then its id.
  EXPECT_EQ(details->ShownMercenary()->Id, 0) << "the empty record";
  EXPECT_EQ(details->ShownInstance(), nullptr);
}

// The window's list controls: the two sort buttons order the shown cards by rarity or by level
// first, and the show-all switch lists every mercenary of the game (and tells the detail window
// opened from a card to show all too).
TEST_F(MercenaryCentreTest, TheSortButtonsOrderTheCardsAndTheShowAllSwitchListsEveryMercenary) {
  // Level and rarity disagree for these two, so switching the sort must swap them: 11 then 10 by
  // rarity, 10 then 11 by level.
  roster->Add(10, 20);  // common at level 20
  roster->Add(11, 10);  // legendary at level 10
  PublishRoster();
  Stack()->ShuffleOpen(std::make_shared<MercenaryCenterUIData>());
  Settle(20);
  auto* centre = Top<MercenaryCenterUI>("HUD");
  ASSERT_NE(centre, nullptr);
  // Reads the ids from the list the window wrote to its context, so the order is that of the data
  // and not of the child objects. A missing list returns as empty and a broken entry as -1; either
  // way the EXPECT_EQ fails with a readable difference.
  const auto listed = [&] {
    library::ValueListPtr cards;
    std::vector<int32_t> ids;
    if (!centre->modelContext->SearchWithKey(MercenaryCenterUI::CARDS_KEY, cards, false) || !cards) return ids;
    for (const Value& card : *cards) {
      const Value* context = card.AsDictionary() ? card.AsDictionary()->TryGet("Context") : nullptr;
      const auto record = context ? context->AsRecord<const data::MercenaryData>() : nullptr;
      ids.push_back(record ? record->Id : -1);
    }
    return ids;
  };
  // A failed ASSERT inside a lambda leaves just the lambda, not the test. Callers therefore wrap
  // each call in ASSERT_NO_FATAL_FAILURE, which stops the test when the button is missing or
  // cannot be pressed.
  const auto press = [&](const char* pButton) {
    engine::Transform* control = centre->transform()->Find(pButton);
    ASSERT_NE(control, nullptr) << pButton;
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*control->gameObject(), "")) << pButton;
    Settle(2);
  };
  EXPECT_EQ(listed(), (std::vector<int32_t>{11, 10})) << "rarity first by default";
  ASSERT_NO_FATAL_FAILURE(press(MercenaryCenterUI::LEVEL_SORT_BUTTON));
  EXPECT_EQ(listed(), (std::vector<int32_t>{10, 11})) << "level first";
  ASSERT_NO_FATAL_FAILURE(press(MercenaryCenterUI::RARITY_SORT_BUTTON));
  EXPECT_EQ(listed(), (std::vector<int32_t>{11, 10}));
  ASSERT_NO_FATAL_FAILURE(press(MercenaryCenterUI::SHOW_ALL_BUTTON));
  // Owned 11 and 10 stay in front; the others follow by rarity as 15 and 14 (4), 12 (3), 13 (2),
  // with the higher id first where rarity and level are equal.
  EXPECT_EQ(listed(), (std::vector<int32_t>{11, 10, 15, 14, 12, 13})) << "every mercenary, known ones first";
  // A card opened now tells the detail window to show all.
  engine::Transform* cards = centre->transform()->Find("MercenaryArray");
  engine::Transform* card12 = nullptr;
  // The search runs after the switch was pressed, because 12 is neither owned nor known by intel
  // and has no card before that.
  for (int i = 0; i < cards->childCount(); ++i) {
    auto* item = cards->GetChild(i)->gameObject()->GetComponent<HeroCenterItemUI>();
    if (cards->GetChild(i)->gameObject()->activeSelf() && item->CardMercenary() != nullptr && item->CardMercenary()->Id == 12) {
      card12 = cards->GetChild(i);
    }
  }
  ASSERT_NE(card12, nullptr) << "a card of mercenary 12, known only with show-all";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*card12->gameObject(), MercenaryCenterUI::DETAILS_BUTTON));
  Settle(20);
  auto* details = Top<HeroDetailUI>("HUD");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->ShownMercenary()->Id, 12);
  EXPECT_EQ(details->ShownInstance(), nullptr) << "12 is not owned: no player mercenary";
  // ShowAll travels in the data the detail window was opened with. Without it the window's own
  // strip would have no reason to include 12, which is what the index check below confirms.
  ASSERT_NE(details->Data(), nullptr);
  EXPECT_TRUE(details->Data()->ShowAll);
  EXPECT_GE(details->MercIndex(), 0) << "12 is in the strip without intel";
  details->CloseWindow();
  Settle(20);
  // The same button switches back, so the press has to come after the details closed and the
  // centre is on top again.
  ASSERT_NO_FATAL_FAILURE(press(MercenaryCenterUI::SHOW_ALL_BUTTON));
  EXPECT_EQ(listed(), (std::vector<int32_t>{11, 10})) << "switched off again";
}

// A card's face on the window: the labels, bars, tint and state switches read the card's own
// mercenary (cards are copies of one template), and a press on the body opens its details.
TEST_F(MercenaryCentreTest, EachCardsFaceShowsItsOwnMercenaryAndItsBodyOpensItsDetails) {
  // The cards' views read the game data through the shared game systems, as in the client.
  UIModelContextBase::InitializeGameSystems();
  // The game systems are shared state, and a failed ASSERT returns from the test at once. Putting
  // the reset in a destructor makes it run on that path too, and before TearDown.
  struct SystemsReset {
    ~SystemsReset() { UIModelContextBase::ResetGameSystems(); }
  } reset;
  roster->Add(11, 5);       // the highest level: mastered
  roster->Add(12, 4);       // level 4 needs nothing more: a full bar
  roster->Add(13, 2, 100);  // level 2 needs 200
  PublishRoster();
  Stack()->ShuffleOpen(std::make_shared<MercenaryCenterUIData>());
  Settle(20);
  auto* centre = Top<MercenaryCenterUI>("HUD");
  ASSERT_NE(centre, nullptr);
  engine::Transform* cards = centre->transform()->Find("MercenaryArray");
  ASSERT_NE(cards, nullptr);
  // Finds a shown card by the id its own mercenary context reports, or gives null. Copies of one
  // template look alike by name, so the id is what tells them apart.
  const auto cardOf = [&](int32_t pId) -> engine::GameObject* {
    for (int i = 0; i < cards->childCount(); ++i) {
      engine::GameObject* card = cards->GetChild(i)->gameObject();
      auto* context = card->GetComponent<UIMercenaryModelContext>();
      if (card->activeSelf() && context != nullptr && context->MercenaryID() == pId) return card;
    }
    return nullptr;
  };
  const auto text = [](engine::GameObject* pCard, const char* pPart) {
    engine::Transform* part = pCard->transform()->Find(pPart);
    return part != nullptr ? part->gameObject()->GetComponent<engine::Text>()->text() : std::string("<none>");
  };
  const auto state = [](engine::GameObject* pCard) {
    engine::Transform* part = pCard->transform()->Find("OwnershipStates");
    return part != nullptr ? part->gameObject()->GetComponent<StatefulObject>()->CurrentStateName() : std::string("<none>");
  };
  // The bar's value is a share from 0 to 1: 13 holds 100 of the 200 its level needs, hence 0.5.
  const auto bar = [](engine::GameObject* pCard) {
    return pCard->transform()->Find(MercenaryCenterUI::CARD_XP_BAR)->gameObject()->GetComponent<engine::Slider>()->value();
  };
  const auto tint = [](engine::GameObject* pCard) {
    return pCard->transform()->Find(MercenaryCenterUI::CARD_RARITY)->gameObject()->GetComponent<engine::Image>()->color();
  };
  engine::GameObject* card11 = cardOf(11);
  engine::GameObject* card12 = cardOf(12);
  engine::GameObject* card13 = cardOf(13);
  ASSERT_NE(card11, nullptr);
  ASSERT_NE(card12, nullptr);
  ASSERT_NE(card13, nullptr);
  // What a card's face should show. The three cards are checked together after all were set up, so
  // a view still bound to the template or to a neighbour's context would show the wrong
  // mercenary's values.
  struct Case {
    engine::GameObject* card;
    std::string level;
    std::string ownership;
    float experience;
    int32_t rarity;
  };
  // The three rows are the three kinds of bar: 11 is at the highest level and shows "Mastered"
  // with 0, 12 has nothing left to gather for its level and shows a full 1, and 13 is halfway.
  // Their rarities 5, 3 and 2 differ, so the tints do as well.
  for (const Case& c : {Case{card11, "5", "Mastered", 0.0F, 5}, Case{card12, "4", "OwnedState", 1.0F, 3},
                        Case{card13, "2", "OwnedState", 0.5F, 2}}) {
    SCOPED_TRACE(c.level);
    const std::string level = text(c.card, MercenaryCenterUI::CARD_LEVEL);
    // back() on an empty string is undefined, so emptiness ends the test here. Just the last
    // character is compared, which leaves any prefix of the label open; this works because the
    // levels used are single digits.
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.back(), c.level.back()) << level;
    EXPECT_EQ(state(c.card), c.ownership);
    EXPECT_FLOAT_EQ(bar(c.card), c.experience);
    EXPECT_EQ(tint(c.card), HeroRarityColorDefinition::Instance()->GetTintForRarity(c.rarity));
    // The card's own indicator row, one per gear slot (not the template's).
    EXPECT_EQ(c.card->transform()->Find("GearIndicators")->gameObject()->GetComponent<UIArray>()->CollectionCount(), 3);
  }
  // The cards of the list lie on one another: the body's own button takes the press.
  engine::Transform* body = card13->transform()->Find(MercenaryCenterUI::CARD_BODY_BUTTON);
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*body->gameObject(), ""));
  Settle(20);
  auto* opened = Top<HeroDetailUI>("HUD");
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened->ShownMercenary(), nullptr);
  EXPECT_EQ(opened->ShownMercenary()->Id, 13);
  // 13 is owned, so pressing the body has to pass on the player's mercenary and not just the
  // static record.
  EXPECT_NE(opened->ShownInstance(), nullptr);
}

// A card of a mercenary not held shows the intel gathered towards it ("gathered/needed" and its
// bar); a held one shows no intel but one indicator per gear slot in the state of that slot.
TEST_F(MercenaryCentreTest, ACardNotHeldShowsItsIntelAndAHeldCardsIndicatorsShowTheirSlotsStates) {
  testing::UseTexts({{"LEVEL_SHORT_TEXT", "Lv"}});  // the game's texts loaded, as in the client
  UIModelContextBase::InitializeGameSystems();
  struct SystemsReset {
    ~SystemsReset() { UIModelContextBase::ResetGameSystems(); }
  } reset;
  // Add returns the new player mercenary, so its slots can be filled in the same statement. The
  // piece 701 must also be in the gear record, or its slot would show as empty.
  roster->Add(12, 3)->slots = {{1, 701}};
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 3, 0, 12, 1)});
  PublishGear();
  purse->amounts[{3, 13}] = 5;  // of the 20 it needs
  PublishRoster();
  Stack()->ShuffleOpen(std::make_shared<MercenaryCenterUIData>());
  Settle(20);
  auto* centre = Top<MercenaryCenterUI>("HUD");
  ASSERT_NE(centre, nullptr);
  engine::Transform* cards = centre->transform()->Find("MercenaryArray");
  // Same lookup as in the previous test: an active child whose mercenary context reports the
  // wanted id, or null.
  const auto cardOf = [&](int32_t pId) -> engine::GameObject* {
    for (int i = 0; i < cards->childCount(); ++i) {
      engine::GameObject* card = cards->GetChild(i)->gameObject();
      auto* context = card->GetComponent<UIMercenaryModelContext>();
      if (card->activeSelf() && context != nullptr && context->MercenaryID() == pId) return card;
    }
    return nullptr;
  };
  // What a player reads: a label's text while it is shown.
  const auto shownText = [](engine::GameObject* pCard, const char* pPath) -> std::string {
    engine::Transform* part = pCard->transform()->Find(pPath);
    if (part == nullptr) return "(none)";
    // activeInHierarchy also covers a label whose parent is switched off, although the label
    // itself is still active. The three results keep apart a missing label, a hidden one and its
    // text.
    if (!part->gameObject()->activeInHierarchy()) return "(hidden)";
    return part->gameObject()->GetComponent<engine::Text>()->text();
  };
  engine::GameObject* notHeld = cardOf(13);
  engine::GameObject* held = cardOf(12);
  ASSERT_NE(notHeld, nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(shownText(notHeld, "Intel/Label"), "5/20");
  engine::Transform* bar = notHeld->transform()->Find("IntelProgressBar/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  // 5 of 20 gathered gives 5 / 20 = 0.25, the same two numbers the label shows.
  EXPECT_FLOAT_EQ(bar->gameObject()->GetComponent<engine::Slider>()->value(), 0.25F);
  EXPECT_EQ(shownText(held, "Intel/Label"), "(hidden)") << "a held mercenary gathers no intel";
  engine::Transform* indicators = held->transform()->Find("GearIndicators");
  ASSERT_NE(indicators, nullptr);
  // Joining the states into one string checks number, order and content at once. Each state shown
  // adds its name and a space, so an indicator with two states on, or a fourth indicator, would
  // lengthen the string.
  std::string states;
  for (engine::GameObject* indicator : ::vyk::testing::UIProbe::ShownChildren(*indicators)) {
    states += ::vyk::testing::UIProbe::ShownStates(*indicator->transform(), "States");
  }
  EXPECT_EQ(states, "Empty Default Empty ") << "three slots, the second worn";
}

// A tribe group lists the held mercenaries, then the rescuable ones, then those with intel, each
// part by rarity (highest first); each card is handed its held mercenary, so a held card shows its
// level and its slots. A copy of the group (made with the panel it stands in) fills its own list;
// a group with nothing to list hides.
TEST_F(MercenaryCentreTest, ATribeGroupListsHeldThenRescuableThenIntelCardsByRarityAndHidesWhenEmpty) {
  testing::UseTexts({{"LEVEL_SHORT_TEXT", "Lv"}});
  UIModelContextBase::InitializeGameSystems();
  struct SystemsReset {
    ~SystemsReset() { UIModelContextBase::ResetGameSystems(); }
  } reset;
  roster->Add(12, 3)->slots = {{1, 701}};  // rarity 3
  roster->Add(14, 2);                      // rarity 4
  roster->rescuable = {10};                // rarity 1
  purse->amounts[{3, 13}] = 4;             // rarity 2
  purse->amounts[{3, 11}] = 1;             // rarity 5
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(701, 3, 0, 12, 1)});
  PublishGear();
  PublishRoster();
  // Creates a UI object under a parent and returns it. Just the root group is added to objects;
  // what is made here is destroyed along with it.
  const auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    return object;
  };
  engine::GameObject* group = engine::GameObject::CreateUI("TribeGroup");
  objects.push_back(group);
  auto* groupContext = group->AddComponent<SceneModelContext>();
  engine::GameObject* cards = child(group, "Cards");
  engine::GameObject* card = child(cards, "Card");
  // The face is built on the card's own context, which is added in the same call. It has to exist
  // on the template before the array makes cards from it.
  MercenaryCenterUI::BuildCardFace(card, card->AddComponent<UIMercenaryModelContext>());
  engine::GameObject* indicators = child(card, "GearIndicators");
  engine::GameObject* indicator = child(indicators, "Indicator");
  indicator->AddComponent<SceneModelContext>();
  // Gives the indicator one object per state and shows the one named by "State" in its context.
  // ShownStates reads these objects further down.
  AddBoundStates(indicator, "States", "State", {"Default", "Empty"});
  card->AddComponent<HeroCenterItemUI>()->GearIndicatorArray = indicators->AddComponent<UIArray>();
  auto* tribe = group->AddComponent<HeroCenterGroupUI>();
  // The group's references are set by hand before it is copied. The copy has to end up with
  // references into its own children; if they still pointed at the original, Setup on the copy
  // would fill the wrong list.
  tribe->Context = groupContext;
  tribe->MercenaryArray = cards->AddComponent<UIArray>();

  engine::GameObject* copy = engine::Instantiate(group);
  objects.push_back(copy);
  // Setup runs on the copy and not on the original, which is what lets the last check of this part
  // tell the two lists apart.
  copy->GetComponent<HeroCenterGroupUI>()->Setup("North", roster);
  Settle(2);
  engine::Transform* copyCards = copy->transform()->Find("Cards");
  ASSERT_NE(copyCards, nullptr);
  std::vector<int32_t> shown;
  engine::GameObject* held12 = nullptr;
  for (engine::GameObject* shownCard : ::vyk::testing::UIProbe::ShownChildren(*copyCards)) {
    const int32_t id = shownCard->GetComponent<UIMercenaryModelContext>()->MercenaryID();
    shown.push_back(id);
    if (id == 12) held12 = shownCard;
  }
  // Held comes first as 14 (4) and 12 (3), then rescuable 10, then 11 (5) and 13 (2) with intel.
  // The legendary 11 stands behind the common 10, so the parts are not merged into one order by
  // rarity.
  EXPECT_EQ(shown, (std::vector<int32_t>{14, 12, 10, 11, 13})) << "held, rescuable, with intel; 15 has none of these";
  ASSERT_NE(held12, nullptr);
  engine::Transform* level = held12->transform()->Find(MercenaryCenterUI::CARD_LEVEL);
  ASSERT_NE(level, nullptr);
  // The level comes from the player's mercenary, so "Lv 3" can appear only if the group passed
  // that on to the card along with the static record.
  EXPECT_EQ(level->gameObject()->GetComponent<engine::Text>()->text(), "Lv 3") << "the card was handed its held mercenary";
  std::string states;
  for (engine::GameObject* shownIndicator : ::vyk::testing::UIProbe::ShownChildren(*held12->transform()->Find("GearIndicators"))) {
    states += ::vyk::testing::UIProbe::ShownStates(*shownIndicator->transform(), "States");
  }
  EXPECT_EQ(states, "Empty Default Empty ");
  EXPECT_EQ(cards->transform()->childCount(), 1) << "the original's list holds only its template";

  // Nothing held, rescuable or with intel: the group hides.
  purse->amounts.clear();
  // An empty roster alone would not do: 11 and 13 would still be listed for their intel, so the
  // purse is cleared first. The copy is not set up again and therefore stays visible.
  tribe->Setup("North", std::make_shared<herotest::Roster>(gameData));
  EXPECT_FALSE(group->activeSelf());
  EXPECT_TRUE(copy->activeSelf());
}

// ---- defence ----

TEST_F(MercenaryCentreTest, WithoutSquadsNothingIsWrittenButTheTurretsGearIsShown) {
  // 14 is a turret and the one turret held here, so the window has a clear choice of whose gear to
  // show. Its piece 801 sits in slot 0.
  roster->Add(14, 5)->slots = {{0, 801}};
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(801, 1, 0, 14, 1)});
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  // With no squad in service->squads the key must be absent altogether, not present with an empty
  // value.
  EXPECT_FALSE(defence->ScreenContext->Blackboard().contains("DefensiveSquad"));
  UIArray* slots = defence->EquipmentModule->SlotsArray.Get();
  ASSERT_EQ(slots->CollectionCount(), 3);
  EXPECT_TRUE(slots->GetItem<UIModelContextBase>(0)->Blackboard().contains("ContextInstance"));
  // Taking the piece off (a new gear list) sets the panel up again.
  roster->heroes[14]->slots.clear();
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(801, 1, 0, 0, 1)});
  PublishGear();
  // There is no Settle before this check, so the panel has to react during the publish itself. The
  // slots array from before is still the one in use.
  EXPECT_FALSE(slots->GetItem<UIModelContextBase>(0)->Blackboard().contains("ContextInstance"));
}

// The default defender squad is written with its members' cards, its icon and its power; a squad
// without members writes no card and the power of an empty army. (These tables hold no unit
// rows, so the members' own cards are left to the deployment tests' tables.)
TEST_F(MercenaryCentreTest, TheDefaultDefendersMembersIconAndPowerAreWritten) {
  // The defence window needs the scripts both for unit assignment and for army power, and one fake
  // serves both interfaces. These bindings and the user record must exist before the window opens.
  auto scripts = std::make_shared<deploymenttest::FakeSharedScripts>();
  container.BindInstance<ISharedScriptingManager>(scripts);
  container.BindInstance<IArmyPowerCalculator>(scripts);
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(900));
  // Two mercenaries are held but are not in the squad. The expected power of 0 shows that it is
  // taken from the squad's members and not from the whole roster.
  roster->Add(12, 2);
  roster->Add(13, 4);
  const struct {
    const char* name;
    std::vector<int32_t> members;
    double power;
  } cases[] = {{"empty", {}, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a squad of its own, put into the service before the window opens, so members
    // cannot carry over between rows.
    auto squad = std::make_shared<mercenary::PlayerSquad>(1);
    for (int32_t id : c.members) squad->TryAddMemberAtPreferredPosition(id, nullptr, gameData.get());
    service->squads = {squad};
    Stack()->OpenWindow(std::make_shared<DefenseUIData>());
    Settle(20);
    auto* defence = Top<DefenseUI>("HUD");
    ASSERT_NE(defence, nullptr);
    library::ValueDictionaryPtr written;
    ASSERT_TRUE(defence->ScreenContext->SearchWithKey("DefensiveSquad", written, false));
    ASSERT_NE(written, nullptr);
    const auto members = written->at("Members").AsList();
    ASSERT_NE(members, nullptr);
    // An empty squad still writes "Members" as a list of size 0, and the key "Icon" as well, which
    // differs from having no squad, where "DefensiveSquad" itself is absent.
    EXPECT_EQ(members->size(), c.members.size());
    EXPECT_TRUE(written->contains(std::string("Icon")));
    EXPECT_DOUBLE_EQ(written->at("Power").ToDouble(), c.power);
    EXPECT_NE(defence->transform()->Find(DefenseUI::TECH_TREE_BUTTON), nullptr) << "the research button is on the window";
    // The window is closed and given time to go, so the next row opens a new one instead of
    // finding this one on top.
    defence->CloseWindow();
    Settle(5);
  }
}

// The counterpart of the test with a single turret. 14 wears the same piece as there, but with 15
// also held the window does not pick one of the two, so the panel gets no slots at all: 0 and not
// three empty ones.
TEST_F(MercenaryCentreTest, TwoTurretsLeaveTheEquipmentPanelUnset) {
  roster->Add(14, 5)->slots = {{0, 801}};
  roster->Add(15, 5);
  gearRecord->ReplaceGears({std::make_shared<gear::GearInstanceData>(801, 1, 0, 14, 1)});
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  EXPECT_EQ(defence->EquipmentModule->SlotsArray->CollectionCount(), 0);
}

// The research button opens the research window on the defence tree.
TEST_F(MercenaryCentreTest, TheDefenceWindowsResearchButtonOpensTheDefenceTree) {
  // The fixture registers the hero windows alone; without this call the stack would have no
  // research window scene to open.
  manufacturing::ProductionWindowScenes::Register();
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*defence->gameObject(), DefenseUI::TECH_TREE_BUTTON));
  Settle(20);
  auto* research = Top<TechUI>("HUD");
  ASSERT_NE(research, nullptr) << "no research window opened";
  ASSERT_NE(research->Data(), nullptr);
  EXPECT_TRUE(research->Data()->doesOpenToSpecificTechTree);
  EXPECT_EQ(research->Data()->initialTechTreeRef, 2);
}

// A member card of the defender squad shows its mercenary in the hero detail window, as owned.
TEST_F(MercenaryCentreTest, ADefenderCardsPressOpensItsMercenarysDetails) {
  testing::UseTexts({{"LEVEL_SHORT_TEXT", "Lv"}});  // the game's texts loaded: amounts are written out
  auto scripts = std::make_shared<deploymenttest::FakeSharedScripts>();
  container.BindInstance<ISharedScriptingManager>(scripts);
  container.BindInstance<IArmyPowerCalculator>(scripts);
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(900));
  // Adds the unit rows to the game data, which the member's card is built from. It comes before
  // the squad is put together and before the window opens.
  gameData->WithUnits();
  auto member = roster->Add(12, 2);
  auto squad = std::make_shared<mercenary::PlayerSquad>(1);
  squad->TryAddMemberAtPreferredPosition(12, nullptr, gameData.get());
  // The result of adding the member is not looked at above, so the squad's content is verified
  // here. If the member had been refused, the later failures would point at the window instead of
  // at the setup.
  ASSERT_EQ(squad->GetMemberMercIDs(), (std::vector<int32_t>{12}));
  service->squads = {squad};
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  engine::Transform* members = defence->transform()->Find(DefenseUI::MEMBERS);
  ASSERT_NE(members, nullptr);
  const auto cards = ::vyk::testing::UIProbe::ShownChildren(*members);
  ASSERT_TRUE(defence->ScreenContext->Blackboard().contains("DefensiveSquad"));
  ASSERT_EQ(cards.size(), 1U) << "one card per member";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*cards[0]->transform(), "Level"), "2") << "the card shows its member's level";
  library::ValueDictionaryPtr written;
  ASSERT_TRUE(defence->ScreenContext->SearchWithKey("DefensiveSquad", written, false));
  // The fake's power is 100.5 per level, so a level-2 member gives 2 x 100.5 = 201.0. The half
  // point makes a power computed for another level easy to notice.
  EXPECT_DOUBLE_EQ(written->at("Power").ToDouble(), 201.0) << "the scripts' 100.5 a level for the level-2 member";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*defence->transform(), DefenseUI::SQUAD_POWER), "201") << "the window shows the squad's power";
  auto* button = cards[0]->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << cards[0]->name();
  EXPECT_TRUE(button->IsInteractable()) << cards[0]->name();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*cards[0], ""));
  Settle(20);
  auto* details = Top<HeroDetailUI>("HUD");
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->ShownMercenary()->Id, 12);
  // Compares the object itself, not its values: the details must show the mercenary the roster
  // returned from Add, so a later change to it is a change to what the window holds.
  EXPECT_EQ(details->ShownInstance(), member) << "the member's own mercenary";
}

// The defender squad is read again each time the window comes back on top (here after a member's
// details close over it): the card shows the member's new level. A pass on which the scripts give
// no unit assignment writes nothing, so the window keeps what it showed before.
TEST_F(MercenaryCentreTest, TheDefenderSquadIsReadAgainWhenTheWindowComesBackUnlessNoAssignmentIsGiven) {
  testing::UseTexts({{"LEVEL_SHORT_TEXT", "Lv"}});
  auto scripts = std::make_shared<deploymenttest::FakeSharedScripts>();
  container.BindInstance<ISharedScriptingManager>(scripts);
  container.BindInstance<IArmyPowerCalculator>(scripts);
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(900));
  gameData->WithUnits();
  auto member = roster->Add(12, 2);
  auto squad = std::make_shared<mercenary::PlayerSquad>(1);
  squad->TryAddMemberAtPreferredPosition(12, nullptr, gameData.get());
  service->squads = {squad};
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  engine::Transform* members = defence->transform()->Find(DefenseUI::MEMBERS);
  ASSERT_NE(members, nullptr);
  // Fetches the shown cards anew on every call, since reading the squad again may replace them.
  // Any count other than one is returned as text, so the comparison with a level fails and names
  // the count.
  const auto shownLevel = [&]() -> std::string {
    const auto cards = ::vyk::testing::UIProbe::ShownChildren(*members);
    return cards.size() == 1U ? ::vyk::testing::UIProbe::LabelText(*cards[0]->transform(), "Level") : "cards: " + std::to_string(cards.size());
  };
  // Covers the defence window with a member's details and uncovers it again, which is what
  // triggers the new read. It uses ASSERT inside a lambda, so callers check it with
  // ASSERT_NO_FATAL_FAILURE. The last check makes sure the same window came back, not a newly
  // opened one.
  const auto showAndCloseDetails = [&] {
    const auto cards = ::vyk::testing::UIProbe::ShownChildren(*members);
    ASSERT_EQ(cards.size(), 1U);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*cards[0], ""));
    Settle(20);
    auto* details = Top<HeroDetailUI>("HUD");
    ASSERT_NE(details, nullptr);
    details->CloseWindow();
    Settle(20);
    ASSERT_EQ(Top<DefenseUI>("HUD"), defence) << "the defence window is back on top";
  };
  EXPECT_EQ(shownLevel(), "2");

  // The level is changed on the object without publishing the roster, so the window can learn of
  // it only by reading the squad again when it returns.
  member->level = 3;
  ASSERT_NO_FATAL_FAILURE(showAndCloseDetails());
  EXPECT_EQ(shownLevel(), "3") << "the squad is read again as the window comes in";
  library::ValueDictionaryPtr written;
  ASSERT_TRUE(defence->ScreenContext->SearchWithKey("DefensiveSquad", written, false));
  // 3 x 100.5 = 301.5, so the power was computed again along with the card.
  EXPECT_DOUBLE_EQ(written->at("Power").ToDouble(), 301.5) << "the power of the level-3 member";

  // From here on the fake gives no unit assignment. The level is raised as well, so a pass that
  // did write would be visible: the card would read "4" and the power 4 x 100.5 = 402.
  scripts->assign = false;
  member->level = 4;
  ASSERT_NO_FATAL_FAILURE(showAndCloseDetails());
  EXPECT_EQ(shownLevel(), "3") << "no assignment: nothing is written on that pass";
  ASSERT_TRUE(defence->ScreenContext->SearchWithKey("DefensiveSquad", written, false));
  // Card and power both stay at the level-3 values, so the pass is left as a whole and does not
  // update one of the two.
  EXPECT_DOUBLE_EQ(written->at("Power").ToDouble(), 301.5);
}

// The shown defence window drives its own title bar: its back control closes the window.
TEST_F(MercenaryCentreTest, TheDefenceWindowsBackControlClosesIt) {
  Stack()->OpenWindow(std::make_shared<DefenseUIData>());
  Settle(20);
  auto* defence = Top<DefenseUI>("HUD");
  ASSERT_NE(defence, nullptr);
  ASSERT_NE(defence->Title.Get(), nullptr);
  // Being a descendant of the window shows that the control pressed below belongs to this window
  // and not to a title bar elsewhere in the scene.
  EXPECT_TRUE(defence->Title->transform()->IsChildOf(defence->transform())) << "the window's own title bar";
  engine::Transform* back = defence->transform()->Find("TitleBar/Back");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*back->gameObject(), ""));
  Settle(20);
  EXPECT_EQ(Top<DefenseUI>("HUD"), nullptr) << "the back control closed the window";
}

}  // namespace
}  // namespace vyk::quillon
