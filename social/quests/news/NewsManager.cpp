#include "social/quests/news/NewsManager.h"

#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "data/core/NewsGameData.h"

namespace vyk::quillon::news {

NewsManager::NewsManager(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {}

void NewsManager::GenerateModelContext() {
  // New containers each time: an open pop-up keeps the context it was opened with.
  newsContent = std::make_shared<library::ValueList>();
  modelContext = std::make_shared<library::ValueDictionary>();
  modelContext->insert_or_assign("title", library::Value(std::string("NewsTitle")));
  modelContext->insert_or_assign("description", library::Value(std::string("NewsDescription")));
  modelContext->insert_or_assign("content", library::Value(newsContent));
  const auto table = gameData ? gameData->News() : nullptr;
  if (!table) return;
  for (const data::NewsData& row : table->GetAllNews()) {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("LocNameReference", library::Value(row.LocReference.value_or(std::string())));
    newsContent->push_back(library::Value(std::move(entry)));
  }
}

void NewsManager::ShowAllNews() {
  GenerateModelContext();
  const auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->OpenWindow(std::make_shared<VariableContentUIData>("NewsPopup", true, "NewsPopup", modelContext));
}

}  // namespace vyk::quillon::news
