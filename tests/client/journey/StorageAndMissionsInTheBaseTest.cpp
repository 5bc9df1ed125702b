// The marchless missions and the storage as a player reaches them in the base: the whole client
// against the local server's sample world. The base holds the local mission manager and the
// marker of the sample static mission "Outpost", whose tap opens its preview, which shows the
// camp's rewards (the amount of each) and where the camp's condition is met and the fight button
// opens the deployment window for the camp; the base's mission panel, whose buttons a finger
// reaches; the navigation bar's mission button opens the bounty mission window with the sample's
// bounty missions, one button each, and its join button opens the deployment window for the
// selected mission, where a pressed mercenary is sent with the spot's troops and the fight ends
// in the bounty report, after which the fought mission leaves the list. The storage button opens
// the storage window, whose junk list shows the sample player's "ScrapMetal" and "OldGear"; the
// mercenary button opens the mercenary centre, whose card body opens the mercenary's details;
// the squad button opens the squad window, whose emblem picker offers the sample player's two
// emblems.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/services/IWindowUIManager.h"
#include "base/MainHUDData.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/missions/BountySharedData.h"
#include "combat/missions/MissionManager.h"
#include "core/IDataCenter.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/Obtainable.h"
#include "records/StringUtil.h"
#include "screens/base/UnitRepairUI.h"
#include "screens/combat/missions/MissionHUDManager.h"
#include "screens/combat/missions/MissionSceneObjects.h"
#include "screens/combat/missions/MissionUI.h"
#include "screens/combat/missions/StaticMissionPreviewUI.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "screens/heroes/HeroDetailUI.h"
#include "ui/windows/widgets/UIAssetImage.h"
#include "ui/windows/widgets/UIGreyscaleController.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "screens/heroes/SquadManagementUI.h"
#include "screens/heroes/GearInventoryUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "screens/hud/NavigationBar.h"
#include "tests/client/journey/WholeClientSession.h"
#include "data/text/GameText.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon::journey {
namespace {

namespace fs = std::filesystem;

class StorageAndMissionsInTheBase : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("StorageAndMissionsInTheBase", "storage-and-missions");
  }
  void TearDown() override { EndSession(30); }
  IWindowUI* Hud() {
    client->RunUntil([this] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, 100);
    return client->FindWindow(MainHUDData::SCENE_NAME);
  }
  size_t Sent(const std::string& pClass) const { return server->protocol.Received(pClass).size(); }

};

TEST_F(StorageAndMissionsInTheBase, TheBaseOffersTheStaticMissionTheBountyMissionsAndTheStorage) {
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); })) << "waiting:" << client->UnfinishedJobs();
  ASSERT_NE(MissionManager::instance(), nullptr) << "the base holds the local mission manager";

  // The storage: the junk list shows the sample player's junk.
  IWindowUI* hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/GearOrItemsButton"));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<GearInventoryUI>() != nullptr; }, 60));
  GearInventoryUI* storage = client->FindOfType<GearInventoryUI>();
  std::set<int32_t> junk;
  ASSERT_TRUE(client->RunUntil([&] {
    junk.clear();
    library::ValueListPtr items;
    auto* context = storage->transform()->Find("Junk")->gameObject()->GetComponent<UIModelContextBase>();
    if (context == nullptr || !context->SearchWithKey("Items", items, false) || !items) return false;
    for (const library::Value& item : *items) {
      const auto& entry = item.AsDictionary();
      const library::Value* held = entry ? entry->TryGet("Context") : nullptr;
      if (held == nullptr) continue;
      if (const auto* boxed = held->Unbox<data::Obtainable>()) junk.insert(boxed->SubType);
      if (const auto shared = held->AsRecord<data::Obtainable>()) junk.insert(shared->SubType);
    }
    return !junk.empty();
  }, 60)) << "the junk list stays empty";
  EXPECT_TRUE(junk.contains(StringUtil::GetStringHash("ScrapMetal")));
  EXPECT_TRUE(junk.contains(StringUtil::GetStringHash("OldGear")));
  // The gear list: the sample's cannon shows its name and level on its row, and the plating its
  // name on its own.
  std::string cannonName;
  std::string cannonLevel;
  std::string platingName;
  ASSERT_TRUE(client->RunUntil([&] {
    engine::Transform* rows = storage->transform()->Find("Gear/Rows");
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::GameObject* row = rows->GetChild(i)->gameObject();
      auto* context = row->GetComponent<UIModelContextBase>();
      std::string reference;
      if (!row->activeSelf() || context == nullptr || !context->SearchWithKey("GearReference", reference, false)) continue;
      if (reference == "Plating") platingName = ::vyk::testing::UIProbe::LabelText(*row->transform(), "Name");
      if (reference != "Cannon") continue;
      cannonName = ::vyk::testing::UIProbe::LabelText(*row->transform(), "Name");
      cannonLevel = ::vyk::testing::UIProbe::LabelText(*row->transform(), "Level");
    }
    return cannonLevel == "2" && !platingName.empty();
  }, 600)) << "no gear row shows the cannon at level 2 and the plating (level shown: '" << cannonLevel << "', plating '"
           << platingName << "')";
  EXPECT_EQ(cannonName, "Cannon");
  EXPECT_EQ(platingName, "Plating");
  // The consumables list shows the sample player's speed-up, marked as held by the player, with its
  // independence and whether its condition passed.
  const int32_t speedUp = StringUtil::GetStringHash("Item_Speedup_5m");
  library::ValueDictionaryPtr consumable;
  ASSERT_TRUE(client->RunUntil([&] {
    library::ValueListPtr items;
    auto* context = storage->transform()->Find("Consumables")->gameObject()->GetComponent<UIModelContextBase>();
    if (context == nullptr || !context->SearchWithKey("Items", items, false) || !items) return false;
    for (const library::Value& item : *items) {
      const auto& entry = item.AsDictionary();
      const library::Value* held = entry ? entry->TryGet("Context") : nullptr;
      if (held == nullptr) continue;
      const auto* boxed = held->Unbox<data::Obtainable>();
      const auto shared = held->AsRecord<data::Obtainable>();
      if ((boxed != nullptr && boxed->SubType == speedUp) || (shared && shared->SubType == speedUp)) consumable = entry;
    }
    return consumable != nullptr;
  }, 20000)) << "the consumables list does not show the sample's speed-up";
  const library::Value* owned = consumable->TryGet("localOwned");
  EXPECT_TRUE(owned != nullptr && *owned == library::Value(true)) << "the speed-up is not marked as held";
  const library::Value* independent = consumable->TryGet("IsIndependent");
  EXPECT_TRUE(independent != nullptr && *independent == library::Value(false)) << "the sample's speed-up is not independent";
  const library::Value* passed = consumable->TryGet("conditionPassed");
  EXPECT_TRUE(passed != nullptr && *passed == library::Value(true)) << "a speed-up has no condition";
  // What the player reads on the speed-up's row: its name, its icon, how many are held and the
  // mark of a usable item.
  engine::GameObject* speedUpRow = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    engine::Transform* rows = storage->transform()->Find("Consumables/Rows");
    for (engine::GameObject* row : rows != nullptr ? ::vyk::testing::UIProbe::ShownChildren(*rows) : std::vector<engine::GameObject*>{}) {
      library::Value held;
      if (!row->GetComponent<UIModelContextBase>()->SearchWithKey("Context", held, false)) continue;
      const auto* boxed = held.Unbox<data::Obtainable>();
      const auto shared = held.AsRecord<data::Obtainable>();
      if ((boxed != nullptr && boxed->SubType == speedUp) || (shared && shared->SubType == speedUp)) speedUpRow = row;
    }
    return speedUpRow != nullptr;
  }, 600)) << "no consumables row shows the speed-up";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*speedUpRow->transform(), std::string(GearInventoryUI::ITEM_NAME) + "/Text"),
            GameText::Get("loc_speedup_5m"));
  EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*speedUpRow->transform(), GearInventoryUI::ITEM_ICON), "icon_speedup");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*speedUpRow->transform(), GearInventoryUI::ITEM_AMOUNT), consumable->at("Amount").ToString());
  EXPECT_TRUE(speedUpRow->transform()->Find(std::string(GearInventoryUI::CONDITION_PASSED_MARK) + "/Mark")->gameObject()->activeInHierarchy());
  storage->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<GearInventoryUI>() == nullptr; }, 60));

  // The repair window: the server's held inventory carries the sample's 300 damaged "Raider", its
  // one row, which "Queue all" chooses whole for repair.
  {
    auto windows = client->Container().TryResolve<IWindowUIManager>();
    ASSERT_NE(windows, nullptr);
    windows->CurrentGameStack()->OpenWindow(std::make_shared<UnitRepairUIData>());
    ASSERT_TRUE(client->RunUntil([&] {
      auto* window = client->FindOfType<UnitRepairUI>();
      return window != nullptr && !window->Rows().empty();
    }, 200)) << "the repair window lists no damaged units";
    UnitRepairUI* repair = client->FindOfType<UnitRepairUI>();
    const auto rows = repair->Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->TypeID(), StringUtil::GetStringHash("Raider"));
    EXPECT_EQ(rows[0]->Damaged(), 300);
    EXPECT_EQ(rows[0]->GetAmountQueued(), 0);
    ASSERT_TRUE(client->PressWhenReady(*repair, UnitRepairUI::QUEUE_ALL_BUTTON));
    client->RunFrames(2);
    EXPECT_EQ(rows[0]->GetAmountQueued(), 300);
    repair->CloseWindow();
    ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<UnitRepairUI>() == nullptr; }, 60));
  }

  // The mercenary centre: the sample's "Scout" has a card, whose body opens Scout's details.
  hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/MercButton"));
  const int32_t scout = StringUtil::GetStringHash("Scout");
  engine::GameObject* scoutCard = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    auto* centre = client->FindOfType<MercenaryCenterUI>();
    engine::Transform* cards = centre != nullptr ? centre->transform()->Find("MercenaryArray") : nullptr;
    for (int i = 0; cards != nullptr && i < cards->childCount(); ++i) {
      engine::GameObject* card = cards->GetChild(i)->gameObject();
      auto* context = card->GetComponent<UIMercenaryModelContext>();
      if (card->activeInHierarchy() && context != nullptr && context->MercenaryID() == scout) scoutCard = card;
    }
    return scoutCard != nullptr;
  }, 20000)) << "the mercenary centre shows no card of the sample's Scout";
  ASSERT_TRUE(scoutCard->transform()->Find(MercenaryCenterUI::CARD_BODY_BUTTON)->gameObject()->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(client->RunUntil([&] {
    auto* details = client->FindOfType<HeroDetailUI>();
    return details != nullptr && details->ShownMercenary() != nullptr;
  }, 20000)) << "the card's body opened no detail window";
  EXPECT_EQ(client->FindOfType<HeroDetailUI>()->ShownMercenary()->Id, scout);
  // Its portrait is the texture the sample's display package names ("portrait_scout"), loaded by
  // that name from the client's portraits bundle, in whole colour for an owned mercenary.
  UIAssetImage* scoutPortrait = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    engine::Transform* part = client->FindOfType<HeroDetailUI>()->transform()->Find(HeroDetailUI::PORTRAIT);
    scoutPortrait = part != nullptr ? part->gameObject()->GetComponent<UIAssetImage>() : nullptr;
    return scoutPortrait != nullptr && scoutPortrait->texture() != nullptr;
  }, 20000)) << "the portrait loaded no texture: " << (scoutPortrait != nullptr ? scoutPortrait->ImageName() : "no portrait");
  EXPECT_EQ(scoutPortrait->ImageName(), "portrait_scout");
  EXPECT_EQ(scoutPortrait->texture()->name(), "portrait_scout");
  EXPECT_FALSE(scoutPortrait->texture()->bytes().empty()) << "the bundle's file, not a stand-in";
  EXPECT_FLOAT_EQ(scoutPortrait->color().w, 1) << "shown, the placeholder's alpha handed over";
  EXPECT_FLOAT_EQ(scoutPortrait->material()->GetFloat(UIColorDesaturationController::SATURATION_PROPERTY), 1.0F);
  client->FindOfType<HeroDetailUI>()->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<HeroDetailUI>() == nullptr; }, 20000));
  client->FindOfType<MercenaryCenterUI>()->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<MercenaryCenterUI>() == nullptr; }, 20000));

  // The squad window: a new squad's emblem picker offers the player's two emblems.
  hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/SquadButton"));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<SquadManagementUI>();
    return window != nullptr && window->UIScreenStatefulObj.Get() != nullptr &&
           window->UIScreenStatefulObj->CurrentStateName() == SquadScreenKeys::SQUAD_SELECTION_PANEL_SQUAD_STATE;
  }, 20000)) << "the squad button opened no squad window";
  SquadManagementUI* squads = client->FindOfType<SquadManagementUI>();
  // The saved squads as the player sees them: the squad the client made for the first
  // mercenaries wears the default emblem, and each member shows the class icon of its vehicles.
  {
    std::vector<engine::GameObject*> rows;
    ASSERT_TRUE(client->RunUntil([&] {
      rows = ::vyk::testing::UIProbe::ShownChildren(*squads->transform()->Find("Screen/SquadView/SquadPicker/Squads"));
      return !rows.empty();
    }, 200)) << "the squad window lists no saved squad";
    client->RunFrames(3);
    size_t roleIcons = 0;
    for (engine::GameObject* row : rows) {
      std::string emblem;
      ASSERT_TRUE(row->GetComponent<UIModelContextBase>()->SearchWithKey("Icon", emblem, false)) << "a squad without its emblem's icon";
      EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*row->transform(), "Icon/Image"), emblem);
      const std::vector<engine::GameObject*> members = ::vyk::testing::UIProbe::ShownChildren(*row->transform()->Find("Members"));
      EXPECT_FALSE(members.empty());
      for (engine::GameObject* member : members) {
        std::string name;
        member->GetComponent<UIModelContextBase>()->SearchWithKey("Display/LocNameReference", name, false);
        // A member whose vehicle role names no class icon (one the tables do not know) shows none.
        std::string role;
        const bool named = member->GetComponent<UIModelContextBase>()->SearchWithKey("VehicleRoleIcon", role, false) && !role.empty();
        EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*member->transform(), "RoleIcon/Image"), named ? role : "(hidden)") << name;
        if (named) ++roleIcons;
      }
    }
    EXPECT_GT(roleIcons, 0u) << "the sample's mercenaries show their vehicles' class icons";
    EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*rows.front()->transform(), "Icon/Image"), "icon_emblem_default")
        << "the first squad wears the emblem the client gave it";
  }
  ASSERT_TRUE(client->PressWhenReady(*squads, "Screen/SquadView/NewSquadButton"));
  std::set<int32_t> emblems;
  ASSERT_TRUE(client->RunUntil([&] {
    emblems.clear();
    SquadIconSelectionWidget* picker = squads->IconSelectionWidget.Get();
    if (picker == nullptr || picker->OptionsArray.Get() == nullptr) return false;
    for (UIModelContextBase* option : picker->OptionsArray->GetItems<UIModelContextBase>()) {
      library::Value held;
      if (!option->gameObject()->activeSelf() || !option->SearchWithKey("Context", held, false)) continue;
      if (const auto* boxed = held.Unbox<data::Obtainable>()) emblems.insert(boxed->SubType);
      if (const auto shared = held.AsRecord<data::Obtainable>()) emblems.insert(shared->SubType);
    }
    return emblems.size() >= 2 && picker->HasInitialized();
  }, 20000)) << "the emblem picker offers " << emblems.size() << " emblems";
  EXPECT_EQ(emblems, (std::set<int32_t>{StringUtil::GetStringHash("Emblem_Wolf"), StringUtil::GetStringHash("Emblem_Bear")}));
  // The new squad wears the first free emblem; the other is picked by opening the collapsed view
  // and pressing its option.
  SquadIconSelectionWidget* picker = squads->IconSelectionWidget.Get();
  ASSERT_NE(squads->CombativeSquad, nullptr);
  const int32_t worn = squads->CombativeSquad->GetSquadIcon();
  EXPECT_TRUE(emblems.contains(worn));
  UIModelContextBase* otherOption = nullptr;
  for (UIModelContextBase* option : picker->OptionsArray->GetItems<UIModelContextBase>()) {
    const auto shared = option->GetContextData().AsRecord<data::Obtainable>();
    if (option->gameObject()->activeSelf() && shared && shared->SubType != worn) otherOption = option;
  }
  ASSERT_NE(otherOption, nullptr);
  EXPECT_FALSE(picker->IsEditing()) << "closed on entering the edit screen";
  ASSERT_TRUE(client->PressWhenReady(*squads, "Screen/SquadEdit/IconSelection/Selected"));
  EXPECT_TRUE(picker->IsEditing());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*otherOption->gameObject(), ""));
  ASSERT_TRUE(client->RunUntil([&] { return squads->CombativeSquad->GetSquadIcon() != worn; }, 60));
  EXPECT_TRUE(squads->currentEditingSquadHasChanges()) << "an emblem the player chose is a change to save";
  squads->CloseWindow();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<SquadManagementUI>() == nullptr; }, 20000));

  // The static mission's marker: a tap opens its preview, whose close button closes it.
  engine::GameObject* marker = engine::GameObject::Find("StaticMission_Outpost");
  ASSERT_NE(marker, nullptr) << "the marker of the sample static mission";
  for (int taps = 0; taps < 2 && client->FindOfType<StaticMissionPreviewUI>() == nullptr; ++taps) {
    ASSERT_TRUE(client->TapSceneObject(*marker));
    client->RunUntil([&] { return client->FindOfType<StaticMissionPreviewUI>() != nullptr; }, 20);
  }
  StaticMissionPreviewUI* preview = client->FindOfType<StaticMissionPreviewUI>();
  ASSERT_NE(preview, nullptr) << "the marker's tap opened no preview";
  ASSERT_NE(preview->Data(), nullptr);
  EXPECT_EQ(preview->Data()->MissionReference, "Outpost");
  // The camp's rewards as the player reads them: one row per reward, each with its amount.
  std::vector<std::string> shownAmounts;
  ASSERT_TRUE(client->RunUntil([&] {
    shownAmounts.clear();
    engine::Transform* rows = preview->transform()->Find(std::string("Mission/") + StaticMissionPreviewUI::REWARDS_NAME);
    for (int i = 0; rows != nullptr && i < rows->childCount(); ++i) {
      engine::Transform* row = rows->GetChild(i);
      engine::Transform* amount = row->Find(std::string(StaticMissionPreviewUI::REWARD_SHOWN_NAME) + "/" + StaticMissionPreviewUI::REWARD_AMOUNT_NAME);
      if (!row->gameObject()->activeSelf() || amount == nullptr) continue;
      const std::string& text = amount->gameObject()->GetComponent<engine::Text>()->text();
      if (!text.empty()) shownAmounts.push_back(text);
    }
    return shownAmounts.size() == 2;
  }, 200)) << "the preview shows " << shownAmounts.size() << " reward amounts";
  EXPECT_EQ(shownAmounts, (std::vector<std::string>{"25", "300"})) << "the sample camp's 25 gems and 300 steel";
  // The camp's enemies as the player reads them: each one's head shot, name, level and power.
  {
    library::ValueListPtr party;
    ASSERT_TRUE(preview->EnemyPartyContext->SearchWithKey(StaticMissionPreviewUI::ENEMY_PARTY, party, false));
    ASSERT_NE(party, nullptr);
    ASSERT_FALSE(party->empty()) << "the sample camp has enemies";
    const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(
        *preview->transform()->Find(std::string("Enemies/") + StaticMissionPreviewUI::ENEMY_LIST_NAME));
    ASSERT_EQ(rows.size(), party->size()) << "one row per enemy";
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      auto* enemy = rows[i]->GetComponent<UIModelContextBase>();
      std::string headshot;
      std::string name;
      int32_t level = 0;
      double power = 0;
      ASSERT_TRUE(enemy->SearchWithKey("Display/Icon", headshot, false));
      ASSERT_TRUE(enemy->SearchWithKey("Display/LocNameReference", name, false));
      ASSERT_TRUE(enemy->SearchWithKey("Level", level, false));
      ASSERT_TRUE(enemy->SearchWithKey("Power", power, false));
      const engine::Transform& row = *rows[i]->transform();
      EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(row, StaticMissionPreviewUI::ENEMY_ICON_NAME), headshot);
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(row, StaticMissionPreviewUI::ENEMY_NAME_NAME), GameText::Get(name));
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(row, StaticMissionPreviewUI::ENEMY_LEVEL_NAME), std::to_string(level));
      EXPECT_GT(power, 0.0);
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(row, StaticMissionPreviewUI::ENEMY_POWER_NAME), GameText::GetAmountStringOf(power));
    }
  }
  // The sample camp asks for troops, which the sample player holds: its condition is met and the
  // fight button shows so; the fight button opens the deployment window for the camp.
  bool conditionsMet = false;
  ASSERT_TRUE(client->RunUntil([&] {
    return preview->StaticMissionContext->SearchWithKey("ConditionState", conditionsMet, false) && conditionsMet;
  }, 600)) << "the sample camp's condition is not met";
  EXPECT_EQ(preview->statefulButtonObject->CurrentStateName(), StaticMissionPreviewUI::CHALLENGE_MET_TRUE);
  // What the player reads of it: the met mark and no go-to mark over the conditions, and the
  // camp's one condition described and marked met.
  {
    const engine::Transform& mission = *preview->StaticMissionContext->transform();
    EXPECT_TRUE(mission.Find(std::string(StaticMissionPreviewUI::CONDITIONS_MET_MARK) + "/Mark")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(mission.Find(std::string(StaticMissionPreviewUI::SHOW_GO_TO_MARK) + "/Mark")->gameObject()->activeInHierarchy());
    std::string described;
    ASSERT_TRUE(preview->StaticMissionContext->SearchWithKey(StaticMissionPreviewUI::CONDITION_DISPLAY, described, false));
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(mission, StaticMissionPreviewUI::CONDITION_DISPLAY), described);
    const std::vector<engine::GameObject*> conditionRows =
        ::vyk::testing::UIProbe::ShownChildren(*mission.Find(StaticMissionPreviewUI::CONDITIONS_NAME));
    ASSERT_EQ(conditionRows.size(), 1U);
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*conditionRows[0]->transform(), StaticMissionPreviewUI::CONDITION_DESCRIPTION_NAME), described);
    EXPECT_FALSE(described.empty());
    EXPECT_TRUE(conditionRows[0]->transform()->Find(std::string(StaticMissionPreviewUI::CONDITION_MET_MARK) + "/Mark")->gameObject()->activeInHierarchy());
  }
  ASSERT_TRUE(client->PressWhenReady(*preview, StaticMissionPreviewUI::FIGHT_BUTTON_NAME));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<NewDeploymentUI>();
    return window != nullptr && window->Data() != nullptr && client->FindOfType<StaticMissionPreviewUI>() == nullptr;
  }, 200)) << "the fight button opened no deployment window";
  {
    NewDeploymentUI* camp = client->FindOfType<NewDeploymentUI>();
    EXPECT_EQ(camp->Data()->DeployReason, DeployReason::StaticMission);
    EXPECT_EQ(camp->Data()->StaticMissionRef, "Outpost");
    camp->CloseWindow();
    ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() == nullptr; }, 200));
  }

  // The base's mission panel: one button per bounty mission on its own screen canvas; a finger on
  // the second one selects its mission, and one on the join button opens the deployment window
  // for it.
  {
    engine::GameObject* panelObject = ::vyk::testing::UIProbe::Find(std::string(MissionSceneObjects::PARENT_NAME) + "/" + MissionHUDManager::PANEL_NAME);
    ASSERT_NE(panelObject, nullptr) << "the base holds the mission panel";
    MissionHUDManager* panel = panelObject->GetComponent<MissionHUDManager>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(client->RunUntil([&] { return panel->Buttons().size() >= 2; }, 200)) << "the panel lists " << panel->Buttons().size() << " missions";
    MissionInfo* second = panel->Buttons()[1].Get();
    ASSERT_NE(second, nullptr);
    client->RunFrames(2);
    EXPECT_EQ(::vyk::testing::UIProbe::Tap(*second->gameObject()), second->gameObject()) << "a finger on the second mission's button";
    client->RunFrames(2);
    EXPECT_EQ(panel->CurrentMissionClicked(), second);
    engine::GameObject* join = panel->joinButton->gameObject();
    EXPECT_EQ(::vyk::testing::UIProbe::Tap(*join), join) << "a finger on the panel's join button";
    ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() != nullptr; }, 200))
        << "the panel's join button opened no deployment window";
    NewDeploymentUI* joined = client->FindOfType<NewDeploymentUI>();
    ASSERT_NE(joined->Data(), nullptr);
    EXPECT_EQ(joined->Data()->DeployReason, DeployReason::Mission);
    ASSERT_TRUE(MissionManager::instance()->HasCurrentMission());
    EXPECT_EQ(MissionManager::instance()->CurrentMission()->seed, second->myMarchlessInfo.seed) << "the tapped mission is current";
    joined->CloseWindow();
    ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() == nullptr; }, 200));
  }

  // The bounty missions: the navigation bar's mission button.
  hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, "NavigationBar/PVEButton"));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<MissionUI>();
    return window != nullptr && !window->missionButtonList.empty();
  }, 100)) << "the mission window lists no mission";
  MissionUI* missions = client->FindOfType<MissionUI>();
  library::ValueListPtr listed;
  ASSERT_TRUE(missions->MissionLoadoutContext->SearchWithKey(MissionUI::MISSIONS_KEY, listed, false));
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(missions->missionButtonList.size(), listed->size()) << "one button per listed mission";
  // What the player reads: each entry its mission's name and level; the selected mission's enemies
  // each with its head-shot, name and level (the labels follow at the next frames).
  client->RunFrames(3);
  {
    const std::vector<engine::GameObject*> entries =
        ::vyk::testing::UIProbe::ShownChildren(*missions->transform()->Find("Missions/MissionList/Rows"));
    ASSERT_EQ(entries.size(), listed->size());
    for (size_t i = 0; i < entries.size(); ++i) {
      const library::ValueDictionaryPtr& item = (*listed)[i].AsDictionary();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*entries[i]->transform(), MissionUI::MISSION_LEVEL), item->at("Level").ToString());
      EXPECT_FALSE(::vyk::testing::UIProbe::LabelText(*entries[i]->transform(), MissionUI::MISSION_NAME).empty()) << i;
      // The entry's enemies, each with its head shot and level.
      const library::ValueListPtr& listedEnemies = item->at("Enemies").AsList();
      ASSERT_NE(listedEnemies, nullptr);
      const std::vector<engine::GameObject*> shownEnemies =
          ::vyk::testing::UIProbe::ShownChildren(*entries[i]->transform()->Find(MissionUI::ENTRY_ENEMIES_NAME));
      ASSERT_EQ(shownEnemies.size(), listedEnemies->size()) << "entry " << i << " shows each of its enemies";
      ASSERT_FALSE(shownEnemies.empty());
      for (size_t k = 0; k < shownEnemies.size(); ++k) {
        auto* enemy = shownEnemies[k]->GetComponent<UIModelContextBase>();
        std::string headshot;
        int32_t level = 0;
        ASSERT_TRUE(enemy->SearchWithKey("Display/Icon", headshot, false));
        ASSERT_TRUE(enemy->SearchWithKey("Level", level, false));
        EXPECT_FALSE(headshot.empty());
        EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*shownEnemies[k]->transform(), MissionUI::ENEMY_ICON), headshot);
        EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*shownEnemies[k]->transform(), MissionUI::ENEMY_LEVEL), std::to_string(level));
      }
    }
    // The selected mission's challenges: each reward with its icon and its name.
    size_t rewards = 0;
    size_t icons = 0;
    size_t names = 0;
    for (engine::GameObject* challenge :
         ::vyk::testing::UIProbe::ShownChildren(*missions->transform()->Find("Missions/MissionPanel/Challenges"))) {
      for (engine::GameObject* reward :
           ::vyk::testing::UIProbe::ShownChildren(*challenge->transform()->Find(MissionUI::CHALLENGE_LOOT_NAME))) {
        auto* context = reward->GetComponent<UIModelContextBase>();
        std::string icon;
        std::string name;
        const bool drawn = context->SearchWithKey("Icon", icon, false);
        const bool named = context->SearchWithKey("LocNameReference", name, false);
        EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*reward->transform(), std::string(MissionUI::LOOT_ICON) + "/Image"),
                  drawn ? icon : "(hidden)");
        if (drawn) ++icons;
        engine::Transform* shownName = reward->transform()->Find(std::string(MissionUI::LOOT_NAME) + "/Text");
        ASSERT_NE(shownName, nullptr);
        EXPECT_EQ(shownName->gameObject()->activeInHierarchy(), named);
        if (named) {
          EXPECT_EQ(shownName->gameObject()->GetComponent<engine::Text>()->text(), GameText::Get(name));
          ++names;
        }
        ++rewards;
      }
    }
    EXPECT_GT(rewards, 0u) << "the sample's challenges give rewards";
    EXPECT_GT(icons, 0u) << "the sample's rewards show their icons";
    EXPECT_GT(names, 0u) << "the sample's rewards show their names";
    const std::vector<engine::GameObject*> enemies =
        ::vyk::testing::UIProbe::ShownChildren(*missions->transform()->Find("Missions/MissionPanel/Enemies"));
    ASSERT_FALSE(enemies.empty()) << "the selected mission shows its enemies";
    for (engine::GameObject* enemy : enemies) {
      std::string headshot;
      ASSERT_TRUE(enemy->GetComponent<UIModelContextBase>()->SearchWithKey("Icon", headshot, false));
      EXPECT_EQ(::vyk::testing::UIProbe::ShownSprite(*enemy->transform(), MissionUI::ENEMY_ICON), headshot);
      EXPECT_FALSE(::vyk::testing::UIProbe::LabelText(*enemy->transform(), MissionUI::ENEMY_NAME).empty());
      int32_t level = 0;
      ASSERT_TRUE(enemy->GetComponent<UIModelContextBase>()->SearchWithKey("Level", level, false));
      EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*enemy->transform(), MissionUI::ENEMY_LEVEL), std::to_string(level));
    }
  }
  MissionInfo* last = missions->missionButtonList.back().Get();
  ASSERT_NE(last, nullptr);
  const MarchlessSim::Mission fought = last->myMarchlessInfo;
  const size_t listedBefore = listed->size();
  ASSERT_TRUE(last->GetComponent<engine::Button>()->Click());
  client->RunFrames(2);
  ASSERT_TRUE(MissionManager::instance()->HasCurrentMission());
  EXPECT_EQ(MissionManager::instance()->CurrentMission()->Id(), last->myMarchlessInfo.Id()) << "the pressed mission is current";

  // The join button opens the deployment window for it; a mercenary with troops is sent.
  ASSERT_TRUE(client->PressWhenReady(*missions, std::string("Missions/MissionPanel/") + MissionUI::JOIN_BUTTON_NAME));
  ASSERT_TRUE(client->RunUntil([&] {
    auto* window = client->FindOfType<NewDeploymentUI>();
    return window != nullptr && window->MercGridPanel.Get() != nullptr && window->MercGridPanel->IsReady;
  }, 200)) << "the join button opened no deployment window";
  NewDeploymentUI* deployment = client->FindOfType<NewDeploymentUI>();
  ASSERT_EQ(deployment->Data()->DeployReason, DeployReason::Mission);
  EXPECT_EQ(deployment->Data()->PresetLoadoutSpots.size(), last->myMarchlessInfo.playerTroops.size())
      << "the selected mission's troop spots";
  for (const auto& troop : last->myMarchlessInfo.playerTroops) EXPECT_GT(troop.number, 0) << "a troop spot without troops";

  // A press on a roster portrait takes it into the squad with the spot's troops; the deploy button
  // fights the mission through the bounty service and the battle log shows the bounty report.
  ASSERT_FALSE(deployment->MercGridPanel->MercGridContexts.empty()) << "the roster shows no mercenary";
  UIModelContextBase* portrait = deployment->MercGridPanel->MercGridContexts.begin()->second.Get();
  ASSERT_NE(portrait, nullptr);
  ASSERT_TRUE(portrait->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(client->RunUntil([&] { return deployment->CombativeSquad && !deployment->CombativeSquad->IsEmpty(); }, 20000))
      << "the pressed mercenary joined no squad";
  const size_t fightsBefore = Sent("PerformMarchlessCombatNetRequest");
  ASSERT_TRUE(client->PressWhenReady(*deployment, "BattleInfo/DeployButton"));
  // A fight the sample's power ratio rates hard asks first; its positive button sends it once the
  // prompt takes presses.
  const auto positive = [&]() -> engine::Button* {
    auto* prompt = client->Find<PromptUI>("PromptUI");
    if (prompt == nullptr) return nullptr;
    for (PromptButton* button : prompt->Buttons()) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == PromptButtonType::Positive && pressable != nullptr && pressable->IsInteractable()) return pressable;
    }
    return nullptr;
  };
  bool asked = false;
  client->RunUntil([&] {
    asked = asked || client->Find<PromptUI>("PromptUI") != nullptr;
    return positive() != nullptr || Sent("PerformMarchlessCombatNetRequest") > fightsBefore;
  }, 20000);
  if (engine::Button* yes = positive()) {
    ASSERT_TRUE(yes->Click()) << "the hard-fight warning's positive button";
  }
  ASSERT_TRUE(client->RunUntil([&] { return Sent("PerformMarchlessCombatNetRequest") > fightsBefore; }, 20000))
      << "the deploy button sent no fight (sent: " << deployment->DidDeploy << ", asked: " << asked
      << ", deploy error: \"" << deployment->DeploymentError << "\")";
  ASSERT_TRUE(client->RunUntil([&] { return client->FindOfType<BattleLogUI>() != nullptr; }, 20000))
      << "no battle log followed the fight";
  BattleLogUI* report = client->FindOfType<BattleLogUI>();
  ASSERT_NE(report->Data(), nullptr);
  EXPECT_EQ(report->Data()->Type, ReportType::Bounty);
  EXPECT_TRUE(client->RunUntil([&] { return client->FindOfType<NewDeploymentUI>() == nullptr; }, 20000))
      << "the deployment window stays open under the report";
  // The report shows the fight just run: both sides' armies, a winner or not.
  std::string reportState;
  ASSERT_TRUE(client->RunUntil([&] {
    return report->ModelContext()->SearchWithKey(BattleLogUI::STATE_KEY, reportState, false) && reportState == BattleLogUI::SHOWN;
  }, 200)) << "the bounty report stays in " << reportState;
  ASSERT_NE(report->ShownReport(), nullptr);
  bool viewable = false;
  EXPECT_TRUE(report->ModelContext()->SearchWithKey("ViewBattleEnabled", viewable, false) && viewable) << "both sides fought";
  bool victor = false;
  EXPECT_TRUE(report->ModelContext()->SearchWithKey("IsVictor", victor, false));
  // The server used up one of the mission's generator: the fought mission leaves the bounty
  // record, picked by its seed, and the mission window lists one mission fewer.
  auto center = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(center, nullptr);
  const auto stillListed = [&] {
    const auto bounty = center->GetData<BountySharedData>(BountySharedData::KEY);
    std::vector<MarchlessSim::Mission> all = bounty ? bounty->GetAllMissions() : std::vector<MarchlessSim::Mission>{};
    return std::any_of(all.begin(), all.end(), [&](const MarchlessSim::Mission& pMission) {
      return pMission.seed == fought.seed && pMission.generatorId == fought.generatorId;
    });
  };
  ASSERT_TRUE(client->RunUntil([&] { return !stillListed(); }, 2000)) << "the fought mission stays in the bounty record";
  EXPECT_EQ(center->GetData<BountySharedData>(BountySharedData::KEY)->GetAllMissions().size(), listedBefore - 1);
  if (MissionUI* window = client->FindOfType<MissionUI>()) {
    library::ValueListPtr after;
    ASSERT_TRUE(client->RunUntil([&] {
      return window->MissionLoadoutContext->SearchWithKey(MissionUI::MISSIONS_KEY, after, false) && after && after->size() == listedBefore - 1;
    }, 200)) << "the mission window still lists " << (after ? after->size() : 0) << " missions";
  }

}

}  // namespace
}  // namespace vyk::quillon::journey
