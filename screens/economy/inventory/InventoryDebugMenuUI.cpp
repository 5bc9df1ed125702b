/*
 * Lists what a developer can grant, one category at a time, and passes the selected rows to the
 * cheat manager. BuildTemplate makes the object tree, Start finds its controls by path and wires
 * them, and Setup shows the first category. Show fills the list, taking mercenary rows from the
 * player's roster and the others from the game tables. OnAddSelected asks for the selected records
 * by type, so both methods must agree on the record type of each category. They share
 * currentInventory and currentQuantity.
 */
#include "screens/economy/inventory/InventoryDebugMenuUI.h"
#include "screens/economy/inventory/InventoryDebugMenuXpUI.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <climits>
#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "core/IDataCenter.h"
#include "log/Debug.h"
#include "records/StringUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/UnitGameData.h"
#include "logic/cheats/ICheatManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

using library::Value;

namespace {
// The obtainable type of a base prop.
constexpr int32_t BUILDING_PROP_TYPE = 10;

// The text serves both as the "State" value on screen and as the list's name in the error log, so
// a new category needs its own case to show up as something other than "None".
const char* NameOf(InventoryDebugMenuUI::InventoryType pType) {
  using T = InventoryDebugMenuUI::InventoryType;
  switch (pType) {
    case T::Resources: return "Resources";
    case T::MercExperience: return "MercExperience";
    case T::MercSkillLevel: return "MercSkillLevel";
    case T::Gear: return "Gear";
    case T::Junk: return "Junk";
    case T::Intel: return "Intel";
    case T::Consumables: return "Consumables";
    case T::MissionGenerators: return "MissionGenerators";
    case T::Units: return "Units";
    case T::Props: return "Props";
    case T::Misc: return "Misc";
    default: return "None";
  }
}
}  // namespace

void InventoryDebugMenuUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* list = engine::GameObject::CreateUI(ITEMS);
  list->transform()->SetParent(pRoot->transform(), false);
  engine::GameObject* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  auto* entry = item->AddComponent<InventoryDebugMenuItemUI>();
  entry->ModelContext = item->AddComponent<SceneModelContext>();
  entry->Toggle = item->AddComponent<engine::Toggle>();
  // An entry names its obtainable (its display package's name) or, for a mercenary or a skill,
  // shows its level ("bonusText"); each label shows only on the entries that carry its value.
  scenerows::AddLabelWhenSet(item, ENTRY_NAME, "Display/LocNameReference");
  scenerows::AddLabelWhenSet(item, ENTRY_BONUS, "bonusText");
  // This inactive object is the template the list's rows are copied from, so whatever a row needs
  // has to be added to it.
  item->SetActive(false);
  list->AddComponent<UIArray>();
  const auto child = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* made = engine::GameObject::CreateUI(pName);
    made->transform()->SetParent(pParent->transform(), false);
    return made;
  };
  // The category shown.
  scenerows::AddLabel(pRoot, STATE_LABEL, "State")->TextComponent->SetRaycastTarget(false);
  // The result line of the last grant.
  scenerows::AddLabelWhenSet(pRoot, MESSAGE_BOX_LABEL, "MessageBox");
  engine::GameObject* categories = child(pRoot, "Categories");
  for (const CategoryButton& category : CATEGORY_BUTTONS) {
    // Takes the part behind the first slash: a path "Categories/Gear" makes a child named "Gear"
    // under "Categories", which Start then finds by the full path. A path without a slash is used
    // whole, because npos + 1 wraps to 0.
    const std::string path = category.path;
    buttonwiring::AddButton(child(categories, path.substr(path.find('/') + 1).c_str()));
  }
  child(pRoot, QUANTITY_FIELD)->AddComponent<engine::InputField>();
  for (const char* name : {SELECT_ALL_BUTTON, DESELECT_ALL_BUTTON, ADD_SELECTED_BUTTON, CLOSE_BUTTON}) {
    buttonwiring::AddButton(child(pRoot, name));
  }
  engine::GameObject* packs = child(pRoot, XP_PANEL);
  auto* panel = packs->AddComponent<InventoryDebugMenuXpUI>();
  panel->CurrentXPLabel = child(packs, "CurrentXPLabel")->AddComponent<engine::Text>();
  for (const char* name : {InventoryDebugMenuXpUI::INCREASE_BUTTON, InventoryDebugMenuXpUI::DECREASE_BUTTON,
                           InventoryDebugMenuXpUI::ADD_SELECTED_BUTTON}) {
    buttonwiring::AddButton(child(packs, name));
  }
  pRoot->AddComponent<InventoryDebugMenuUI>();
}

// Wires the controls that exist and skips those it cannot find, so a changed layout loses single
// controls and not the whole window.
void InventoryDebugMenuUI::Start() {
  AshveldUI::Start();
  for (const CategoryButton& category : CATEGORY_BUTTONS) {
    if (engine::Button* button = buttonwiring::FindButton(transform(), category.path)) {
      // The listener holds a reference and checks it on each press, so a press after the window is
      // gone does nothing. The type is copied because the listener runs long after this loop.
      const engine::Ref<InventoryDebugMenuUI> self(this);
      const InventoryType type = category.type;
      button->onClick.AddListener([self, type] {
        if (InventoryDebugMenuUI* window = self.Get()) window->Show(type);
      });
    }
  }
  if (engine::Transform* field = transform()->Find(QUANTITY_FIELD)) {
    if (auto* input = field->gameObject()->GetComponent<engine::InputField>()) {
      const engine::Ref<InventoryDebugMenuUI> self(this);
      input->onValueChanged.AddListener([self](const std::string& pText) {
        if (InventoryDebugMenuUI* window = self.Get()) window->SetQuantity(pText);
      });
    }
  }
  buttonwiring::WireMember(*this, SELECT_ALL_BUTTON, &InventoryDebugMenuUI::OnSelectAll);
  buttonwiring::WireMember(*this, DESELECT_ALL_BUTTON, &InventoryDebugMenuUI::OnDeselectAll);
  buttonwiring::WireMember(*this, ADD_SELECTED_BUTTON, &InventoryDebugMenuUI::OnAddSelected);
  buttonwiring::WireMember(*this, CLOSE_BUTTON, &InventoryDebugMenuUI::OnCloseButton);
}

void InventoryDebugMenuUI::RegisterScene() {
  engine::SceneManager::RegisterScene(InventoryDebugMenuUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(InventoryDebugMenuUIData::SCENE_NAME));
  });
}

UIArray* InventoryDebugMenuUI::Items() const {
  engine::Transform* found = transform()->Find(ITEMS);
  return found != nullptr ? found->gameObject()->GetComponent<UIArray>() : nullptr;
}

std::vector<UIModelContextBase*> InventoryDebugMenuUI::Entries() const {
  UIArray* items = Items();
  return items != nullptr ? items->GetItems<UIModelContextBase>() : std::vector<UIModelContextBase*>{};
}

void InventoryDebugMenuUI::SetToggle(UIModelContextBase* pEntry, bool pOn) {
  if (auto* toggle = pEntry != nullptr ? pEntry->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOn(pOn);
}

void InventoryDebugMenuUI::RunActionOnItems(const std::function<void(InventoryDebugMenuItemUI&)>& pAction) const {
  UIArray* items = Items();
  if (items == nullptr) return;
  const std::vector<InventoryDebugMenuItemUI*> entries = items->GetItems<InventoryDebugMenuItemUI>();
  // Runs from the last row to the first, over a list taken before the first action, so an action
  // may change the array without disturbing the loop.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (*it != nullptr) pAction(**it);
  }
}

void InventoryDebugMenuUI::SelfInject() {
  AshveldUI::SelfInject();
  // Stays null when the container has no cheat manager; OnAddSelected checks for that before every
  // grant.
  if (di::Container* container = library::GameContainer::Container()) cheatManager = container->TryResolve<ICheatManager>();
}

void InventoryDebugMenuUI::Setup(InventoryDebugMenuUIData& pData) {
  // Reset first, because Show returns at once when the asked category is already the current one;
  // a window set up again would otherwise keep its old rows. The quantity starts again at 1, too.
  currentInventory = InventoryType::None;
  currentQuantity = 1;
  Show(InitialType);
  AshveldUI<InventoryDebugMenuUIData>::Setup(pData);
}

std::vector<data::Obtainable> InventoryDebugMenuUI::Candidates(InventoryType pType) const {
  // A category whose type the type table lacks lists nothing: the press shows the empty list
  // and names the missing type, it never throws out of the button.
  try {
    return BuildCandidates(pType);
  } catch (const GlobalTypeError& pError) {
    Debug::LogError("Cheats", std::string("The ") + NameOf(pType) + " list cannot be built: " + pError.what());
    return {};
  }
}

// Each candidate is made with amount 0, since the list only says what can be granted;
// OnAddSelected builds new obtainables with the quantity entered. A type name the table lacks
// throws out of here, and Candidates turns that into an empty list. Missing game tables simply add
// nothing.
std::vector<data::Obtainable> InventoryDebugMenuUI::BuildCandidates(InventoryType pType) const {
  std::vector<data::Obtainable> made;
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  if (!types) return made;
  switch (pType) {
    case InventoryType::Resources: {
      const int32_t resource = types->GetIdFromTypeName("Resource");
      for (const std::string& name : types->GetResourceTypes()) {
        // The third value is the amount, not a level or an index.
        made.push_back(data::Obtainable{resource, types->GetResourceIdFromTypeName(name), 0});
      }
      break;
    }
    case InventoryType::Consumables: {
      const int32_t item = types->GetIdFromTypeName("InventoryItem");
      if (const auto items = gameData()->Items()) {
        for (int32_t id : items->GetItemIds()) made.push_back(data::Obtainable{item, id, 0});
      }
      break;
    }
    case InventoryType::Units: {
      const int32_t unitType = types->GetIdFromTypeName("Unit");
      if (const auto units = gameData()->Unit()) {
        for (const data::UnitData* unit : units->GetDataList()) {
          if (unit == nullptr) continue;
          made.push_back(data::Obtainable{unitType, unit->UnitId, 0});
          // The damaged forms are complete obtainables with their own type, so they go in
          // unchanged, right behind the unit they belong to.
          for (const data::Obtainable& damaged : unit->GetDamagedResults()) made.push_back(damaged);
        }
      }
      break;
    }
    case InventoryType::Gear: {
      const int32_t gearType = types->GetIdFromTypeName("Gear");
      if (const auto gear = gameData()->Gear()) {
        for (const auto& piece : gear->GetGearList()) {
          if (piece) made.push_back(data::Obtainable{gearType, piece->Id, 0});
        }
      }
      break;
    }
    case InventoryType::Junk: {
      const int32_t junkType = types->GetIdFromTypeName("Junk");
      if (const auto gear = gameData()->Gear()) {
        for (const auto& junk : gear->GetAllJunkData()) {
          if (junk) made.push_back(data::Obtainable{junkType, junk->Id, 0});
        }
      }
      break;
    }
    case InventoryType::Intel: {
      const int32_t intelType = types->GetIdFromTypeName("MercenaryIntel");
      if (const auto mercenaries = gameData()->Mercenaries()) {
        for (const data::MercenaryData* mercenary : mercenaries->GetMercenaries()) {
          if (mercenary != nullptr) made.push_back(data::Obtainable{intelType, mercenary->Id, 0});
        }
      }
      break;
    }
    case InventoryType::MissionGenerators: {
      const int32_t generatorType = types->GetIdFromTypeName("MarchlessGenerator");
      if (const auto marchless = gameData()->Marchless()) {
        for (const data::MarchlessGenerator* generator : marchless->GetAllGenerators()) {
          if (generator == nullptr || !generator->Reference || generator->Reference->empty()) continue;
          // Generators are identified by the hash of their reference name, so one without a
          // reference has no id to grant and is skipped above.
          made.push_back(data::Obtainable{generatorType, StringUtil::GetStringHash(*generator->Reference), 0});
        }
      }
      break;
    }
    case InventoryType::Props:
      // Props take their type from the constant and their id from the hash of the name, so this
      // category does not depend on the type name lookup.
      if (const auto buildings = gameData()->Building()) {
        for (const std::string& prop : buildings->GetProps()) {
          if (!prop.empty()) made.push_back(data::Obtainable{BUILDING_PROP_TYPE, StringUtil::GetStringHash(prop), 0});
        }
      }
      break;
    case InventoryType::Misc:
      // This list can hold several types at once, so each sub type is paired with the type it is
      // filed under.
      for (const auto& [type, subTypes] : types->GetGenericObtainableSubTypesByType()) {
        if (!subTypes) continue;
        for (int32_t subType : *subTypes) made.push_back(data::Obtainable{type, subType, 0});
      }
      break;
    default:
      break;
  }
  return made;
}

// Makes one entry per owned mercenary for experience, or one per skill of each owned mercenary for
// skill levels. For example, two mercenaries with three skills each give 2 experience rows or 6
// skill rows. Without a roster the list is empty.
std::vector<InventoryDebugMenuUI::MercenaryEntry> InventoryDebugMenuUI::MercenaryEntries(InventoryType pType) const {
  std::vector<MercenaryEntry> made;
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto mercenaries = gameData() ? gameData()->Mercenaries() : nullptr;
  if (!roster) return made;
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
  roster->GetOwnedMercenaries(owned);
  for (const auto& mercenary : owned) {
    if (!mercenary) continue;
    const data::MercenaryData* found = mercenaries ? mercenaries->GetMercenaryFromId(mercenary->MercenaryId()) : nullptr;
    // The row shares the table's lifetime.
    const std::shared_ptr<const data::MercenaryData> row = found != nullptr ? std::shared_ptr<const data::MercenaryData>(mercenaries, found) : nullptr;
    if (pType == InventoryType::MercExperience) {
      // An experience row is made even when the game table lacks the mercenary; its table row is
      // then null.
      made.push_back(MercenaryEntry{mercenary, row, nullptr, "Level " + std::to_string(mercenary->Level())});
      continue;
    }
    // The skills are listed from the table row, so a mercenary without one adds no skill entries.
    if (!row) continue;
    for (const data::MercenarySkillData& skill : row->GetSkillData()) {
      made.push_back(MercenaryEntry{mercenary, nullptr, std::make_shared<const DebugSkillUpgrade>(DebugSkillUpgrade{mercenary, skill.SkillId}),
                                    "Level " + std::to_string(mercenary->GetSkillLevel(skill.SkillId))});
    }
  }
  return made;
}

void InventoryDebugMenuUI::Show(InventoryType pType) {
  // Pressing the button of the category already shown keeps the rows and their selection.
  if (pType == currentInventory) return;
  currentInventory = pType;
  if (UIModelContextBase* screen = GetComponent<UIModelContextBase>()) screen->SetValue("State", Value(std::string(NameOf(pType))));
  UIArray* items = Items();
  if (items == nullptr) return;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  if (pType == InventoryType::MercExperience || pType == InventoryType::MercSkillLevel) {
    // The callback takes packages by reference, so it may only run while Show is still running.
    items->MapData<MercenaryEntry, UIModelContextBase>(
        MercenaryEntries(pType), [this, &packages](UIModelContextBase* pEntry, const MercenaryEntry& pMercenary, int32_t) {
          if (pEntry == nullptr) return;
          // Cleared before anything is set, so a row that was used before keeps no old value, such
          // as a "bonusText" level on an obtainable.
          pEntry->ClearValues();
          // Exactly one kind of record becomes the instance data: the skill upgrade in the skill
          // category, the mercenary itself in the experience category. OnAddSelected asks for
          // these same types.
          if (pMercenary.skill) {
            pEntry->SetContextInstanceData(Value::Record(pMercenary.skill));
          } else {
            pEntry->SetContextData(Value::Record(pMercenary.row));
            pEntry->SetContextInstanceData(Value::Record(pMercenary.mercenary));
          }
          if (packages) {
            pEntry->SetValues(pMercenary.skill ? &packages->GetFromSkillId(pMercenary.skill->skillId)
                                               : &packages->GetFromMercenaryId(pMercenary.mercenary->MercenaryId()));
          }
          pEntry->SetValue("bonusText", Value(pMercenary.bonusText));
          // Each new category starts with nothing selected, so no choice carries over to rows that
          // now stand for something else.
          SetToggle(pEntry, false);
        });
    return;
  }
  items->MapData<data::Obtainable, UIModelContextBase>(
      Candidates(pType), [this, &packages](UIModelContextBase* pEntry, const data::Obtainable& pObtainable, int32_t) {
        if (pEntry == nullptr) return;
        pEntry->ClearValues();
        // The row gets its own copy of the obtainable, because the candidate list is a temporary
        // that ends with this call.
        pEntry->SetValue("Context", Value::Record(std::make_shared<data::Obtainable>(pObtainable)));
        if (packages) pEntry->SetValues(&packages->GetFromObtainable(pObtainable.Type, pObtainable.SubType));
        SetToggle(pEntry, false);
      });
}

// Accepts a whole number only when the number fills the text to its end: "25" and "-5" are taken,
// while "12x" stops after 2 of 3 characters and is ignored. Empty text and numbers beyond 64 bits
// throw and leave the last quantity in place, so it can differ from what the field shows.
void InventoryDebugMenuUI::SetQuantity(const std::string& pInputQuantity) {
  try {
    size_t used = 0;
    const long long value = std::stoll(pInputQuantity, &used);
    if (used == pInputQuantity.size()) currentQuantity = value;
  } catch (const std::exception&) {
    // Not a whole number: the quantity stays.
  }
}

void InventoryDebugMenuUI::SetAll(bool pOn) {
  for (UIModelContextBase* entry : Entries()) SetToggle(entry, pOn);
}

void InventoryDebugMenuUI::OnAddSelected() {
  std::vector<data::Obtainable> granted;
  uint64_t total = 0;  // the 64-bit sum wraps as it would in two's complement
  // Adds the quantity once per selected row, so 3 rows at quantity 5 give "15 entries added!". The
  // sum is unsigned because signed overflow is undefined; the cast back to int64_t restores
  // negative sums, so 2 rows at -5 print -10.
  const auto add = [this, &total] { total += static_cast<uint64_t>(currentQuantity); };
  const bool mercenaries = currentInventory == InventoryType::MercExperience || currentInventory == InventoryType::MercSkillLevel;
  if (currentInventory == InventoryType::MercSkillLevel) {
    // The skill call takes a 32-bit level, so the 64-bit quantity is limited before the cast:
    // 3000000000 becomes 2147483647 instead of wrapping to a negative number. Here the quantity is
    // the target level, not an amount to add.
    const int32_t target = static_cast<int32_t>(std::clamp<int64_t>(currentQuantity, INT32_MIN, INT32_MAX));
    for (const auto& upgrade : GetSelectedItemsFromUI<DebugSkillUpgrade>()) {
      add();
      if (cheatManager && upgrade->playerMercenary) {
        cheatManager->UpgradeMercenarySkill(upgrade->playerMercenary->MercenaryId(), upgrade->skillId, target);
      }
    }
  } else if (currentInventory == InventoryType::MercExperience) {
    const auto table = gameData() ? gameData()->Mercenaries() : nullptr;
    for (const auto& mercenary : GetSelectedItemsFromUI<IPlayerMercenary>()) {
      add();
      const data::MercenaryData* row = table ? table->GetMercenaryFromId(mercenary->MercenaryId()) : nullptr;
      if (!cheatManager || row == nullptr || !gameData()) continue;
      // Caught per mercenary, so one failing grant is logged and the remaining selected ones still
      // get theirs.
      try {
        cheatManager->GrantMercenaryExperience(std::make_shared<SimMercenary>(*row, 1, *gameData(), nullptr, false), currentQuantity);
      } catch (const std::exception& pError) {
        Debug::LogError("Cheats", std::string("The experience grant failed: ") + pError.what());
      }
    }
  } else {
    for (const auto& obtainable : GetSelectedItemsFromUI<data::Obtainable>()) {
      // The amount is put in here, at the press, so a quantity changed after the rows were
      // selected still counts.
      granted.push_back(data::Obtainable{obtainable->Type, obtainable->SubType, currentQuantity});
      add();
    }
  }
  UIModelContextBase* screen = GetComponent<UIModelContextBase>();
  if (mercenaries) {
    // Each mercenary grant reports through its own task; the line is written at once.
    if (screen != nullptr) screen->SetValue("MessageBox", Value(std::to_string(static_cast<int64_t>(total)) + " entries added!"));
    return;
  }
  // Obtainables go out as one grant with one task, unlike the mercenary categories, so a single
  // result line can report how it ended.
  const auto task = cheatManager ? cheatManager->GrantObtainables(granted) : nullptr;
  // A missing cheat manager and a manager that returns no task end in the same message. Without a
  // screen context the grant has still been asked for, but there is nowhere to write its result.
  if (!task || screen == nullptr) {
    if (screen != nullptr) screen->SetValue("MessageBox", Value(std::string("Grant failed: no developer grants")));
    return;
  }
  // The result line is written once the grant has ended, naming a failure.
  const std::weak_ptr<const void> self = LifeToken();
  // Built now, because the handlers run after this method has returned and its local sum is gone.
  const std::string done = std::to_string(static_cast<int64_t>(total)) + " entries added!";
  // Both handlers test the life token before touching screen: it is a plain pointer to a component
  // on the window's own object, which may be closed while the grant is still running.
  task->ThenRunInMainThread([self, screen, done] {
        if (!self.expired()) screen->SetValue("MessageBox", Value(done));
      })
      ->RecoverInMainThreadWith([self, screen](std::exception_ptr pError) {
        if (self.expired()) return;
        // Stays in place when there is no exception or one not derived from std::exception, so the
        // line always names some reason.
        std::string reason = "unknown error";
        try {
          if (pError) std::rethrow_exception(pError);
        } catch (const std::exception& pFailure) {
          reason = pFailure.what();
        } catch (...) {
        }
        screen->SetValue("MessageBox", Value("Grant failed: " + reason));
      });
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
