#include "screens/heroes/GearInventoryUI.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/Backpack.h"
#include "data/core/ConditionGameData.h"
#include "data/core/ItemGameData.h"
#include "data/text/GameText.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/heroes/GearBackpack.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

template <class T>
T* Part(engine::Component& pWindow, const char* pName) {
  engine::Transform* found = pWindow.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The obtainable under "Context", boxed or shared.
std::optional<data::Obtainable> ContextObtainable(const library::ValueDictionary& pItem) {
  const auto found = pItem.find("Context");
  if (found == pItem.end()) return std::nullopt;
  if (const auto* boxed = found->second.Unbox<data::Obtainable>()) return *boxed;
  if (const auto shared = found->second.AsRecord<data::Obtainable>()) return *shared;
  return std::nullopt;
}

}  // namespace

void GearInventoryUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  bar->AddComponent<TitleBar>();
  for (const char* name : {"Consumables", "Junk"}) {
    engine::GameObject* list = Child(pRoot, name);
    auto* context = list->AddComponent<SceneModelContext>();
    auto* backpack = list->AddComponent<Backpack>();
    backpack->Context = context;
    backpack->CurrentBackpackKey = std::string(name) + "Backpack";
    backpack->ListKey = "Items";
  }
  engine::GameObject* gear = Child(pRoot, "Gear");
  auto* gearContext = gear->AddComponent<SceneModelContext>();
  auto* gearList = gear->AddComponent<GearBackpack>();
  gearList->Context = gearContext;
  gearList->CurrentBackpackKey = "GearBackpack";
  gearList->ListKey = "Items";
  gearList->StartPopulatingOnStart = true;
  pRoot->AddComponent<GearInventoryUI>();
}

void GearInventoryUI::RegisterScene() {
  engine::SceneManager::RegisterScene(GearInventoryUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(GearInventoryUIData::SCENE_NAME));
  });
}

void GearInventoryUI::Setup(GearInventoryUIData& pData) {
  title = Part<TitleBar>(*this, "TitleBar");
  consumablesBackpack = Part<Backpack>(*this, "Consumables");
  junkBackpack = Part<Backpack>(*this, "Junk");
  gearBackpack = Part<GearBackpack>(*this, "Gear");
  if (TitleBar* bar = title.Get()) bar->SetData(GameText::Get(GEAR_STORAGE_NAME_TEXT), [this] { CloseWindow(); });
  if (di::Container* container = library::GameContainer::Container()) {
    conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  }
  if (Backpack* consumables = consumablesBackpack.Get()) {
    consumables->SetCustomDataPopulation([this](const library::ValueDictionaryPtr& pItem) { MarkConsumable(pItem); });
  }
  AshveldUI::Setup(pData);
}

void GearInventoryUI::MarkConsumable(const library::ValueDictionaryPtr& pItem) const {
  if (!pItem) return;
  const auto obtainable = ContextObtainable(*pItem);
  if (!obtainable || obtainable->Type != 0) return;
  const auto items = gameData() ? gameData()->Items() : nullptr;
  const auto row = items ? items->GetItem(obtainable->SubType) : nullptr;
  if (!row) return;
  pItem->insert_or_assign("IsIndependent", Value(row->IsIndependent));
  pItem->insert_or_assign("localOwned", Value(true));
  const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(row.get());
  if (tree == nullptr) {
    pItem->insert_or_assign("conditionPassed", Value(true));
    return;
  }
  pItem->insert_or_assign("Tree", Value(tree->ProbabilityTree.value_or("")));
  const std::string condition = tree->Condition.value_or("");
  if (!conditionEvaluator || conditionEvaluator->EvaluateCondition(condition, nullptr)) {
    pItem->insert_or_assign("conditionPassed", Value(true));
    return;
  }
  pItem->insert_or_assign("conditionPassed", Value(false));
  const auto set = gameData()->GetConditionData(condition);
  pItem->insert_or_assign("conditionFailedDesc", Value(set ? ConditionGameData::GetLocalizedDescription(*set) : std::string()));
}

void GearInventoryUI::TearDown() {
  if (GearBackpack* gear = gearBackpack.Get()) gear->TearDown();
  AshveldUI::TearDown();
}

}  // namespace vyk::quillon
