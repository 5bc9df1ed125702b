/*
 * Drives the construction carousel window by passing its button, slider and carousel events to a
 * ConstructionCarouselSteps object and showing that object's state in the scene. Setup makes the
 * steps and the requirement panel anew for each showing, and DelayedStartup then picks a first
 * item and quantity. Until that has finished over a non-empty list, startedUp stays false and
 * holds back the slider display and the quantity reset on refresh. The steps keep a raw pointer to
 * the panel, so the panel is made before them and destroyed after them. Every handler checks for
 * missing steps, because the controls exist before Setup and after TearDown.
 */
#include "screens/economy/production/ConstructionCarouselUI.h"

#include <algorithm>
#include <string_view>

#include "app/services/IStoreGenericManager.h"
#include "app/services/ItemListDataProvider.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "economy/production/IManufacturingManager.h"
#include "screens/economy/production/ManufacturingListDataProvider.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "screens/economy/production/ProductionWindowActions.h"
#include "screens/economy/production/TurnTableItemUI.h"
#include "binding/views/UIModelStateViews.h"
#include "assets/bundles/UIIndirectTemplate.h"
#include "screens/base/ResourceBuildingListDataProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICarousel.h"
#include "economy/production/DebugManufacturingUIData.h"
#include "economy/boosts/UIModelBoostableNumberView.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/economy/inventory/ResourcesForLocalCostsDisplayer.h"
#include "screens/economy/production/ManufacturingRequirementsUI.h"
#include "screens/economy/ShownValues.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::manufacturing {

using library::Value;

// With a null provider the data is still made and BuildingUID keeps its initial value. The
// provider is read back from the data because the parameter has been moved from by then.
std::shared_ptr<ConstructionCarouselUIData> ConstructionCarouselWindowData(
    std::string pTitleText, std::shared_ptr<ItemListDataProvider> pDataProvider) {
  auto data = std::make_shared<ConstructionCarouselUIData>(std::move(pTitleText), std::move(pDataProvider));
  if (data->DataProvider) data->BuildingUID = ConstructionCarouselSteps::BuildingIdOf(data->DataProvider->ConstructionControls().get());
  return data;
}

ConstructionCarouselUI::~ConstructionCarouselUI() { EndSteps(); }

// BuildParts runs first because the lookups further down go by path below the carousel. A part
// that is not found is skipped, except that the unit stats fall back to hanging directly under
// pRoot when there is no main display.
void ConstructionCarouselUI::BuildTemplate(engine::GameObject* pRoot) {
  BuildParts(pRoot);
  engine::GameObject* child = engine::GameObject::CreateUI(REQUIREMENTS);
  child->transform()->SetParent(pRoot->transform(), false);
  child->AddComponent<SceneModelContext>();
  ProductionWindowActions::BuildRequirementRows<ConstructionCarouselUI>(child);
  // The resource strip: the four base resources when owned, then the resources the shown costs
  // need, each with the player's amount; the cost cells list the requirements' costs.
  auto* strip = pRoot->AddComponent<ResourcesForLocalCostsDisplayer>();
  strip->defaultCosts = ResourcesForLocalCostsDisplayer::ResourceDefaults({"Food", "Energy", "Metal", "Oil"});
  // Taken from the size of the list, not written as a literal, so it follows when the default
  // resources change.
  strip->dynamicCostsPriority = static_cast<int32_t>(strip->defaultCosts.size());
  ResourcesForLocalCostsDisplayer::BuildResourceStrip(pRoot, RESOURCE_STRIP_NAME);
  ResourcesForLocalCostsDisplayer::BuildCostCells(child, COST_CELLS, ManufacturingRequirementsUI::COSTS_LIST_KEY,
                                                  ITEM_CONTEXT_KEY, pRoot);
  ResourcesForLocalCostsDisplayer::BuildCostCells(child, PREMIUM_COST_CELLS, "PremiumCostsList", nullptr, nullptr);
  // Each carousel item shows the icon of its display package, and a mark while it is the one
  // selected.
  if (engine::Transform* item = pRoot->transform()->Find(std::string(CAROUSEL_NAME) + "/" + UICarousel::ITEMS_NAME + "/Item")) {
    shownvalues::ShownIcon(item->gameObject(), ITEM_ICON, "Display/Icon");
    engine::GameObject* mark = engine::GameObject::CreateUI(ITEM_SELECTED_MARK);
    mark->transform()->SetParent(item, false);
    auto* selected = shownvalues::ShowingViews(item->gameObject())->AddComponent<UIModelActiveView>();
    selected->Key = "SelectedState";
    selected->Target = mark;
  }
  // A tap on an item chooses it.
  MakeItemsChoosable(pRoot);
  // The selected unit's stats, each raised by the player's boosts.
  engine::Transform* display = pRoot->transform()->Find(std::string(CAROUSEL_NAME) + "/" + UICarousel::MAIN_DISPLAY_NAME);
  // The order chosen: its quantity and how long it takes.
  if (display != nullptr) {
    shownvalues::ShownLabel(display->gameObject(), SELECTED_QUANTITY_LABEL, "SelectedQuantity", false);
    shownvalues::ShownLabel(display->gameObject(), SELECTED_TIME_LABEL, "SelectedTime", false);
  }
  engine::GameObject* stats = engine::GameObject::CreateUI(UNIT_STATS);
  stats->transform()->SetParent(display != nullptr ? display : pRoot->transform(), false);
  // Each key serves as both the name of the holder object and the context key its label reads, so
  // a stat is added by extending UNIT_STAT_KEYS alone.
  for (const char* stat : UNIT_STAT_KEYS) {
    engine::GameObject* holder = engine::GameObject::CreateUI(stat);
    holder->transform()->SetParent(stats->transform(), false);
    auto* label = holder->AddComponent<boosts::UIModelBoostableNumberView>();
    label->Key = stat;
    label->TextComponent = holder->AddComponent<engine::Text>();
  }
  // The selected merchandise's unit model on the model root, beside the building model of a
  // building entry: the one that finds no key of its own leaves the model root to the other.
  if (engine::Transform* modelRoot = pRoot->transform()->Find(std::string(CAROUSEL_NAME) + "/" + UICarousel::MAIN_DISPLAY_NAME +
                                                             "/" + MODEL_VIEWER_NAME + "/" + MODEL_ROOT_NAME)) {
    auto* unitModel = modelRoot->gameObject()->AddComponent<UIModelTemplateView>();
    unitModel->Key = UNIT_MODEL_KEY;
    unitModel->ResourcePath = TurnTableItemUI::MODELS_FOLDER;
    unitModel->disableIfKeyNonExist = false;
    unitModel->TemplateComponent = modelRoot->gameObject()->GetComponent<UIIndirectTemplate>();
  }
  // Added before the controls, since each of their listeners is bound to this component.
  auto* window = pRoot->AddComponent<ConstructionCarouselUI>();
  engine::GameObject* buttons = engine::GameObject::CreateUI("Buttons");
  buttons->transform()->SetParent(pRoot->transform(), false);
  // The constants are full paths from the window root, while the object needs only its own name:
  // "Buttons/BuildButton" loses the 8 characters of "Buttons/" and becomes "BuildButton". The
  // press is a plain function pointer, so it can capture nothing and works only on the window it
  // is handed.
  const auto button = [&](const char* pPath, void (*pPress)(ConstructionCarouselUI&)) {
    engine::GameObject* object = engine::GameObject::CreateUI(std::string(pPath).substr(std::string_view("Buttons/").size()));
    object->transform()->SetParent(buttons->transform(), false);
    buttonwiring::AddButton(object)->onClick.AddPersistentListener(window, pPress);
  };
  button(BUILD_BUTTON, [](ConstructionCarouselUI& pWindow) { pWindow.OnBuildButtonPressed(); });
  button(BUILD_NOW_BUTTON, [](ConstructionCarouselUI& pWindow) { pWindow.OnBuildNowButtonPressed(); });
  button(SPEEDUP_BUTTON, [](ConstructionCarouselUI& pWindow) { pWindow.OnSpeedupButtonPressed(); });
  button(GACHA_BUTTON, [](ConstructionCarouselUI& pWindow) { pWindow.OpenMercenaryGatcha(); });
  for (const char* name : {DEFAULT_STATE_SLIDER, REPAIR_STATE_SLIDER}) {
    engine::GameObject* object = engine::GameObject::CreateUI(name);
    object->transform()->SetParent(pRoot->transform(), false);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    slider->onValueChanged.AddPersistentListener(window, [](ConstructionCarouselUI& pWindow, float pAmount) {
      // ShowSliders also moves this slider, and without the flag its own update could come back as
      // a quantity chosen by the player.
      if (!pWindow.showingSliders) pWindow.OnQuantitySelectionChanged(pAmount);
    });
  }
#if defined(VYK_DEBUG)
  engine::GameObject* debug = engine::GameObject::CreateUI(DEBUG_MANUFACTURING_BUTTON);
  debug->transform()->SetParent(pRoot->transform(), false);
  buttonwiring::AddButton(debug)->onClick.AddPersistentListener(
      window, [](ConstructionCarouselUI& pWindow) { pWindow.OpenDebugManufacturing(); });
#else
  (void)window;
#endif
}

#if defined(VYK_DEBUG)
void ConstructionCarouselUI::OpenDebugManufacturing() {
  // Setup leaves the name empty when the list is of a resource building or the data is not
  // construction data, so there is no shop to open.
  if (shopReference.empty()) return;
  const auto& windows = windowUIManager();
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack != nullptr) stack->OpenWindow(std::make_shared<DebugManufacturingUIData>(shopTitle, shopBuildingUid, shopReference));
}
#endif

// Chooses the list by its kind. A resource building list needs just the slot, so it returns before
// any manager is looked up; the repair and production lists share one set of building controls.
std::shared_ptr<ItemListDataProvider> ConstructionCarouselUI::MakeProvider(const ConstructionCarouselUIData& pData) const {
  if (pData.List == ConstructionCarouselUIData::ListKind::ResourceBuilding) {
    return std::make_shared<ResourceBuildingListDataProvider>(pData.SlotType, pData.SlotID);
  }
  // Stays null when there is no container or no manufacturing manager; the list is then still
  // made, but without controls.
  std::shared_ptr<IConstructionUIControl> controls;
  if (di::Container* container = library::GameContainer::Container()) {
    if (auto manager = container->TryResolve<IManufacturingManager>()) {
      controls = std::make_shared<ManufacturingUIControl>(manager, dataCenter(), pData.BuildingUID, pData.SlotID);
    }
  }
  if (pData.List == ConstructionCarouselUIData::ListKind::Repair) {
    return std::make_shared<ManufacturingRepairListDataProvider>(pData.ManufacturingReference, std::move(controls),
                                                                 pData.OnlyOwnedDamagedVehicles());
  }
  return std::make_shared<ManufacturingListDataProvider>(pData.ManufacturingReference, std::move(controls));
}

UIModelContextBase* ConstructionCarouselUI::Named(const char* pName) const {
  engine::Transform* child = transform()->Find(pName);
  return child != nullptr ? child->gameObject()->GetComponent<UIModelContextBase>() : nullptr;
}
UIModelContextBase* ConstructionCarouselUI::SelectedContext() const {
  UICarousel* carousel = Carousel();
  return carousel != nullptr ? carousel->GetMainDisplay() : nullptr;
}
UIModelContextBase* ConstructionCarouselUI::RequirementsContext() const { return Named(REQUIREMENTS); }
int32_t ConstructionCarouselUI::SelectedIndex() const {
  UICarousel* carousel = Carousel();
  return carousel != nullptr ? carousel->SelectedIndex() : -1;
}

engine::Slider* ConstructionCarouselUI::NamedSlider(const char* pName) const {
  engine::Transform* child = transform()->Find(pName);
  return child != nullptr ? child->gameObject()->GetComponent<engine::Slider>() : nullptr;
}

// Copies the steps' slider to the scene slider of the current mode, one way only. The other mode's
// slider is hidden even if the one in use is missing from the scene.
void ConstructionCarouselUI::ShowSliders() {
  if (!steps) return;
  const bool repair = steps->IsRepairMode();
  engine::Slider* used = NamedSlider(repair ? REPAIR_STATE_SLIDER : DEFAULT_STATE_SLIDER);
  if (engine::Slider* other = NamedSlider(repair ? DEFAULT_STATE_SLIDER : REPAIR_STATE_SLIDER)) other->gameObject()->SetActive(false);
  if (used == nullptr) return;
  used->gameObject()->SetActive(true);
  showingSliders = true;
  // The maximum goes in before the value, so that the value is set against the new range. With the
  // old maximum at 5 and the new state 8 of 10, the 8 would otherwise meet a range ending at 5.
  used->SetMaxValue(steps->amountSlider->maxValue);
  used->SetValueWithoutNotify(steps->amountSlider->value);
  showingSliders = false;
}

void ConstructionCarouselUI::LateUpdate() {
  ItemsCarouselUI::LateUpdate();
  // Running this every frame picks up quantity changes made by the steps themselves, which have no
  // other way to the scene slider here.
  if (startedUp) ShowSliders();
}

void ConstructionCarouselUI::SelfInject() {
  ItemsCarouselUI::SelfInject();
  // Setup hands storeManager on to the steps, so it has to be resolved before then. It stays as it
  // was when there is no container.
  if (di::Container* container = library::GameContainer::Container()) storeManager = container->TryResolve<IStoreGenericManager>();
}

// Starts from a clean state because the window is pooled: the steps of the last showing are ended
// first, and only then are the contexts they wrote to cleared.
void ConstructionCarouselUI::Setup(ItemsCarouselUIData& pData) {
  EndSteps();
  startedUp = false;
  for (UIModelContextBase* context : {ScreenContext(), RequirementsContext(), SelectedContext()}) {
    if (context != nullptr) context->ClearValues();
  }
  // Null when the opener passes plain item carousel data. The window then works over the provider
  // it was given and counts as listing no shop.
  auto* construction = dynamic_cast<ConstructionCarouselUIData*>(&pData);
  if (!pData.DataProvider && construction != nullptr) {
    // Has to come before the next line: MakeProvider reads the BuildingUID the opener set, and
    // that field is then replaced by the id the new controls report.
    pData.DataProvider = MakeProvider(*construction);
    construction->BuildingUID = ConstructionCarouselSteps::BuildingIdOf(pData.DataProvider->ConstructionControls().get());
  }
  const bool listsShop = construction != nullptr && construction->List != ConstructionCarouselUIData::ListKind::ResourceBuilding;
  shopTitle = pData.TitleText;
  shopBuildingUid = listsShop ? construction->BuildingUID : 0;
  shopReference = listsShop ? construction->ManufacturingReference : std::string();
  requirementsUI = std::make_unique<ManufacturingRequirementsUI>(RequirementsContext());
  steps = std::make_unique<ConstructionCarouselSteps>(
      pData.DataProvider, ConstructionCarouselSteps::Services{dataCenter(), gameData(), windowUIManager(), storeManager});
  steps->SelectedContext = SelectedContext();
  steps->ScreenContext = ScreenContext();
  // A borrowed pointer; requirementsUI remains the owner, which is why EndSteps resets the steps
  // first.
  steps->RequirementsUI = requirementsUI.get();
  // Capturing the window by raw pointer holds up because the window owns the steps and ends them
  // in its destructor, so the callback does not outlive it.
  steps->SelectNextItem = [this] {
    if (UICarousel* carousel = Carousel()) carousel->SelectNextItem();
  };
  steps->OnJobCountdownShown = [this](float pSeconds) { OnJobCountdownShown(pSeconds); };
  SetDelayedStartupTime(DELAYED_STARTUP_SECONDS);
  // Comes last so that the provider is filled in for the base, and the steps already exist if the
  // base reports a selection while setting up.
  ItemsCarouselUI::Setup(pData);
}

// Listeners, slider and refresh are done even for an empty list, but the method then returns with
// startedUp still false. The flag is set at the very end, so a main-display refresh caused by
// SelectItem does not set the quantity early; the line before the flag does that once.
void ConstructionCarouselUI::DelayedStartup() {
  if (!steps) return;
  steps->SubscribeToRecords();
  steps->ChooseSlider();
  steps->RefreshUI();
  if (!DataProvider() || DataProvider()->FormattedDisplayData().empty()) return;
  steps->OnQuantitySelectionChanged(0.0F);
  steps->SetupRequirementsList();
  // LastAvailableIndex can give -1 when no entry is available. Should that come back as the
  // default, SelectItem clamps it to the first entry.
  if (const auto index = steps->SelectDefaultTierUnit(LastAvailableIndex())) SelectItem(*index);
  steps->SetQuantitySelectionToMaxICanAffordToManufacture();
  startedUp = true;
}

void ConstructionCarouselUI::OnItemSelectionChanged() {
  ItemsCarouselUI::OnItemSelectionChanged();
  if (steps) steps->OnItemSelectionChanged();
}

void ConstructionCarouselUI::OnRefreshMainDisplay() {
  ItemsCarouselUI::OnRefreshMainDisplay();
  if (steps && startedUp) steps->SetQuantitySelectionToMaxICanAffordToManufacture();
}

// Finds the last entry whose "LockedState" equals the state wanted for the mode. In production
// mode, entries with DefaultState, DefaultState and some other state give 1; with no match the
// result is -1. Null entries, entries without the key and values that do not convert to a string
// are passed over.
int32_t ConstructionCarouselUI::LastAvailableIndex() const {
  const std::string wanted = steps && steps->IsRepairMode() ? "RepairState" : "DefaultState";
  int32_t last = -1;
  // The conditional yields a temporary in both cases, and binding it to the reference keeps it
  // alive through the loop.
  const auto& entries = DataProvider() ? DataProvider()->FormattedDisplayData() : ItemListDataProvider::DisplayList{};
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    const auto found = entries[i]->find(LOCKED_STATE_KEY);
    std::string state;
    if (found != entries[i]->end() && found->second.TryConvertTo(state) && state == wanted) last = static_cast<int32_t>(i);
  }
  return last;
}

void ConstructionCarouselUI::SelectItem(int32_t pIndex) {
  UICarousel* carousel = Carousel();
  // An empty carousel has to be turned away before the clamp, whose upper bound would be -1, below
  // its lower bound of 0.
  if (carousel == nullptr || carousel->Count() == 0 || !steps) return;
  // With 3 entries, -1 selects 0 and 7 selects 2.
  carousel->HandleItemSelected(std::clamp<int32_t>(pIndex, 0, carousel->Count() - 1));
}

void ConstructionCarouselUI::OnJobCountdownShown(float pSeconds) {
  // Drops the wait begun by an earlier countdown, so that only the newest one can close the
  // window. A stopped routine never reaches its own reset of waitingForJobEnd, hence the reset
  // here.
  StopAllCoroutines();
  waitingForJobEnd = false;
  if (isActiveAndEnabled()) StartCoroutine(CloseWhenJobEnds(pSeconds));
}

engine::Routine ConstructionCarouselUI::CloseWhenJobEnds(float pSeconds) {
  waitingForJobEnd = true;
  co_await engine::WaitForSeconds{pSeconds};
  waitingForJobEnd = false;
  // Looked up after the wait, not before it, because the steps may have been replaced or ended in
  // the meantime.
  IConstructionUIControl* controls = steps ? steps->WindowControls() : nullptr;
  if (controls != nullptr && controls->CloseWindowOnBuildSuccess()) CloseWindow();
}

// Both objects are torn down while both still exist, and the steps are then freed ahead of the
// panel they point to. A second call finds null pointers and does nothing, so Setup, TearDown and
// the destructor can each call it.
void ConstructionCarouselUI::EndSteps() {
  if (steps) steps->TearDown();
  if (requirementsUI) requirementsUI->TearDown();
  steps.reset();
  requirementsUI.reset();
  startedUp = false;
}

void ConstructionCarouselUI::TearDown() {
  // The pending close is cancelled first; otherwise it could run on a pooled window and close a
  // later showing.
  StopAllCoroutines();
  waitingForJobEnd = false;
  ItemsCarouselUI::TearDown();
  EndSteps();
}

// This and the handlers below do nothing while there are no steps, which covers a press or slider
// move outside the span from Setup to TearDown.
void ConstructionCarouselUI::OnQuantitySelectionChanged(float pAmount) {
  if (steps) steps->OnQuantitySelectionChanged(pAmount);
}
void ConstructionCarouselUI::SetQuantitySelectionToMaxICanAffordToManufacture() {
  if (steps) steps->SetQuantitySelectionToMaxICanAffordToManufacture();
}
void ConstructionCarouselUI::OnBuildButtonPressed() {
  if (steps) steps->OnBuildButtonPressed();
}
void ConstructionCarouselUI::OnBuildNowButtonPressed() {
  if (steps) steps->OnBuildNowButtonPressed();
}
void ConstructionCarouselUI::OnSpeedupButtonPressed() {
  if (steps) steps->OnSpeedupButtonPressed();
}
void ConstructionCarouselUI::OpenMercenaryGatcha() {
  if (steps) steps->OpenMercenaryGatcha();
}
void ConstructionCarouselUI::OnHandleRequirementButton(UIModelContextBase* pRequirementContext) {
  if (steps) steps->OnHandleRequirementButton(pRequirementContext);
}

}  // namespace vyk::quillon::manufacturing
