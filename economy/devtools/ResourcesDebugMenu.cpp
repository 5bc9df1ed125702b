#include "economy/devtools/ResourcesDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "net/messages/DeveloperMessages.h"
#include "platform/engine/GUI.h"

namespace vyk::quillon {

void ResourcesDebugMenu::Initialize() {
  const auto data = gameData.lock();
  const auto types = data ? data->GlobalTypeGameData() : nullptr;
  if (!types || !resourceAmountDictionary.empty()) return;
  for (const std::string& name : types->GetResourceTypes()) resourceAmountDictionary.insert_or_assign(name, IntFieldHelper{});
  Reset();
}

void ResourcesDebugMenu::Reset() {
  for (auto& [name, field] : resourceAmountDictionary) field.Set(0);
}

bool ResourcesDebugMenu::AreValidAmounts() const {
  for (const auto& [name, field] : resourceAmountDictionary) {
    if (!field.IsValid()) return false;
  }
  return true;
}

void ResourcesDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  Initialize();
  GUI::Label(TITLE, pScreenWidth);
  GUI::Space(20);
  GUI::Label(HEADER);
  for (auto& [name, field] : resourceAmountDictionary) {
    GUI::Label(name + ":", 100);
    field.Draw(100);
  }
  if (GUI::Button(ADD_BUTTON, 200)) AddResources();
  if (GUI::Button(LOTS_BUTTON, 200)) AddLotsOfResources();
}

void ResourcesDebugMenu::AddResources() {
  if (!AreValidAmounts()) return;
  const auto data = gameData.lock();
  const auto types = data ? data->GlobalTypeGameData() : nullptr;
  std::vector<data::ResourceAmount> amounts;
  for (const auto& [name, field] : resourceAmountDictionary) {
    if (field.Value == 0 || !types) continue;
    amounts.push_back(data::ResourceAmount{field.Value, types->GetResourceIdFromTypeName(name)});
  }
  AddResourcesToAccount(amounts);
  Reset();
}

void ResourcesDebugMenu::AddLotsOfResources() {
  const auto data = gameData.lock();
  const auto types = data ? data->GlobalTypeGameData() : nullptr;
  if (!types) return;
  std::vector<data::ResourceAmount> amounts;
  for (const auto& [name, field] : resourceAmountDictionary) {
    amounts.push_back(data::ResourceAmount{LOTS, types->GetResourceIdFromTypeName(name)});
  }
  AddResourcesToAccount(amounts);
}

void ResourcesDebugMenu::AddResourcesToAccount(const std::vector<data::ResourceAmount>& pResourcesToAdd) {
  const auto connection = serverConnection.lock();
  if (pResourcesToAdd.empty() || !connection) return;
  connection->SendMessageTask(std::make_shared<network::servermessages::DebugGrantResourcesNetRequest>(pResourcesToAdd), false);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
