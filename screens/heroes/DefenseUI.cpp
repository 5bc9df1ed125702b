/*
 * Shows a defence screen: the gear of the single defensive turret, and the first player squad as
 * cards with an icon and combined power. BuildTemplate lays out the controls and binds them to
 * keys under "DefensiveSquad"; DisplayDefensiveSquad later writes that value into ScreenContext,
 * while DisplayGear hands its data straight to the equipment panel. SelfInject must come before
 * Setup, which draws both parts and subscribes to gear changes. The subscription is held through
 * gearContainer and ends in Unsubscribe, called from TearDown, the destructor and Setup itself.
 */
#include "screens/heroes/DefenseUI.h"

#include <exception>
#include <string>

#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "data/core/GameUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "screens/heroes/HeroDetailEquipmentUI.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "ui/game/TitleBar.h"
#include "ui/game/widgets/WidgetCopies.h"
#include "ui/windows/input/AshButton.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

}  // namespace

// Copies three references and then points them at the copied window's own parts. The gear
// subscription is not carried over; the copy makes its own in Setup.
DefenseUI::DefenseUI(const DefenseUI& pOther)
    : Cloneable(pOther), Title(pOther.Title), EquipmentModule(pOther.EquipmentModule), ScreenContext(pOther.ScreenContext) {
  RemapOnCopy(this, [](DefenseUI& pCopy, const engine::CloneRemap& pMap) {
    pCopy.Title = CopyOf(pCopy.Title, pMap);
    pCopy.EquipmentModule = CopyOf(pCopy.EquipmentModule, pMap);
    pCopy.ScreenContext = CopyOf(pCopy.ScreenContext, pMap);
  });
}

// Creates the objects and their bindings without reading any game data. The window component is
// added near the end, once the parts it refers to exist.
void DefenseUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  auto* title = TitleBar::BuildInto(bar);
  // The turret's gear slots, with the same controls as the hero detail window's equipment.
  auto* panel = HeroDetailEquipmentUI::BuildInto(Child(pRoot, "Equipment"));
  // The defender squad's members, one card each ("DefensiveSquad/Members"): a press shows the
  // member in the hero detail window.
  pRoot->AddComponent<UIModelContextFunctions>();
  engine::GameObject* members = Child(pRoot, MEMBERS);
  engine::GameObject* member = Child(members, "Member");
  auto* memberContext = member->AddComponent<SceneModelContext>();
  member->AddComponent<engine::Image>();
  // The handler is bound to the card's own context, so each card passes on its own member. It
  // finds UIModelContextFunctions by searching upwards, which is why that component sits on the
  // root above the cards.
  member->AddComponent<AshButton>()->onClick.AddPersistentListener(memberContext, [](UIModelContextBase& pMember) {
    if (auto* functions = pMember.gameObject()->GetComponentInParent<UIModelContextFunctions>(true)) functions->ManageMercenary(&pMember);
  });
  // A card shows its mercenary's icon, name and level.
  engine::GameObject* icon = Child(member, "Icon");
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  // The icon, like the labels below, must not take pointer hits, so that a press anywhere on the
  // card reaches its button.
  iconView->ImageComponent->SetRaycastTarget(false);
  for (const auto& [name, key] : {std::pair{"Name", "Display/LocNameReference"}, std::pair{"Level", "Level"}}) {
    scenerows::AddLabel(member, name, key)->TextComponent->SetRaycastTarget(false);
  }
  auto* memberList = members->AddComponent<UICollectionModelView>();
  // The list and the squad views below read from one "DefensiveSquad" value, so these keys must
  // match the names DisplayDefensiveSquad writes: Members, Icon and Power.
  memberList->Key = "DefensiveSquad/Members";
  memberList->ItemTemplate = engine::Ref<UIModelContextBase>(memberContext);
  // The squad's icon and its combined power.
  engine::GameObject* squadIcon = Child(pRoot, SQUAD_ICON);
  auto* squadIconView = squadIcon->AddComponent<UIModelSpriteView>();
  squadIconView->Key = "DefensiveSquad/Icon";
  squadIconView->ImageComponent = squadIcon->AddComponent<engine::Image>();
  squadIconView->ImageComponent->SetRaycastTarget(false);
  UIModelLabelView* power = scenerows::AddLabel(pRoot, SQUAD_POWER, "DefensiveSquad/Power");
  power->TextFormat = "{#0}";
  power->TextComponent->SetRaycastTarget(false);
  auto* window = pRoot->AddComponent<DefenseUI>();
  engine::GameObject* research = Child(pRoot, TECH_TREE_BUTTON);
  research->AddComponent<engine::Image>();
  // Needs the window component as its target, so it can be attached only after DefenseUI has been
  // added.
  research->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](DefenseUI& pWindow) { pWindow.OpenDefenseTechTree(); });
  window->Title = title;
  window->EquipmentModule = panel;
  window->ScreenContext = context;
}

// Stores a builder under the scene's name; the object tree is created when that builder runs, not
// at registration.
void DefenseUI::RegisterScene() {
  engine::SceneManager::RegisterScene(DefenseUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(DefenseUIData::SCENE_NAME));
  });
}

// Ends a subscription that TearDown did not, since its callback points at this object. After
// TearDown the container is already null and this does nothing.
DefenseUI::~DefenseUI() { Unsubscribe(); }

void DefenseUI::SelfInject() {
  // The base class must go first, because it resolves the scripting manager read on the next
  // statement.
  AshveldUI::SelfInject();
  // The scripts' shared logic the game window base resolved.
  scriptManager = sharedScriptingManager();
  if (di::Container* container = library::GameContainer::Container()) {
    MercManager = container->TryResolve<ISquadRoster>();
  }
}

// Draws once from the current data and then subscribes, so the window does not wait for a change
// before showing gear.
void DefenseUI::Setup(DefenseUIData& pData) {
  if (TitleBar* bar = Title.Get()) bar->SetData(GameText::Get("DEFENSE_UI_CATEGORY_MAGICCODE_TITLE"), [this] { CloseWindow(); });
  AshveldUI::Setup(pData);
  DisplayGear(nullptr);
  DisplayDefensiveSquad();
  // Drops the subscription of an earlier Setup, so that showing the window again does not leave
  // two callbacks.
  Unsubscribe();
  if (dataCenter()) {
    gearContainer = dataCenter()->GetDataContainer<GearSharedData>(GearSharedData::KEY);
    gearContainer->SubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &DefenseUI::DisplayGear));
  }
}

// No subscription covers the squad, so it is read again whenever the window comes in, which picks
// up changes made since Setup.
void DefenseUI::PerformWindowIn() {
  AshveldUI::PerformWindowIn();
  DisplayDefensiveSquad();
}

// Can be called repeatedly: the container is cleared, so later calls find nothing to remove. The
// delegate must name the same object and method as the one in Setup.
void DefenseUI::Unsubscribe() {
  if (gearContainer) {
    gearContainer->UnsubscribeOnDataChanged(library::DataContainer<GearSharedData>::Callback::From(this, &DefenseUI::DisplayGear));
  }
  gearContainer.reset();
}

void DefenseUI::TearDown() {
  AshveldUI::TearDown();
  Unsubscribe();
}

// Uses the gear record just as a signal: the argument is ignored and the turret is looked up
// afresh, which is why Setup can pass null.
void DefenseUI::DisplayGear(std::shared_ptr<GearSharedData>) {
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  if (!roster || !mercenaries) return;
  std::vector<std::shared_ptr<const IPlayerMercenary>> turrets;
  roster->GetDefensiveMercenaries(turrets);
  // The panel shows one turret's slots, so with none or with two or more it is left as it was.
  if (turrets.size() != 1 || !turrets.front()) return;
  const data::MercenaryData* record = mercenaries->GetMercenaryFromId(turrets.front()->MercenaryId(), true);
  if (record == nullptr) return;
  if (HeroDetailEquipmentUI* panel = EquipmentModule.Get()) panel->Setup(record, record->GetGearSlotData(), turrets.front());
}

// Builds the cards and a parallel list of simulated members, asks the scripts for their
// assignment, and publishes the result. Any missing service, record or squad ends it early and
// leaves the previous value on show.
void DefenseUI::DisplayDefensiveSquad() {
  UIModelContextBase* context = ScreenContext.Get();
  const auto game = gameData();
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto mercenaries = game ? game->Mercenaries() : nullptr;
  if (context == nullptr || !MercManager || !roster || !mercenaries) return;
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  MercManager->GetPlayerSquads(squads);
  if (squads.empty() || !squads.front()) return;
  const IPlayerSquad& squad = *squads.front();
  auto members = std::make_shared<library::ValueList>();
  std::vector<SimMercenary> simulated;
  for (const int32_t id : squad.GetMemberMercIDs()) {
    const auto mercenary = roster->GetMercenaryInstance(id);
    // A member without a roster entry or game data is skipped in both lists, so the squad can show
    // fewer cards than it has IDs.
    if (!mercenary) continue;
    const data::MercenaryData* record = mercenaries->GetMercenaryFromId(id, true);
    if (record == nullptr) continue;
    SimMercenary member(*record, mercenary->Level(), *game, mercenary.get(), false);
    auto card = ModelContextExtensions::ToModelContext(member, game.get(), dataCenter().get(), nullptr, false);
    // The member's own mercenary, which its card's press shows in the hero detail window.
    card->insert_or_assign(std::string(UIModelContextBase::CONTEXT_INSTANCE_ID), Value::Record(mercenary));
    members->push_back(Value(card));
    // Moved last, because the card above is built from member and the moved-from object must not
    // be read.
    simulated.push_back(std::move(member));
  }
  // Without scripts (or when they fail) there is no assignment: nothing is written on this pass.
  std::optional<std::vector<SimMercenary>> assigned;
  if (scriptManager) {
    try {
      // The assignment is used for the power figure alone; the cards keep the values from before
      // it.
      assigned = scriptManager->RequestUnitAssignment(simulated, std::nullopt);
    } catch (const std::exception& error) {
      ::vyk::Debug::LogWarning("Heroes", std::string("Defence squad assignment: ") + error.what());
    }
  }
  if (!assigned) return;
  auto squadValue = std::make_shared<library::ValueDictionary>();
  squadValue->insert_or_assign("Members", Value(members));
  const auto icon = squad.GetSquadIconName(game.get());
  // A squad without an icon name writes an empty value, which replaces the icon of an earlier
  // pass.
  squadValue->insert_or_assign("Icon", icon ? Value(*icon) : Value());
  squadValue->insert_or_assign("Power", Value(GameUtil::GetPlayerMercenariesPower(*assigned, dataCenter().get(), scriptManager.get())));
  // Members, icon and power are set as one value, so the views do not see a mix of old and new
  // data.
  context->SetValue("DefensiveSquad", Value(squadValue));
}

// Does nothing without a window manager or a current stack.
void DefenseUI::OpenDefenseTechTree() {
  if (!windowUIManager()) return;
  if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) stack->ShuffleOpen(std::make_shared<TechUIData>(2));
}

}  // namespace vyk::quillon
