#include "screens/heroes/HeroDetailUI.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <unordered_set>

#include "app/services/IGameData.h"
#include "app/services/ScriptingTag.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "screens/heroes/ShownParts.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "combat/report/SimCombatCategory.h"
#include "data/core/BoostSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SimMercenary.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "heroes/MercenaryPower.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Text.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/layout/ScrollingRectListener.h"
#include "ui/windows/widgets/UIImageWidgets.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Transform.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "screens/heroes/HeroDetailSkillsUI.h"
#include "screens/heroes/SkillViews.h"
#include "ui/game/TitleBar.h"
#include "ui/game/widgets/InfiniteItem.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/game/widgets/OnRectTransformChanged.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// The rarity order of the game data: rarity, then id, highest first (a strict weak order).
bool RarityFirst(const data::MercenaryData* x, const data::MercenaryData* y) {
  if (x->Rarity != y->Rarity) return x->Rarity > y->Rarity;
  return x->Id > y->Id;
}

Value Package(const std::optional<data::DisplayPackageData>& pPackage) {
  return pPackage ? UIModelContextBase::RawContents(*pPackage) : Value(std::make_shared<library::ValueDictionary>());
}

std::string DisplayValue(const data::MercenaryData& pRecord, const std::string& pKey, const std::string& pFallback) {
  std::string value;
  if (!pRecord.DisplayPackage || !pRecord.DisplayPackage->TryGet(pKey, value)) return pFallback;
  return value;
}

}  // namespace

// ---- the strip-selection event ----

uint64_t HeroDetailUI::SelectAnotherMercEvent::AddListener(std::function<void()> pListener) {
  listeners.emplace(++next, std::move(pListener));
  return next;
}

void HeroDetailUI::SelectAnotherMercEvent::RemoveListener(uint64_t pId) { listeners.erase(pId); }

void HeroDetailUI::SelectAnotherMercEvent::Invoke() const {
  // A copy: a listener may remove itself (or another) while the event runs.
  const auto copy = listeners;
  for (const auto& [id, listener] : copy) {
    if (listeners.contains(id) && listener) listener();
  }
}

HeroDetailUI::SelectAnotherMercEvent& HeroDetailUI::OnDidSelectAnotherMerc() {
  static SelectAnotherMercEvent event;
  return event;
}

// ---- scene ----

namespace {

// A pressable item whose press runs pAction of the first T above it with the item's context.
template <class T>
void PressRunsOn(engine::GameObject* pControl, UIModelContextBase* pItem, void (T::*pAction)(UIModelContextBase*)) {
  pControl->AddComponent<engine::Image>();
  pControl->AddComponent<AshButton>()->onClick.AddPersistentListener(pItem, [pAction](UIModelContextBase& pTarget) {
    if (T* owner = pTarget.gameObject()->GetComponentInParent<T>(true)) (owner->*pAction)(&pTarget);
  });
}

}  // namespace

HeroDetailUI::HeroDetailUI(const HeroDetailUI& pOther)
    : Cloneable(pOther),
      Title(pOther.Title),
      MainContext(pOther.MainContext),
      MainScreenStateController(pOther.MainScreenStateController),
      MercPanel(pOther.MercPanel),
      MercPanelOpenListNormal(pOther.MercPanelOpenListNormal),
      MercPanelOpenItemNormal(pOther.MercPanelOpenItemNormal),
      SkillsModule(pOther.SkillsModule),
      EquipmentModule(pOther.EquipmentModule) {
  RemapRefsOnClone(*this, Title, MainContext, MainScreenStateController, MercPanel, SkillsModule, EquipmentModule);
}

void HeroDetailUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  auto* title = TitleBar::BuildInto(bar);
  engine::GameObject* screens = Child(pRoot, "Screens");
  auto* states = screens->AddComponent<StatefulObject>();
  for (const char* state : {"Overview", "Skills", "Equipment"}) {
    states->stateEntries.push_back(StatefulObject::StateEntry{state, Child(screens, state)});
  }
  states->defaultStateName = "Overview";
  engine::GameObject* skills = Child(pRoot, "Skills");
  engine::GameObject* skillRows = Child(skills, "SkillArray");
  engine::GameObject* skillRow = Child(skillRows, "SkillRow");
  auto* skillRowContext = skillRow->AddComponent<UISkillModelContext>();
  // The skill's icon, border and background from its display package.
  for (const auto& [name, type] : {std::pair{"Icon", UISkillSpriteView::SpriteType::Icon},
                                   std::pair{"Border", UISkillSpriteView::SpriteType::Border},
                                   std::pair{"Background", UISkillSpriteView::SpriteType::Background}}) {
    engine::GameObject* image = Child(skillRow, name);
    auto* view = image->AddComponent<UISkillSpriteView>();
    view->ImageComponent = image->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
    view->Type = type;
  }
  // A skill not learned yet offers to learn it, a learned one below its maximum to upgrade it, one
  // at its maximum neither ("ProgressState").
  StatefulObject* progress = AddBoundStates(skillRow, SKILL_PROGRESS_STATES, "ProgressState", {"NotLearned", "Default", "MaxLevel"});
  PressRunsOn<HeroDetailSkillsUI>(Child(progress->stateEntries[0].StateObject.Get(), LEARN_BUTTON), skillRowContext,
                                  &HeroDetailSkillsUI::OnLearnButtonPressed);
  PressRunsOn<HeroDetailSkillsUI>(Child(progress->stateEntries[1].StateObject.Get(), UPGRADE_SKILL_BUTTON), skillRowContext,
                                  &HeroDetailSkillsUI::OnUpgradeButtonPressed);
  // The skill's name and descriptions (at its level, and at the level it goes to next), its level
  // of its maximum, the mark of a skill the player can take now, what a skill asks before it can
  // be learned (the hero's level) and whether its costs are met, and the costs themselves: each
  // its icon, the amount held of the amount asked, and whether it is met. Tutorials find a row by
  // its slot's tag ("SkillSlot_{index}").
  shownparts::Label(skillRow, "Name", "Display/LocNameReference");
  shownparts::Label(skillRow, "Description", "DescriptionText");
  shownparts::Label(skillRow, "NextDescription", "DescriptionTextNextLevel");
  shownparts::Label(skillRow, "Level", "SkillLevel", "{0}/{1}", {"MaxLevel"});
  shownparts::Mark(skillRow, "Attention", "BreadCrumbState");
  StatefulObject* skillStates =
      AddBoundStates(skillRow, "SkillStates", "State", {"DefaultState", "MercenaryNotOwnedState", "RequirementNotMetState", "LearnState"});
  shownparts::Label(skillStates->stateEntries[2].StateObject.Get(), "UnlockLevel", "LevelUnlocked");
  AddBoundStates(skillRow, "CostStates", "MissingRequirementState", {"CostsMetState", "CostsNotMetState"});
  engine::GameObject* costRows = Child(skillRow, "Costs");
  engine::GameObject* costRow = Child(costRows, "Cost");
  auto* costContext = costRow->AddComponent<SceneModelContext>();
  shownparts::Icon(costRow, "Icon", "Display/Icon");
  shownparts::Label(costRow, "Amount", "CurrentAmount", "{0}/{1}", {"RequiredAmount"});
  AddBoundStates(costRow, "States", "State", {"DefaultState", "PrerequisiteNotMetState"});
  costRow->SetActive(false);
  auto* costList = costRows->AddComponent<UICollectionModelView>();
  costList->Key = "PrereqItemList";
  costList->ItemTemplate = engine::Ref<UIModelContextBase>(costContext);
  UIModelScriptingTagView::PlaceOn(skillRow)->Key = "ScriptingTagByIndex";
  auto* skillArray = skillRows->AddComponent<UIArray>();
  auto* skillPanel = skills->AddComponent<HeroDetailSkillsUI>();
  skillPanel->SkillArray = skillArray;
  auto* equipmentPanel = HeroDetailEquipmentUI::BuildInto(Child(pRoot, "Equipment"));
  // The window is a canvas, on which its parts are measured.
  if (pRoot->GetComponent<engine::Canvas>() == nullptr) pRoot->AddComponent<engine::Canvas>();
  auto* window = pRoot->AddComponent<HeroDetailUI>();
  // The strip of the player's other mercenaries ("OtherMercs"): an entry's press shows that one.
  engine::GameObject* strip = Child(pRoot, MERC_STRIP);
  auto* scroll = strip->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  // The strip's viewport reports its resizes, and the strip re-counts its entries for a new width
  // (measured on the window's canvas).
  strip->AddComponent<OnRectTransformChanged>();
  engine::GameObject* content = Child(strip, "Content");
  // The row starts at the strip's left edge and runs right: its panel counts the scroll from there.
  auto* row = static_cast<engine::RectTransform*>(content->transform());
  row->SetAnchorMin({0.0F, 0.0F});
  row->SetAnchorMax({0.0F, 1.0F});
  row->SetPivot({0.0F, 0.5F});
  // As tall as the strip, so that its entries stand within the strip's top and bottom edges.
  row->SetSizeDelta({row->sizeDelta().x, 0.0F});
  scroll->SetContent(row);
  // The strip's left edge shades in once it has scrolled away from its start: more lies there.
  engine::GameObject* shade = Child(strip, STRIP_SHADE);
  auto* shadeImage = shade->AddComponent<engine::Image>();
  shadeImage->SetRaycastTarget(false);
  shadeImage->SetColor(engine::Vector4(1, 1, 1, 0));
  auto* shading = shade->AddComponent<ScrollRectListenerColor>();
  shading->TargetScroll = scroll;
  shading->graphic = shadeImage;
  shading->ListenTo = 0.1f;
  shading->FromColor = engine::Vector4(1, 1, 1, 0);
  shading->ToColor = engine::Vector4(1, 1, 1, 1);
  engine::GameObject* entry = Child(strip, "Entry");
  auto* entryContext = entry->AddComponent<SceneModelContext>();
  entry->AddComponent<engine::CanvasGroup>();
  auto* item = entry->AddComponent<InfiniteItem>();
  item->MinSizeReference = 120;
  item->Reset();
  // An entry is one item step (MinSizeReference) wide in the strip's row, as the panel counts the
  // entries when it scrolls.
  auto* entryWidth = entry->AddComponent<engine::LayoutElement>();
  entryWidth->SetMinWidth(item->MinSizeReference);
  entryWidth->SetPreferredWidth(item->MinSizeReference);
  PressRunsOn<HeroDetailUI>(entry, entryContext, &HeroDetailUI::OtherMercClicked);
  // An entry shows its mercenary's icon and level (none for one not owned).
  engine::GameObject* entryIcon = Child(entry, "Icon");
  auto* iconView = entryIcon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = entryIcon->AddComponent<engine::Image>();
  // Its frame is the border its display package names, as the mercenary cards draw it.
  engine::GameObject* entryFrame = Child(entry, "Frame");
  auto* frameView = entryFrame->AddComponent<UIModelSpriteView>();
  frameView->Key = "Display/Border";
  frameView->ImageComponent = entryFrame->AddComponent<engine::Image>();
  engine::GameObject* entryLevel = Child(entry, "Level");
  auto* levelView = entryLevel->AddComponent<UIModelLevelLabelView>();
  levelView->Key = "Level";
  levelView->DefaultLevel = 0;
  levelView->TextComponent = entryLevel->AddComponent<engine::Text>();
  // ... whether it is held, rescuable or mastered, where it is (marching, defending, ...), the mark
  // of the one shown, the mark of one that asks for attention, and the intel gathered towards one
  // not held.
  AddBoundStates(entry, "Ownership", "MercState", {"NotOwnedState", "RescuableState", "OwnedState", "Mastered"});
  AddBoundStates(entry, "MarchStates", "MercMarchStatus", {"idle", "defending", "marching", "captured", "rescued", "hired"});
  shownparts::Mark(entry, "Shown", "Selected");
  shownparts::Mark(entry, "Attention", "BreadCrumbState");
  shownparts::IntelProgress(entry);
  engine::GameObject* panelObject = Child(content, "Panel");
  // The panel fills the row: its entries stand where the row's scroll counts them.
  auto* panelRect = static_cast<engine::RectTransform*>(panelObject->transform());
  panelRect->SetPivot({0.0F, 0.5F});
  UIUtils::FillParent(panelRect);
  auto* group = panelObject->AddComponent<engine::HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  auto* panel = panelObject->AddComponent<InfiniteItemPanel>();
  panel->Scroll = scroll;
  panel->ViewportRect = static_cast<engine::RectTransform*>(strip->transform());
  panel->PanelLayoutGroup = group;
  panel->Template = item;
  window->MercPanel = panel;
  panelObject->AddComponent<ScriptingTag>(std::string(MERC_STRIP_TAG), false);
  // The shown mercenary's portrait: a large picture, loaded by the asset name its display package
  // gives under "Portrait" from the asset bundles, given back when another mercenary is shown.
  engine::GameObject* portrait = Child(pRoot, PORTRAIT);
  auto* portraitImage = portrait->AddComponent<UIAssetImage>();
  portraitImage->UnloadTrigger = UIAssetImage::UnloadType::OnVisible;
  auto* portraitView = portrait->AddComponent<UIModelAssetImageView>();
  portraitView->Key = "MercDisplay/Portrait";
  portraitView->ImageComponent = portraitImage;
  // A mercenary not owned yet shows grey, its colour coming back as its intel is gathered.
  auto* portraitGrey = portrait->AddComponent<UIColorDesaturationController>();
  portraitGrey->Icon = portraitImage;
  auto* portraitGreyView = portrait->AddComponent<UIModelDesaturationView>();
  portraitGreyView->Key = "PortraitSaturation";
  portraitGreyView->DesaturationController = portraitGrey;
  // The portrait keeps its texture's proportions at the height the window gives it.
  auto* portraitFitter = portrait->AddComponent<engine::AspectRatioFitter>();
  portraitFitter->SetAspectMode(engine::AspectRatioFitter::AspectMode::HeightControlsWidth);
  auto* portraitAspect = portrait->AddComponent<UIMaintainImageAspectRatio>();
  portraitAspect->Fitter = portraitFitter;
  portraitAspect->RawImage = portraitImage;
  // The combat-category graph ("GraphData"): one row per category, its icon and its share in per
  // cent, each row's dictionary held whole under "ModelData".
  engine::GameObject* graph = Child(pRoot, "CombatGraph");
  engine::GameObject* category = Child(graph, "Category");
  auto* categoryContext = category->AddComponent<SceneModelContext>();
  engine::GameObject* categoryIcon = Child(category, "Icon");
  auto* categoryIconView = categoryIcon->AddComponent<UIModelSpriteView>();
  categoryIconView->Key = "ModelData/Display/Icon";
  categoryIconView->ImageComponent = categoryIcon->AddComponent<engine::Image>();
  engine::GameObject* share = Child(category, "Share");
  auto* shareView = share->AddComponent<UIModelNumberLabelView>();
  shareView->Key = "ModelData/CategoryRatio";
  shareView->Multiplier = 100;
  shareView->TextFormat = "{0}%";
  shareView->TextComponent = share->AddComponent<engine::Text>();
  auto* categories = graph->AddComponent<UICollectionArrayModelView>();
  categories->Key = "GraphData";
  categories->ItemTemplate = categoryContext;
  // The strip's rows, the window's "OtherMercs", reach the panel through a bound list view.
  auto* stripRows = strip->AddComponent<UICollectionInfiniteView>();
  stripRows->Key = "OtherMercs";
  stripRows->InfinitePanel = panel;
  // Stepping through the strip and feeding experience.
  for (const auto& [name, offset] : {std::pair{PREVIOUS_BUTTON, -1}, std::pair{NEXT_BUTTON, 1}}) {
    engine::GameObject* control = Child(pRoot, name);
    control->AddComponent<engine::Image>();
    // One arrow picture for both: the previous arrow shows it mirrored.
    if (offset < 0) control->AddComponent<UIImageExtended>()->SetFlipSettings(UIImageExtended::Horizontal);
    control->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [offset = offset](HeroDetailUI& pWindow) {
      pWindow.ShuffleToMercOffset(offset);
    });
  }
  engine::GameObject* addXp = Child(pRoot, ADD_XP_BUTTON);
  addXp->AddComponent<engine::Image>();
  addXp->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](HeroDetailUI& pWindow) { pWindow.OnAddXPButtonPressed(); });
  // The experience in the level ("Level", "ExpAmount" of the mercenary "id"): a bar, the label
  // "current/next", the mark of a mercenary at its maximum level, and the unit capacity it will
  // have there (the mercenary "MercenaryReference" built at "MaxLevel").
  engine::GameObject* experienceBar = Child(pRoot, EXPERIENCE_BAR);
  auto* barView = experienceBar->AddComponent<UIModelExperienceBarView>();
  barView->SliderComponent = experienceBar->AddComponent<engine::Slider>();
  barView->ExperienceKey = "ExpAmount";
  engine::GameObject* experienceLabel = Child(pRoot, EXPERIENCE_LABEL);
  auto* labelView = experienceLabel->AddComponent<UIModelExperienceLabelView>();
  labelView->TextComponent = experienceLabel->AddComponent<engine::Text>();
  labelView->TextComponent->SetRaycastTarget(false);
  labelView->LevelKey = "Level";
  labelView->ExperienceKey = "ExpAmount";
  labelView->TextFormat = "{currentXP}/{nextXP}";
  engine::GameObject* levelStates = Child(pRoot, LEVEL_STATE);
  auto* levelStateful = levelStates->AddComponent<StatefulObject>();
  for (const char* state : {"DefaultState", "ReachedMaxLevelState"}) {
    levelStateful->stateEntries.push_back(StatefulObject::StateEntry{state, Child(levelStates, state)});
  }
  levelStateful->defaultStateName = "DefaultState";
  auto* levelStateView = levelStates->AddComponent<UIModelLevelStateView>();
  levelStateView->Key = "Level";
  levelStateView->StatefulObjectComponent = levelStateful;
  engine::GameObject* atMaximum = Child(pRoot, MAX_LEVEL_MERCENARY);
  auto* maximumView = atMaximum->AddComponent<MercenaryReferenceToModelContext>();
  maximumView->ReferenceKey = "MercenaryReference";
  maximumView->LevelKey = "MaxLevel";
  maximumView->OutputKey = "MaxLevelMercenary";
  engine::GameObject* capacity = Child(atMaximum, "TroopCapacity");
  auto* capacityView = capacity->AddComponent<UIModelNumberLabelView>();
  capacityView->Key = "MaxLevelMercenary/TroopCapacity";
  capacityView->TextComponent = capacity->AddComponent<engine::Text>();
  capacityView->TextComponent->SetRaycastTarget(false);
  // What the window tells of the mercenary: owned or not, level, power, positions, troops, the
  // intel gathered towards recruiting it and whether it can be rescued now.
  engine::GameObject* details = Child(pRoot, DETAILS);
  AddBoundStates(details, "OwnedStates", "OwnedState", {"Owned", "NotOwned"});
  const auto label = [details](const char* pName, const char* pKey, const char* pFormat = "", std::vector<std::string> pMore = {}) {
    engine::GameObject* holder = Child(details, pName);
    auto* view = holder->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextFormat = pFormat;
    view->AdditionalKeys = std::move(pMore);
    view->TextComponent = holder->AddComponent<engine::Text>();
    view->TextComponent->SetRaycastTarget(false);
  };
  label("Level", "Level", "{0}/{1}", {"MaxLevel"});
  label("Power", "MaxPower");
  label("Position", "PositionState");
  label("Target", "TargetState");
  label("TroopLimit", "TroopLimit");
  label("TroopType", "TroopDisplay/LocNameReference");
  label("Intel", "IntelOwned", "{0}/{1}", {"IntelRequired"});
  engine::GameObject* intelBar = Child(details, "IntelBar");
  auto* intelView = intelBar->AddComponent<UIModelSliderView>();
  intelView->Key = "IntelProgressSlider";
  intelView->SliderComponent = intelBar->AddComponent<engine::Slider>();
  for (const auto& [name, key] : {std::pair{"Rescuable", "IsRescuable"}, std::pair{"BelowHeadquarters", "HeroIsLowerLevelThanHQ"},
                                  std::pair{"SkillsBreadCrumb", "BreadCrumbState"}}) {
    engine::GameObject* holder = Child(details, name);
    auto* mark = holder->AddComponent<UIModelActiveView>();
    mark->Key = key;
    mark->Target = Child(holder, "Mark");
  }
  window->Title = title;
  window->MainContext = context;
  window->MainScreenStateController = states;
  window->SkillsModule = skillPanel;
  window->EquipmentModule = equipmentPanel;
}

void HeroDetailUI::RegisterScene() {
  engine::SceneManager::RegisterScene(HeroDetailUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(HeroDetailUIData::SCENE_NAME));
  });
}

// ---- life ----

HeroDetailUI::~HeroDetailUI() { Unsubscribe(); }

void HeroDetailUI::Setup(HeroDetailUIData& pData) {
  if (TitleBar* bar = Title.Get()) bar->SetData(GameText::Get("HERO_DETAILS_TITLE"), [this] { CloseWindow(); });
  Unsubscribe();
  if (dataCenter()) {
    heroContainer = dataCenter()->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY);
    heroContainer->SubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &HeroDetailUI::OnHeroDataChanged));
    gearContainer = dataCenter()->GetDataContainer<GearSharedData>(GearSharedData::KEY);
    gearContainer->SubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &HeroDetailUI::OnGearDataChanged));
    inventoryContainer = dataCenter()->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &HeroDetailUI::OnInventoryChanged));
  }
  Init(pData);
  SetDelayedStartupTime(0.1F);
  AshveldUI::Setup(pData);
}

void HeroDetailUI::Unsubscribe() {
  if (heroContainer) {
    heroContainer->UnsubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &HeroDetailUI::OnHeroDataChanged));
  }
  if (gearContainer) {
    gearContainer->UnsubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &HeroDetailUI::OnGearDataChanged));
  }
  if (inventoryContainer) {
    inventoryContainer->UnsubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &HeroDetailUI::OnInventoryChanged));
  }
  heroContainer.reset();
  gearContainer.reset();
  inventoryContainer.reset();
}

void HeroDetailUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

void HeroDetailUI::DelayedStartup() {
  scrollPending = true;
  ScrollToShownMercenary();
}

// The strip's rows reach its panel through the bound list view, which may hand them over a frame
// after the delayed start-up: the one scroll to the shown mercenary waits for its row.
void HeroDetailUI::Update() {
  AshveldUI::Update();
  if (scrollPending) ScrollToShownMercenary();
}

void HeroDetailUI::ScrollToShownMercenary() {
  InfiniteItemPanel* panel = MercPanel.Get();
  if (panel == nullptr || mercIndex < 0) {
    scrollPending = false;
    return;
  }
  if (static_cast<size_t>(mercIndex) >= panel->DataList().size()) return;
  scrollPending = false;
  panel->SetScrollToDataIndex(mercIndex, MercPanelOpenListNormal, MercPanelOpenItemNormal);
}

void HeroDetailUI::Init(HeroDetailUIData& pData) {
  showAll = pData.ShowAll;
  if (!pData.KeepSameState) {
    if (StatefulObject* states = MainScreenStateController.Get()) states->SetToDefaultState();
  }
  mercenaryData = pData.MercenaryData;
  mercenaryInstance = pData.MercenaryInstance;
  UpdateContents();
}

void HeroDetailUI::UpdateInit(const data::MercenaryData* merc, bool keepState) {
  if (merc == nullptr) return;
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  HeroDetailUIData data(merc, roster ? roster->GetMercenaryInstance(merc->Id) : nullptr);
  data.SetKeepSameState(keepState);
  data.SetShowAll(showAll);
  Init(data);
}

void HeroDetailUI::OnHeroDataChanged(std::shared_ptr<MercenarySharedData> pData) {
  if (pData && mercenaryData) {
    if (auto fresh = pData->GetMercenaryInstance(mercenaryData->Id)) mercenaryInstance = std::move(fresh);
  }
  UpdateContents();
}

void HeroDetailUI::OnGearDataChanged(std::shared_ptr<GearSharedData>) { UpdateContents(); }
void HeroDetailUI::OnInventoryChanged(std::shared_ptr<InventorySharedData>) { UpdateContents(); }

std::string HeroDetailUI::GetPositionLocRef(int32_t pSlotId) {
  static const char* const names[] = {"FRONT", "MIDDLE", "BACK", "ANY_TEXT"};
  return names[pSlotId >= 0 && pSlotId <= 3 ? pSlotId : 0];
}

// ---- refresh ----

namespace {

// One look-up of the game data or the player's records for the refresh: a look-up that fails
// (a row the tables lack) gives an error line naming what was looked up and pFallback, so the
// window goes on showing the rest.
template <class T, class F>
T LookedUp(const char* pWhat, T pFallback, F&& pLookUp) {
  try {
    return pLookUp();
  } catch (const std::exception& error) {
    ::vyk::Debug::LogError("Heroes", std::string("Hero details: no ") + pWhat + ": " + error.what());
    return pFallback;
  }
}

// A part of the refresh that fills a panel: a failed look-up in it gives an error line and
// leaves that panel as it was.
template <class F>
void Refreshed(const char* pWhat, F&& pPart) {
  LookedUp(pWhat, true, [&] {
    pPart();
    return true;
  });
}

}  // namespace

void HeroDetailUI::UpdateContents() {
  UIModelContextBase* context = MainContext.Get();
  const auto game = gameData();
  if (context == nullptr || mercenaryData == nullptr || !game) return;
  const auto mercenaries = game->Mercenaries();
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto inventory = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const data::MercenaryData& record = *mercenaryData;
  const bool owned = mercenaryInstance != nullptr;
  const int32_t level = owned ? mercenaryInstance->Level() : 0;
  const data::MercenaryLevelData* levelRow = LookedUp("level row", static_cast<const data::MercenaryLevelData*>(nullptr), [&] {
    return owned && mercenaries ? mercenaries->GetLevelDataFromProgessionId(record.ProgressionId, level) : nullptr;
  });
  const int32_t maxLevel = LookedUp("maximum level", 0, [&] { return mercenaries ? mercenaries->GetMaxLevelFromMerc(record) : 0; });
  const int64_t experience = owned ? mercenaryInstance->Experience() : 0;
  const float progress = levelRow != nullptr && levelRow->expForNextLevel != 0
                             ? static_cast<float>(experience) / static_cast<float>(levelRow->expForNextLevel)
                             : 0.0F;
  const double power = LookedUp("power", -1.0, [&] { return owned ? GetMercenaryCurrentMaxPower(*mercenaryInstance) : 0.0; });
  const int64_t intelOwned = inventory ? inventory->GetObtainableQuantity(3, record.Id) : 0;
  const int32_t intelRequired = record.Acquisition ? record.Acquisition->requiredIntel : 0;
  Value troopDisplay(std::make_shared<library::ValueDictionary>());
  if (const auto units = game->Unit()) {
    try {
      const data::UnitData& vehicle = units->GetVehicleByClassThenTier(record.VehicleRole, 1);
      if (const auto packages = game->DisplayPackages()) troopDisplay = UIModelContextBase::RawContents(packages->GetFromUnitId(vehicle.UnitId));
    } catch (const std::exception& error) {
      ::vyk::Debug::LogWarning("Heroes", std::string("Hero details: ") + error.what());
    }
  }

  context->SetContextData(Value::Record(std::shared_ptr<const data::MercenaryData>(mercenaries, mercenaryData)));
  if (owned) context->SetContextInstanceData(Value::Record(mercenaryInstance));
  context->SetValue("OwnedState", Value(std::string(owned ? "Owned" : "NotOwned")));
  context->SetValue("IsOwned", Value(owned));
  const int64_t playerLevel = dataCenter() ? PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *game, *dataCenter()) : 0;
  context->SetValue("HeroIsLowerLevelThanHQ", Value(static_cast<int64_t>(level) < playerLevel));
  context->SetValue("IsRescuable", Value(LookedUp("rescue state", false, [&] {
                      return roster ? roster->IsMercenaryReadyToRescue(record.Id, dataCenter().get()) : false;
                    })));
  context->SetValue("IntelOwned", Value(intelOwned));
  context->SetValue("IntelRequired", Value(intelRequired));
  // A requirement of 0 shows an empty slider, never infinity or NaN.
  context->SetValue("IntelProgressSlider",
                    Value(intelRequired != 0 ? static_cast<double>(intelOwned) / static_cast<double>(intelRequired) : 0.0));
  // The portrait's colour: whole for an owned mercenary, else the share of the intel gathered.
  const double intelShare = intelRequired != 0 ? static_cast<double>(intelOwned) / static_cast<double>(intelRequired) : 0.0;
  context->SetValue("PortraitSaturation", Value(owned ? 1.0 : std::clamp(intelShare, 0.0, 1.0)));
  // A power that cannot be calculated (-1) shows as unknown.
  context->SetValue("MaxPower", Value(GameText::Get("MAIN_HUD_POWER") + ": " +
                                      (power < 0 ? std::string("?") : GameText::GetAmountStringOf(power))));
  // The record's id and reference, for the views that look the mercenary up themselves. Another
  // mercenary than the one shown before empties the mercenary built at the maximum level: a
  // reference that names none builds nothing, and the last one's must not stay on show. The
  // emptied entry still names the value shown from it, so its label is told to show nothing.
  int32_t shownId = 0;
  if (!context->SearchWithKey("id", shownId, false) || shownId != record.Id) {
    auto none = std::make_shared<library::ValueDictionary>();
    none->insert_or_assign("TroopCapacity", Value(std::string()));
    context->SetValue("MaxLevelMercenary", Value(none));
  }
  context->SetValue("id", Value(record.Id));
  context->SetValue("MercenaryReference", Value(record.Reference.value_or(std::string())));
  context->SetValue("Level", Value(std::to_string(level)));
  context->SetValue("MaxLevel", Value(std::to_string(maxLevel)));
  context->SetValue("ExpAmount", Value(std::to_string(experience)));
  context->SetValue("MaxExpAmount", Value(std::to_string(levelRow != nullptr ? levelRow->expForNextLevel : 0)));
  context->SetValue("LevelProgress", Value(progress));
  context->SetValue("PositionState", Value(GameText::Get(GetPositionLocRef(record.PreferredPosition))));
  context->SetValue("TargetState", Value(GameText::Get(GetPositionLocRef(record.TargetPosition))));
  context->SetValue("TroopLimit", Value(levelRow != nullptr ? levelRow->troopLimit : int64_t{0}));
  context->SetValue("TroopDisplay", troopDisplay);
  context->SetValue("MercDisplay", Package(record.DisplayPackage));
  context->SetValue("BreadCrumbState", Value(LookedUp("skill state", false, [&] {
                      return owned && GameUtil::GetMercenarySkillsBreadCrumbState(*mercenaryInstance, game.get(), dataCenter().get());
                    })));
  try {
    const SimMercenary simulated(record, level == 0 ? 1 : level, *game, mercenaryInstance.get(), false);
    const SimCombatCategory categories(simulated, *game);
    const auto packages = game->DisplayPackages();
    context->SetValue("GraphData", Value(UIModelViewUtils::ToCategoryRatioList(categories.GetPointRatios(categories.GetTotalPoints()),
                                                                             packages.get())));
  } catch (const std::exception& error) {
    ::vyk::Debug::LogWarning("Heroes", std::string("Hero details graph: ") + error.what());
    context->SetValue("GraphData", Value(std::make_shared<library::ValueList>()));
  }
  if (HeroDetailSkillsUI* skills = SkillsModule.Get()) Refreshed("skills", [&] { skills->Setup(mercenaryData, mercenaryInstance); });
  if (HeroDetailEquipmentUI* equipment = EquipmentModule.Get()) {
    Refreshed("equipment", [&] { equipment->Setup(mercenaryData, mercenaryInstance); });
  }
  Refreshed("other mercenaries", [&] { PopulateOtherMercs(); });
}

// ---- the strip ----

std::vector<std::shared_ptr<const IPlayerMercenary>> HeroDetailUI::GetOwnedPlayerHeroes(const MercenarySharedData& pData) const {
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
  pData.GetOwnedMercenaries(owned);
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  const auto rarity = [&](const IPlayerMercenary& pMercenary) {
    const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.MercenaryId()) : nullptr;
    return row != nullptr ? row->Rarity : 0;
  };
  std::erase_if(owned, [](const auto& pMercenary) { return pMercenary == nullptr; });
  std::stable_sort(owned.begin(), owned.end(), [&](const auto& x, const auto& y) {
    const int32_t rx = rarity(*x);
    const int32_t ry = rarity(*y);
    if (rx != ry) return rx > ry;
    return x->MercenaryId() > y->MercenaryId();
  });
  return owned;
}

std::vector<const data::MercenaryData*> HeroDetailUI::GetMercList(const MercenarySharedData& pData, bool includeAll) const {
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  if (!mercenaries) return {};
  std::vector<int32_t> ownedIds;
  pData.GetOwnedMercenaryIDs(ownedIds);
  const std::unordered_set<int32_t> owned(ownedIds.begin(), ownedIds.end());
  const auto inventory = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  std::vector<const data::MercenaryData*> rescue;
  std::vector<const data::MercenaryData*> intel;
  for (const data::MercenaryData* record : mercenaries->GetMercenaries()) {
    if (record == nullptr || owned.contains(record->Id) || pData.HasMercenary(record->Id)) continue;
    if (pData.IsMercenaryReadyToRescue(record->Id, dataCenter().get())) {
      rescue.push_back(record);
    } else if (DisplayValue(*record, "DisplayFilter", DisplayFilter) == DisplayFilter &&
               (includeAll || (inventory && inventory->GetObtainableQuantity(3, record->Id) != 0))) {
      intel.push_back(record);
    }
  }
  std::stable_sort(rescue.begin(), rescue.end(), RarityFirst);
  std::stable_sort(intel.begin(), intel.end(), RarityFirst);
  rescue.insert(rescue.end(), intel.begin(), intel.end());
  return rescue;
}

void HeroDetailUI::PopulateOtherMercs() {
  UIModelContextBase* context = MainContext.Get();
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  mercIndex = -1;
  if (context == nullptr || !roster || mercenaryData == nullptr) return;
  const auto owned = GetOwnedPlayerHeroes(*roster);
  const auto others = GetMercList(*roster, showAll);
  for (size_t i = 0; i < owned.size(); ++i) {
    if (owned[i]->MercenaryId() == mercenaryData->Id) {
      mercIndex = static_cast<int32_t>(i);
      break;
    }
  }
  if (mercIndex == -1) {
    for (size_t i = 0; i < others.size(); ++i) {
      if (others[i]->Id == mercenaryData->Id) {
        mercIndex = static_cast<int32_t>(i + owned.size());
        break;
      }
    }
  }
  const auto mercenaries = gameData()->Mercenaries();
  auto rows = UIModelViewUtils::ToDisplayableType(owned, gameData().get(), mercenaryData->Id);
  std::vector<std::shared_ptr<const data::MercenaryData>> records;
  for (const data::MercenaryData* record : others) records.emplace_back(mercenaries, record);
  const auto otherRows = UIModelViewUtils::ToDisplayableType(records, gameData().get(), mercenaryData->Id);
  if (rows && otherRows) rows->insert(rows->end(), otherRows->begin(), otherRows->end());
  // The strip's list view hands these rows to the strip.
  context->SetValue("OtherMercs", Value(rows ? rows : std::make_shared<library::ValueList>()));
}

void HeroDetailUI::OtherMercClicked(UIModelContextBase* clickedContext) {
  if (clickedContext == nullptr) return;
  const auto record = clickedContext->GetContextData<std::shared_ptr<const data::MercenaryData>>();
  if (!record) return;
  // The table's own row: the strip's rows alias the table.
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(record->Id) : nullptr;
  if (row == nullptr) return;
  if (OnDidSelectAnotherMerc().HasListeners()) OnDidSelectAnotherMerc().Invoke();
  UpdateInit(row, true);
}

void HeroDetailUI::ShuffleToMercOffset(int32_t offset) {
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  if (!roster || mercenaryData == nullptr) return;
  const auto list = GetMercList(*roster, showAll);
  const auto found = std::find_if(list.begin(), list.end(), [this](const auto* pRecord) { return pRecord->Id == mercenaryData->Id; });
  if (found == list.end()) return;
  const int64_t count = static_cast<int64_t>(list.size());
  const int64_t position = found - list.begin();
  // Offsets beyond the list's length wrap too (a double modulo keeps the index non-negative).
  const int64_t next = ((static_cast<int64_t>(offset) + position) % count + count) % count;
  UpdateInit(list[static_cast<size_t>(next)], false);
}

void HeroDetailUI::OnAddXPButtonPressed() {
  if (mercenaryData == nullptr || !windowUIManager()) return;
  if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) {
    stack->OpenWindow(std::make_shared<UseItemsUIData>(static_cast<int64_t>(mercenaryData->Id), UseItemsUIData::UseItemsMode::AddHeroXp));
  }
}

// ---- power ----

double HeroDetailUI::GetMercenaryCurrentMaxPower(const IPlayerMercenary& pPlayerHero) const {
  return MercenaryPower::CurrentMax(pPlayerHero, gameData().get(), dataCenter().get());
}

const data::UnitData* HeroDetailUI::GetStrongestUnlockedUnitOrWeakestUnit(int32_t pRole) const {
  return MercenaryPower::StrongestUnlockedUnitOrWeakestUnit(pRole, gameData().get(), dataCenter().get());
}

}  // namespace vyk::quillon
