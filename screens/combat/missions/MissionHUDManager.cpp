/*
 * Builds a mission panel in code and runs it: BuildPanel creates the parts and keeps references to
 * them in the component, and Start loads the manager's missions and clones one button for each. A
 * press goes from the button's MissionInfo to UpdateMissionInfo, which remembers the button and
 * refills a fixed set of reward and enemy entries. The manager is given the chosen mission only
 * when join is pressed. Completing a mission drops its button and selects the first one left; with
 * none left the panel turns to a countdown that Update runs.
 */
#include "screens/combat/missions/MissionHUDManager.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/missions/MissionManager.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "logic/simulation/SimParty.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/base/SceneParts.h"
#include "screens/combat/missions/MissionUI.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"

namespace vyk::quillon {
namespace {

using library::Value;

// Places a part of the panel on its parent's rectangle: anchored and pivoted at pAnchor, pSize
// large, pAt away from the anchor.
void Place(engine::GameObject* pPart, engine::Vector2 pAnchor, engine::Vector2 pSize, engine::Vector2 pAt) {
  // A part with a plain Transform has no rectangle and is left as it is. Both anchors are set to
  // the same point, so the size delta is the part's own size. With the pivot there too, an x of
  // -20 at the right edge leaves a gap of 20 to that edge.
  auto* rect = dynamic_cast<engine::RectTransform*>(pPart->transform());
  if (rect == nullptr) return;
  rect->SetAnchorMin(pAnchor);
  rect->SetAnchorMax(pAnchor);
  rect->SetPivot(pAnchor);
  rect->SetSizeDelta(pSize);
  rect->SetAnchoredPosition(pAt);
}

// The display package contents of the mission's row.
void WriteDisplay(UIModelContextBase& pContext, const IGameData* pGameData, const MarchlessSim::Mission& pMission) {
  // The game data, the table, the mission's row and its package may each be absent; nothing is
  // written then.
  const auto table = pGameData ? pGameData->Marchless() : nullptr;
  const data::MarchlessMission* row = table ? table->GetMission(pMission.Id()) : nullptr;
  if (row == nullptr || !row->DisplayPackage) return;
  for (const auto& [key, text] : row->DisplayPackage->contents) {
    if (text) pContext.SetValue(key, Value(*text));
  }
}

}  // namespace

void MissionInfo::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnButtonSelected(); });
}

void MissionInfo::OnButtonSelected() {
  // A row of the mission window is selected by the window's own row binding (OnMissionSelect).
  if (missionWindow != nullptr) return;
  // Buttons made by CreateMissionsUI already know their panel. Any other button climbs to the top
  // of its hierarchy and keeps the panel it finds, so later presses skip the search.
  if (missionUI == nullptr) {
    // The panel of the scene this button lives in.
    engine::Transform* root = transform();
    while (root->parent() != nullptr) root = root->parent();
    missionUI = root->gameObject()->GetComponentInChildren<MissionHUDManager>(true);
  }
  if (missionUI != nullptr) missionUI->UpdateMissionInfo(myMarchlessInfo, this);
}

MissionHUDManager* MissionHUDManager::BuildPanel(engine::Transform* pParent) {
  engine::GameObject* root = sceneparts::Child(pParent, PANEL_NAME);
  // A screen canvas of its own, drawn under every window: a finger on the screen reaches its
  // buttons, which stand in a column at the screen's right edge.
  ScreenCanvasCamera::AddTo(root);
  root->GetComponent<engine::Canvas>()->SetSortingOrder(SORTING_ORDER);
  root->AddComponent<engine::GraphicRaycaster>();
  auto* panel = root->AddComponent<MissionHUDManager>();
  const engine::Vector2 right{1.0F, 0.5F};
  engine::GameObject* buttons = sceneparts::Child(root->transform(), "Buttons");
  // With buttons 60 high and gaps of 10, the column is 4 * 60 + 3 * 10 = 270 high, room for four
  // buttons. Its centre is 120 above the middle, so it spans -15 to 255 and stays clear of the
  // join button, centred at -2 * 60 - 2 * 10 = -140.
  Place(buttons, right, {BUTTON_SIZE.x, BUTTON_SIZE.y * 4.0F + BUTTON_SPACING * 3.0F}, {-EDGE_MARGIN, BUTTON_SIZE.y * 2.0F});
  auto* column = buttons->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = BUTTON_SPACING;
  column->childControlWidth = false;
  column->childControlHeight = false;
  column->childForceExpandWidth = false;
  column->childForceExpandHeight = false;
  panel->missionCanvas = buttons->transform();
  engine::GameObject* prototype = sceneparts::Child(root->transform(), "ButtonTemplate");
  Place(prototype, right, BUTTON_SIZE, {-EDGE_MARGIN, 0.0F});
  // The template stays inactive and serves only as a source for copies, so CreateMissionsUI has to
  // switch each copy on.
  prototype->SetActive(false);
  prototype->AddComponent<SceneModelContext>();
  prototype->AddComponent<engine::Image>();
  prototype->AddComponent<AshButton>();
  prototype->AddComponent<MissionInfo>();
  panel->missionSceneObject = prototype;
  engine::GameObject* info = sceneparts::Child(root->transform(), "Info");
  panel->missionInfoContext = info->AddComponent<SceneModelContext>();
  panel->missionNameText = sceneparts::Child(info->transform(), "Name")->AddComponent<engine::Text>();
  panel->mercJobAmount = sceneparts::Child(info->transform(), "MercJobs")->AddComponent<engine::Text>();
  // One loop fills both sets through the pointer in each tuple, naming the entries Merc0 to Merc4
  // and Reward0 to Reward4. They are made once and hidden; UpdateMissionInfo only switches them on
  // and off.
  for (const auto& [group, name, panels] : {std::tuple{"Mercs", "Merc", &panel->mercPanels}, std::tuple{"Rewards", "Reward", &panel->rewardPanels}}) {
    engine::GameObject* list = sceneparts::Child(info->transform(), group);
    for (size_t i = 0; i < MAX_PANELS; ++i) {
      engine::GameObject* entry = sceneparts::Child(list->transform(), (std::string(name) + std::to_string(i)).c_str());
      entry->SetActive(false);
      panels->emplace_back(entry->AddComponent<SceneModelContext>());
    }
  }
  engine::GameObject* join = sceneparts::Child(root->transform(), JOIN_BUTTON_NAME);
  Place(join, right, BUTTON_SIZE, {-EDGE_MARGIN, -BUTTON_SIZE.y * 2.0F - BUTTON_SPACING * 2.0F});
  join->AddComponent<engine::Image>();
  join->AddComponent<AshButton>()->onClick.AddPersistentListener(panel, [](MissionHUDManager& pPanel) { pPanel.OnJoinPressed(); });
  panel->joinButton = join->GetComponent<engine::Button>();
  // The countdown and the block image show only when the panel asks for them.
  panel->missionTimeCountdownText = sceneparts::Child(root->transform(), "Countdown")->AddComponent<engine::Text>();
  panel->missionTimeCountdownText->gameObject()->SetActive(false);
  panel->blockImage = sceneparts::Child(root->transform(), "Block");
  // Over the panel's buttons only, so the base around it keeps its taps.
  Place(panel->blockImage.Get(), right, {BUTTON_SIZE.x + EDGE_MARGIN * 2.0F, BUTTON_SIZE.y * 7.0F + BUTTON_SPACING * 6.0F}, {0.0F, 0.0F});
  panel->blockImage->AddComponent<engine::Image>();
  panel->blockImage->SetActive(false);
  return panel;
}

// Without a manager or a template this ends early with noMissions still false, so neither buttons
// nor countdown appear. The mission list is read after LoadMission, not before it.
void MissionHUDManager::Start() {
  // The missions the base's local mission manager holds now.
  MissionManager* manager = MissionManager::instance();
  if (manager == nullptr || missionSceneObject.Get() == nullptr) return;
  manager->LoadMission();
  CreateMissionsUI(manager->Missions());
}

// The order matters: OpenDeployment takes the mission from the manager, not from this panel, so
// the selected button's mission has to be handed over first. With no live button selected, a press
// does nothing.
void MissionHUDManager::OnJoinPressed() {
  MissionInfo* current = currentMissionClicked.Get();
  MissionManager* manager = MissionManager::instance();
  if (current == nullptr || manager == nullptr) return;
  manager->UpdateCurrentMission(current->myMarchlessInfo);
  MissionUI::OpenDeployment(library::GameContainer::Resolve<IWindowUIManager>().get());
}

void MissionHUDManager::OnEnable() {
  ShowCountdown(false);
  if (engine::GameObject* block = blockImage.Get()) block->SetActive(false);
}

// The timer stands still until noMissions is set, so the countdown begins at the full 7200
// seconds.
void MissionHUDManager::Update() {
  if (noMissions) ShowMissionCountdown(engine::Engine::Require().time().deltaTime());
}

void MissionHUDManager::ShowCountdown(bool pShown) {
  if (engine::Text* text = missionTimeCountdownText.Get()) text->gameObject()->SetActive(pShown);
}

// Takes off the elapsed seconds and stops at 0. For example, 7200 less 0.5 is 7199.5, which
// CountdownText cuts to whole seconds and shows as 01h:59m:59s after its prefix.
void MissionHUDManager::ShowMissionCountdown(float pDelta) {
  timerInSeconds = std::max(0.0F, timerInSeconds - pDelta);
  if (engine::Text* text = missionTimeCountdownText.Get()) text->SetText(MissionUI::CountdownText(timerInSeconds));
}

void MissionHUDManager::CreateMissionsUI(const std::vector<MarchlessSim::Mission>& pMissions) {
  const auto gameData = library::GameContainer::Resolve<IGameData>();
  engine::GameObject* prototype = missionSceneObject.Get();
  for (const MarchlessSim::Mission& mission : pMissions) {
    if (prototype == nullptr) break;
    engine::GameObject* copy = engine::Instantiate(prototype, missionCanvas.Get(), false);
    copy->transform()->SetLocalScale({1.0F, 1.0F, 1.0F});
    copy->transform()->SetLocalPosition({0.0F, 0.0F, 0.0F});
    copy->SetActive(true);
    MissionInfo* info = copy->GetComponent<MissionInfo>();
    if (info == nullptr) info = copy->AddComponent<MissionInfo>();
    // Set before the first selection below, which calls OnButtonSelected directly and so needs
    // neither a click nor a search for the panel.
    info->missionUI = this;
    info->myMarchlessInfo = mission;
    if (auto* context = copy->GetComponent<UIModelContextBase>()) {
      context->SetValue("Level", Value("Lvl. " + std::to_string(mission.level)));
      context->SetValue("Mission", Value::Record(std::make_shared<MarchlessSim::Mission>(mission)));
      WriteDisplay(*context, gameData.get(), mission);
    }
    listOfMissionInfo.emplace_back(info);
  }
  // The copies were all put at position zero; the rebuild lets the layout group stack them. A
  // canvas that is not a RectTransform is skipped.
  if (auto* column = dynamic_cast<engine::RectTransform*>(missionCanvas.Get())) engine::LayoutRebuilder::MarkLayoutForRebuild(column);
  if (!listOfMissionInfo.empty()) {
    if (MissionInfo* first = listOfMissionInfo.front().Get()) first->OnButtonSelected();
    return;
  }
  if (engine::Button* join = joinButton.Get()) join->SetInteractable(false);
  ShowCountdown(true);
  noMissions = true;
}

// Shows a mission and remembers its button for OnJoinPressed and CurrentMissionCompleted. Unlike
// MissionUI::UpdateMissionInfo, it leaves the manager's current mission alone.
void MissionHUDManager::UpdateMissionInfo(const MarchlessSim::Mission& pMission, MissionInfo* pButton) {
  currentMissionClicked = pButton;
  const auto gameData = library::GameContainer::Resolve<IGameData>();
  if (UIModelContextBase* info = missionInfoContext.Get()) WriteDisplay(*info, gameData.get(), pMission);
  if (engine::Text* jobs = mercJobAmount.Get()) jobs->SetText(std::to_string(pMission.playerTroops.size()) + " merc job!");
  // Entries of the previous selection are hidden first; otherwise a mission with two rewards would
  // still show the last three of one with five.
  for (const auto& panel : rewardPanels) {
    if (UIModelContextBase* live = panel.Get()) live->gameObject()->SetActive(false);
  }
  // Counts across all challenges, so their rewards share one set of entries: with 3 rewards in the
  // first challenge and 4 in the second, the five entries show three and two. The break leaves
  // only the inner loop, and each later challenge with rewards breaks at its first one.
  size_t shown = 0;
  for (const auto& challenge : pMission.challenges) {
    for (const data::Obtainable& reward : challenge.rewards) {
      if (shown >= std::min(MAX_PANELS, rewardPanels.size())) break;
      UIModelContextBase* panel = rewardPanels[shown].Get();
      ++shown;
      if (panel == nullptr) continue;
      panel->gameObject()->SetActive(true);
      if (gameData && gameData->DisplayPackages()) {
        for (const auto& [key, text] : gameData->DisplayPackages()->GetFromObtainable(reward.Type, reward.SubType).contents) {
          if (text) panel->SetValue(key, Value(*text));
        }
      }
      // Written after the package contents, so the reward's own amount wins over a package text
      // under the same key. An amount of 250 reads "x250".
      panel->SetValue("Amount", Value("x" + std::to_string(reward.Amount)));
    }
  }
  for (const auto& panel : mercPanels) {
    if (UIModelContextBase* live = panel.Get()) live->gameObject()->SetActive(false);
  }
  // Without an enemy party or game data the entries stay hidden. Enemy i goes to entry i, so a
  // sixth enemy is not shown.
  if (pMission.enemyParty && gameData) {
    const auto enemies = SimParty(*pMission.enemyParty, *gameData).Mercenaries();
    for (size_t i = 0; i < enemies.size() && i < std::min(MAX_PANELS, mercPanels.size()); ++i) {
      UIModelContextBase* panel = mercPanels[i].Get();
      if (panel == nullptr) continue;
      panel->gameObject()->SetActive(true);
      panel->SetValue("MercenaryId", Value(enemies[i].mercenaryId));
      panel->SetValue("Level", Value("Lvl. " + std::to_string(enemies[i].level)));
    }
  }
}

void MissionHUDManager::CurrentMissionCompleted() {
  if (MissionInfo* current = currentMissionClicked.Get()) {
    current->gameObject()->SetActive(false);
    // The button leaves the list before its object is destroyed, while its reference can still be
    // matched against the pointer.
    listOfMissionInfo.erase(std::remove_if(listOfMissionInfo.begin(), listOfMissionInfo.end(),
                                           [current](const engine::Ref<MissionInfo>& pInfo) { return pInfo.Get() == current; }),
                            listOfMissionInfo.end());
    engine::Destroy(current->gameObject());
  }
  currentMissionClicked = nullptr;
  // Also drops references whose button has gone in some other way, so front() below can be used
  // without a null check.
  listOfMissionInfo.erase(std::remove_if(listOfMissionInfo.begin(), listOfMissionInfo.end(),
                                         [](const engine::Ref<MissionInfo>& pInfo) { return pInfo.Get() == nullptr; }),
                          listOfMissionInfo.end());
  if (!listOfMissionInfo.empty()) {
    listOfMissionInfo.front()->OnButtonSelected();
    return;
  }
  noMissions = true;
  ShowCountdown(true);
  if (engine::Button* join = joinButton.Get()) join->SetInteractable(false);
  // Only the empty case clears the manager's mission. When a button is left, the manager is not
  // touched here and gets the next mission on join.
  if (MissionManager* manager = MissionManager::instance()) manager->UpdateCurrentMission(std::nullopt);
}

}  // namespace vyk::quillon
