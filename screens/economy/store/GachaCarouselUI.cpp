/*
 * Builds and runs the gacha store window, where a strip of chests is browsed, one is paid for and
 * drawn, and the rewards are revealed. BuildTemplate wires the object tree and its listeners once
 * per scene, and Setup and TearDown attach and detach the strip's link to the carousel. A draw
 * runs from RollGacha through SendDraw to the manager's reply, then OnGachaResult, a delayed
 * reveal and the OnGachaResultReceived event, whose listener sorts the rewards and opens the
 * popup. The shared rollingGacha flag and currentDraw counter outlive a window, while ownDraw ties
 * one window to its own draw. Whichever way a draw finishes, the flag has to be cleared, because
 * it blocks both closing and drawing.
 */
#include "screens/economy/store/GachaCarouselUI.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICarousel.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/context/SceneModelContext.h"
#include "ui/game/VariableContentAsset.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/GachaManager.h"
#include "heroes/IMercenaryManager.h"
#include "log/Debug.h"
#include "logic/probability/UIModelProbabilityTreeChanceView.h"
#include "logic/actions/IQuestActions.h"
#include "platform/di/Container.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/GachaDataStorage.h"
#include "screens/armies/SceneRows.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/tween/TweenScale.h"
#include "screens/hud/OnPressTrigger.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "ui/game/ButtonWiring.h"
#include "ui/game/widgets/ItemBarTransition.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequencePlayTween.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

namespace {

using library::Value;
constexpr const char* LOG_FILTER = "Gacha";
// Values of an obtainable's Type. SortValue picks a sort range by them, while ResultDictionaries
// singles out intel and gear and labels everything else "Generic".
constexpr int32_t INVENTORY_ITEM = 0;
constexpr int32_t MERCENARY_INTEL = 3;
constexpr int32_t GEAR = 4;
constexpr int32_t JUNK = 5;


// pParent is dereferenced straight away, so it must not be null.
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The end of the chest's opening: the window above the animator plays its grant effects.
class ChestOpenedBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateExited(engine::Animator& pAnimator, const engine::AnimatorStateInfo&, int) override {
    // With no window above the animator, leaving the state has no effect.
    if (auto* window = pAnimator.gameObject()->GetComponentInParent<GachaCarouselUI>(true)) window->OnAnimationFinish();
  }
};

// The result popup's content: one list entry per won obtainable of the context's "obtainables".
engine::GameObject* BuildRewardsPopupTemplate() {
  engine::GameObject* root = engine::GameObject::CreateUI(GachaCarouselUI::REWARDS_POPUP_RESOURCE);
  auto* context = root->AddComponent<SceneModelContext>();
  root->AddComponent<VariableContentAsset>()->ModelContext = context;
  engine::GameObject* list = Child(root, GachaCarouselUI::REWARDS_LIST_NAME);
  auto* entry = Child(list, "Entry")->AddComponent<SceneModelContext>();
  // An entry shows the obtainable's name (its display package's text) and amount.
  for (const auto& [name, key] : {std::pair{"Name", "Display/LocNameReference"}, std::pair{"Amount", "Amount"}}) {
    scenerows::AddLabel(entry->gameObject(), name, key)->TextComponent->SetRaycastTarget(false);
  }
  auto* view = list->AddComponent<UICollectionModelView>();
  // The key matches the list that ShowGachaResultsInPopup puts into the popup's dictionary, so the
  // two names must change together.
  view->Key = "obtainables";
  view->ItemTemplate = entry;
  // Draw again, and the won obtainables in the reward list window: all of them, or those kept.
  root->AddComponent<UIModelContextFunctions>();
  // The click hands RollGacha the popup's own context, in which ShowGachaResultsInPopup stored the
  // drawn offer.
  buttonwiring::AddButton(Child(root, GachaCarouselUI::DRAW_AGAIN_BUTTON))->onClick.AddPersistentListener(context, [](UIModelContextBase& pPopup) {
    if (auto* functions = pPopup.GetComponent<UIModelContextFunctions>()) functions->RollGacha(&pPopup);
  });
  using Show = void (UIModelContextFunctions::*)(const std::vector<UIModelContextBase*>&);
  // Both buttons share one handler and differ in the member function it calls, so the table holds
  // pointers to members.
  for (const auto& [name, show] : {std::pair<const char*, Show>{GachaCarouselUI::ALL_REWARDS_BUTTON, &UIModelContextFunctions::ShowRewardsPopupForObtainablesReceived},
                                   std::pair<const char*, Show>{GachaCarouselUI::SAVED_REWARDS_BUTTON, &UIModelContextFunctions::ShowRewardsPopupForObtainablesSaved}}) {
    // The init capture copies the member pointer into the handler, which runs long after this loop
    // has ended.
    buttonwiring::AddButton(Child(root, name))->onClick.AddPersistentListener(view, [show = show](UICollectionModelView& pList) {
      std::vector<UIModelContextBase*> entries;
      // The entries are gathered at the click, so the reward window gets what the list shows at
      // that moment; hidden and null items are left out.
      for (UIModelContextBase* item : pList.ShownItems()) {
        if (item != nullptr && item->gameObject()->activeSelf()) entries.push_back(item);
      }
      if (auto* functions = pList.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) (functions->*show)(entries);
    });
  }
  // The object is a template for popups and stays inactive so that it does not appear itself.
  root->SetActive(false);
  return root;
}

}  // namespace

// Focus is passed on as context values: the mark that BuildTemplate binds to CHEST_FOCUSED_KEY
// follows the first, and the direction is stored beside it as an int32_t.
void ChestBarItem::SetInFocus(bool pIsInFocus, bool /*pAreAnyInFocus*/, int pDirection) {
  UIModelContextBase* context = Context.Get();
  if (context == nullptr) return;
  context->SetValue(CHEST_FOCUSED_KEY, Value(pIsInFocus));
  context->SetValue(CHEST_SIDE_KEY, Value(static_cast<int32_t>(pDirection)));
}

// Carries the strip's focus back to the carousel as a selection. Focusing the chest that is
// already selected does nothing, which keeps the bar and the carousel from answering each other
// without end. A null item, or one that is not a chest, fails the cast and is ignored.
void ChestBarFocus::SetFocusedItem(IBarItem* pItem) {
  auto* chest = dynamic_cast<ChestBarItem*>(pItem);
  UICarousel* carousel = Carousel.Get();
  UIModelContextBase* context = chest != nullptr ? chest->Context.Get() : nullptr;
  if (carousel == nullptr || context == nullptr || carousel->GetSelected() == context) return;
  carousel->HandleItemSelected(context);
}

void GachaCarouselUI::BuildTemplate(engine::GameObject* pRoot) {
  // BuildParts comes first because the carousel and its items child are looked up right after it
  // and used without a test.
  BuildParts(pRoot);
  // The chests' strip: the carousel's items scroll sideways and come to rest on one chest.
  engine::GameObject* carouselObject = pRoot->transform()->Find(CAROUSEL_NAME)->gameObject();
  engine::GameObject* itemsObject = carouselObject->transform()->Find(UICarousel::ITEMS_NAME)->gameObject();
  auto* scroll = carouselObject->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  scroll->SetContent(dynamic_cast<engine::RectTransform*>(itemsObject->transform()));
  auto* layout = itemsObject->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = ITEM_BAR_SPACING;
  if (engine::Transform* item = itemsObject->transform()->Find("Item")) {
    auto* chest = item->gameObject()->AddComponent<ChestBarItem>();
    // The reference points at the item's own context. SyncItemBar compares it with the carousel's
    // selection to find the selected chest's index.
    chest->Context = item->gameObject()->GetComponent<UIModelContextBase>();
  }
  // Each chest and the main display name the draw, how many of its own item the player holds,
  // and whether the player can pay for it; the texts leave the taps to the chests.
  for (engine::Transform* holder : {itemsObject->transform()->Find("Item"), carouselObject->transform()->Find(UICarousel::MAIN_DISPLAY_NAME)}) {
    if (holder == nullptr) continue;
    scenerows::AddLabel(holder->gameObject(), CHEST_NAME_LABEL, "Display/LocNameReference")->TextComponent->SetRaycastTarget(false);
    scenerows::AddLabel(holder->gameObject(), CHEST_COUNT_LABEL, "InventoryCount")->TextComponent->SetRaycastTarget(false);
    scenerows::AddMark(holder->gameObject(), CHEST_AFFORDABLE_MARK, "CanAfford");
    // The draw's price: each cost's icon and amount, how much of it the player holds, and a mark
    // while that is enough.
    engine::GameObject* costs = Child(holder->gameObject(), CHEST_COSTS);
    engine::GameObject* cost = Child(costs, CHEST_COST);
    // The row is the ItemTemplate of the "Costs" list below, so it is kept inactive and does not
    // show as a cost of its own.
    cost->SetActive(false);
    auto* costContext = cost->AddComponent<SceneModelContext>();
    engine::GameObject* icon = Child(cost, CHEST_COST_ICON);
    auto* iconView = icon->AddComponent<UIModelSpriteView>();
    iconView->Key = "Display/Icon";
    iconView->ImageComponent = icon->AddComponent<engine::Image>();
    iconView->ImageComponent->SetRaycastTarget(false);
    for (const auto& [name, key] : {std::pair{CHEST_COST_AMOUNT, "Amount"}, std::pair{CHEST_COST_OWNED, "InventoryCount"}}) {
      auto* amount = Child(cost, name)->AddComponent<UIModelNumberLabelView>();
      amount->Key = key;
      amount->Shorten = true;
      amount->TextComponent = amount->gameObject()->AddComponent<engine::Text>();
      amount->TextComponent->SetRaycastTarget(false);
    }
    scenerows::AddMark(cost, CHEST_COST_ENOUGH, "PlayerHasAmount");
    auto* costRows = costs->AddComponent<UICollectionModelView>();
    costRows->Key = "Costs";
    costRows->ItemTemplate = costContext;
  }
  // A chest shows whether it is the selected one and the focused one of the strip; the main
  // display how it shows the selection ("MainDisplayState": "None", "View2D" or "View3D").
  if (engine::Transform* item = itemsObject->transform()->Find("Item")) {
    scenerows::AddMark(item->gameObject(), CHEST_SELECTED_MARK, "SelectedState");
    scenerows::AddMark(item->gameObject(), CHEST_FOCUSED_MARK, ChestBarItem::CHEST_FOCUSED_KEY);
  }
  if (engine::Transform* main = carouselObject->transform()->Find(UICarousel::MAIN_DISPLAY_NAME)) {
    engine::GameObject* look = Child(main->gameObject(), MAIN_DISPLAY_LOOK);
    auto* lookView = look->AddComponent<UIModelStateView>();
    lookView->Key = "MainDisplayState";
    auto* looks = look->AddComponent<StatefulObject>();
    // Each state's name is also the name of its child object, so the values written to
    // "MainDisplayState" must match these strings.
    for (const char* state : {"None", "View2D", "View3D"}) looks->stateEntries.push_back({state, engine::Ref<engine::GameObject>(Child(look, state))});
    looks->defaultStateName = "None";
    lookView->StateComponent = looks;
    // The odds: their chance view reads the selection's reward tree from the main display and
    // writes its chances into the odds' own context, whose rows and count show them.
    engine::GameObject* odds = Child(main->gameObject(), MAIN_DISPLAY_ODDS);
    // The odds get a context apart from the main display's: the chance view reads "Tree" from the
    // selection and writes here, and the labels and rows beneath bind to this one.
    auto* oddsContext = odds->AddComponent<SceneModelContext>();
    auto* chances = odds->AddComponent<UIModelProbabilityTreeChanceView>();
    chances->TreeKey = "Tree";
    chances->Target = engine::Ref<UIModelContextBase>(oddsContext);
    scenerows::AddLabel(odds, ODDS_MOST_LABEL, "maxProbabilityResults")->TextComponent->SetRaycastTarget(false);
    engine::GameObject* rows = Child(odds, ODDS_ROWS);
    engine::GameObject* row = Child(rows, ODDS_ROW);
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    engine::GameObject* rowIcon = Child(row, ODDS_ROW_ICON);
    auto* rowIconView = rowIcon->AddComponent<UIModelSpriteView>();
    rowIconView->Key = "Display/Icon";
    rowIconView->ImageComponent = rowIcon->AddComponent<engine::Image>();
    rowIconView->ImageComponent->SetRaycastTarget(false);
    scenerows::AddLabel(row, ODDS_ROW_NAME, "Display/LocNameReference")->TextComponent->SetRaycastTarget(false);
    auto* rowAmount = Child(row, ODDS_ROW_AMOUNT)->AddComponent<UIModelNumberLabelView>();
    rowAmount->Key = "Amount";
    rowAmount->Shorten = true;
    rowAmount->TextComponent = rowAmount->gameObject()->AddComponent<engine::Text>();
    rowAmount->TextComponent->SetRaycastTarget(false);
    scenerows::AddLabel(row, ODDS_ROW_CHANCE, "chance")->TextComponent->SetRaycastTarget(false);
    auto* rowList = rows->AddComponent<UICollectionModelView>();
    rowList->Key = "chances";
    rowList->ItemTemplate = rowContext;
  }
  engine::GameObject* focus = Child(carouselObject, ITEM_BAR_FOCUS);
  auto* focusRect = dynamic_cast<engine::RectTransform*>(focus->transform());
  // With both anchors at x 0.5 and y running from 0 to 1, the focus area is centred across the
  // carousel and stretches over its full height.
  focusRect->SetAnchorMin({0.5F, 0.0F});
  focusRect->SetAnchorMax({0.5F, 1.0F});
  engine::GameObject* panel = Child(carouselObject, ITEM_BAR_FOCUS_PANEL);
  // The panel becomes the bar's FocusItem below, and its ChestBarFocus turns a focused chest into
  // a carousel selection.
  panel->AddComponent<ChestBarFocus>()->Carousel = carouselObject->GetComponent<UICarousel>();
  auto* transition = carouselObject->AddComponent<BasicItemBarTransition>();
  transition->TransitionSpeed = 4.0F;
  // A dynamic_cast of a null pointer gives null, so a root without a title bar just leaves
  // BannerRoot null.
  transition->BannerRoot = dynamic_cast<engine::RectTransform*>(pRoot->transform()->Find(TITLE_BAR_NAME));
  transition->ItemPanel = dynamic_cast<engine::RectTransform*>(itemsObject->transform());
  transition->FocusRoot = focusRect;
  transition->FocusInfoRoot = dynamic_cast<engine::RectTransform*>(panel->transform());
  transition->BannerTween = {{0.0F, 0.0F}, {1.0F, 1.0F}};
  transition->ItemTween = {{0.0F, 0.0F}, {1.0F, 1.0F}};
  transition->FocusTween = {{0.5F, 0.0F}, {0.25F, 1.0F}};
  transition->FocusInfoTween = {{0.0F, 0.0F}, {400.0F, 1.0F}};
  // The bar comes last because it refers to the scroll, layout, focus objects and transition made
  // above.
  auto* bar = carouselObject->AddComponent<ItemBarUI>();
  bar->ScrollRectangle = scroll;
  bar->BarLayoutGroup = layout;
  bar->ReboundSpeed = ITEM_BAR_REBOUND_SPEED;
  bar->FocusRoot = focusRect;
  bar->FocusItem = panel;
  bar->BarTransition = transition;
  // The model's turn controls, held to turn it (the window's images take touches).
  pRoot->AddComponent<engine::GraphicRaycaster>();
  auto* window = pRoot->AddComponent<GachaCarouselUI>();
  // Makes one turn control; the sign of pDegrees sets the direction. The controls sit at x 160 and
  // 320 and are 80 wide, so a gap of 160 - 80 = 80 stays between them.
  const auto turn = [pRoot, window](const char* pName, float pX, float pDegrees) {
    engine::GameObject* control = Child(pRoot, pName);
    dynamic_cast<engine::RectTransform*>(control->transform())->SetAnchoredPosition({pX, 240.0F});
    dynamic_cast<engine::RectTransform*>(control->transform())->SetSizeDelta({80.0F, 80.0F});
    control->AddComponent<engine::Image>();
    control->AddComponent<OnPressTrigger>()->m_OnLongpress.AddPersistentListener(
        window, [pDegrees](GachaCarouselUI& pWindow) { pWindow.TurnModel(pDegrees); });
  };
  turn(TURN_LEFT_BUTTON, 160.0F, -MODEL_TURN_STEP);
  turn(TURN_RIGHT_BUTTON, 320.0F, MODEL_TURN_STEP);
  Child(pRoot, CHEST_INFO_BUTTON)->AddComponent<AshButton>()->onClick.AddPersistentListener(bar, [](ItemBarUI& pBar) {
    pBar.ToggleState();
  });
  engine::GameObject* model = Child(pRoot, MODEL_NAME);
  auto* animator = model->AddComponent<engine::Animator>();
  animator->AddState(OPEN_STATE, OPEN_ANIMATION_LENGTH);
  // Leaving the open state reaches OnAnimationFinish through this behaviour, so a change to the
  // state's length also moves the moment of the grant effects.
  animator->AddBehaviour(OPEN_STATE, std::make_shared<ChestOpenedBehaviour>());
  // The confirmation's flash: shown, grown in and hidden by the confirmation's sequence.
  engine::GameObject* flash = Child(pRoot, CONFIRM_FLASH_NAME);
  flash->SetActive(false);
  auto* grow = flash->AddComponent<tween::TweenScale>();
  grow->from = engine::Vector3{0.2F, 0.2F, 0.2F};
  grow->to = engine::Vector3::one();
  grow->duration = CONFIRM_FLASH_SECONDS;
  // The tween stays disabled here because the GrowFlash step is what plays it.
  grow->SetEnabled(false);
  engine::GameObject* sequenceObject = Child(pRoot, CONFIRM_SEQUENCE_NAME);
  auto* confirm = sequenceObject->AddComponent<SequenceDriver>();
  auto* show = confirm->AddStep<SequenceSceneObjectActive>("ShowFlash");
  show->TargetObject = flash;
  show->Active = true;
  confirm->AddStep<SequencePlayTween>("GrowFlash")->tween = grow;
  auto* hide = confirm->AddStep<SequenceSceneObjectActive>("HideFlash");
  hide->TargetObject = flash;
  hide->Active = false;
  Child(pRoot, DRAW_BUTTON_NAME)->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](GachaCarouselUI& pWindow) {
    pWindow.OnOpenChestClicked();
  });
  // Mapping must come before showing: it sorts latestGachaResults in place, and the popup builds
  // its entries from that same list.
  window->OnGachaResultReceived.AddPersistentListener(window, [](GachaCarouselUI& pWindow) {
    pWindow.MapGachaResults();
    pWindow.ShowGachaResultsInPopup();
  });
}

void GachaCarouselUI::RegisterScene() {
  engine::SceneManager::RegisterScene(GachaCarouselUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(GachaCarouselUIData::SCENE_NAME));
  });
  // The popup template is registered once; when it can already be loaded, calling this again
  // builds no second copy. DontDestroyOnLoad keeps it alive when scenes change, as it belongs to
  // no window.
  if (engine::Resources::LoadTemplate(REWARDS_POPUP_RESOURCE) == nullptr) {
    engine::GameObject* popup = BuildRewardsPopupTemplate();
    engine::DontDestroyOnLoad(popup);
    engine::Resources::RegisterTemplate(REWARDS_POPUP_RESOURCE, popup);
  }
}

// Any of these services may come back null, and all are left as they were when there is no
// container. The methods that use them therefore test the pointer first.
void GachaCarouselUI::SelfInject() {
  ItemsCarouselUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    gachaManager = container->TryResolve<IGachaManager>();
    mercManager = container->TryResolve<mercenary::IMercenaryManager>();
    notificationPlayer = container->TryResolve<INotificationPlayer>();
    storeGenericManager = container->TryResolve<IStoreGenericManager>();
  }
}

// The order matters: the base class sets up the carousel, a focus target may then move the
// selection, and the closing SyncItemBar gives the bar the chest that ended up selected. A
// FocusTarget of 0 means none was asked for.
void GachaCarouselUI::Setup(ItemsCarouselUIData& pData) {
  if (modelRootTransform.Get() == nullptr) modelRootTransform = transform()->Find(MODEL_NAME);
  if (sequenceDriver.Get() == nullptr) {
    engine::Transform* sequence = transform()->Find(CONFIRM_SEQUENCE_NAME);
    sequenceDriver = sequence != nullptr ? sequence->gameObject()->GetComponent<SequenceDriver>() : nullptr;
  }
  ItemsCarouselUI::Setup(pData);
  if (pData.FocusTarget != 0) GoToFocusTarget(pData.FocusTarget, GACHA_CHEST_UNIQUE_ID_KEY);
  if (UICarousel* carousel = Carousel()) {
    // The carousel is remembered with its listener id so that TearDown removes the listener from
    // the very object it was added to. The listener captures this and must not outlive the window.
    barCarousel = carousel;
    barListener = carousel->OnRefreshMainDisplay.AddListener([this] { SyncItemBar(); });
  }
  SyncItemBar();
}

void GachaCarouselUI::TurnModel(float pDegrees) {
  // The model is looked up here too, so turning does not depend on Setup having found it.
  if (modelRootTransform.Get() == nullptr) modelRootTransform = transform()->Find(MODEL_NAME);
  engine::Transform* model = modelRootTransform.Get();
  if (model == nullptr) return;
  // The new turn is multiplied on the left, so it goes around the parent's vertical axis even when
  // the model is tilted. Each call adds to the present rotation: two calls with 10 degrees turn
  // the model by 20.
  model->SetLocalRotation(engine::Quaternion::Euler(0.0F, pDegrees, 0.0F) * model->localRotation());
}

// Rebuilds the bar's chest list from the carousel's items, with the index of the selected one. It
// runs at Setup and on every refresh of the main display.
void GachaCarouselUI::SyncItemBar() {
  UICarousel* carousel = Carousel();
  ItemBarUI* bar = carousel != nullptr ? carousel->GetComponent<ItemBarUI>() : nullptr;
  UIArray* items = carousel != nullptr ? carousel->Items() : nullptr;
  if (bar == nullptr || items == nullptr) return;
  // The carousel's refresh event is wired to this method, so a selection made while SetItemList is
  // still running can lead back here. The flag turns that inner call away.
  if (syncingBar) return;
  syncingBar = true;
  std::vector<ChestBarItem*> chests;
  // Stays -1 when no listed chest is the selected one.
  int32_t selected = -1;
  for (engine::GameObject* item : items->GetItems()) {
    if (item == nullptr || !item->activeSelf()) continue;
    auto* chest = item->GetComponent<ChestBarItem>();
    if (chest == nullptr) continue;
    if (chest->Context.Get() != nullptr && chest->Context.Get() == carousel->GetSelected()) {
      // The index counts listed chests, not the carousel's items. With an inactive item first,
      // then A, then the selected B, only A is in the list when B is reached, so B gets 1 and not
      // 2.
      selected = static_cast<int32_t>(chests.size());
    }
    chests.push_back(chest);
  }
  bar->SetItemList(chests, selected);
  syncingBar = false;
}

// The draw ends before the base class tears down, while the window can still turn the feed back
// on. If the carousel is already gone there is no listener left to remove.
void GachaCarouselUI::TearDown() {
  EndDraw();
  if (UICarousel* carousel = barCarousel.Get()) carousel->OnRefreshMainDisplay.RemoveListener(barListener);
  barCarousel = nullptr;
  barListener = 0;
  ItemsCarouselUI::TearDown();
}

void GachaCarouselUI::WindowWhenDisabled() {
  // A disabled window stops its reveal routine: the draw it started ends here.
  EndDraw();
  ItemsCarouselUI::WindowWhenDisabled();
}

// Clears the shared flag only for the latest draw. If draw 3 ends late while currentDraw is 4, the
// flag stays set for draw 4. An id of 0 stands for no draw.
void GachaCarouselUI::ClearDraw(uint64_t pDraw) {
  if (pDraw != 0 && pDraw == currentDraw) rollingGacha = false;
}

// May be called repeatedly: once ownDraw is 0 it returns at once, so being disabled and then torn
// down ends the draw and restores the feed a single time.
void GachaCarouselUI::EndDraw() {
  if (ownDraw == 0) return;
  ClearDraw(ownDraw);
  ownDraw = 0;
  ShowFeedEvents(true);
}

void GachaCarouselUI::CloseWindow() {
  // The flag is shared between windows, so a draw still running from another one holds this window
  // open as well.
  if (rollingGacha) return;
  ItemsCarouselUI::CloseWindow();
}

// Finds the offer, checks that it can be paid, asks for confirmation where premium currency needs
// it, and then sends the draw. The offer is kept in members because the confirmation arrives in a
// later callback, and latestGacha also serves the result popup.
void GachaCarouselUI::RollGacha() {
  UIModelContextBase* screen = ScreenContext();
  if (screen == nullptr || rollingGacha) return;
  auto gacha = screen->GetContextAny<std::shared_ptr<const data::Gacha>>();
  // The screen's own context wins; the carousel's main display is asked when the screen carries no
  // gacha.
  if (!gacha && Carousel() != nullptr) {
    if (UIModelContextBase* selected = Carousel()->GetMainDisplay()) gacha = selected->GetContextAny<std::shared_ptr<const data::Gacha>>();
  }
  if (!gacha) return;
  // A missing reference and an empty one both become an empty string, which stops the draw two
  // lines on.
  latestGachaID = gacha->Reference.value_or("");
  latestGacha = gacha;
  if (latestGachaID.empty()) return;
  std::vector<data::Obtainable> costs;
  for (const auto& cost : gacha->costs) {
    if (cost) costs.push_back(*cost);
  }
  // Payment is tested before the prompt, so the player is not asked to confirm a draw that cannot
  // go ahead.
  if (!TransactionUtil::TestTransaction(costs, true)) return;
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  // Falls back to -1 when the type table is not available.
  const int32_t gold = types ? types->GetResourceIdFromTypeName("Gold") : -1;
  const auto goldCost = std::find_if(costs.begin(), costs.end(), [gold](const data::Obtainable& pCost) { return pCost.SubType == gold; });
  if (goldCost != costs.end() && storeGenericManager && storeGenericManager->ShowPremiumCurrencyPrompt(goldCost->Amount)) {
    IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
    // Without a stack to show the prompt the draw is dropped, rather than spending the currency
    // unconfirmed.
    if (stack == nullptr) return;
    // The prompt may outlive this window, so its button holds a Ref and looks the window up again
    // when pressed.
    engine::Ref<GachaCarouselUI> self(this);
    auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                 GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [self] {
      GachaCarouselUI* live = self.Get();
      if (live == nullptr) return;
      // The flash is decoration: when there is no sequence, the draw is still sent.
      if (SequenceDriver* sequence = live->sequenceDriver.Get()) sequence->Play();
      live->SendDraw();
    }));
    stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
    return;
  }
  SendDraw();
}

// Tests its conditions again, since a confirmed prompt can arrive after another draw has begun.
// The state changes only once there is a task; a null task leaves the window free to draw and
// close.
void GachaCarouselUI::SendDraw() {
  if (rollingGacha || !gachaManager || latestGachaID.empty()) return;
  const auto task = gachaManager->RunGacha(latestGachaID);
  if (!task) return;
  rollingGacha = true;
  // The counter is raised before use, which keeps a draw's id apart from the 0 that means no draw.
  const uint64_t draw = ++currentDraw;
  ownDraw = draw;
  ShowFeedEvents(false);
  engine::Ref<GachaCarouselUI> self(this);
  const std::string id = latestGachaID;
  // The player is copied for the callbacks because the window that holds it may be gone by the
  // time of the reply.
  const std::shared_ptr<INotificationPlayer> overlay = notificationPlayer;
  // A window gone (or whose draw already ended) before the reply leaves nothing to reveal.
  const auto forsaken = [self, draw, overlay] {
    GachaCarouselUI* live = self.Get();
    if (live != nullptr && live->ownDraw == draw) {
      live->EndDraw();
    } else if (live == nullptr && draw == currentDraw && rollingGacha) {
      ClearDraw(draw);
      if (overlay) overlay->ToggleShowFeedEvents(true, FEED_EVENTS_TIMEOUT);
    }
  };
  task->ThenRunInMainThread([self, draw, forsaken](const std::shared_ptr<const std::vector<data::Obtainable>>& pRewards) {
        GachaCarouselUI* live = self.Get();
        // Comparing ids keeps a late reply from being revealed in a window that has ended that
        // draw or started another.
        if (live != nullptr && !live->IsDestroyed() && live->ownDraw == draw) {
          // A null reward list counts as an empty one, so the reveal still runs and the draw still
          // ends.
          live->OnGachaResult(pRewards ? *pRewards : std::vector<data::Obtainable>{});
        } else {
          forsaken();
        }
      })
      ->RecoverInMainThreadWith([id, forsaken](std::exception_ptr) {
        // A failed draw never reaches the result: the window may draw and close again, and the
        // feed shows its events again.
        forsaken();
        Debug::Log(LOG_FILTER, "The draw of gacha " + id + " failed; nothing was won.");
      });
}

void GachaCarouselUI::ShowFeedEvents(bool pShow) {
  if (notificationPlayer) notificationPlayer->ToggleShowFeedEvents(pShow, FEED_EVENTS_TIMEOUT);
}

// Returns null until the model root has been found, and again once it is gone; callers then skip
// the animation.
engine::Animator* GachaCarouselUI::ChestAnimator() const {
  engine::Transform* root = modelRootTransform.Get();
  return root != nullptr ? root->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

// The manager's shared data comes first, and the data center is asked only when the manager has
// none. The result can be null, so callers test it.
std::shared_ptr<MercenarySharedData> GachaCarouselUI::Mercenaries() const {
  if (mercManager && mercManager->SharedData()) return mercManager->SharedData()->Data();
  const auto& center = dataCenter();
  return center && center->FindContainer(MercenarySharedData::KEY) ? center->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
}

std::shared_ptr<GearSharedData> GachaCarouselUI::Gear() const {
  // The container is looked up before its data is requested; without it the result is null, which
  // callers read as no gear owned.
  const auto& center = dataCenter();
  return center && center->FindContainer(GearSharedData::KEY) ? center->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
}

void GachaCarouselUI::OnGachaResult(const std::vector<data::Obtainable>& pRewards) {
  // The results are stored before anything can return early, so they are kept even when no reveal
  // follows.
  latestGachaResults = pRewards;
  if (!isActiveAndEnabled()) {
    // No reveal can run on an inactive window: the draw ends here, its results kept.
    Debug::LogWarning(LOG_FILTER, "The result of gacha " + latestGachaID + " arrived while its window was inactive.");
    EndDraw();
    return;
  }
  if (engine::Animator* animator = ChestAnimator()) {
    animator->SetBool("open", true);
    // The headless animator reads no parameters: the opening state is entered by name.
    if (animator->HasState(OPEN_STATE)) animator->Play(OPEN_STATE);
  }
  // If the routine cannot start, nothing later would end the draw, and rollingGacha would go on
  // blocking both closing and drawing.
  if (!StartCoroutine(RevealAfterDelay())) EndDraw();
}

engine::Routine GachaCarouselUI::RevealAfterDelay() {
  co_await engine::WaitForSeconds{delayTime};
  // The draw is closed by hand instead of through EndDraw, which would also bring the feed back;
  // that is left to OnAnimationFinish. ownDraw is zeroed before the event, so listeners already
  // see the draw as finished.
  ClearDraw(ownDraw);
  ownDraw = 0;
  OnGachaResultReceived.Invoke();
}

// Gives a reward its sort key: a value from 0 to 1 placed within its type's range, then multiplied
// by 100. A type without a case and without a rarity colour keeps 0.5 and the range 0 to 100,
// which gives 50 * 100 = 5000.
float GachaCarouselUI::SortValue(const data::Obtainable& pObtainable) const {
  float value = 0.5F;
  Range range{0.0F, 100.0F};
  const IGameData* data = gameData().get();
  const auto packages = data != nullptr ? data->DisplayPackages() : nullptr;
  if (packages) {
    const auto& package = packages->GetFromObtainable(pObtainable.Type, pObtainable.SubType);
    if (std::string color; package.TryGet("RarityColor", color)) {
      // Once a colour is present, the second-to-last character sets the value: '3' gives 3 / 5 =
      // 0.6, and '7' gives 1.4, which the clamp below cuts to 1. A shorter string or a character
      // that is not a digit gives 0. Intel and gear replace this value with one from their own
      // rarity.
      value = 0.0F;
      if (color.size() >= 2) {
        const char digit = color[color.size() - 2];
        if (digit >= '0' && digit <= '9') value = static_cast<float>(digit - '0') / 5.0F;
      }
    }
  }
  switch (pObtainable.Type) {
    case INVENTORY_ITEM:
      range = INVENTORY_ITEMS_SORT_VALUE_RANGE;
      break;
    case MERCENARY_INTEL: {
      const auto mercenaries = data != nullptr ? data->Mercenaries() : nullptr;
      const data::MercenaryData* mercenary = mercenaries ? mercenaries->GetMercenaryFromId(pObtainable.SubType) : nullptr;
      const float rarity = mercenary != nullptr ? static_cast<float>(mercenary->Rarity) : 0.0F;
      // Rarity carries up to 0.9 of the value and the amount 0.1 for every 20 pieces. Rarity 4
      // with 10 pieces gives 0.72 + 0.05 = 0.77; rarity 5 with 40 gives 0.9 + 0.2 = 1.1, which is
      // clamped to 1 later, though the log shows it unclamped. An unknown mercenary counts as
      // rarity 0.
      value = rarity / 5.0F * 0.9F + static_cast<float>(pObtainable.Amount) / 20.0F * 0.1F;
      Debug::Log(LOG_FILTER, "Got " + std::to_string(pObtainable.Amount) + " amount of intel for merc of rarity " +
                                 std::to_string(static_cast<int32_t>(rarity)) + ". Computed rarityValue is " + std::to_string(value));
      const auto roster = Mercenaries();
      // Without a roster the mercenary counts as not rescuable.
      const bool rescuable = roster && roster->IsMercenaryReadyToRescue(pObtainable.SubType, dataCenter().get());
      range = rescuable ? RESCUABLE_MERCS_SORT_VALUE_RANGE : NOT_RESCUABLE_MERCS_SORT_VALUE_RANGE;
      break;
    }
    case GEAR: {
      const auto gear = data != nullptr ? data->Gear() : nullptr;
      const auto row = gear ? gear->GetGearFromId(pObtainable.SubType) : nullptr;
      value = row ? static_cast<float>(row->Rarity) / 5.0F : 0.0F;
      range = GEAR_ITEMS_SORT_VALUE_RANGE;
      break;
    }
    case JUNK:
      range = JUNK_ITEMS_SORT_VALUE_RANGE;
      break;
    default:
      break;
  }
  const float t = std::clamp(value, 0.0F, 1.0F);
  // Interpolates within the range: for a range of 20 to 40 and t = 0.6 the key is (20 + 20 * 0.6)
  // * 100 = 3200.
  return (range.first + (range.second - range.first) * t) * 100.0F;
}

// Builds a new list on each call, in the present order of latestGachaResults. The screen and the
// popup thus get separate dictionaries, and a change to one does not show in the other.
library::ValueListPtr GachaCarouselUI::ResultDictionaries() const {
  auto list = std::make_shared<library::ValueList>();
  const auto roster = Mercenaries();
  const auto gear = Gear();
  for (const auto& result : latestGachaResults) {
    // The entry is made from a copy of the result, so it does not point into latestGachaResults,
    // which MapGachaResults clears and refills.
    auto entry = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(result), false, nullptr, gameData().get());
    if (result.Type == MERCENARY_INTEL) {
      entry->insert_or_assign(GACHA_RESULT_TYPE_STATE_KEY, Value(std::string("Intel")));
      entry->insert_or_assign("IsRescuable", Value(roster && roster->IsMercenaryReadyToRescue(result.SubType, dataCenter().get())));
      entry->insert_or_assign("IsOwned", Value(roster && roster->HasMercenary(result.SubType)));
    } else if (result.Type == GEAR) {
      std::vector<int64_t> pieces;
      const bool owned = gear && gear->GetInstancesOfGear(result.SubType, pieces);
      entry->insert_or_assign(GACHA_RESULT_TYPE_STATE_KEY, Value(std::string("Gear")));
      // A piece is new when exactly one instance of that gear is held: one gives true, two give
      // false. Without gear data it is false.
      entry->insert_or_assign("IsNew", Value(owned && pieces.size() == 1));
    } else {
      entry->insert_or_assign(GACHA_RESULT_TYPE_STATE_KEY, Value(std::string("Generic")));
    }
    list->push_back(Value(std::move(entry)));
  }
  return list;
}

void GachaCarouselUI::MapGachaResults() {
  // Each key is computed once, before sorting, because SortValue does several lookups and writes a
  // log line for intel.
  std::vector<std::pair<float, data::Obtainable>> keyed;
  keyed.reserve(latestGachaResults.size());
  for (const auto& result : latestGachaResults) keyed.emplace_back(SortValue(result), result);
  // The order is ascending, so the highest value comes last. The sort is stable: keys 3200, 500,
  // 3200 become 500 and then the two 3200s in the order they were won.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& pA, const auto& pB) { return pA.first < pB.first; });
  latestGachaResults.clear();
  for (auto& [key, result] : keyed) latestGachaResults.push_back(std::move(result));
  if (UIModelContextBase* screen = ScreenContext()) {
    screen->SetValue("GachaID", Value(latestGachaID));
    screen->SetValue("GachaResults", Value(ResultDictionaries()));
  }
}

void GachaCarouselUI::ShowGachaResultsInPopup() {
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  // Without a stack there is no popup, but the sorted results stay in latestGachaResults.
  if (stack == nullptr) return;
  auto context = std::make_shared<library::ValueDictionary>();
  context->insert_or_assign("obtainables", Value(ResultDictionaries()));
  // The drawn offer, which the popup's draw-again control draws once more.
  if (latestGacha) context->insert_or_assign(std::string(UIModelContextBase::CONTEXT_ID), Value::Record(latestGacha));
  // The popup may outlast the window, so its callback holds a Ref and does nothing when the window
  // or its animator is gone.
  engine::Ref<GachaCarouselUI> self(this);
  stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, "RewardsCenteredPopup", std::move(context), [self] {
    GachaCarouselUI* live = self.Get();
    if (engine::Animator* animator = live != nullptr ? live->ChestAnimator() : nullptr) animator->SetBool("open", false);
  }));
}

// Called by ChestOpenedBehaviour when the open state is left. Turning the feed on here completes
// the reveal, which ended the draw without doing so.
void GachaCarouselUI::OnAnimationFinish() {
  if (notificationPlayer) notificationPlayer->FakeGrantObtainables(latestGachaResults, false);
  ShowFeedEvents(true);
}

}  // namespace vyk::quillon
