/*
 * Builds the zone unlock window's object tree and drives it through set-up, clicks and tear-down.
 * BuildTemplate creates the children by name, and FindParts and the button path constants look
 * them up by those names, so both sides must change together. Setup drops the old subscription,
 * finds the parts, fills the labels and the requirement list, subscribes to the rubble data and
 * then hands the zone to the construction bar. An unlock click runs its checks on that same list
 * and either opens a prompt or raises a notification with zoneId and closes the window.
 */
#include "screens/base/UnlockZoneUI.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "core/StringFormat.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameText.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "screens/base/ConstructionStageUI.h"
#include "screens/base/SceneParts.h"
#include "data/core/BuildingGameData.h"
#include "data/core/SlotGameData.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {

using sceneparts::Child;
using sceneparts::Named;

void Show(const engine::Ref<engine::Text>& pLabel, std::string pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(std::move(pText));
}

// Drops the empty entries and keeps the order: {A, none, B} becomes {A, B}. An absent list stays
// absent, while a list of only empty entries becomes an empty list, so the two cases stay distinct
// for the caller.
template <class T>
std::optional<std::vector<T>> Present(const std::optional<std::vector<std::optional<T>>>& pList) {
  if (!pList) return std::nullopt;
  std::vector<T> present;
  for (const auto& entry : *pList) {
    if (entry) present.push_back(*entry);
  }
  return present;
}

}  // namespace

// An exception leaving a destructor would end the program, so whatever Unsubscribe throws is
// swallowed here.
UnlockZoneUI::~UnlockZoneUI() {
  try {
    Unsubscribe();
  } catch (const std::exception&) {
  }
}

void UnlockZoneUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot->transform(), "TitleBar"));
  for (const char* label : {"ZoneNameLabel", "LotCountLabel", "UnlockNowCostLabel", "UnlockTimeLabel"}) {
    Child(pRoot->transform(), label)->AddComponent<engine::Text>();
  }
  engine::GameObject* bar = Child(pRoot->transform(), "CurrentConstructionBar");
  engine::GameObject* barButton = Child(bar->transform(), "Button");
  buttonwiring::AddButton(barButton);
  Child(barButton->transform(), "ButtonText")->AddComponent<engine::Text>();
  Child(bar->transform(), "ProgressSlider")->AddComponent<engine::Slider>();
  bar->AddComponent<ConstructionBar>();
  engine::GameObject* requirements = Child(pRoot->transform(), "Requirements");
  Child(requirements->transform(), "Items");
  // The sample row is inactive, so it does not appear as a requirement itself; FindParts hands it
  // to the list as its row template.
  RequirementsInfoItem::BuildTemplate(requirements->transform(), "ItemTemplate")->SetActive(false);
  requirements->AddComponent<RequirementsList>();
  engine::GameObject* buttons = Child(pRoot->transform(), "ButtonRoot");
  buttonwiring::AddButton(Child(buttons->transform(), "UnlockButton"));
  buttonwiring::AddButton(Child(buttons->transform(), "UnlockNowButton"));
  // What the freed lots can hold, shown whatever the unlock state.
  buttonwiring::AddButton(Child(pRoot->transform(), "LotsButton"));
  pRoot->AddComponent<UnlockZoneUI>();
}

void UnlockZoneUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

// The window's own references are looked up afresh on each call, but those of the bar and the list
// are filled only where still empty, so values set earlier are kept. A missing child leaves its
// reference null, and the users of the references test for that.
void UnlockZoneUI::FindParts() {
  Title = Named<TitleBar>(*this, "TitleBar");
  CurrentConstructionBar = Named<ConstructionBar>(*this, "CurrentConstructionBar");
  Requirements = Named<RequirementsList>(*this, "Requirements");
  ZoneNameLabel = Named<engine::Text>(*this, "ZoneNameLabel");
  LotCountLabel = Named<engine::Text>(*this, "LotCountLabel");
  UnlockNowCostLabel = Named<engine::Text>(*this, "UnlockNowCostLabel");
  UnlockTimeLabel = Named<engine::Text>(*this, "UnlockTimeLabel");
  engine::Transform* buttons = transform()->Find("ButtonRoot");
  ButtonRoot = buttons != nullptr ? buttons->gameObject() : nullptr;
  if (ConstructionBar* bar = CurrentConstructionBar.Get()) {
    engine::Transform* button = bar->transform()->Find("Button");
    if (!bar->Button && button != nullptr) bar->Button = button->gameObject();
    if (!bar->ButtonText) bar->ButtonText = Named<engine::Text>(*bar, "Button/ButtonText");
    if (!bar->ProgressSlider) bar->ProgressSlider = Named<engine::Slider>(*bar, "ProgressSlider");
    // The bar needs its services before Setup calls SetDataZone on it, which is why they are
    // passed on during the part search.
    if (!bar->NotificationCenter) bar->NotificationCenter = notificationCenter();
    if (!bar->DataCenter) bar->DataCenter = dataCenter();
    if (!bar->GameData) bar->GameData = gameData();
  }
  if (RequirementsList* list = Requirements.Get()) {
    if (!list->RequirementsItemRoot) list->RequirementsItemRoot = list->transform()->Find("Items");
    if (!list->RequirementsInfoItemTemplate) {
      engine::Transform* row = list->transform()->Find("ItemTemplate");
      list->RequirementsInfoItemTemplate = row != nullptr ? row->gameObject() : nullptr;
    }
  }
}

void UnlockZoneUI::Setup(UnlockZoneUIData& pData) {
  // Setup can run again without a TearDown in between. The old listener must be unregistered
  // before step 5 overwrites zoneListener, since Unsubscribe uses that member to name the
  // registration it removes.
  Unsubscribe();
  FindParts();
  // 1.
  zoneId = pData.ZoneID;
  if (TitleBar* title = Title.Get()) {
    // The callbacks hold a Ref instead of a bare this and test it when they run, so a call that
    // comes after the window is gone does nothing.
    title->SetData(GameText::Get(TITLE_TEXT), [self = engine::Ref<UnlockZoneUI>(this)] {
      if (UnlockZoneUI* window = self.Get()) window->CloseWindow();
    });
  }
  // Listeners add up, so wiring them at each Setup would make one click run its handler several
  // times. Once is enough because the handlers read zoneId at the click, not at the wiring.
  if (!buttonsWired) {
    buttonsWired = true;
    const engine::Ref<UnlockZoneUI> self(this);
    if (auto* button = Named<engine::Button>(*this, UNLOCK_BUTTON)) {
      button->onClick.AddListener([self] {
        if (UnlockZoneUI* window = self.Get()) window->OnUnlockClicked();
      });
    }
    if (auto* button = Named<engine::Button>(*this, UNLOCK_NOW_BUTTON)) {
      button->onClick.AddListener([self] {
        if (UnlockZoneUI* window = self.Get()) window->OnUnlockNowClicked();
      });
    }
    if (auto* button = Named<engine::Button>(*this, LOTS_BUTTON)) {
      button->onClick.AddListener([self] {
        if (UnlockZoneUI* window = self.Get()) window->OnLotsClicked();
      });
    }
  }
  // 2.
  if (RequirementsList* list = Requirements.Get()) list->Init(gameData(), dataCenter());
  // 3.
  const auto zones = gameData() ? gameData()->SlotZone() : nullptr;
  const data::SlotZoneData* zone = zones ? zones->GetZoneData(zoneId) : nullptr;
  if (zone != nullptr) {
    Show(ZoneNameLabel, GameText::Get(zone->NameTextID.value_or("")));
    Show(LotCountLabel, std::to_string(zone->SlotIdList ? zone->SlotIdList->size() : 0));
    Show(UnlockNowCostLabel, library::StringFormat::Format("{0:N0}", zone->PremiumCost));
    Show(UnlockTimeLabel, GameText::GetTimeStringFrom(zone->UnlockDurationSeconds));
    // 4.
    if (RequirementsList* list = Requirements.Get()) {
      // A zone may have no requirement record; the list is then given three absent lists.
      const auto& requirement = zone->Requirement;
      list->Set(requirement ? Present(requirement->Buildings) : std::nullopt, requirement ? Present(requirement->Resources) : std::nullopt,
                requirement ? Present(requirement->Technologies) : std::nullopt);
    }
  }
  // 5.
  if (dataCenter()) {
    zoneListener = decltype(zoneListener)::From(this, &UnlockZoneUI::OnSlotZoneRubbleSharedDataChanged);
    dataCenter()->RegisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
    // The flag is raised only after a real registration, so Unsubscribe never removes a listener
    // that was not added.
    subscribed = true;
  }
  // 6.
  if (engine::GameObject* buttons = ButtonRoot.Get()) buttons->SetActive(false);
  // 7.
  if (ConstructionBar* bar = CurrentConstructionBar.Get()) {
    bar->SetDataZone(zoneId, [self = engine::Ref<UnlockZoneUI>(this)] {
      if (UnlockZoneUI* window = self.Get()) window->OnConstructionCompleted();
    });
  } else {
    // Without a bar nothing would ever call back, so the buttons are shown directly.
    OnConstructionCompleted();
  }
  // 8.
  AshveldUI<UnlockZoneUIData>::Setup(pData);
}

// May be called any number of times: Setup, TearDown and the destructor all call it, and the flag
// lets only the first call after a registration through.
void UnlockZoneUI::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  if (dataCenter()) dataCenter()->UnregisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
}

void UnlockZoneUI::TearDown() {
  Unsubscribe();
  AshveldUI<UnlockZoneUIData>::TearDown();
}

// The shared data is looked up by this window's zone, so a change to another zone leaves the
// window open. Null data or a zone without an entry is ignored.
void UnlockZoneUI::OnSlotZoneRubbleSharedDataChanged(const std::shared_ptr<SlotZoneRubbleSharedData>& pData) {
  const auto zone = pData ? pData->GetZoneRubble(zoneId) : nullptr;
  if (zone && zone->IsUnlocked()) CloseWindow();
}

// Runs when the bar's timer ends, or within Setup itself when there is nothing to wait for. The
// list is refreshed because what it showed may have changed during the wait.
void UnlockZoneUI::OnConstructionCompleted() {
  if (engine::GameObject* buttons = ButtonRoot.Get()) buttons->SetActive(true);
  if (RequirementsList* list = Requirements.Get()) list->Refresh();
}

// Both arguments are text keys, resolved here. Without a window stack no prompt opens, but the
// callers still stop.
void UnlockZoneUI::Prompt(const char* pTitle, const char* pContent) {
  IWindowUIManager* windows = windowUIManager().get();
  IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<PromptUIData>(
      std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get(pTitle), GameText::Get(pContent), true)));
}

// Shared by both unlock buttons. It returns at the first failure, so one click opens at most one
// prompt: with a building and a technology both missing, only the building prompt appears.
bool UnlockZoneUI::CheckBuildingsAndResearch() {
  RequirementsList* list = Requirements.Get();
  if (list != nullptr && !list->AreBuildingRequirementsMet()) {
    Prompt("REQUIREMENT_NEEDED_PROMPT_TITLE", "REQUIREMENT_NEEDED_PROMPT_CONTENT_BUILDING");
    return false;
  }
  if (list != nullptr && !list->AreTechRequirementsMet()) {
    Prompt("REQUIREMENT_NEEDED_PROMPT_TITLE", "REQUIREMENT_NEEDED_PROMPT_CONTENT_TECH");
    return false;
  }
  return true;
}

// Resources are tested before the queue, so a player short of both is told about the resources
// first. The zone goes out only after every check has passed.
void UnlockZoneUI::OnUnlockClicked() {
  if (!CheckBuildingsAndResearch()) return;
  RequirementsList* list = Requirements.Get();
  if (list != nullptr && !list->HasEnoughResources()) {
    Prompt("NEED_MORE_RESOURCES_PROMPT_TITLE", "NEED_MORE_RESOURCES_PROMPT_CONTENT");
    return;
  }
  if (list != nullptr && !list->IsQueueFree()) {
    Prompt("BUSY_QUEUE_PROMPT_TITLE", "BUSY_QUEUE_PROMPT_CONTENT");
    return;
  }
  const int32_t zone = zoneId;
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::UNLOCK_ZONE, zone);
  CloseWindow();
}

// Takes the lots in the order of the zone's list: with lots 4, 7 and 9 where buildings fit only 7
// and 9, the result is 7. It is worked out anew at each call, and -1 also covers missing game data
// or an unknown zone.
int32_t UnlockZoneUI::LotSlot() const {
  const auto zones = gameData() ? gameData()->SlotZone() : nullptr;
  const auto slots = gameData() ? gameData()->Slots() : nullptr;
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::SlotZoneData* zone = zones ? zones->GetZoneData(zoneId) : nullptr;
  if (zone == nullptr || !zone->SlotIdList || !slots || !buildings) return -1;
  for (const int32_t slot : *zone->SlotIdList) {
    std::vector<const data::BuildingData*> fitting;
    buildings->GetBuildingsForSlot(slots->GetSlotType(slot), fitting);
    if (!fitting.empty()) return slot;
  }
  return -1;
}

void UnlockZoneUI::OnLotsClicked() {
  const int32_t slot = LotSlot();
  IWindowUIManager* windows = windowUIManager().get();
  IWindowUIStack* stack = windows != nullptr ? windows->CurrentGameStack() : nullptr;
  // A slot of 0 or more also proves that LotSlot found the game data and its slots, which the next
  // line uses without testing them.
  if (slot < 0 || stack == nullptr) return;
  stack->OpenWindow(std::make_shared<ConstructionStageUIData>(gameData()->Slots()->GetSlotType(slot), slot));
}

// Unlike OnUnlockClicked, this path checks neither resources nor the queue; the gold price takes
// their place.
void UnlockZoneUI::OnUnlockNowClicked() {
  if (!CheckBuildingsAndResearch()) return;
  const auto zones = gameData() ? gameData()->SlotZone() : nullptr;
  const data::SlotZoneData* zone = zones ? zones->GetZoneData(zoneId) : nullptr;
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  const auto inventory = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const int64_t price = zone != nullptr ? zone->PremiumCost : 0;
  // Missing type data or inventory counts as not affordable and leads to the prompt. The inventory
  // is only read here; no gold is taken by this method.
  const bool affordable =
      types && inventory && inventory->DoesPlayerHaveAtleast(types->CreateObtainableFromGlobalTypes("Resource", "Gold", price));
  if (!affordable) {
    Prompt("NEED_MORE_PREMIUM_CURRENCY_PROMPT_TITLE", "NEED_MORE_PREMIUM_CURRENCY_PROMPT_CONTENT");
    return;
  }
  const int32_t id = zoneId;
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE, id);
  CloseWindow();
}

}  // namespace vyk::quillon
