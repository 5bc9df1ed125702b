/*
 * Turns the type and sub type found in the model into a display package and copies it, with the
 * amount or level, into the target context. All the work happens on a context change; QuickSetup
 * only makes sure beforehand that there is a target where the object has one.
 */
#include "economy/inventory/UIModelObtainableView.h"

#include "records/Obtainable.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "binding/context/ModelContextGameSystems.h"

namespace vyk::quillon {

namespace {

void CopyPackage(const data::DisplayPackageData& pPackage, UIModelContextBase& pTarget) {
  // A key without a value is written as an empty value, so it replaces whatever the target held
  // under that key.
  for (const auto& [key, value] : pPackage.GetContents()) {
    pTarget.SetValue(key, value ? library::Value(*value) : library::Value());
  }
}

}  // namespace

void UIModelObtainableView::QuickSetup() {
  UIModelView::QuickSetup();
  if (!TargetContext.Get()) TargetContext = GetComponent<UIModelContextBase>();
}

void UIModelObtainableView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  UIModelContextBase* target = TargetContext.Get();
  UIModelContextBase* model = GetModel();
  if (target == nullptr || model == nullptr || ObtainableTypeKey.empty() || ObtainableSubTypeKey.empty() ||
      ObtainableAmountKey.empty()) {
    return;
  }
  int32_t type = 0;
  int32_t subType = 0;
  if (!model->SearchWithKey(ObtainableTypeKey, type, true) || !model->SearchWithKey(ObtainableSubTypeKey, subType, true)) {
    return;
  }
  const IGameData* gameData = nullptr;
  if (ModelContextGameSystems* systems = UIModelContextBase::GameSystems()) gameData = systems->GameData().get();
  const data::DisplayPackageData& package =
      ObtainableExtensions::GetDisplayPackage(data::Obtainable{type, subType, 0}, gameData);
  int64_t amount = 0;
  if (model->SearchWithKey(ObtainableAmountKey, amount, true)) {
    // The package goes first so that the model's amount wins over a package entry called "amount"
    // or "Amount".
    CopyPackage(package, *target);
    target->SetValue("amount", library::Value(amount));
    target->SetValue("Amount", library::Value(amount));
  }
  int64_t level = 0;
  if (!ObtainableLevelKey.empty() && model->SearchWithKey(ObtainableLevelKey, level, true)) {
    // Copied here as well, because a level may come without an amount.
    CopyPackage(package, *target);
    target->SetValue("level", library::Value(level));
    target->SetValue("Level", library::Value(level));
  }
}

}  // namespace vyk::quillon
