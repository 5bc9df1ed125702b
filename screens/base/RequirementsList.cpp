/*
 * Builds the requirement rows of a window and answers whether the requirements are met. Init
 * creates the row collection and fetches the shared player data, Set stores the requirement arrays
 * and fills one row after another, and each row keeps the action that its button runs through
 * OnClick. The checks at the end work from the stored arrays and the current player data, not from
 * the rows, so they do not depend on what is displayed. The rows themselves are a snapshot that
 * changes only with the next Set, Refresh or Clear.
 */
#include "screens/base/RequirementsList.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/StringFormat.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Transform.h"
#include "records/BuildingDataStorage.h"
#include "records/Obtainable.h"
#include "records/TechDataStorage.h"
#include "screens/base/SceneParts.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {

// The obtainable type of resources. The display package lookup, the owned quantity, the use-items
// window and HasEnoughResources all have to use the same value, or a row and the check would speak
// of different items.
constexpr int32_t RESOURCE_TYPE = 1;

using sceneparts::Child;

// A label that is unset or gone is skipped, so a row whose scene lacks a part still fills in the
// others.
void Show(const engine::Ref<engine::Text>& pLabel, std::string pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(std::move(pText));
}

std::string LevelText(int32_t pLevel) { return GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(pLevel); }

// Looks the service up anew at each call and gives null without a container, so callers have to
// test the result.
template <class T>
std::shared_ptr<T> FromContainer() {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}

IWindowUIStack* CurrentGameStack() {
  const auto windows = FromContainer<IWindowUIManager>();
  return windows ? windows->CurrentGameStack() : nullptr;
}

// "DIVIDE_SYMBOL" with its two amounts; the bare amounts when the text is no valid format.
std::string DivideText(const std::string& pOwned, const std::string& pNeeded) {
  try {
    return GameText::FormatGet("DIVIDE_SYMBOL", pOwned, pNeeded);
  } catch (const std::exception&) {
    return pOwned + "/" + pNeeded;
  }
}

}  // namespace

// --- one row -------------------------------------------------------------------------------------

engine::GameObject* RequirementsInfoItem::BuildTemplate(engine::Transform* pParent, const char* pName) {
  // The child names are a contract with Awake, which finds the parts by these names; renaming one
  // here means renaming it there. The row component is added last, so the children already exist
  // when its Awake looks for them.
  engine::GameObject* row = Child(pParent, pName);
  engine::GameObject* icon = Child(row->transform(), "Icon");
  icon->AddComponent<engine::Image>();
  Child(row->transform(), "NameLabel")->AddComponent<engine::Text>();
  Child(row->transform(), "LevelLabel")->AddComponent<engine::Text>();
  Child(row->transform(), "MetIcon");
  Child(row->transform(), "NotMetIcon");
  engine::GameObject* button = Child(row->transform(), "Button");
  buttonwiring::AddButton(button);
  Child(button->transform(), "ButtonTextLabel")->AddComponent<engine::Text>();
  row->AddComponent<RequirementsInfoItem>();
  return row;
}

void RequirementsInfoItem::Awake() {
  // The parts are the row's children of the same names, unless the scene set them.
  const auto find = [this](const char* pName) -> engine::GameObject* {
    engine::Transform* found = transform()->Find(pName);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  if (!Icon) {
    if (engine::GameObject* icon = find("Icon")) Icon = icon->GetComponent<engine::Image>();
  }
  if (!NameLabel) {
    if (engine::GameObject* label = find("NameLabel")) NameLabel = label->GetComponent<engine::Text>();
  }
  if (!LevelLabel) {
    if (engine::GameObject* label = find("LevelLabel")) LevelLabel = label->GetComponent<engine::Text>();
  }
  if (!MetIcon) MetIcon = find("MetIcon");
  if (!NotMetIcon) NotMetIcon = find("NotMetIcon");
  if (!Button) Button = find("Button");
  if (!ButtonTextLabel) {
    // The button's text sits one level deeper than the other parts, hence the path instead of a
    // plain child name.
    if (engine::Transform* label = transform()->Find("Button/ButtonTextLabel")) ButtonTextLabel = label->gameObject()->GetComponent<engine::Text>();
  }
  if (engine::GameObject* button = Button.Get()) {
    if (auto* clickable = button->GetComponent<engine::Button>()) {
      // The listener is added once and calls OnClick, which reads buttonAction at the time of the
      // click. The Set methods can therefore swap the action without touching the button. The
      // engine reference turns a click into nothing once the row is destroyed.
      clickable->onClick.AddListener([self = engine::Ref<RequirementsInfoItem>(this)] {
        if (RequirementsInfoItem* row = self.Get()) row->OnClick();
      });
    }
  }
}

std::shared_ptr<IGameData> RequirementsInfoItem::GameData() const { return FromContainer<IGameData>(); }
std::shared_ptr<library::IDataCenter> RequirementsInfoItem::DataCenter() const { return FromContainer<library::IDataCenter>(); }

void RequirementsInfoItem::SetSprite(const std::string& pSprite) {
  if (engine::Image* icon = Icon.Get()) {
    // ChangeImageSprite gets the first try; when it reports failure, the name is set on the image
    // directly.
    if (!UIUtils::ChangeImageSprite(icon, pSprite)) icon->SetSprite(pSprite);
  }
}

// The two marks exclude each other, and the button is shown only on an unmet row. A met row still
// holds its action, but its button is hidden.
void RequirementsInfoItem::ShowMet(bool pMet) {
  met = pMet;
  if (engine::GameObject* mark = MetIcon.Get()) mark->SetActive(pMet);
  if (engine::GameObject* mark = NotMetIcon.Get()) mark->SetActive(!pMet);
  if (engine::GameObject* button = Button.Get()) button->SetActive(!pMet);
}

// Tints the icon, the name and the level; the button's text keeps its own colour.
void RequirementsInfoItem::SetColor(bool pRequirementMet) {
  const engine::Vector4 color = pRequirementMet ? MetColor : NotMetColor;
  if (engine::Image* icon = Icon.Get()) icon->SetColor(color);
  if (engine::Text* label = NameLabel.Get()) label->SetColor(color);
  if (engine::Text* label = LevelLabel.Get()) label->SetColor(color);
}

// Used for whatever occupies the queue. Such a row is unmet by definition, so its button is shown.
void RequirementsInfoItem::SetQueueBusyRequirement(int64_t pUniqueID) {
  SetSprite(TIMER_SPRITE);
  Show(NameLabel, GameText::Get("BUSY_QUEUE_PROMPT_TITLE"));
  Show(LevelLabel, "");
  Show(ButtonTextLabel, GameText::Get("SPEED_UP_TEXT"));
  ShowMet(false);
  SetColor(false);
  // Zero is a valid building id; only negative ids, such as the -1 that Set passes for a
  // demolition or a zone unlock, mean that there is no building to speed up.
  if (pUniqueID >= 0) {
    buttonAction = [pUniqueID] {
      if (IWindowUIStack* stack = CurrentGameStack()) {
        stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(
            GameText::Get("SPEED_UP"), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building, pUniqueID));
      }
    };
  } else {
    buttonAction = [] { GameUtil::OpenUnderConstructionPopup(); };
  }
}

void RequirementsInfoItem::SetBuildingRequirement(int32_t pType, const data::BuildingData* pBuildingData, int32_t pLevel,
                                                  bool pRequirementMet) {
  // Null when the building is unknown or has no display package; the icon is then left as it was
  // and the name is emptied, while level, mark and action are still set.
  const data::DisplayPackageData* package =
      pBuildingData != nullptr && pBuildingData->DisplayPackage ? &*pBuildingData->DisplayPackage : nullptr;
  if (package != nullptr) SetSprite(package->Get("Icon"));
  Show(NameLabel, package != nullptr ? GameText::Get(package->Get("LocNameReference")) : std::string());
  Show(LevelLabel, LevelText(pLevel));
  Show(ButtonTextLabel, GameText::Get("GO_TO_TEXT"));
  ShowMet(pRequirementMet);
  SetColor(pRequirementMet);
  // Copied into a local so that the action captures no pointer to the row: it closes the windows
  // first, which may take this row with it. A later change of ScriptOnClick has no effect until
  // the row is set again.
  const std::string script = ScriptOnClick;
  if (script.empty()) {
    // Empty but callable, so HasAction still returns true although a click does nothing.
    buttonAction = [] {};
    return;
  }
  buttonAction = [script, pType, pLevel] {
    // The windows are closed before the script starts. Each service is looked up at the click and
    // skipped on its own if it is missing.
    if (const auto windows = FromContainer<IWindowUIManager>()) windows->CloseCurrentToHUD();
    if (const auto scripting = FromContainer<IScriptingManager>()) {
      auto parameters = std::make_shared<library::ValueDictionary>();
      parameters->insert_or_assign("requiredBuildingType", library::Value(pType));
      parameters->insert_or_assign("requiredBuildingLevel", library::Value(pLevel));
      scripting->StartScriptProcess(script, parameters, IScriptingManager::ReturnCallback());
    }
  };
}

void RequirementsInfoItem::SetResourceRequirement(int32_t pType, int64_t pAmount) {
  const auto gameData = GameData();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  // Without game data the icon and name stay as they were; the amount and the mark below are still
  // filled in.
  if (packages) {
    const data::DisplayPackageData& package = packages->GetFromObtainable(RESOURCE_TYPE, pType);
    SetSprite(package.Get("Icon"));
    Show(NameLabel, GameText::Get(package.Get("LocNameReference")));
  }
  const auto center = DataCenter();
  const auto inventory = center ? center->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // No data center or no inventory counts as owning nothing.
  const int64_t owned = inventory ? inventory->GetObtainableQuantity(RESOURCE_TYPE, pType) : 0;
  // With 1500 owned of 1000 needed the row shows 1000 of 1000; with 300 owned it shows 300. The
  // inner max keeps the upper bound from falling below 0, since clamp is undefined when its bounds
  // are reversed.
  const int64_t shown = std::clamp<int64_t>(owned, 0, std::max<int64_t>(pAmount, 0));
  Show(LevelLabel, DivideText(library::StringFormat::Format("{0:N0}", shown), library::StringFormat::Format("{0:N0}", pAmount)));
  Show(ButtonTextLabel, GameText::Get("GO_TO_TEXT"));
  // Compared with the unclamped quantity. A needed amount of 0 is met even without an inventory,
  // as 0 >= 0.
  const bool isMet = owned >= pAmount;
  ShowMet(isMet);
  SetColor(isMet);
  buttonAction = [pType, pAmount] {
    // The window receives the full amount needed, not the shortfall; the obtainable itself only
    // names the resource and carries quantity 0.
    if (IWindowUIStack* stack = CurrentGameStack()) stack->OpenWindow(std::make_shared<UseItemsUIData>(pAmount, data::Obtainable{RESOURCE_TYPE, pType, 0}));
  };
}

void RequirementsInfoItem::SetTechRequirement(int32_t pTechID, int32_t pLevel, bool pRequirementMet, const IGameData* pGameData) {
  SetSprite(TECH_SPRITE);
  // An unknown technology, or one without a display package, gets an empty name but keeps its
  // level, mark and action. pGameData is used during this call only and not captured.
  const auto techs = pGameData != nullptr ? pGameData->Tech() : nullptr;
  const data::TechData* tech = techs ? techs->GetTech(pTechID) : nullptr;
  Show(NameLabel, tech != nullptr && tech->DisplayPackage ? GameText::Get(tech->DisplayPackage->Get("LocNameReference")) : std::string());
  Show(LevelLabel, LevelText(pLevel));
  Show(ButtonTextLabel, GameText::Get("GO_TO_TEXT"));
  ShowMet(pRequirementMet);
  SetColor(pRequirementMet);
  buttonAction = [] { GameUtil::OpenUnderConstructionPopup(); };
}

void RequirementsInfoItem::OnClick() {
  // A copy: the action may rebuild this row.
  const std::function<void()> action = buttonAction;
  // Calling an empty std::function throws, so a row that was not set yet ignores the click.
  if (action) action();
}

// --- the list ------------------------------------------------------------------------------------

void RequirementsList::Init(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter) {
  gameData = std::move(pGameData);
  dataCenter = std::move(pDataCenter);
  engine::GameObject* rowTemplate = RequirementsInfoItemTemplate.Get();
  // Without an item root the rows go directly under the list's own transform.
  engine::Transform* root = RequirementsItemRoot.Get() != nullptr ? RequirementsItemRoot.Get() : transform();
  // Init builds no rows itself. If Set ran earlier, its arrays are stored and a Refresh after Init
  // displays them.
  RequirementsInfoCollection = std::make_unique<UICollection<RequirementsInfoItem>>(rowTemplate, root);
  // These three may be null, and the checks read that differently: a missing source counts as a
  // free queue, but as an unmet requirement when building or technology requirements exist.
  if (dataCenter) {
    baseData = dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    techData = dataCenter->GetData<TechSharedData>(TechSharedData::KEY);
    zoneData = dataCenter->GetData<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY);
  }
}

void RequirementsList::Set(std::optional<std::vector<data::requirement::Building>> pBuildingRequirements,
                           std::optional<std::vector<data::requirement::Resource>> pResourceRequirements,
                           std::optional<std::vector<data::requirement::Technology>> pTechRequirements) {
  // Stored before the collection is tested, so the checks work on the new arrays even when no row
  // can be built yet. An absent array and an empty one lead to the same result: no rows and
  // nothing to meet.
  buildingRequirements = std::move(pBuildingRequirements);
  resourceRequirements = std::move(pResourceRequirements);
  techRequirements = std::move(pTechRequirements);
  if (!RequirementsInfoCollection) return;
  RequirementsInfoCollection->Clear();
  // AppendItem may yield no row, so each use tests the result and goes on with the next
  // requirement.
  const auto add = [this] { return RequirementsInfoCollection->AppendItem(); };
  if (baseData) {
    // The busy rows come first and are independent of one another. With an upgrade and a
    // demolition running, two building requirements and one resource, the list has 2 + 2 + 1 = 5
    // rows.
    if (const auto upgrading = baseData->GetNextCompletedBuilding()) {
      if (RequirementsInfoItem* row = add()) row->SetQueueBusyRequirement(upgrading->UniqueId());
    }
    if (baseData->GetNextDemolishedBuilding()) {
      if (RequirementsInfoItem* row = add()) row->SetQueueBusyRequirement(-1);
    }
  }
  if (zoneData && zoneData->GetNextUnlockedZone()) {
    if (RequirementsInfoItem* row = add()) row->SetQueueBusyRequirement(-1);
  }
  const auto buildings = gameData ? gameData->Building() : nullptr;
  if (buildingRequirements) {
    for (const data::requirement::Building& requirement : *buildingRequirements) {
      RequirementsInfoItem* row = add();
      if (row == nullptr) continue;
      const data::BuildingData* building = buildings ? buildings->GetBuildingByType(requirement.BuildingType) : nullptr;
      // A building without a record is passed on as null, which the row accepts. Without base data
      // the requirement is shown as unmet.
      row->SetBuildingRequirement(requirement.BuildingType, building, requirement.Level, baseData && baseData->IsRequirementMet(requirement));
    }
  }
  if (resourceRequirements) {
    for (const data::requirement::Resource& requirement : *resourceRequirements) {
      if (RequirementsInfoItem* row = add()) row->SetResourceRequirement(requirement.ResourceType, requirement.Amount);
    }
  }
  if (techRequirements) {
    for (const data::requirement::Technology& requirement : *techRequirements) {
      if (RequirementsInfoItem* row = add()) {
        row->SetTechRequirement(requirement.TechId, requirement.Level, techData && techData->IsRequirementMet(requirement), gameData.get());
      }
    }
  }
}

void RequirementsList::Refresh() {
  if (!RequirementsInfoCollection) return;
  // Set takes its parameters by value, so the members are copied before Set moves the copies back
  // into them; passing references here would move each member onto itself.
  Set(buildingRequirements, resourceRequirements, techRequirements);
}

void RequirementsList::SetActive(bool pIsActive) { gameObject()->SetActive(pIsActive); }

void RequirementsList::Clear() {
  // Removes only the rows. The stored arrays stay, so the checks still count them and Refresh
  // brings the rows back.
  if (RequirementsInfoCollection) RequirementsInfoCollection->Clear();
}

std::vector<RequirementsInfoItem*> RequirementsList::Rows() const {
  std::vector<RequirementsInfoItem*> rows;
  if (!RequirementsInfoCollection) return rows;
  for (const auto& row : RequirementsInfoCollection->ItemList) {
    // The collection can still list rows whose component or object is already destroyed; callers
    // get only the live ones, in list order.
    if (RequirementsInfoItem* item = row.Get(); item != nullptr && !item->IsDestroyed() && !item->gameObject()->IsDestroyed()) rows.push_back(item);
  }
  return rows;
}

bool RequirementsList::IsQueueFree() const {
  // One running job of any kind is enough to make the queue busy, matching the busy rows that Set
  // adds.
  if (baseData && (baseData->GetNextCompletedBuilding() || baseData->GetNextDemolishedBuilding())) return false;
  return !(zoneData && zoneData->GetNextUnlockedZone());
}

bool RequirementsList::AreBuildingRequirementsMet() const {
  if (!buildingRequirements || buildingRequirements->empty()) return true;
  return baseData && baseData->AreRequirementsMet(*buildingRequirements);
}

bool RequirementsList::AreTechRequirementsMet() const {
  if (!techRequirements || techRequirements->empty()) return true;
  return techData && techData->AreRequirementsMet(*techRequirements);
}

bool RequirementsList::HasEnoughResources() const {
  if (!resourceRequirements || resourceRequirements->empty()) return true;
  std::vector<data::Obtainable> needed;
  for (const data::requirement::Resource& requirement : *resourceRequirements) {
    needed.push_back(data::Obtainable{RESOURCE_TYPE, requirement.ResourceType, requirement.Amount});
  }
  // Merging matters when a resource is listed twice. With 300 and 200 of one type and 400 owned,
  // each amount alone would pass, and both rows show as met, but the merged 500 fails here.
  needed = data::ObtainableExtensions::Flatten(needed);
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Without an inventory the answer is false, as there is something to pay at this point.
  return inventory && inventory->DoesPlayerHaveAtleast(needed);
}

bool RequirementsList::AreRequirementsMet() const {
  // Stops at the first check that fails, so the inventory is looked up only when the other three
  // pass.
  return IsQueueFree() && AreBuildingRequirementsMet() && AreTechRequirementsMet() && HasEnoughResources();
}

}  // namespace vyk::quillon
