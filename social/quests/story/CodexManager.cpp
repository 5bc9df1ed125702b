/*
 * Builds the codex model as nested dictionaries and lists, joining each category and unlocked
 * entry with its display package. Everything is rebuilt per call inside one shared root, so a
 * model handed out earlier changes with the next call.
 */
#include "social/quests/story/CodexManager.h"

#include "data/core/DisplayPackageGameData.h"
#include "data/core/NewsGameData.h"

namespace vyk::quillon {

namespace {

// Category ids and entry ids are both looked up here; without a package table the contents of a
// default package are returned.
library::Value PackageOf(const DisplayPackageGameData* pPackages, int32_t pId) {
  if (pPackages == nullptr) return data::DisplayPackageData().ContentsView();
  return pPackages->GetFromCodexId(pId).ContentsView();
}

}  // namespace

library::ValueDictionaryPtr CodexManager::CreateModelContext() {
  root->clear();
  auto categories = std::make_shared<library::ValueList>();
  // Inserted before the codex check so the key exists even on the early return; the list is filled
  // afterwards through the shared pointer.
  root->insert_or_assign(CATEGORIES_KEY, library::Value(categories));
  const auto codex = gameData ? gameData->Codex() : nullptr;
  if (!codex) return root;
  const auto packages = gameData->DisplayPackages();
  for (const int32_t categoryId : codex->GetAllCategoryIds()) {
    auto category = std::make_shared<library::ValueDictionary>();
    category->insert_or_assign(PACKAGE_KEY, PackageOf(packages.get(), categoryId));
    category->insert_or_assign(ID_KEY, library::Value(categoryId));
    auto entries = std::make_shared<library::ValueList>();
    category->insert_or_assign(ENTRIES_KEY, library::Value(entries));
    for (const data::CodexEntryData& entry : codex->GetEntriesFromCategory(categoryId)) {
      const std::string condition = entry.Condition.value_or(std::string());
      const bool unlocked = condition.empty() || (conditions && conditions->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr)));
      if (!unlocked) continue;
      auto node = std::make_shared<library::ValueDictionary>();
      node->insert_or_assign(PACKAGE_KEY, PackageOf(packages.get(), entry.Id));
      node->insert_or_assign(ID_KEY, library::Value(entry.Id));
      entries->push_back(library::Value(node));
    }
    // Added even when all its entries are locked, so a category can appear with an empty list.
    categories->push_back(library::Value(category));
  }
  return root;
}

}  // namespace vyk::quillon
