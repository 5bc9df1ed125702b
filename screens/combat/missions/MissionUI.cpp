/*
 * Builds the mission window's object tree, fills it from the bounty record or the mission manager,
 * and starts the deployment window. Enabling the window starts UpdateMissionUI, and a bounty
 * change starts it again while the window is active. That routine either lists the missions and
 * selects the first, or switches to the no-mission state with a countdown to the building's gifts.
 * A selection writes the mission to the panel's context and to the manager, and join then reads it
 * back from the manager. The flags for listening and for the running countdown keep repeated calls
 * from registering or starting twice.
 */
#include "screens/combat/missions/MissionUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/missions/MissionManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "economy/gifts/GiftingSharedData.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/simulation/SimParty.h"
#include "platform/engine/Engine.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "screens/armies/SceneRows.h"
#include "screens/base/SceneParts.h"
#include "screens/hud/MissionItemModelView.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

// Copies the references as they are, so until the fixup runs they still point at the original
// window's parts. Members left out of the list, such as listening and countdownRunning, are not
// taken over, since the copy has neither registered a callback nor started a coroutine. A new
// reference to a part needs a line both here and in the fixup.
MissionUI::MissionUI(const MissionUI& pOther)
    : Cloneable(pOther),
      Title(pOther.Title),
      MissionContext(pOther.MissionContext),
      MissionLoadoutContext(pOther.MissionLoadoutContext),
      NoMissionContext(pOther.NoMissionContext),
      ObjectsToTurnOnWhenNoMission(pOther.ObjectsToTurnOnWhenNoMission),
      ObjectToTurnOffWhenNoMission(pOther.ObjectToTurnOffWhenNoMission),
      missionTimeCountdownText(pOther.missionTimeCountdownText),
      BuildingDataID(pOther.BuildingDataID),
      missionButtonList(pOther.missionButtonList) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs later than this constructor, and the copy may be gone by then; the token is
    // tested before any member is touched.
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    MissionContext = pMap.CopyOfAs(MissionContext.Get());
    MissionLoadoutContext = pMap.CopyOfAs(MissionLoadoutContext.Get());
    NoMissionContext = pMap.CopyOfAs(NoMissionContext.Get());
    for (auto& object : ObjectsToTurnOnWhenNoMission) object = pMap.CopyOf(object.Get());
    ObjectToTurnOffWhenNoMission = pMap.CopyOf(ObjectToTurnOffWhenNoMission.Get());
    missionTimeCountdownText = pMap.CopyOfAs(missionTimeCountdownText.Get());
    for (auto& button : missionButtonList) button = pMap.CopyOfAs(button.Get());
  });
}
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueList;

// The result is never null: when the row or its package is absent the caller gets an empty
// dictionary, which it can wrap in a Value without a check.
library::ValueDictionaryPtr DisplayOf(const IGameData* pGameData, const MarchlessSim::Mission& pMission) {
  auto contents = std::make_shared<ValueDictionary>();
  const auto table = pGameData ? pGameData->Marchless() : nullptr;
  const data::MarchlessMission* row = table ? table->GetMission(pMission.Id()) : nullptr;
  if (row == nullptr || !row->DisplayPackage) return contents;
  for (const auto& [key, text] : row->DisplayPackage->contents) {
    if (text) contents->insert_or_assign(key, Value(*text));
  }
  return contents;
}

// A label pName under pParent showing pKey; it leaves the taps to the controls under it.
void AddLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = sceneparts::Child(pParent->transform(), pName);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
  view->TextComponent->SetRaycastTarget(false);
}

// An image pName under pParent showing the sprite named by pKey; it takes no taps.
void AddSprite(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = sceneparts::Child(pParent->transform(), pName);
  auto* view = holder->AddComponent<UIModelSpriteView>();
  view->Key = pKey;
  view->ImageComponent = holder->AddComponent<engine::Image>();
  view->ImageComponent->SetRaycastTarget(false);
}

// An image pName/Image showing the sprite named by pKey, shown only while its context holds pKey (a reward whose package
// names no icon shows no empty picture).
void AddSpriteWhenSet(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = sceneparts::Child(pParent->transform(), pName);
  // The view sits on the holder and switches the child image, so the object carrying the view
  // stays active while the picture is hidden.
  auto* shown = holder->AddComponent<UIModelActiveView>();
  shown->Key = pKey;
  shown->KeyExistent = true;
  AddSprite(holder, "Image", pKey);
  engine::GameObject* image = holder->transform()->Find("Image")->gameObject();
  image->SetActive(false);
  shown->Target = image;
}

}  // namespace

// Creates the whole tree once and stores in the window the parts that later code needs. The
// contexts sit on the list, its items and the panel, so that each view below reads the values of
// its own part.
void MissionUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<MissionUI>();
  window->Title = TitleBar::BuildInto(sceneparts::Child(pRoot->transform(), "TitleBar"));
  engine::GameObject* missions = sceneparts::Child(pRoot->transform(), "Missions");
  window->ObjectToTurnOffWhenNoMission = missions;
  // The mission list: one button per mission of "AllMissions"; a press shows its mission.
  engine::GameObject* list = sceneparts::Child(missions->transform(), MISSION_LIST_NAME);
  window->MissionLoadoutContext = list->AddComponent<SceneModelContext>();
  // The list's view sits below the list's context, which it reads.
  engine::GameObject* rows = sceneparts::Child(list->transform(), "Rows");
  engine::GameObject* item = sceneparts::Child(rows->transform(), MISSION_ITEM_NAME);
  auto* itemContext = item->AddComponent<SceneModelContext>();
  item->AddComponent<engine::Image>();
  item->AddComponent<AshButton>()->onClick.AddPersistentListener(itemContext, [](UIModelContextBase& pItem) {
    // The window is looked up from the pressed item upwards, so an item needs no pointer to it; an
    // item outside a mission window ignores the press.
    if (auto* owner = pItem.gameObject()->GetComponentInParent<MissionUI>(true)) owner->OnMissionSelect(&pItem);
  });
  item->AddComponent<MissionInfo>();
  // A mission entry names its mission and its level, and shows its enemies: each one's head shot
  // and level.
  AddLabel(item, MISSION_NAME, "Display/LocNameReference");
  AddLabel(item, MISSION_LEVEL, "Level");
  engine::GameObject* entryEnemies = sceneparts::Child(item->transform(), ENTRY_ENEMIES_NAME);
  engine::GameObject* entryEnemy = sceneparts::Child(entryEnemies->transform(), "Enemy");
  entryEnemy->SetActive(false);
  auto* entryEnemyContext = entryEnemy->AddComponent<SceneModelContext>();
  AddSprite(entryEnemy, ENEMY_ICON, "Display/Icon");
  AddLabel(entryEnemy, ENEMY_LEVEL, "Level");
  // A list within a list: it reads the "Enemies" value of its own mission item, which MissionItem
  // fills with one dictionary per enemy, and uses the inactive entry above as its template.
  auto* entryEnemyRows = entryEnemies->AddComponent<UICollectionModelView>();
  entryEnemyRows->Key = "Enemies";
  entryEnemyRows->ItemTemplate = engine::Ref<UIModelContextBase>(entryEnemyContext);
  auto* listView = rows->AddComponent<MissionItemModelView>();
  listView->ItemType = MissionItemType::Missions;
  listView->ItemTemplate = engine::Ref<UIModelContextBase>(itemContext);
  // The selected mission: its enemies, its challenges and the join button.
  engine::GameObject* panel = sceneparts::Child(missions->transform(), MISSION_PANEL_NAME);
  window->MissionContext = panel->AddComponent<SceneModelContext>();
  AddLabel(panel, MISSION_NAME, "Display/LocNameReference");
  // Both lists have the same frame, a holder with a view and one template row; the item type tells
  // the view which of the two it serves. What differs is the content of the row, built in the
  // branches below.
  for (const auto& [name, type] : {std::pair{"Enemies", MissionItemType::OpponentMercs}, std::pair{"Challenges", MissionItemType::Challenge}}) {
    engine::GameObject* rows = sceneparts::Child(panel->transform(), name);
    engine::GameObject* rowObject = sceneparts::Child(rows->transform(), "Row");
    auto* row = rowObject->AddComponent<SceneModelContext>();
    auto* view = rows->AddComponent<MissionItemModelView>();
    view->ItemType = type;
    view->ItemTemplate = engine::Ref<UIModelContextBase>(row);
    if (type == MissionItemType::OpponentMercs) {
      // An enemy: its headshot in its rarity's border, its name and its level.
      AddSprite(rowObject, ENEMY_BORDER, "Border");
      AddSprite(rowObject, ENEMY_ICON, "Icon");
      AddLabel(rowObject, ENEMY_NAME, "LocNameReference");
      AddLabel(rowObject, ENEMY_LEVEL, "Level");
    }
    if (type != MissionItemType::Challenge) continue;
    // A challenge row: its objectives, one per line, over its loot merged by type and sub-type.
    engine::GameObject* description = sceneparts::Child(rowObject->transform(), CHALLENGE_DESCRIPTION_NAME);
    auto* descriptionView = description->AddComponent<UIModelLabelView>();
    descriptionView->Key = "ChallengeDescription";
    descriptionView->AttemptLocalizeKey = false;
    descriptionView->TextComponent = description->AddComponent<engine::Text>();
    engine::GameObject* loot = sceneparts::Child(rowObject->transform(), CHALLENGE_LOOT_NAME);
    engine::GameObject* lootObject = sceneparts::Child(loot->transform(), "Row");
    auto* lootRow = lootObject->AddComponent<SceneModelContext>();
    // A reward: its icon and its name.
    AddSpriteWhenSet(lootObject, LOOT_ICON, "Icon");
    // (A reward without a package has no name to show.)
    scenerows::AddLabelWhenSet(lootObject, LOOT_NAME, "LocNameReference");
    auto* lootView = loot->AddComponent<MissionItemModelView>();
    lootView->ItemType = MissionItemType::ChallengeLoot;
    lootView->ItemTemplate = engine::Ref<UIModelContextBase>(lootRow);
  }
  engine::GameObject* join = sceneparts::Child(panel->transform(), JOIN_BUTTON_NAME);
  join->AddComponent<engine::Image>();
  join->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](MissionUI& pWindow) { pWindow.OnJoinMissionPressed(); });
  engine::GameObject* none = sceneparts::Child(pRoot->transform(), "NoMission");
  // Hidden until NoMissionState switches on the objects in ObjectsToTurnOnWhenNoMission.
  none->SetActive(false);
  window->ObjectsToTurnOnWhenNoMission = {none};
  window->NoMissionContext = none->AddComponent<SceneModelContext>();
  engine::GameObject* countdown = sceneparts::Child(none->transform(), "Countdown");
  window->missionTimeCountdownText = countdown->AddComponent<engine::Text>();
}

void MissionUI::RegisterScene() {
  engine::SceneManager::RegisterScene(MissionUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(MissionUIData::SCENE_NAME));
  });
}

std::string MissionUI::CountdownText(float pSeconds) {
  // The hours, minutes and seconds of the span: the days are not shown, so the hours stay below 24.
  const auto total = static_cast<int64_t>(std::max(0.0F, pSeconds));
  return fmt::format("{}{:02}h:{:02}m:{:02}s", COUNTDOWN_PREFIX, (total / 3600) % 24, (total / 60) % 60, total % 60);
}

void MissionUI::Setup(MissionUIData& pData) {
  if (TitleBar* title = Title.Get()) title->SetData(TITLE_TEXT, [this] { CloseWindow(); });
  // The flag keeps a second Setup without a TearDown between from registering the callback again.
  // It is set only when there was a data center to register with.
  if (dataCenter() && !listening) {
    dataCenter()->RegisterOnDataChanged<BountySharedData>(
        BountySharedData::KEY, library::DataContainer<BountySharedData>::Callback::From(this, &MissionUI::OnBountyChanged));
    listening = true;
  }
  BuildingDataID = pData.BuildingID;
  AshveldUI::Setup(pData);
  // Lets the next run of UpdateMissionUI fill the window even though the current mission is not
  // complete; without it that run would end at its first check.
  bypassSetupBlock = true;
}

void MissionUI::TearDown() {
  if (listening && dataCenter()) {
    // The callback is built from the same object and method as in Setup, so that it names the
    // registration to remove.
    dataCenter()->UnregisterOnDataChanged<BountySharedData>(
        BountySharedData::KEY, library::DataContainer<BountySharedData>::Callback::From(this, &MissionUI::OnBountyChanged));
  }
  listening = false;
  AshveldUI::TearDown();
}

void MissionUI::OnEnable() {
  AshveldUI::OnEnable();
  StartCoroutine(UpdateMissionUI());
}

void MissionUI::OnDisable() {
  AshveldUI::OnDisable();
  StopAllCoroutines();
  // StopAllCoroutines has ended the countdown without the routine clearing its own flag. If the
  // flag stayed set, CalculateTimeForNextGift would not start a new countdown after the window is
  // enabled again.
  countdownRunning = false;
}

void MissionUI::OnBountyChanged(const std::shared_ptr<BountySharedData>&) {
  // A change that arrives while the window is inactive starts nothing; OnEnable starts a refresh
  // of its own.
  if (gameObject() != nullptr && gameObject()->activeInHierarchy()) StartCoroutine(UpdateMissionUI());
}

engine::Routine MissionUI::UpdateMissionUI() {
  while (MissionManager::instance() == nullptr) co_await engine::WaitForNextFrame{};
  MissionManager* manager = MissionManager::instance();
  // After Setup one run passes freely; later runs, such as those after a bounty change, refill the
  // window only once the current mission is complete. This keeps the player's selection from being
  // reset in the middle of a mission.
  if (!bypassSetupBlock && !manager->CurrentMissionComplete()) co_return;
  // Used up here, before the empty check, so a run that ends in the no-mission state spends it as
  // well.
  bypassSetupBlock = false;
  manager->LoadMission();
  if (manager->Missions().empty()) {
    if (UIModelContextBase* list = MissionLoadoutContext.Get()) list->ClearValues();
    if (UIModelContextBase* panel = MissionContext.Get()) panel->ClearValues();
    NoMissionState();
    co_return;
  }
  if (engine::GameObject* shown = ObjectToTurnOffWhenNoMission.Get()) shown->SetActive(true);
  missionButtonList.clear();
  if (UIModelContextBase* list = MissionLoadoutContext.Get()) list->ClearValues();
  // The same list object is emptied and refilled on every refresh, so the size test in the loop
  // below starts from zero.
  missionContextList->clear();
  auto& items = missionContextList;
  const auto record = dataCenter() ? dataCenter()->GetData<BountySharedData>(BountySharedData::KEY) : nullptr;
  // The bounty record is preferred as the source; the manager's missions stand in when there is no
  // data center or no record.
  const std::vector<MarchlessSim::Mission> missions = record ? record->GetAllMissions() : manager->Missions();
  for (const MarchlessSim::Mission& mission : missions) {
    items->push_back(Value(MissionItem(mission)));
    // The size is 1 only right after the first mission was added, so that one is selected. This
    // also makes it the manager's current mission, and join works before any row is pressed.
    if (items->size() == 1) UpdateMissionInfo(mission);
  }
  if (UIModelContextBase* list = MissionLoadoutContext.Get()) {
    list->SetValue(MISSIONS_KEY, Value(items));
    // The list's buttons follow at once (each joins missionButtonList).
    if (auto* view = list->gameObject()->GetComponentInChildren<MissionItemModelView>(true)) view->HandleContextChanged();
  }
  if (engine::Text* text = missionTimeCountdownText.Get()) text->gameObject()->SetActive(false);
}

// Packs a mission into the dictionary that one list row reads: the mission record for
// OnMissionSelect, the display texts, the level as "Lvl. 7" for level 7, and the enemies. Without
// a party or game data "Enemies" is an empty list, not a missing key.
library::ValueDictionaryPtr MissionUI::MissionItem(const MarchlessSim::Mission& pMission) {
  auto item = std::make_shared<ValueDictionary>();
  item->insert_or_assign(MISSION_ITEM_KEY, Value::Record(std::make_shared<MarchlessSim::Mission>(pMission)));
  item->insert_or_assign("Display", Value(DisplayOf(gameData().get(), pMission)));
  item->insert_or_assign("Level", Value("Lvl. " + std::to_string(pMission.level)));
  auto enemies = std::make_shared<ValueList>();
  if (pMission.enemyParty && gameData()) {
    for (SimMercenary& enemy : SimParty(*pMission.enemyParty, *gameData()).Mercenaries()) {
      library::ValueDictionaryPtr shown = ModelContextExtensions::ToModelContext(enemy, gameData().get(), dataCenter().get(), nullptr, false);
      // An enemy that yields no context still gets an empty dictionary, so the list keeps one
      // entry per enemy.
      enemies->push_back(Value(shown ? shown : std::make_shared<ValueDictionary>()));
    }
  }
  item->insert_or_assign("Enemies", Value(enemies));
  return item;
}

void MissionUI::OnMissionSelect(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  std::shared_ptr<MarchlessSim::Mission> mission;
  // An item without a mission under its key changes nothing. The local shared pointer keeps the
  // mission alive while UpdateMissionInfo clears and rewrites the panel.
  if (!pItemContext->SearchWithKey(MISSION_ITEM_KEY, mission, true) || !mission) return;
  UpdateMissionInfo(*mission);
}

// Clears the panel's context first, so no value of the previous mission remains, then writes
// copies of the mission and its challenges. The manager is told even when there is no panel,
// because OpenDeployment depends on its current mission.
void MissionUI::UpdateMissionInfo(const MarchlessSim::Mission& pMission) {
  if (UIModelContextBase* panel = MissionContext.Get()) {
    panel->ClearValues();
    panel->SetValue(MISSION_ITEM_KEY, Value::Record(std::make_shared<MarchlessSim::Mission>(pMission)));
    panel->SetValue("Display", Value(DisplayOf(gameData().get(), pMission)));
    auto challenges = std::make_shared<ValueList>();
    for (const auto& challenge : pMission.challenges) {
      challenges->push_back(Value::Record(std::make_shared<MarchlessSim::SimChallenge>(challenge)));
    }
    panel->SetValue(CHALLENGE_ID_KEY, Value(challenges));
  }
  if (MissionManager* manager = MissionManager::instance()) manager->UpdateCurrentMission(pMission);
}

void MissionUI::OnJoinMissionPressed() { OpenDeployment(windowUIManager().get()); }

// Shared with the join button of MissionHUDManager, which is why the window manager is a
// parameter. It takes both sides of the battle from the manager and does nothing without a current
// mission; without a window stack the prepared data is simply dropped.
void MissionUI::OpenDeployment(IWindowUIManager* pWindows) {
  MissionManager* manager = MissionManager::instance();
  if (manager == nullptr || !manager->HasCurrentMission()) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  deployment->SetMission(manager->CurrentMissionPlayerTroops(), manager->CurrentMissionEnemies());
  IWindowUIStack* stack = pWindows != nullptr ? pWindows->CurrentGameStack() : nullptr;
  if (stack != nullptr) stack->OpenWindow(deployment);
}

void MissionUI::NoMissionState() {
  missionButtonList.clear();
  // The text is switched on before the time is worked out, because CalculateTimeForNextGift hides
  // it again when the building has no cooldown to show.
  if (engine::Text* text = missionTimeCountdownText.Get()) text->gameObject()->SetActive(true);
  CalculateTimeForNextGift();
  if (engine::GameObject* shown = ObjectToTurnOffWhenNoMission.Get()) shown->SetActive(false);
  for (const auto& object : ObjectsToTurnOnWhenNoMission) {
    if (engine::GameObject* live = object.Get()) live->SetActive(true);
  }
  if (UIModelContextBase* none = NoMissionContext.Get()) none->ClearValues();
}

// Goes from the building to its level's gift trees and looks up the cooldown of each tree by the
// building's slot and the tree's name. Each step may come up empty, and a tree without a cooldown
// adds nothing to the list.
void MissionUI::CalculateTimeForNextGift() {
  const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
  const auto building = base ? base->GetBuilding(BuildingDataID) : nullptr;
  if (!building) return;
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
  const data::BuildingLevelData* level = row ? row->GetLevelData(building->BuildingLevel()) : nullptr;
  const auto gifts = dataCenter()->GetData<GiftingSharedData>(GiftingSharedData::KEY);
  std::vector<float> remaining;
  if (level != nullptr && gifts) {
    for (const std::string& tree : level->GetGiftTrees()) {
      if (const auto cooldown = gifts->GetGiftingCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(building->SlotId(), tree))) {
        // An expired cooldown counts as 0 rather than being left out. With remaining times of 120,
        // 3600 and 0 the countdown starts at 3600; with only 0 in the list the text stays visible
        // and shows zero.
        remaining.push_back(std::max(0.0F, cooldown->RemainingTime().Remaining()));
      }
    }
  }
  if (remaining.empty()) {
    if (engine::Text* text = missionTimeCountdownText.Get()) text->gameObject()->SetActive(false);
    return;
  }
  // The largest cooldown: the building has no gift left until then.
  timerForNextGift = *std::max_element(remaining.begin(), remaining.end());
  // A step of 0 writes the new time at once, so the text does not wait for the next frame.
  ShowMissionCountdown(0.0F);
  // One countdown at a time: a new no-mission state only resets its timer.
  if (!countdownRunning) {
    countdownRunning = true;
    StartCoroutine(Countdown());
  }
}

// Has no end of its own and goes on at zero; StopAllCoroutines in OnDisable stops it. It waits a
// frame before its first step, since the starting time has already been shown. A later no-mission
// state can change timerForNextGift while it runs, and the next step counts on from the new value.
engine::Routine MissionUI::Countdown() {
  while (true) {
    co_await engine::WaitForNextFrame{};
    ShowMissionCountdown(engine::Engine::Require().time().deltaTime());
  }
}

void MissionUI::ShowMissionCountdown(float pDelta) {
  timerForNextGift = std::max(0.0F, timerForNextGift - pDelta);
  if (engine::Text* text = missionTimeCountdownText.Get()) text->SetText(CountdownText(timerForNextGift));
}

}  // namespace vyk::quillon
