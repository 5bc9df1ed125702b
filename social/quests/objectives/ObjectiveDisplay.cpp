/*
 * Flattens an objective, its row and its display package into one dictionary of named values. Row
 * and packages may both be absent: the context is then an empty value and the package texts keep
 * their empty defaults, so the keys are still set.
 */
#include "social/quests/objectives/ObjectiveDisplay.h"

#include "data/core/DisplayPackageGameData.h"
#include "social/quests/objectives/SimObjective.h"

namespace vyk::quillon::objectives {

library::ValueDictionaryPtr ObjectiveDisplay::ToModelContext(const IObjective* pObjective, const IGameData* pGameData) {
  auto dictionary = std::make_shared<library::ValueDictionary>();
  if (pObjective == nullptr) return dictionary;
  const auto* row = pObjective->Data();
  // The row's parent reference comes first; an objective without a row, or whose row names no
  // parent, is looked up by its own reference.
  const std::string reference = row && row->ParentReference ? *row->ParentReference : pObjective->DataReference();
  const auto packages = pGameData ? pGameData->DisplayPackages() : nullptr;
  (*dictionary)["Context"] = row ? library::Value::Record(std::make_shared<data::Objective>(*row)) : library::Value();
  (*dictionary)["description"] = library::Value(pObjective->GetLocalizedString(pGameData));
  std::string progressText;
  std::string showGoto;
  if (packages) {
    const auto& package = packages->GetFromObjectiveName(reference);
    const std::string format = package.Get("LocProgressFormatReference", "");
    if (!format.empty()) progressText = pObjective->SubstituteCurrentAndTargetProgressIntoString(format, pGameData);
    showGoto = package.Get("ShowGoto", "");
  }
  (*dictionary)["progressString"] = library::Value(progressText);
  (*dictionary)["progress"] = library::Value(pObjective->GetProgress());
  (*dictionary)["targetAmount"] = library::Value(pObjective->ScaledTarget());
  (*dictionary)["currentAmount"] = library::Value(pObjective->CurrentProgress());
  (*dictionary)["completed"] = library::Value(pObjective->IsComplete());
  (*dictionary)["objectiveRef"] = library::Value(pObjective->DataReference());
  (*dictionary)["ShowGoto"] = library::Value(showGoto);
  // RecommendedManager reads such a record back as a non-const SimObjective, hence the cast.
  // shared_from_this throws unless a shared_ptr already owns the objective.
  if (const auto* simulated = dynamic_cast<const SimObjective*>(pObjective)) {
    (*dictionary)["SimObjective"] =
        library::Value::Record(std::const_pointer_cast<SimObjective>(simulated->shared_from_this()));
  }
  return dictionary;
}

}  // namespace vyk::quillon::objectives
