/*
 * Builds the garage window's object tree in code and keeps its numbers current. BuildTemplate ties
 * labels, images and marks to keys; at run time Setup wires the buttons, subscribes to the unit
 * holdings and pushes the first values through OnUnitSharedDataChanged, which later changes call
 * too. That handler turns holdings into rows, a vehicle total and a capacity and writes them to
 * ScreenContext, from which the bound views draw, so it touches no label itself. TearDown and the
 * destructor both end the subscription through Unsubscribe, guarded by one flag.
 */
#include "screens/base/garage/ParkingLotUI.h"

#include "base/ambience/scenery/SceneWiring.h"
#include "base/ambience/scenery/SceneryEffects.h"
#include "base/ambience/scenery/UIModelVFXView.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelTextView.h"
#include "app/services/ScriptingTag.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Text.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/base/SceneParts.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/game/animation/SequenceDriver.h"
#include "screens/base/garage/ParkingLotItem.h"
#include "screens/base/garage/VehicleRepairWidget.h"

namespace vyk::quillon {

using sceneparts::Child;
using sceneparts::Named;

// The listener and both flags are not copied and start at their defaults, so a copy wires its own
// buttons and subscribes for itself in Setup. Title and ScreenContext first point at the
// original's parts and are redirected by the fixup once the whole tree has been copied.
ParkingLotUI::ParkingLotUI(const ParkingLotUI& pOther) : Cloneable(pOther), Title(pOther.Title), ScreenContext(pOther.ScreenContext) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    ScreenContext = pMap.CopyOfAs(ScreenContext.Get());
  });
}

ParkingLotUI::~ParkingLotUI() { Unsubscribe(); }

void ParkingLotUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot->transform(), "TitleBar");
  buttonwiring::AddButton(Child(bar->transform(), "Back"));
  auto* title = TitleBar::BuildInto(bar);
  for (const char* button : {BUILD_MORE_BUTTON, GO_TO_REPAIR_BUTTON, COMMANDER_BUTTON}) {
    buttonwiring::AddButton(Child(pRoot->transform(), button));
  }
  // The unit rows: one copy of the item per row of "ParkingLotItemList", its model context
  // holding the row's entries.
  engine::GameObject* list = Child(pRoot->transform(), ITEM_LIST_KEY);
  // This single row is the pattern for the list: its context is handed over as ItemTemplate below,
  // so whatever is added to the row here appears in each unit's entry.
  engine::GameObject* row = Child(list->transform(), "Item");
  auto* rowContext = row->AddComponent<SceneModelContext>();
  auto* item = row->AddComponent<ParkingLotItem>();
  const auto label = [row](const char* pName) { return Child(row->transform(), pName)->AddComponent<engine::Text>(); };
  item->TextName = label("Name");
  item->TextNumber = label("Number");
  item->TextStar = label("Star");
  // The row's bound views: the unit's name from its display package, the amount owned, and the
  // "Owned" mark shown while the player holds any.
  const auto bind = [](engine::Text* pLabel, const char* pKey, bool pLocalize) {
    auto* view = pLabel->gameObject()->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    // True for the name, whose value is a text key to be localized; false for the amount, which
    // GetVehicleValues has already formatted.
    view->AttemptLocalizeKey = pLocalize;
    view->TextComponent = pLabel;
  };
  bind(item->TextName.Get(), ROW_NAME_KEY, true);
  bind(item->TextNumber.Get(), ROW_AMOUNT_KEY, false);
  engine::GameObject* owned = Child(row->transform(), ROW_OWNED);
  // The view sits on the number label and switches a different object, so hiding the "Owned" mark
  // does not deactivate the view that must show it again.
  auto* ownedView = item->TextNumber->gameObject()->AddComponent<UIModelActiveView>();
  ownedView->Key = ROW_HAVE_ANY_KEY;
  ownedView->Target = owned;
  item->ObjectSelected = Child(row->transform(), "Selected");
  item->UnitIcon = Child(row->transform(), "Icon")->AddComponent<engine::Image>();
  item->UnitIcon->SetRaycastTarget(false);
  // The unit's icon, named by its display package.
  auto* iconView = item->UnitIcon->gameObject()->AddComponent<UIModelSpriteView>();
  iconView->Key = ROW_ICON_KEY;
  iconView->ImageComponent = item->UnitIcon.Get();
  // The unit's showcase effect, named by its display package.
  engine::GameObject* effect = Child(row->transform(), ROW_EFFECT);
  auto* effectView = effect->AddComponent<UIModelVFXView>();
  effectView->Key = ROW_EFFECT_KEY;
  effectView->VFXComponent = effect->AddComponent<IndirectVFX>();
  auto* rows = list->AddComponent<UICollectionModelView>();
  // The same string names the list object and the context key, so renaming the constant changes
  // both together with the key OnUnitSharedDataChanged writes.
  rows->Key = ITEM_LIST_KEY;
  rows->ItemTemplate = rowContext;
  // The garage's count: the vehicles in it against its capacity, on the window's context.
  engine::GameObject* count = Child(pRoot->transform(), VEHICLE_COUNT);
  for (auto [name, key] : {std::pair{VEHICLE_TOTAL, TOTAL_VEHICLES_KEY}, std::pair{VEHICLE_CAPACITY, GARAGE_CAPACITY_KEY}}) {
    engine::GameObject* holder = Child(count->transform(), name);
    auto* view = holder->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = holder->AddComponent<engine::Text>();
  }
  // The garage's repair gauge, on its own model context: the damaged vehicles against the
  // capacity, the gauge's state and its full and empty marks.
  engine::GameObject* repair = Child(pRoot->transform(), REPAIR_WIDGET);
  // The window and the gauge both write a key called "GarageCapacity". Separate contexts keep the
  // two apart, and the widget finds this one through GetComponent on its own object.
  repair->AddComponent<SceneModelContext>();
  auto* widget = repair->AddComponent<VehicleRepairWidget>();
  for (auto [name, key] : {std::pair{GAUGE_AMOUNT, "VehicleAmount"}, std::pair{GAUGE_CAPACITY, "GarageCapacity"}}) {
    engine::GameObject* holder = Child(repair->transform(), name);
    auto* view = holder->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = holder->AddComponent<engine::Text>();
  }
  engine::GameObject* gaugeState = Child(repair->transform(), GAUGE_STATE);
  auto* states = gaugeState->AddComponent<StatefulObject>();
  // These names must match the strings RefreshWidget writes under "SliderState"; each state gets a
  // child object of the same name.
  for (const char* state : {"Default", "Empty", "Full"}) states->stateEntries.push_back({state, Child(gaugeState->transform(), state)});
  states->defaultStateName = "Default";
  auto* stateView = gaugeState->AddComponent<UIModelStateView>();
  stateView->Key = "SliderState";
  stateView->StateComponent = states;
  // The marks' views sit on their holder (a view binds to the context above its own object).
  engine::GameObject* marks = Child(repair->transform(), GAUGE_MARKS);
  for (auto [name, key] : {std::pair{GAUGE_FULL_MARK, "IsFull"}, std::pair{GAUGE_EMPTY_MARK, "IsEmpty"}}) {
    auto* view = marks->AddComponent<UIModelActiveView>();
    view->Key = key;
    view->Target = Child(marks->transform(), name);
  }
  // Its button opens the repair carousel of the base's repair building; the garage's guided
  // steps point at it by its tag.
  engine::GameObject* openGarage = Child(repair->transform(), VehicleRepairWidget::OPEN_GARAGE_BUTTON);
  // The widget is given as the listener's target and comes back as the parameter, so the lambda
  // itself captures no pointer to the template's widget.
  buttonwiring::AddButton(openGarage)->onClick.AddPersistentListener(widget, [](VehicleRepairWidget& pWidget) { pWidget.OpenGarage(); });
  openGarage->AddComponent<ScriptingTag>(std::string(REPAIR_BUTTON_TAG), false);
  // The header's glow starts over each time the window shows.
  engine::GameObject* glow = Child(pRoot->transform(), HEADER_GLOW);
  auto* glowEffect = glow->AddComponent<engine::ParticleSystem>();
  // Without looping the glow ends by itself, which is why a sequence has to start it again at each
  // showing.
  glowEffect->main.loop = false;
  auto* showing = Child(pRoot->transform(), SHOW_SEQUENCE)->AddComponent<SequenceDriver>();
  showing->PlayWhenEnabled = true;
  Child(showing->transform(), "RestartGlow")->AddComponent<SequencePlayVFX>()->TargetObject = glowEffect;
  // The garage's script runs each time the window shows.
  Child(pRoot->transform(), "GarageScript")->AddComponent<StartScriptOnEnable>()->ScriptAsset = IndirectTextAsset(GARAGE_SCRIPT);
  // The window component is added last, when the title bar and context it refers to exist. These
  // two references are the ones its copy constructor redirects.
  auto* window = pRoot->AddComponent<ParkingLotUI>();
  window->Title = title;
  window->ScreenContext = context;
}

void ParkingLotUI::RegisterScene() {
  engine::SceneManager::RegisterScene(ParkingLotUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(ParkingLotUIData::SCENE_NAME));
  });
}

// Listeners are added at most once per window, since a second Setup would otherwise make each
// click run its handler twice. A missing title bar or button is skipped without affecting the
// others.
void ParkingLotUI::WireButtons() {
  if (buttonsWired) return;
  buttonsWired = true;
  if (TitleBar* title = Title.Get()) {
    if (engine::GameObject* back = title->BackRoot.Get()) {
      if (auto* button = back->GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] {
          // The title bar is looked up again at click time instead of being captured, so a click
          // after its removal does nothing.
          if (TitleBar* bar = Title.Get()) bar->OnBackClicked();
        });
      }
    }
  }
  // One helper serves the three buttons: it captures the member function pointer and calls it on
  // this window when the button is clicked.
  const auto wire = [this](const char* pName, void (ParkingLotUI::*pHandler)()) {
    if (auto* button = Named<engine::Button>(*this, pName)) button->onClick.AddListener([this, pHandler] { (this->*pHandler)(); });
  };
  wire(BUILD_MORE_BUTTON, &ParkingLotUI::ButtonBuildMoreGetClick);
  wire(GO_TO_REPAIR_BUTTON, &ParkingLotUI::ButtonGoToRepairGetClick);
  wire(COMMANDER_BUTTON, &ParkingLotUI::ButtonCommanderGetClick);
}

// The order matters: an earlier subscription is dropped before a new one is made, and the context
// is found before the first values are written. The handler is then called by hand, because
// registering alone is not relied on to deliver the current holdings. Without a data center it
// receives null and lists the units as unowned.
void ParkingLotUI::Setup(ParkingLotUIData& pData) {
  Unsubscribe();
  if (!ScreenContext) ScreenContext = GetComponent<UIModelContextBase>();
  // 1.
  if (TitleBar* title = Title.Get()) {
    title->SetData(GameText::Get(GameTextID::UNITS_OWNED_TITLE, true), [this] { CloseWindow(); });
  }
  WireButtons();
  // 2.
  if (dataCenter()) {
    // The callback is kept in a member because Unsubscribe has to pass the same one back to remove
    // it.
    unitListener = decltype(unitListener)::From(this, &ParkingLotUI::OnUnitSharedDataChanged);
    InventoryUtil::RegisterForDataChange(UNIT_TYPE, *dataCenter(), unitListener);
    subscribed = true;
  }
  // 3.
  OnUnitSharedDataChanged(dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr);
  // 4.
  AshveldUI<ParkingLotUIData>::Setup(pData);
}

// Ends the subscription before the base class tears down. The destructor's later call to
// Unsubscribe then finds the flag cleared and returns at once.
void ParkingLotUI::TearDown() {
  Unsubscribe();
  AshveldUI<ParkingLotUIData>::TearDown();
}

void ParkingLotUI::Unsubscribe() {
  if (!subscribed) return;
  // Cleared before the attempt, so a call that throws or finds no data center is not repeated.
  subscribed = false;
  if (!dataCenter()) return;
  try {
    InventoryUtil::UnregisterForDataChange(UNIT_TYPE, *dataCenter(), unitListener);
  } catch (const std::logic_error&) {
    // A data centre disposed before the window (at shutdown) holds no listener any more.
  }
}

// Rebuilds everything from scratch at each change instead of applying differences, so null data or
// an emptied inventory correctly brings the amounts back to zero.
void ParkingLotUI::OnUnitSharedDataChanged(const std::shared_ptr<InventorySharedData>& pData) {
  const auto units = gameData() ? gameData()->Unit() : nullptr;
  // 1.
  std::unordered_map<int32_t, int64_t> owned;
  if (pData) pData->GetObtainablesForType(UNIT_TYPE, owned);
  // 2.
  library::OrderedMap<int32_t, int64_t> rows;
  if (units) {
    // Walking the unit table rather than the holdings fixes the row order and adds the unowned
    // units. With table units 1, 2 (the turret) and 3 and holdings of five of unit 3, the rows are
    // 1 with 0 and 3 with 5. A held id that the table lacks gets no row.
    for (const data::UnitData* unit : units->GetDataList()) {
      if (unit == nullptr) continue;
      const auto found = owned.find(unit->UnitId);
      if (found != owned.end()) {
        rows.insert_or_assign(unit->UnitId, found->second);
      } else if (unit->Name.value_or("") != TURRET_NAME) {
        rows.insert_or_assign(unit->UnitId, int64_t{0});
      }
    }
  }
  // 3.
  int64_t total = 0;
  for (const auto& [id, amount] : rows) {
    const data::UnitData* unit = units ? units->GetUnitData(id) : nullptr;
    // Skipping amounts of zero or less means the sum can only grow, which the clamp below depends
    // on.
    if (unit == nullptr || amount <= 0) continue;
    if (unit->Category != data::UnitCategory::Vehicle || unit->Role == data::UnitRole::None) continue;
    // On overflow the builtin stores the wrapped result in total, so it is replaced by the
    // maximum. Any further positive amount overflows again and gives the same maximum, so the
    // total stays there.
    if (__builtin_add_overflow(total, amount, &total)) total = INT64_MAX;
  }
  // 4.
  const int64_t capacity = gameData() && dataCenter() ? PlayerVariableUtil::GetValue(CAPACITY_VARIABLE, *gameData(), *dataCenter()) : 0;
  // 5.
  if (UIModelContextBase* context = ScreenContext.Get()) {
    // The list is written first, then the two counts, and all three come from the same pass over
    // the holdings.
    context->SetValue(ITEM_LIST_KEY, library::Value(GetVehicleValues(rows)));
    context->SetValue(TOTAL_VEHICLES_KEY, library::Value(total));
    context->SetValue(GARAGE_CAPACITY_KEY, library::Value(capacity));
  }
}

// Returns a fresh list with one dictionary per entry, in the map's order. It reads only the map
// and the unit table, so it needs no subscription.
library::ValueListPtr ParkingLotUI::GetVehicleValues(const library::OrderedMap<int32_t, int64_t>& pVehicles) const {
  auto list = std::make_shared<library::ValueList>();
  const auto units = gameData() ? gameData()->Unit() : nullptr;
  for (const auto& [id, amount] : pVehicles) {
    auto row = std::make_shared<library::ValueDictionary>();
    const data::UnitData* unit = units ? units->GetUnitData(id) : nullptr;
    // A unit that is unknown or has no display package gets an empty one, so its row still appears
    // with its amount.
    const data::DisplayPackageData package = unit != nullptr && unit->DisplayPackage ? *unit->DisplayPackage : data::DisplayPackageData();
    // The package is nested under "Display", which is the first part of bound keys such as
    // "Display/Icon". The other two names must equal ROW_AMOUNT_KEY and ROW_HAVE_ANY_KEY.
    row->insert_or_assign("Display", data::ToMemberValueOf(package));
    row->insert_or_assign("AmountOwned", library::Value(GameText::GetAmountStringOf(amount)));
    // Taken from the number, not from the shortened text: 0 gives false and 1 gives true.
    row->insert_or_assign("HaveAny", library::Value(amount > 0));
    list->push_back(library::Value(row));
  }
  return list;
}

}  // namespace vyk::quillon
