/*
 * Runs the commander profile window, where the player's name or appearance can be changed with an
 * item that is used from the inventory or bought for gold. Setup binds the parts, fills the
 * appearance list and then subscribes to the user, alliance and inventory records, whose values
 * reach the labels through the window's context. SetUIState switches between the profile and the
 * two changes, and that state decides what the shared use and buy buttons do. The stage class
 * loads the model being previewed and guards against late loads, and each hero slot shows one of
 * the player's heroes.
 */
#include "screens/alliance/CommanderProfileUI.h"
#include "screens/alliance/UIModelCommanderView.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/ScriptingTag.h"
#include "assets/bundles/UIIndirectImage.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/BadWordFilter.h"
#include "core/Regex.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/StoreGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/StoreManager.h"
#include "log/Debug.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/conditions/ObjectiveEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/RectTransform.h"
#include "player/UserManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/armies/SceneRows.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/widgets/UIGreyscaleController.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {

constexpr std::string_view LOG_FILTER = "Commander";
// The appearance list's view.
constexpr float APPEARANCE_VIEW_WIDTH = 400.0F;
constexpr float APPEARANCE_VIEW_HEIGHT = 200.0F;
using UserCallback = library::DataContainer<UserSharedData>::Callback;
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;

// Characters, not bytes: the field's limit counts characters.
int32_t CharacterCount(const std::string& pText) {
  // In UTF-8, the bytes after a character's first have the form 10xxxxxx, so masking with 0xC0
  // gives 0x80 for them and they are skipped. An "é" is stored as 0xC3 0xA9: the first byte
  // counts, the second does not, and the result is 1.
  return static_cast<int32_t>(std::count_if(pText.begin(), pText.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void SetImage(const engine::Ref<UIIndirectImage>& pImage, const std::string& pName) {
  if (UIIndirectImage* image = pImage.Get()) image->SetTextureReferencePath(pName);
}

void SetStateOf(const engine::Ref<StatefulObject>& pStates, const std::string& pState) {
  if (StatefulObject* states = pStates.Get()) states->SetState(pState);
}

// A part that covers its parent's rectangle exactly, so that nothing of it reaches past its parent
// (over a neighbour's point).
engine::GameObject* Covering(engine::GameObject* pPart) {
  // The cast is not checked, so the part must be a UI object whose transform is a RectTransform.
  auto* rect = static_cast<engine::RectTransform*>(pPart->transform());
  rect->SetAnchorMin(engine::Vector2(0.0F, 0.0F));
  rect->SetAnchorMax(engine::Vector2(1.0F, 1.0F));
  // Between stretched anchors the size delta is the difference from the parent's size, so zero
  // means exactly as large.
  rect->SetSizeDelta(engine::Vector2(0.0F, 0.0F));
  rect->SetAnchoredPosition(engine::Vector2(0.0F, 0.0F));
  return pPart;
}

// Makes one child for each state, named as the state. The children are created before
// SetupValuesFromTarget, which can then find them, and SetStateOf later picks one by the same
// name.
void States(engine::GameObject* pParent, const char* pName, std::initializer_list<const char*> pStates) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* states = holder->AddComponent<StatefulObject>();
  for (const char* state : pStates) Child(holder, state);
  states->SetupValuesFromTarget(holder);
}

}  // namespace

// --- appearance item ------------------------------------------------------------------------------

void CommanderAppearanceItem::SetData(const data::CommanderAppearanceData& pAppearance, Callback pCallback) {
  if (UIIndirectImage* icon = Icon.Get()) icon->SetTextureReferencePath(pAppearance.ImageName.value_or(""));
  appearanceID = pAppearance.ID;
  modelCallback = std::move(pCallback);
  // Appearance 7 gets the tag "CommanderProfile_7". The search includes inactive objects, because
  // MapAppearanceData switches the item on only after this call.
  if (auto* tag = gameObject()->GetComponentInChildren<ScriptingTag>(true)) tag->SetTagId("CommanderProfile_" + std::to_string(appearanceID));
}

void CommanderAppearanceItem::OnBodyClicked() {
  if (modelCallback) modelCallback(appearanceID);
}

void CommanderAppearanceItem::SetSelected(int32_t pAppearanceId) {
  // Each item compares the chosen ID with its own, so handing the same ID to all items marks one
  // and unmarks the rest.
  if (UIModelContextBase* context = modelContext.Get()) context->SetValue("isSelected", Value(pAppearanceId == appearanceID));
}

// Jumps to the end size at once and stops a running tween, which would otherwise go on from the
// old value in the next Update.
void CommanderAppearanceItem::SetState(bool pSmall) {
  isTweening = false;
  isSmall = pSmall;
  tweenValue = pSmall ? 0.0F : 1.0F;
  SetShape(tweenValue);
}

void CommanderAppearanceItem::SetShape(float pT) {
  TweenSize(pT, true);
  TweenSize(pT, false);
}

void CommanderAppearanceItem::TweenSize(float pT, bool pHorizontal) {
  engine::LayoutElement* layout = containingLayout.Get();
  if (layout == nullptr) return;
  // Update may step past either end, so the factor is limited here and the size never leaves the
  // range from small to full.
  const float t = std::clamp(pT, 0.0F, 1.0F);
  if (pHorizontal) {
    // A straight blend: with a small width of 100 and a full width of 200, a factor of 0.25 gives
    // 125. The layout group takes the minimum as the item's size, so the neighbours move along
    // with it.
    layout->SetMinWidth(smallWidth + (fullWidth - smallWidth) * t);
  } else {
    layout->SetMinHeight(smallHeight + (fullHeight - smallHeight) * t);
  }
}

void CommanderAppearanceItem::TweenBackToSmall(int32_t pExceptId) {
  if (isSmall || appearanceID == pExceptId) return;
  isTweening = true;
  // Set at the start of the shrinking, not at its end: it gives Update its direction and makes a
  // repeated call return early.
  isSmall = true;
}

void CommanderAppearanceItem::Update() {
  if (!isTweening) return;
  // The step follows the frame time, so a full change takes 1 / TweenSpeed seconds at any frame
  // rate.
  const float step = TweenSpeed * library::Time::Default().DeltaTime();
  tweenValue += isSmall ? -step : step;
  SetShape(tweenValue);
  // Stops at the end the tween was heading for. Shrinking from 0.05 by a step of 0.1 gives -0.05;
  // the shape is already limited to small, and the value is then set to 0, so that a later tween
  // starts from a clean end.
  if ((isSmall && tweenValue <= 0.0F) || (!isSmall && tweenValue >= 1.0F)) {
    tweenValue = std::clamp(tweenValue, 0.0F, 1.0F);
    isTweening = false;
  }
}

// --- scene ------------------------------------------------------------------------------------------

void CommanderProfileUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<CommanderProfileUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  States(pRoot, "StatefulObjectUI", {"default", "ChangeAppearance", "ChangeName"});
  // The buttons' state objects come after the buttons, whose names they share.
  buttonwiring::AddButton(Child(Child(pRoot, "UseButtonRoot"), "UseButton"));
  buttonwiring::AddButton(Child(Child(pRoot, "UseGoldButtonRoot"), "BuyButton"));
  States(pRoot, "RenameButtonState", {"BuyButton", "UseButton", "DisabledUseButton"});
  States(pRoot, "AppearanceButtonState", {"BuyButton", "UseButton", "DisabledUseButton"});
  engine::GameObject* input = Child(pRoot, "NewNameInput");
  // This limit is also what OnRenameTextChanged counts down from.
  input->AddComponent<engine::InputField>()->SetCharacterLimit(12);
  Label(input, "Text");
  Label(pRoot, "CharacterLimitLabel");
  // The appearance list scrolls sideways in its view; its content is the item root.
  engine::GameObject* scroll = Child(pRoot, "AppearanceScroll");
  scroll->GetComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2(APPEARANCE_VIEW_WIDTH, APPEARANCE_VIEW_HEIGHT));
  auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
  scrollRect->vertical = false;
  engine::GameObject* items = Child(scroll, "AppearanceItems");
  // The list starts at its left end, where the scroll's position 0 has it.
  auto* itemsRect = items->GetComponent<engine::RectTransform>();
  itemsRect->SetAnchorMin(engine::Vector2(0.0F, 0.5F));
  itemsRect->SetAnchorMax(engine::Vector2(0.0F, 0.5F));
  itemsRect->SetPivot(engine::Vector2(0.0F, 0.5F));
  itemsRect->SetAnchoredPosition(engine::Vector2(0.0F, 0.0F));
  itemsRect->SetSizeDelta(engine::Vector2(APPEARANCE_VIEW_WIDTH, APPEARANCE_VIEW_HEIGHT));
  scrollRect->SetContent(itemsRect);
  // The items stand side by side from the list's left end, each as large as its layout element's
  // minimum (small or enlarged); the template stands among them, hidden.
  auto* row = items->AddComponent<engine::HorizontalLayoutGroup>();
  row->childAlignment = engine::TextAnchor::MiddleLeft;
  // Spare room must not be shared out among the items, or their widths would no longer be the ones
  // TweenSize sets.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  engine::GameObject* item = Child(items, "AppearanceItemTemplate");
  item->SetActive(false);
  item->AddComponent<CommanderAppearanceItem>();
  item->AddComponent<SceneModelContext>();
  // TweenSize changes this element's minimum size; without it the item cannot be shrunk or
  // enlarged.
  item->AddComponent<engine::LayoutElement>();
  buttonwiring::AddButton(item);
  Child(item, "Icon")->AddComponent<UIIndirectImage>();
  // Holds only the prefix for now; SetData adds the appearance's ID.
  Child(item, "Tag")->AddComponent<ScriptingTag>(std::string("CommanderProfile_"));
  Child(pRoot, "ItemIconAppearance")->AddComponent<UIIndirectImage>();
  Child(pRoot, "ItemIconName")->AddComponent<UIIndirectImage>();
  for (const char* name : {"ChangeAppearanceButton", "ChangeNameButton", "AchievementButton", "LeaderboardButton"}) {
    buttonwiring::AddButton(Child(pRoot, name));
  }
  // Each change option shows the gold price of the item it takes.
  for (const auto& [option, key] : {std::pair{"ChangeNameButton", "renamePrice"}, std::pair{"ChangeAppearanceButton", "changeCommanderPrice"}}) {
    // The price lies on the option's button, so it must let taps through to it.
    scenerows::AddLabel(PartObject(pRoot->transform(), option), "Price", key)->TextComponent->SetRaycastTarget(false);
  }
  // The commander: name, player id and power.
  engine::GameObject* profile = Child(pRoot, PROFILE);
  for (const char* key : {"Name", "PlayerID", "Power"}) scenerows::AddLabel(profile, key, key);
  // and its icon and head shot.
  for (const char* key : {"PlayerIcon", "PlayerHeadshot"}) {
    engine::GameObject* picture = Child(profile, key);
    auto* view = picture->AddComponent<UIModelSpriteView>();
    view->Key = key;
    view->ImageComponent = picture->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
  }
  // The player's alliance, shown while the player is in one: its tag and banner.
  engine::GameObject* alliance = Child(pRoot, ALLIANCE);
  {
    auto* shown = alliance->AddComponent<UIModelActiveView>();
    shown->Key = "HasAlliance";
    shown->Target = engine::Ref<engine::GameObject>(alliance);
  }
  scenerows::AddLabel(alliance, "AllianceTag", "AllianceTag");
  // The keys are named here because the banner reads from the window's own context, where
  // OnAllianceSharedDataChanged writes them with the "Alliance" prefix.
  BoundBanner(alliance, "AllianceBanner", "AllianceBannerId", "AllianceBannerColorId");
  // The item the current change takes: its name, description, price in gold and how many the
  // player owns.
  engine::GameObject* changeItem = Child(pRoot, CHANGE_ITEM);
  // SetItemDisplay fills these keys each time a change is opened.
  for (const char* key : {"commanderChange", "commanderDescription", "price", "ownedAmount"}) scenerows::AddLabel(changeItem, key, key);
  // The commander's model, named by the window's "Commander".
  Child(pRoot, "CommanderModel")->AddComponent<UIModelCommanderView>()->Key = "Commander";
  // The stage that previews an appearance on the render stage.
  engine::GameObject* stage = Child(pRoot, STAGE);
  stage->AddComponent<CommanderProfileUI3D>();
  Child(stage, "CommanderRoot");
  // The commander's heroes, one slot each.
  engine::GameObject* slots = Child(pRoot, HERO_SLOTS);
  for (int32_t i = 0; i < HERO_SLOT_COUNT; ++i) {
    engine::GameObject* slotObject = Child(slots, ("HeroSlot" + std::to_string(i)).c_str());
    // The slot's number is its index into the player's list of heroes, which is how FillHeroSlots
    // chooses what it shows.
    slotObject->AddComponent<CommanderHeroSlot>()->SlotID = i;
    buttonwiring::AddButton(slotObject);
    // The slot's backing, greyed while the slot holds no hero.
    slotObject->AddComponent<UIGreyscaleController>()->Icon = slotObject->AddComponent<engine::Image>();
    Label(Child(slotObject, "LevelBacking"), "LevelLabel");
    Label(Child(slotObject, "NameBacking"), "NameLabel");
    // The hero's icon fills the slot and no more: the slot takes the taps on it, none beside it.
    Covering(Child(slotObject, "HeroIcon"))->AddComponent<engine::Image>();
    engine::GameObject* stars = Child(slotObject, "Stars");
    for (const char* star : {"Star0", "Star1", "Star2"}) Child(stars, star);
  }
}

void CommanderProfileUI::RegisterScene() {
  engine::SceneManager::RegisterScene(CommanderProfileUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(CommanderProfileUIData::SCENE_NAME));
  });
}

void CommanderProfileUI::BindParts() {
  engine::Transform* root = transform();
  MainContext = gameObject()->GetComponent<UIModelContextBase>();
  Title = Part<TitleBar>(root, "TitleBar");
  statefulObjectUI = Part<StatefulObject>(root, "StatefulObjectUI");
  statefulObjectBuyButton = Part<StatefulObject>(root, "RenameButtonState");
  statefulObjectAppearanceButton = Part<StatefulObject>(root, "AppearanceButtonState");
  NewNameInput = Part<engine::InputField>(root, "NewNameInput");
  CharacterLimitLabel = Part<engine::Text>(root, "CharacterLimitLabel");
  if (engine::Transform* items = FindDeep(root, "AppearanceItems")) AppearanceItemRootRectTransform = items;
  // A scroll of the list (a drag, or its coasting) reports its horizontal position.
  if (auto* scroll = Part<engine::ScrollRect>(root, "AppearanceScroll")) {
    // Cleared first, so that binding again does not report each scroll twice.
    scroll->onValueChanged.RemoveAllListeners();
    scroll->onValueChanged.AddListener([this](engine::Vector2 pPosition) { OnAppearanceScrollMoved(pPosition.x); });
  }
  AppearanceItemTemplate = Part<CommanderAppearanceItem>(root, "AppearanceItemTemplate");
  UseButtonRoot = PartObject(root, "UseButtonRoot");
  UseGoldButtonRoot = PartObject(root, "UseGoldButtonRoot");
  ItemIconAppearance = Part<UIIndirectImage>(root, "ItemIconAppearance");
  ItemIconName = Part<UIIndirectImage>(root, "ItemIconName");
  Wire(root, "ChangeAppearanceButton", [this] { OnChangeAppearanceClicked(); });
  Wire(root, "ChangeNameButton", [this] { OnChangeNameClicked(); });
  Wire(root, "AchievementButton", [this] { OnAchievementButtonClicked(); });
  Wire(root, "LeaderboardButton", [this] { OnLeaderboardButtonClicked(); });
  Wire(root, "UseButton", [this] { OnUseButtonClicked(); });
  Wire(root, "BuyButton", [this] { OnBuyButtonClicked(); });
  if (engine::InputField* field = NewNameInput.Get()) {
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener([this](const std::string&) { OnRenameTextChanged(); });
  }
  // Must follow the button wiring above, since it adds a second listener to
  // "ChangeAppearanceButton".
  BindStageAndSlots();
}

// The scene's own wiring of the stage and the hero slots: the stage previews the current
// appearance when the appearance change opens and each appearance pressed in the list; each slot
// shows the hero of its index among the player's heroes, or stays empty.
void CommanderProfileUI::BindStageAndSlots() {
  engine::Transform* root = transform();
  Stage = Part<CommanderProfileUI3D>(root, STAGE);
  if (CommanderProfileUI3D* stage = Stage.Get()) {
    // The place has to be known before a model is loaded, because OnCommanderLoaded hangs the
    // model under it.
    if (engine::Transform* place = FindDeep(stage->transform(), "CommanderRoot")) stage->CommanderRoot = place;
    stage->Init();
    if (auto* button = Part<engine::Button>(root, "ChangeAppearanceButton")) {
      engine::Ref<CommanderProfileUI> self(this);
      // Joins the listener BindParts has just wired to this button. Clearing the listeners here
      // would lose OnChangeAppearanceClicked, and the button would no longer open the change.
      button->onClick.AddListener([self] {
        CommanderProfileUI* live = self.Get();
        // An ID of -1 means that the player has no commander, so there is nothing to preview.
        if (live != nullptr && live->currentAvatarID != -1) live->ShowOnStage(live->currentAvatarID);
      });
    }
  }
  // Both this list and each slot's stars are emptied first, so that binding again does not enter
  // them twice.
  HeroSlots.clear();
  engine::Transform* slots = FindDeep(root, HERO_SLOTS);
  for (int i = 0; slots != nullptr && i < slots->childCount(); ++i) {
    auto* slot = slots->GetChild(i)->gameObject()->GetComponent<CommanderHeroSlot>();
    // Children without a slot component are passed over. The order of the children does not
    // matter, as each slot carries its own number.
    if (slot == nullptr) continue;
    engine::Transform* at = slot->transform();
    slot->LevelLabel = Part<engine::Text>(at, "LevelLabel");
    slot->NameLabel = Part<engine::Text>(at, "NameLabel");
    slot->HeroIcon = Part<engine::Image>(at, "HeroIcon");
    slot->NameBacking = PartObject(at, "NameBacking");
    slot->LevelBacking = PartObject(at, "LevelBacking");
    slot->BackingGreyController = slot->gameObject()->GetComponent<UIGreyscaleController>();
    slot->Stars.clear();
    if (engine::Transform* stars = FindDeep(at, "Stars")) {
      for (int k = 0; k < stars->childCount(); ++k) slot->Stars.emplace_back(stars->GetChild(k)->gameObject());
    }
    if (auto* button = slot->gameObject()->GetComponent<engine::Button>()) {
      engine::Ref<CommanderHeroSlot> held(slot);
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([held] {
        if (CommanderHeroSlot* live = held.Get()) live->OnBodyClicked();
      });
    }
    // The slot looks up heroes through these two sources, so it needs them before Setup reaches
    // FillHeroSlots.
    slot->Init(dataCenter(), gameData());
    HeroSlots.emplace_back(slot);
  }
}

void CommanderProfileUI::ShowOnStage(int32_t pAppearanceId) {
  if (CommanderProfileUI3D* stage = Stage.Get()) stage->SetCommander(pAppearanceId);
}

void CommanderProfileUI::FillHeroSlots() {
  std::vector<int32_t> heroes;
  // The roster may not have been published yet. The list of heroes then stays empty, and every
  // slot is shown as empty.
  if (dataCenter() && dataCenter()->FindContainer(MercenarySharedData::KEY)) {
    if (auto roster = dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY)) roster->GetOwnedMercenaryIDs(heroes);
  }
  for (const auto& held : HeroSlots) {
    CommanderHeroSlot* slot = held.Get();
    if (slot == nullptr) continue;
    // With two heroes, slots 0 and 1 are filled and the higher ones emptied. The sign is checked
    // first, because a negative number cast to size_t would become a huge index.
    if (slot->SlotID >= 0 && static_cast<size_t>(slot->SlotID) < heroes.size()) {
      slot->SetHero(heroes[static_cast<size_t>(slot->SlotID)]);
    } else {
      slot->SetEmpty();
    }
  }
}

// --- window -------------------------------------------------------------------------------------

void CommanderProfileUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the services stay null. Each use checks for that, so the window still
  // shows its data but sends no changes.
  if (container == nullptr) return;
  storeManager = container->TryResolve<StoreManager>();
  userManager = container->TryResolve<UserManager>();
  objectiveManager = container->TryResolve<IObjectiveManager>();
  transactionTester = container->TryResolve<ITransactionTester>();
}

// Null until the user record has been published, so callers must expect it.
std::shared_ptr<UserSharedData> CommanderProfileUI::User() const {
  if (!dataCenter() || !dataCenter()->FindContainer(UserSharedData::KEY)) return nullptr;
  return dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
}

void CommanderProfileUI::Setup(CommanderProfileUIData& pData) {
  // Drops the subscriptions of an earlier Setup before the parts are bound again. It also resets
  // the flag, without which Subscribe(true) below would return early and deliver no current
  // records.
  Subscribe(false);
  BindParts();
  // 1.
  engine::Transform* itemRoot = AppearanceItemRootRectTransform.Get();
  appearanceCollection = std::make_shared<UICollection<CommanderAppearanceItem>>(AppearanceItemTemplate.Get(), itemRoot);
  // 2.-4.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ARMY_LEADER_PROFILE_TITLE"), [this] { AshveldUI::CloseWindow(); });
  auto user = User();
  auto info = user ? user->CurrentUserInfo() : nullptr;
  // An ID of -1 stands for no commander throughout this window.
  currentAvatarID = info ? info->Avatar() : -1;
  avatarSelectedID = currentAvatarID;
  // The state is set before the records are delivered, so that the inventory record finds INFO and
  // leaves the item display alone.
  SetUIState(CommanderProfileUIState::INFO);
  Set("ScreenState", std::string("Info"));
  // 6. (before the records, so that the first user record marks the list)
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  std::vector<data::CommanderAppearanceData> appearances = commanders ? commanders->GetAppearanceDataList() : std::vector<data::CommanderAppearanceData>{};
  // Negative IDs are left out of the list, so that no item can be mistaken for the "none" value
  // -1.
  std::erase_if(appearances, [](const data::CommanderAppearanceData& pAppearance) { return pAppearance.ID < 0; });
  appearanceCollection->MapData<data::CommanderAppearanceData>(
      appearances, [this](CommanderAppearanceItem* pItem, const data::CommanderAppearanceData& pAppearance, int32_t pIndex) {
        MapAppearanceData(pItem, pAppearance, pIndex);
      });
  // The list is as wide as its items at full size, so that it scrolls when they do not fit.
  if (auto* content = dynamic_cast<engine::RectTransform*>(itemRoot)) {
    const CommanderAppearanceItem* item = AppearanceItemTemplate.Get();
    // With five items of full width 150 the list is 750 wide and scrolls; with two it would be
    // 300, and the view's own 400 is used instead.
    const float width = static_cast<float>(appearances.size()) * (item ? item->fullWidth : 0.0F);
    content->SetSizeDelta(engine::Vector2(std::max(width, APPEARANCE_VIEW_WIDTH), content->sizeDelta().y));
  }
  // 5. and 7.
  Subscribe(true);
  // 8.
  Set("renamePrice", PriceOf(ItemFor(ChangeUse::Rename)));
  Set("changeCommanderPrice", PriceOf(ItemFor(ChangeUse::Appearance)));
  FillHeroSlots();
  AshveldUI::Setup(pData);
}

void CommanderProfileUI::Subscribe(bool pOn) {
  // Asking for the state already held does nothing, so TearDown after TearDown, or a Setup after
  // one, stays balanced.
  if (subscribed == pOn || !dataCenter()) return;
  subscribed = pOn;
  // The callbacks are made anew on each call. Removal works by an equal object and method, not by
  // a stored handle, so both branches must build them in the same way.
  const auto user = UserCallback::From(this, &CommanderProfileUI::OnUserSharedDataChanged);
  const auto alliance = AllianceCallback::From(this, &CommanderProfileUI::OnAllianceSharedDataChanged);
  const auto inventory = InventoryCallback::From(this, &CommanderProfileUI::OnInventorySharedDataChanged);
  if (pOn) {
    dataCenter()->RegisterOnDataChanged<UserSharedData>(UserSharedData::KEY, user);
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventory);
    // Each record once at once (those already published).
    if (dataCenter()->FindContainer(UserSharedData::KEY)) OnUserSharedDataChanged(User());
    if (dataCenter()->FindContainer(AllianceSharedData::KEY)) {
      OnAllianceSharedDataChanged(dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY));
    } else {
      // Having no alliance record is reported as null, so that "HasAlliance" becomes false and the
      // alliance part is hidden instead of left undecided.
      OnAllianceSharedDataChanged(nullptr);
    }
    if (dataCenter()->FindContainer(InventorySharedData::KEY)) {
      OnInventorySharedDataChanged(dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY));
    }
  } else {
    dataCenter()->UnregisterOnDataChanged<UserSharedData>(UserSharedData::KEY, user);
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY, inventory);
  }
}

void CommanderProfileUI::TearDown() {
  Subscribe(false);
  AshveldUI::TearDown();
}

std::vector<CommanderAppearanceItem*> CommanderProfileUI::Items() const {
  std::vector<CommanderAppearanceItem*> items;
  if (!appearanceCollection) return items;
  for (const auto& item : appearanceCollection->ItemList) {
    // Items destroyed since they were mapped are left out, so callers can use the pointers at
    // once, but should not keep them for later.
    if (item.Get() != nullptr) items.push_back(item.Get());
  }
  return items;
}

void CommanderProfileUI::MapAppearanceData(CommanderAppearanceItem* pItem, const data::CommanderAppearanceData& pAppearance, int32_t) {
  if (pItem == nullptr) return;
  // The references are set before SetData and SetState, which work through them and silently do
  // nothing where one is missing.
  pItem->modelContext = pItem->gameObject()->GetComponent<UIModelContextBase>();
  pItem->containingLayout = pItem->gameObject()->GetComponent<engine::LayoutElement>();
  pItem->Icon = Part<UIIndirectImage>(pItem->transform(), "Icon");
  pItem->SetData(pAppearance, [this](int32_t pId) { OnShowCommanderModel(pId); });
  if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
    // The collection may hand over an item mapped before; clearing keeps one tap from counting
    // twice.
    button->onClick.RemoveAllListeners();
    engine::Ref<CommanderAppearanceItem> item(pItem);
    engine::Ref<CommanderProfileUI> self(this);
    button->onClick.AddListener([item, self] {
      CommanderAppearanceItem* live = item.Get();
      if (live == nullptr) return;
      // The tap first makes this appearance the selected one, by way of OnShowCommanderModel, and
      // then loads its model on the stage.
      live->OnBodyClicked();
      if (CommanderProfileUI* window = self.Get()) window->ShowOnStage(live->AppearanceID());
    });
  }
  pItem->SetState(true);
  // Switched on last, when the item has its icon and size, because the template it is made from is
  // inactive.
  pItem->gameObject()->SetActive(true);
}

// --- states -------------------------------------------------------------------------------------

void CommanderProfileUI::SetUIState(CommanderProfileUIState pState) {
  // Stored before anything else, because OnRenameTextChanged returns early unless the state is
  // already CHANGE_NAME.
  state = pState;
  switch (pState) {
    case CommanderProfileUIState::INFO:
      if (TitleBar* title = Title.Get()) title->SetTitle(GameText::Get("ARMY_LEADER_PROFILE_TITLE"));
      SetStateOf(statefulObjectUI, "default");
      break;
    case CommanderProfileUIState::CHANGE_APPEARANCE:
      if (TitleBar* title = Title.Get()) title->SetTitle(GameText::Get("CHANGE_LEADER_APPEARANCE_TITLE"));
      // Reads how many items the player owns before the window switches over, so that the use or
      // buy button is right when it appears.
      SetItemDisplay(ChangeUse::Appearance);
      for (CommanderAppearanceItem* item : Items()) {
        item->SetState(true);
        item->SetSelected(avatarSelectedID);
      }
      SetStateOf(statefulObjectUI, "ChangeAppearance");
      Set("UseButtonScriptingTag", std::string("Reavatar_UseButton"));
      break;
    case CommanderProfileUIState::CHANGE_NAME:
      SetItemDisplay(ChangeUse::Rename);
      OnRenameTextChanged();
      SetStateOf(statefulObjectUI, "ChangeName");
      Set("UseButtonScriptingTag", std::string("Rename_UseButton"));
      break;
  }
}

void CommanderProfileUI::OnChangeAppearanceClicked() {
  for (CommanderAppearanceItem* item : Items()) item->SetSelected(currentAvatarID);
  // Drops a pick left over from an earlier visit. It runs before the state change, which marks the
  // items by avatarSelectedID.
  if (currentAvatarID != -1) OnShowCommanderModel(currentAvatarID);
  SetUIState(CommanderProfileUIState::CHANGE_APPEARANCE);
}

void CommanderProfileUI::OnChangeNameClicked() {
  Set("ConfirmRegionName", true);
  SetUIState(CommanderProfileUIState::CHANGE_NAME);
}

// --- records ------------------------------------------------------------------------------------

void CommanderProfileUI::OnUserSharedDataChanged(const std::shared_ptr<UserSharedData>& pUser) {
  auto info = pUser ? pUser->CurrentUserInfo() : nullptr;
  // A record without user information changes nothing; the last known values stay on screen.
  if (!info) return;
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  const int32_t avatar = info->Avatar();
  Set("PlayerID", info->Id());
  // Names are written by players, so mark-up in them is escaped and shown as plain text.
  Set("Name", Value::Literal(library::TextMarkup::EscapeTags(info->Name())));
  Set("PlayerIcon", commanders ? commanders->GetIconNameForCommander(avatar) : std::string());
  Set("PlayerHeadshot", commanders ? commanders->GetHeadShotIconNameForCommander(avatar) : std::string());
  Set("PlayerModel", commanders ? commanders->GetModelNameForCommander(avatar) : std::string());
  Set("Power", GameText::GetAmountStringOf(pUser->CurrentUserPower()));
  // Updated before the call below, which compares its argument with this value to decide whether
  // the window's model changes. A new user record therefore also moves the selection back to the
  // current commander.
  currentAvatarID = avatar;
  OnShowCommanderModel(currentAvatarID);
}

void CommanderProfileUI::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pAlliance) {
  auto info = pAlliance ? pAlliance->MyAllianceInfo() : nullptr;
  Set("HasAlliance", info != nullptr);
  Set("inAlliance", info != nullptr);
  // After the player leaves an alliance its tag and banner remain in the context, but
  // "HasAlliance" already hides the part that shows them.
  if (!info) return;
  Set("AllianceTag", Value::Literal(library::TextMarkup::EscapeTags(info->Tag)));
  Set("AllianceBannerId", info->BannerId);
  Set("AllianceBannerColorId", info->ColorId);
}

void CommanderProfileUI::OnInventorySharedDataChanged(const std::shared_ptr<InventorySharedData>&) {
  // A bought or spent item shows up here: the amount is read again, and the buttons change between
  // buy and use. On the plain profile there is nothing to refresh.
  if (state == CommanderProfileUIState::CHANGE_NAME) SetItemDisplay(ChangeUse::Rename);
  if (state == CommanderProfileUIState::CHANGE_APPEARANCE) SetItemDisplay(ChangeUse::Appearance);
}

void CommanderProfileUI::OnShowCommanderModel(int32_t pAppearanceId) {
  avatarSelectedID = pAppearanceId;
  const bool bothNone = pAppearanceId == -1 && currentAvatarID == -1;
  // True when there is something to confirm. With commander 3 in use, picking 3 gives false and
  // picking 5 gives true; with neither a commander nor a pick it is true as well.
  Set("ConfirmRegionAppearance", bothNone || pAppearanceId != currentAvatarID);
  // The window's own model follows only the commander in use. A pick that differs leaves it alone
  // and is previewed on the stage instead.
  if (pAppearanceId == currentAvatarID) {
    const auto commanders = gameData() ? gameData()->Commander() : nullptr;
    const std::string model = commanders ? commanders->GetModelNameForCommander(pAppearanceId) : std::string();
    Set("Commander", model);
    Set("HasCommander", !model.empty());
  }
  for (CommanderAppearanceItem* item : Items()) item->SetSelected(avatarSelectedID);
  SetAppearanceButton();
  // Remembers where the list stands now, as the point from which OnAppearanceScrollMoved measures
  // the next scroll.
  if (engine::Transform* root = AppearanceItemRootRectTransform.Get()) itemScrollX = root->localPosition().x;
}

// --- items --------------------------------------------------------------------------------------

int32_t CommanderProfileUI::ItemFor(ChangeUse pUse) const {
  const auto use = pUse == ChangeUse::Rename ? data::ItemUseCase::RenamePlayer : data::ItemUseCase::ChangeCommanderAppearance;
  return GameUtil::GetItemForUseCase(use, true, gameData().get(), dataCenter().get());
}

// Gives 0 both for an item the store does not sell and for the item ID -1, so 0 is no proof of a
// free item; Purchase looks for the store entry itself.
int32_t CommanderProfileUI::PriceOf(int32_t pItemId) const {
  const auto store = gameData() ? gameData()->Store() : nullptr;
  const data::StoreGood* good = store && pItemId != -1 ? store->GetStoreGood(pItemId) : nullptr;
  return good ? good->Price : 0;
}

int64_t CommanderProfileUI::Owned(int32_t pItemId) const {
  // Reads as none owned while the inventory is not yet published.
  if (pItemId == -1 || !dataCenter() || !dataCenter()->FindContainer(InventorySharedData::KEY)) return 0;
  auto inventory = dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY);
  return inventory ? inventory->GetObtainableQuantity(GameUtil::INVENTORY_ITEM_OBTAINABLE, pItemId) : 0;
}

void CommanderProfileUI::SetItemDisplay(ChangeUse pUse) {
  // 1.
  if (pUse == ChangeUse::Rename) OnRenameTextChanged();
  // 2.
  const int32_t item = ItemFor(pUse);
  // Without a suitable item only "hasItem" changes; name, price and icons keep the values of the
  // last item shown.
  if (item == -1) {
    Set("hasItem", false);
    return;
  }
  // 3.
  const auto items = gameData() ? gameData()->Items() : nullptr;
  const auto row = items ? items->GetItem(item) : nullptr;
  // Points into the row, so it must not be used longer than row is held.
  const data::DisplayPackageData* package = row && row->DisplayPackage ? &*row->DisplayPackage : nullptr;
  // The package's own values go in first, so that the entries set below win where the keys are the
  // same.
  if (UIModelContextBase* context = MainContext.Get(); context && package) context->SetValues(package);
  // Must be set before SetAppearanceButton, which decides by this stored amount and does not ask
  // the inventory itself.
  lastAmount = Owned(item);
  const bool owned = lastAmount > 0;
  if (pUse == ChangeUse::Appearance) SetAppearanceButton();
  // Use and buy exclude each other: with at least one item only the use button shows, with none
  // only the buy button.
  SetActive(UseButtonRoot, owned);
  SetActive(UseGoldButtonRoot, !owned);
  Set("commanderChange", package ? GameText::Get(package->Get("LocNameReference")) : std::string());
  Set("commanderDescription", package ? GameText::Get(package->Get("LocDescriptionReference")) : std::string());
  Set("ownedAmount", library::StringFormat::Format("{0:N0}", lastAmount));
  Set("price", library::StringFormat::Format("{0:N0}", PriceOf(item)));
  const std::string image = package ? package->Get("Image") : std::string();
  SetImage(ItemIconAppearance, image);
  SetImage(ItemIconName, image);
  Set("hasItem", true);
}

void CommanderProfileUI::SetAppearanceButton() {
  std::string button = "UseButton";
  // The amount is checked first, so a player without the item is offered the purchase whatever is
  // selected. With an item, the button is disabled only if there is neither a commander nor a
  // pick. Picking the commander already in use keeps it enabled, and RequestAppearanceChange then
  // just returns to the profile.
  if (lastAmount <= 0) {
    button = "BuyButton";
  } else if (avatarSelectedID == -1 && currentAvatarID == -1) {
    button = "DisabledUseButton";
  }
  SetStateOf(statefulObjectAppearanceButton, button);
}

bool CommanderProfileUI::IsValidName(const std::string& pName) const {
  const auto variables = gameData() ? gameData()->GameVariables() : nullptr;
  const std::string pattern = variables ? variables->FetchVariable("validPlayerNameRegex") : std::string();
  // Without game data, or without the pattern variable, no name counts as valid, so renaming stays
  // blocked until the rule is known.
  if (!variables || pattern == GameVariablesGameData::INVALID_VARIABLE) return false;
  bool matches = false;
  try {
    // Find accepts a match anywhere in the name. A pattern meant for the whole name therefore has
    // to carry its own anchors.
    matches = library::Regex(pattern).Find(pName).has_value();
  } catch (const library::RegexError& error) {
    Debug::LogError(LOG_FILTER, std::string("The player name pattern is no valid pattern: ") + error.what());
    // A pattern that cannot be read is logged and refuses the name, instead of letting the
    // exception escape into the input event.
    return false;
  }
  return matches && !library::BadWordFilter::ContainsBadWords(pName);
}

void CommanderProfileUI::OnRenameTextChanged() {
  // Called from the field's listener and from SetItemDisplay, so it makes sure itself that the
  // name change is open.
  if (state != CommanderProfileUIState::CHANGE_NAME) return;
  engine::InputField* field = NewNameInput.Get();
  const std::string text = field ? field->text() : std::string();
  // 1. A limit of 0 has no share to colour by.
  const int32_t limit = field ? field->characterLimit() : 0;
  const int32_t length = CharacterCount(text);
  const int32_t remaining = limit - length;
  if (engine::Text* label = CharacterLimitLabel.Get()) {
    label->SetText("(" + std::to_string(remaining) + ")");
    if (limit > 0) {
      // The colour runs from green to red as the field fills. With a limit of 12 and the text
      // "Anna", 4 are used and 8 remain: the label reads "(8)", with red about 0.33 and green
      // about 0.67.
      const float red = static_cast<float>(length) / static_cast<float>(limit);
      const float green = static_cast<float>(remaining) / static_cast<float>(limit);
      label->SetColor(engine::Vector4{red, green, 0.0F, 1.0F});
    }
  }
  // 2.-3.
  const bool valid = IsValidName(text);
  // An empty field has a state of its own, so that it is not marked as an error before anything is
  // typed.
  Set("NameValidState", std::string(text.empty() ? "Default" : (valid ? "True" : "False")));
  if (field != nullptr) {
    if (auto* shown = Part<engine::Text>(field->transform(), "Text")) {
      shown->SetColor(valid ? engine::Vector4{1, 1, 1, 1} : engine::Vector4{1, 0, 0, 1});
    }
  }
  // 4.-5.
  std::string current;
  if (UIModelContextBase* context = MainContext.Get()) context->SearchWithKey("Name", current, false);
  // A name equal to the one now shown is no change, so it does not enable the use button even
  // though it is valid.
  const bool usable = valid && text != current;
  std::string button = "UseButton";
  // Owning no item comes first: the purchase does not depend on the text, so it is offered for an
  // invalid or unchanged name too.
  if (Owned(ItemFor(ChangeUse::Rename)) <= 0) {
    button = "BuyButton";
  } else if (!usable) {
    button = "DisabledUseButton";
  }
  SetStateOf(statefulObjectBuyButton, button);
}

// --- use and buy --------------------------------------------------------------------------------

void CommanderProfileUI::OnUseButtonClicked() {
  // One button serves both changes, and the state tells them apart. On the plain profile a press
  // does nothing.
  if (state == CommanderProfileUIState::CHANGE_NAME) {
    RequestNameChange(NewNameInput.Get() ? NewNameInput->text() : std::string());
  } else if (state == CommanderProfileUIState::CHANGE_APPEARANCE) {
    RequestAppearanceChange(avatarSelectedID);
  }
}

void CommanderProfileUI::RequestAppearanceChange(int32_t pAppearanceId) {
  auto user = User();
  auto info = user ? user->CurrentUserInfo() : nullptr;
  // Any negative avatar is read as -1, so that it compares equal to a selection of "none".
  const int32_t current = info && info->Avatar() >= 0 ? info->Avatar() : -1;
  const int32_t item = ItemFor(ChangeUse::Appearance);
  // Choosing the commander already in use costs nothing: the window goes back to the profile
  // before the item is even considered.
  if (pAppearanceId == current) {
    SetUIState(CommanderProfileUIState::INFO);
    Set("ScreenState", std::string("Info"));
    return;
  }
  if (item == -1) return;
  if (objectiveManager) {
    // The returned object is held until the end of the block, so that the step still stands while
    // the target is set and the event evaluated. Letting go of it at once would end the step
    // before the event could read the target.
    auto step = objectiveManager->FluidContext().StepUp();
    objectiveManager->FluidContext().Set(SimFluidContext::Key::Target, Value(pAppearanceId));
    objectiveManager->EvaluateEvent(ObjectiveEvent::SelectCommander, 1);
  }
  if (userManager) userManager->SetAppearance(pAppearanceId);
  // Does not wait for an answer. The new commander appears when the user record changes and
  // OnUserSharedDataChanged runs.
  SetUIState(CommanderProfileUIState::INFO);
  Set("ScreenState", std::string("Info"));
}

void CommanderProfileUI::RequestNameChange(const std::string& pName) {
  // The user service reports the rename to the objectives when it sends it; without a rename
  // item nothing is sent and nothing is reported.
  const int32_t item = ItemFor(ChangeUse::Rename);
  // Without an item the window stays in the name change, with the typed text kept.
  if (item == -1) return;
  if (userManager) userManager->SetPlayerName(pName);
  SetUIState(CommanderProfileUIState::INFO);
  Set("ScreenState", std::string("Info"));
}

void CommanderProfileUI::OnBuyButtonClicked() {
  if (state == CommanderProfileUIState::CHANGE_NAME) {
    PurchaseName();
  } else if (state == CommanderProfileUIState::CHANGE_APPEARANCE) {
    Purchase(ItemFor(ChangeUse::Appearance));
  }
}

void CommanderProfileUI::PurchaseName() { Purchase(ItemFor(ChangeUse::Rename)); }

void CommanderProfileUI::Purchase(int32_t pItemId) {
  const auto store = gameData() ? gameData()->Store() : nullptr;
  const data::StoreGood* good = store && pItemId != -1 ? store->GetStoreGood(pItemId) : nullptr;
  // An item that is not in the store cannot be bought. Past this line gameData() is known to
  // exist, since the store entry came from it, which is why the next line uses it unchecked.
  if (good == nullptr) return;
  const auto globalTypes = gameData()->GlobalTypeGameData();
  const data::Obtainable price{TransactionUtil::RESOURCE_TYPE,
                               globalTypes ? globalTypes->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE) : 0,
                               static_cast<int64_t>(good->Price)};
  // The price is tested before any request goes out. Without a tester nothing is bought, because
  // the price cannot be checked.
  if (!transactionTester || !transactionTester->TestTransaction({price}, true)) return;
  if (!storeManager) return;
  if (auto purchase = storeManager->BuyItemRequest(pItemId, 1, TransactionUtil::RESOURCE_GOLD_REFERENCE)) {
    // The bought item arrives through the inventory record.
    purchase->RecoverInMainThreadWith([pItemId](std::exception_ptr) {
      // Captures only the item ID, so it can still run when the window has been closed in the
      // meantime.
      Debug::Log(LOG_FILTER, "The purchase of item " + std::to_string(pItemId) + " ended without success.");
    });
  }
}

void CommanderProfileUI::OnAppearanceScrollMoved(float) {
  if (state != CommanderProfileUIState::CHANGE_APPEARANCE) return;
  engine::Transform* root = AppearanceItemRootRectTransform.Get();
  if (root == nullptr) return;
  const float x = root->localPosition().x;
  // The distance is measured from the last recorded position, not from the last event, so slow
  // scrolling adds up. With a threshold of 10, a move of 6 is ignored, and another 6 makes 12 and
  // shrinks the items.
  if (std::fabs(x - itemScrollX) <= ItemScrollThreshold) return;
  itemScrollX = x;
  for (CommanderAppearanceItem* item : Items()) {
    // Passing -1 spares no item, as those with the ID -1 are already skipped by the condition.
    if (!item->IsSmall() && item->AppearanceID() != -1) item->TweenBackToSmall(-1);
  }
}

void CommanderProfileUI::OnAchievementButtonClicked() {
  if (!windowUIManager()) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->OpenWindow(std::make_shared<AchievementUIData>());
}

// --- stage view ---------------------------------------------------------------------------------

void CommanderProfileUI3D::Init() {
  di::Container* container = library::GameContainer::Container();
  // Without the asset manager the stage stays empty, as SetCommander then only removes the old
  // model.
  commanderAssetManager = container != nullptr ? container->TryResolve<ICommanderAssetManager>() : nullptr;
}

void CommanderProfileUI3D::SetCommander(int32_t pAppearanceId) {
  // Has to come before requestedId is set, because unloading resets it to NO_COMMANDER.
  UnloadCommander();
  if (!commanderAssetManager) return;
  requestedId = pAppearanceId;
  engine::Ref<CommanderProfileUI3D> self(this);
  // The callback keeps its own hold on the asset manager, so that a model arriving after the view
  // is gone can still be given back.
  auto loader = commanderAssetManager;
  commanderAssetManager->LoadCommander(pAppearanceId, [self, loader](engine::GameObject* pInstance, int32_t pId) {
    CommanderProfileUI3D* live = self.Get();
    // If 3 is asked for and then 5, the model for 3 finds requestedId 5, is destroyed and its
    // asset unloaded; only the model for 5 reaches the stage.
    if (live != nullptr && live->requestedId == pId) {
      live->OnCommanderLoaded(pInstance, pId);
    } else if (pInstance != nullptr) {
      // Another appearance was asked for meanwhile, or the view is gone.
      engine::Destroy(pInstance);
      loader->UnloadCommander(pId);
    }
  });
}

void CommanderProfileUI3D::OnCommanderLoaded(engine::GameObject* pInstance, int32_t pAppearanceId) {
  // A load that brought no object leaves the stage empty and records nothing to unload.
  if (pInstance == nullptr) return;
  commanderModel = pInstance;
  commanderId = pAppearanceId;
  engine::Transform* model = pInstance->transform();
  // Attached without keeping its world position; the lines below then place it exactly at the
  // root, unturned and at its normal size.
  model->SetParent(CommanderRoot.Get(), false);
  model->SetLocalPosition({0.0F, 0.0F, 0.0F});
  model->SetLocalRotation(engine::Quaternion::identity());
  model->SetLocalScale({1.0F, 1.0F, 1.0F});
  const int layer = engine::LayerMask::NameToLayer(RENDER_STAGE_LAYER);
  // An unknown layer name gives a negative number, and the model then keeps the layers it came
  // with.
  if (layer >= 0) GameUtil::ChangeLayer(pInstance, layer);
}

void CommanderProfileUI3D::UnloadCommander() {
  // Reset even when no model is shown, so that a load still under way is refused when it arrives.
  requestedId = NO_COMMANDER;
  engine::GameObject* model = commanderModel.Get();
  if (model == nullptr) return;
  engine::Destroy(model);
  commanderModel = nullptr;
  // Each loaded commander is given back once, after its instance is destroyed. The ID is needed
  // for this, so it is reset only afterwards.
  if (commanderAssetManager) commanderAssetManager->UnloadCommander(commanderId);
  commanderId = NO_COMMANDER;
}

// Closing the window with a model on the stage would otherwise leave its asset loaded.
void CommanderProfileUI3D::OnDestroy() { UnloadCommander(); }

// --- hero slot ----------------------------------------------------------------------------------

void CommanderHeroSlot::Init(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) {
  datacenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
}

void CommanderHeroSlot::SetHero(int64_t pHeroUniqueId) {
  heroUniqueID = pHeroUniqueId;
  std::shared_ptr<const IPlayerMercenary> mercenary;
  if (datacenter && datacenter->FindContainer(MercenarySharedData::KEY)) {
    if (auto roster = datacenter->GetData<MercenarySharedData>(MercenarySharedData::KEY)) {
      // The ID is that of the player's own hero; the hero found names its row in the game data,
      // which supplies the name and icon. If the roster does not know it, the slot shows level 0
      // and no name.
      mercenary = roster->GetMercenaryInstance(static_cast<int32_t>(pHeroUniqueId));
    }
  }
  const auto table = gameData ? gameData->Mercenaries() : nullptr;
  const data::MercenaryData* row = mercenary && table ? table->GetMercenaryFromId(mercenary->MercenaryId()) : nullptr;
  SetText(LevelLabel, GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(mercenary ? mercenary->Level() : 0));
  SetText(NameLabel, row && row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get("LocNameReference")) : std::string());
  SetActive(NameBacking, true);
  SetActive(LevelBacking, true);
  // A filled slot shows its first star and hides the others.
  for (size_t i = 0; i < Stars.size(); ++i) SetActive(Stars[i], i == 0);
  if (engine::Image* icon = HeroIcon.Get()) {
    // The hero's own icon (its display package's "Icon", through the sprite collections).
    const std::string sprite = row && row->DisplayPackage ? row->DisplayPackage->Get("Icon") : std::string();
    // Without an icon name the picture is left unchanged instead of being set to an empty sprite.
    if (!sprite.empty()) UIUtils::ChangeImageSprite(icon, sprite);
    icon->gameObject()->SetActive(true);
  }
  // Undoes the grey that SetEmpty puts on the backing, since the same slot can go from empty to
  // filled.
  if (UIGreyscaleController* grey = BackingGreyController.Get()) grey->Set(false);
}

void CommanderHeroSlot::SetEmpty() {
  // Forgets the hero as well as hiding its parts, so that the slot no longer refers to one it used
  // to show.
  heroUniqueID = -1;
  SetText(LevelLabel, "");
  SetText(NameLabel, "");
  SetActive(NameBacking, false);
  SetActive(LevelBacking, false);
  for (const auto& star : Stars) SetActive(star, false);
  if (engine::Image* icon = HeroIcon.Get()) icon->gameObject()->SetActive(false);
  if (UIGreyscaleController* grey = BackingGreyController.Get()) grey->Set(true);
}

}  // namespace vyk::quillon
