#include "screens/map/ProgressTrackerScene.h"

#include <initializer_list>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ProgressTrackerConstructionSlot.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlot.h"
#include "screens/economy/production/ProgressTrackerManufacturingSlots.h"
#include "screens/economy/production/ProgressTrackerRepairSlot.h"
#include "screens/economy/production/ProgressTrackerTechSlot.h"
#include "screens/map/ProgressTrackerDeploymentSlots.h"
#include "screens/map/ProgressTrackerUI.h"
#include "social/radar/DeploymentViews.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

engine::RectTransform* Rect(engine::GameObject* pObject) { return dynamic_cast<engine::RectTransform*>(pObject->transform()); }

// The slots' places in the content. Each slot is a row ROW_HEIGHT high across the content, the
// pIndex-th from the top of its group; its controls stand in its columns, each a finger-sized
// square, from CONTROLS_INSET on (the HUD's own controls keep the screen's edge).
constexpr float ROW_HEIGHT = ProgressTrackerScene::ROW_HEIGHT;
constexpr float CONTROL_SIZE = 44.0F;

void AsRow(engine::GameObject* pSlot, int32_t pIndex) {
  if (engine::RectTransform* rect = Rect(pSlot)) {
    rect->SetAnchorMin({0.0F, 1.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetPivot({0.5F, 1.0F});
    rect->SetSizeDelta({0.0F, ROW_HEIGHT});
    rect->SetAnchoredPosition({0.0F, -ROW_HEIGHT * static_cast<float>(pIndex)});
  }
}

// Spans its parent: the slot's parts that hold controls (a button group, a detail panel) lay
// them out in the slot's own columns.
engine::GameObject* Fill(engine::GameObject* pObject) {
  if (engine::RectTransform* rect = Rect(pObject)) {
    rect->SetAnchorMin({0.0F, 0.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetOffsetMin({0.0F, 0.0F});
    rect->SetOffsetMax({0.0F, 0.0F});
  }
  return pObject;
}

engine::GameObject* AtColumn(engine::GameObject* pObject, int32_t pColumn, float pHeight = CONTROL_SIZE) {
  if (engine::RectTransform* rect = Rect(pObject)) {
    rect->SetAnchorMin({0.0F, 0.5F});
    rect->SetAnchorMax({0.0F, 0.5F});
    rect->SetPivot({0.5F, 0.5F});
    rect->SetSizeDelta({CONTROL_SIZE, pHeight});
    rect->SetAnchoredPosition({ProgressTrackerScene::CONTROLS_INSET + ROW_HEIGHT * (static_cast<float>(pColumn) + 0.5F), 0.0F});
  }
  return pObject;
}

// A picture of the slot that takes no touch (the slot's controls lie over it).
engine::Image* Picture(engine::GameObject* pParent, const std::string& pName) {
  auto* image = Child(pParent, pName)->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  return image;
}

// A control under pParent that runs pCall on pTarget (wired as the scene wires it, so copies of
// the panel keep it).
template <class T, class F>
engine::GameObject* Control(engine::GameObject* pParent, const std::string& pName, T* pTarget, F pCall) {
  engine::GameObject* control = Child(pParent, pName);
  control->AddComponent<AshButton>()->onClick.AddPersistentListener(pTarget, std::move(pCall));
  return control;
}

// The go-to and display-toggle button states of a slot, each state holding its control.
// One state shows at a time, so both controls take the slot's first column.
template <class T>
StatefulObject* SlotButtons(engine::GameObject* pSlot, T* pTarget) {
  engine::GameObject* buttons = Fill(Child(pSlot, "Buttons"));
  auto* states = buttons->AddComponent<StatefulObject>();
  engine::GameObject* goTo =
      AtColumn(Control(buttons, "GoToButton", pTarget, [](T& pSlotComponent) { pSlotComponent.OnGotoClicked(); }), 0);
  engine::GameObject* toggle = AtColumn(
      Control(buttons, "ToggleDisplayButton", pTarget, [](T& pSlotComponent) { pSlotComponent.ToggleStateDisplay(); }), 0);
  states->stateEntries = {{"GoToButton", goTo}, {"ToggleDisplayButton", toggle}};
  states->defaultStateName = "GoToButton";
  return states;
}

// The slot's look by its state: "State" holds one object per state name, switched by pKey of the
// slot's context (the first name until a state arrives).
StatefulObject* StateViews(engine::GameObject* pSlot, const std::string& pKey, std::initializer_list<std::string> pStates) {
  engine::GameObject* holder = Child(pSlot, "State");
  auto* states = holder->AddComponent<StatefulObject>();
  for (const std::string& state : pStates) states->stateEntries.push_back({state, Child(holder, state)});
  states->defaultStateName = *pStates.begin();
  auto* view = holder->AddComponent<UIModelStateView>();
  view->Key = pKey;
  view->StateComponent = states;
  return states;
}

// A label showing pKey of the slot's context.
void Label(engine::GameObject* pSlot, const std::string& pKey) {
  engine::GameObject* holder = Child(pSlot, pKey);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
}

void BuildConstruction(engine::GameObject* pGroup) {
  auto* context = pGroup->AddComponent<SceneModelContext>();
  auto* slot = pGroup->AddComponent<ProgressTrackerConstructionSlot>();
  slot->modelContext = context;
  StateViews(pGroup, slot->SlotStateKey, {slot->OpenStateKey, slot->InprogressStateKey, slot->FinishFreeStateKey});
  Label(pGroup, slot->ContructionInfoTextKey);
  Label(pGroup, slot->TimeRemainingTextKey);
  AtColumn(Control(pGroup, "GoToButton", slot, [](ProgressTrackerConstructionSlot& pSlot) { pSlot.OnGotoClicked(); }), 0);
  AtColumn(Control(pGroup, "SpeedUpButton", slot, [](ProgressTrackerConstructionSlot& pSlot) { pSlot.OnSpeedUpClicked(); }), 1);
  AtColumn(Control(pGroup, "FinishNowButton", slot, [](ProgressTrackerConstructionSlot& pSlot) { pSlot.OnFinishNowClicked(); }), 2);
}

void BuildTech(engine::GameObject* pSlotObject) {
  auto* context = pSlotObject->AddComponent<SceneModelContext>();
  auto* slot = pSlotObject->AddComponent<ProgressTrackerTechSlot>();
  slot->ModelContext = context;
  slot->buttonStates = SlotButtons(pSlotObject, slot);
  StateViews(pSlotObject, ProgressTrackerTechSlot::SlotStateKey,
             {ProgressTrackerTechSlot::OpenStateKey, ProgressTrackerTechSlot::InprogressStateKey,
              ProgressTrackerTechSlot::FinishFreeStateKey});
  Label(pSlotObject, ProgressTrackerTechSlot::TechInfoTextKey);
  Label(pSlotObject, ProgressTrackerTechSlot::TimeRemainingTextKey);
  engine::GameObject* detail = Fill(Child(pSlotObject, "Detail"));
  detail->SetActive(false);
  AtColumn(Control(detail, "SpeedUpButton", slot, [](ProgressTrackerTechSlot& pSlot) { pSlot.OnSpeedUpClicked(); }), 1);
  AtColumn(Control(detail, "FinishNowButton", slot, [](ProgressTrackerTechSlot& pSlot) { pSlot.OnFinishNowClicked(); }), 2);
  slot->displayObject = detail;
}

void BuildManufacturing(engine::GameObject* pGroup) {
  auto* section = pGroup->AddComponent<ProgressTrackerManufacturingSlots>();
  // The pooled slots stand one below the other, a row each.
  engine::GameObject* slots = Fill(Child(pGroup, "Slots"));
  auto* column = slots->AddComponent<engine::VerticalLayoutGroup>();
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  section->ItemRoot = slots->transform();

  engine::GameObject* made = Child(slots, "Manufacturing");
  AsRow(made, 0);
  auto* madeContext = made->AddComponent<SceneModelContext>();
  auto* manufacturing = made->AddComponent<ProgressTrackerManufacturingSlot>();
  manufacturing->Context = madeContext;
  manufacturing->OrderChild = made->AddComponent<AssignedOrderChild>();
  manufacturing->buttonStates = SlotButtons(made, manufacturing);
  StatefulObject* madeStates = StateViews(made, "State", {"SlotOpen", "SlotUsed"});
  manufacturing->OpenSlotIcon = Picture(made, "OpenIcon");
  manufacturing->OpenSlotLabel = Child(made, "OpenLabel")->AddComponent<engine::Text>();
  // What is being made and the time left show while the slot is in use.
  engine::GameObject* used = madeStates->transform()->Find("SlotUsed")->gameObject();
  manufacturing->UsedSlotIcon = Picture(used, "UsedIcon");
  manufacturing->UsedSlotLabel = Child(used, "UsedLabel")->AddComponent<engine::Text>();
  manufacturing->ProgressLabel = Child(used, "ProgressLabel")->AddComponent<engine::Text>();
  manufacturing->Timebar = AtColumn(Child(made, "Timebar"), 3, 8.0F)->AddComponent<engine::Slider>();
  engine::GameObject* madeDetail = Fill(Child(made, "Detail"));
  madeDetail->SetActive(false);
  AtColumn(Control(madeDetail, "SpeedUpButton", manufacturing, [](ProgressTrackerManufacturingSlot& pSlot) { pSlot.OnSpeedupClicked(); }), 1);
  manufacturing->displayObject = madeDetail;
  section->ManufacturingSlotTemplate = manufacturing;

  engine::GameObject* repaired = Child(slots, "Repair");
  AsRow(repaired, 0);
  auto* repairContext = repaired->AddComponent<SceneModelContext>();
  auto* repair = repaired->AddComponent<ProgressTrackerRepairSlot>();
  repair->ModelContext = repairContext;
  repair->OrderChild = repaired->AddComponent<AssignedOrderChild>();
  repair->buttonStates = SlotButtons(repaired, repair);
  engine::GameObject* fill = Child(repaired, "Fill");
  auto* fillStates = fill->AddComponent<StatefulObject>();
  fillStates->stateEntries = {{ProgressTrackerRepairSlot::EmptyStateKey, Child(fill, ProgressTrackerRepairSlot::EmptyStateKey)},
                              {ProgressTrackerRepairSlot::FullStateKey, Child(fill, ProgressTrackerRepairSlot::FullStateKey)},
                              {ProgressTrackerRepairSlot::UrgentStateKey, Child(fill, ProgressTrackerRepairSlot::UrgentStateKey)}};
  repair->StateObject = fillStates;
  engine::GameObject* repairDetail = Child(repaired, "Detail");
  repairDetail->SetActive(false);
  repair->displayObject = repairDetail;
  section->RepairSlotTemplate = repair;
}

void BuildDeployments(engine::GameObject* pGroup) {
  pGroup->AddComponent<SceneModelContext>();
  auto* deployments = pGroup->AddComponent<ProgressTrackerDeploymentSlots>();
  for (int32_t i = 0; i < ProgressTrackerScene::DEPLOYMENT_PANELS; ++i) {
    engine::GameObject* panel = Child(pGroup, "Slot" + std::to_string(i));
    AsRow(panel, i);
    // The panel's row: the march or rally it shows, its name and its progress.
    panel->AddComponent<UIDeploymentModelView>();
    StateViews(panel, ProgressTrackerDeploymentSlots::SLOT_STATE_KEY,
               {ProgressTrackerDeploymentSlots::SLOT_LOCKED, ProgressTrackerDeploymentSlots::SLOT_OPEN,
                ProgressTrackerDeploymentSlots::SLOT_USED});
    engine::GameObject* name = Child(panel, "Name");
    name->AddComponent<UIDeploymentLabelView>()->TextComponent = name->AddComponent<engine::Text>();
    engine::GameObject* left = Child(panel, "TimeLeft");
    auto* time = left->AddComponent<UIDeploymentLabelView>();
    time->Type = UIDeploymentLabelView::TextType::TimeLeft;
    time->TextComponent = left->AddComponent<engine::Text>();
    engine::GameObject* bar = AtColumn(Child(panel, "Progress"), 3, 8.0F);
    bar->AddComponent<UIDeploymentSliderView>()->SliderComponent = bar->AddComponent<engine::Slider>();
    engine::GameObject* detail = Child(panel, "Detail");
    detail->SetActive(false);
    engine::GameObject* available = Child(panel, "Available");
    available->SetActive(false);
    AtColumn(Control(panel, "DetailButton", deployments, [i](ProgressTrackerDeploymentSlots& pSlots) { pSlots.ToggleStateDisplay(i); }), 0);
    AtColumn(Control(panel, "AvailableButton", deployments,
                     [i](ProgressTrackerDeploymentSlots& pSlots) { pSlots.ToggleStateDisplayAvailable(i); }),
             1);
    deployments->DeploymentSlots.emplace_back(panel);
    deployments->displayObject.emplace_back(detail);
    deployments->displayAvailableObject.emplace_back(available);
  }
}

}  // namespace

ProgressTrackerUI* ProgressTrackerScene::BuildInto(engine::GameObject* pParent) {
  engine::GameObject* root = Child(pParent, OBJECT_NAME);
  // Built inactive: the panel and its slots bind their services once every part is in place.
  root->SetActive(false);
  auto* slotContext = root->AddComponent<SceneModelContext>();
  // The panel's images take touches (a drag on it, below).
  root->AddComponent<engine::GraphicRaycaster>();
  auto* panel = root->AddComponent<ProgressTrackerUI>();
  panel->SlotContext = slotContext;
  panel->SlideOutTime = SLIDE_OUT_TIME;
  panel->InitialKey = CONSTRUCTION_GROUP;
  panel->GroupKeys = {CONSTRUCTION_GROUP, DEPLOYMENT_GROUP};
  panel->ScreensMatchingGroupKeysAsDefault = {"MainHud", "MapHud"};

  // The panel spans its HUD; its content stands at the screen's left edge, from which it slides
  // out of sight (pivot 0: shown, 1: hidden), so the base and the map stay free to touch beside it.
  if (auto* whole = root->GetComponent<engine::RectTransform>()) {
    whole->SetAnchorMin({0.0F, 0.0F});
    whole->SetAnchorMax({1.0F, 1.0F});
    whole->SetOffsetMin({0.0F, 0.0F});
    whole->SetOffsetMax({0.0F, 0.0F});
  }
  engine::GameObject* content = Child(root, "Content");
  panel->ContentRoot = content->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* place = panel->ContentRoot.Get()) {
    place->SetAnchorMin({0.0F, 0.5F});
    place->SetAnchorMax({0.0F, 0.5F});
    place->SetPivot({0.0F, 0.5F});
    place->SetSizeDelta({CONTENT_WIDTH, CONTENT_HEIGHT});
    place->SetAnchoredPosition({0.0F, 0.0F});
  }
  // A drag that starts on the content or any of its slots (it bubbles up to the content) keeps the
  // base's and the map's gestures off until it ends. The content itself scrolls nothing; its
  // backdrop is what a finger touches between the slots.
  content->AddComponent<engine::Image>()->SetColor({1.0F, 1.0F, 1.0F, 0.0F});
  auto* dragArea = content->AddComponent<engine::ScrollRect>();
  dragArea->horizontal = false;
  dragArea->onBeginDrag.AddPersistentListener(panel, [](ProgressTrackerUI& pPanel) { pPanel.OnBeginDrag(); });
  dragArea->onEndDrag.AddPersistentListener(panel, [](ProgressTrackerUI& pPanel) { pPanel.OnEndDrag(); });
  engine::GameObject* construction = Fill(Child(content, std::string(CONSTRUCTION_GROUP) + "Slot"));
  engine::GameObject* manufacturing = Fill(Child(content, std::string(MANUFACTURING_GROUP) + "Slot"));
  engine::GameObject* deployment = Fill(Child(content, std::string(DEPLOYMENT_GROUP) + "Slot"));

  // The content shows the group of the chosen tab ("SlotState" of the panel's context).
  auto* groups = content->AddComponent<StatefulObject>();
  groups->stateEntries = {{construction->name(), construction}, {manufacturing->name(), manufacturing}, {deployment->name(), deployment}};
  groups->defaultStateName = construction->name();
  auto* groupView = content->AddComponent<UIModelStateView>();
  groupView->Key = ProgressTrackerUI::SLOT_STATE_KEY;
  groupView->StateComponent = groups;

  engine::GameObject* builder = Child(construction, "BuilderSlot");
  AsRow(builder, 0);
  BuildConstruction(builder);
  engine::GameObject* research = Child(construction, "TechSlot");
  AsRow(research, 1);
  BuildTech(research);
  BuildManufacturing(manufacturing);
  BuildDeployments(deployment);
  panel->DeploymentSlots = deployment->GetComponent<ProgressTrackerDeploymentSlots>();

  // The tabs and the show/hide button come after the content, so that they are drawn over its
  // backdrop wherever they meet it.
  engine::GameObject* tabs = Child(root, "Tabs");
  for (const char* group : {CONSTRUCTION_GROUP, MANUFACTURING_GROUP, DEPLOYMENT_GROUP}) {
    const std::string key = group;
    Control(tabs, key + "Tab", panel, [key](ProgressTrackerUI& pPanel) { pPanel.TabClicked(key); });
  }
  engine::GameObject* toggle = Control(root, "ToggleButton", panel, [](ProgressTrackerUI& pPanel) { pPanel.ToggleVisibilityButtonClicked(); });
  panel->ToggleVisibilityButtonRoot = toggle->transform();
  root->SetActive(true);
  return panel;
}

}  // namespace vyk::quillon
