/*
 * Draws the resource grant page and turns its fields into a server request. Draw first calls
 * Initialize, which fills resourceAmountDictionary once, and then opens the window whose content
 * DrawWindow lays out. Both buttons walk that shared dictionary and end in AddResourcesToAccount,
 * the one place that sends.
 */
#include "economy/devtools/ResourcesDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "net/messages/DeveloperMessages.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

void ResourcesDebugMenu::Initialize() {
  const auto data = gameData.lock();
  const auto types = data ? data->GlobalTypeGameData() : nullptr;
  // Draw comes through here on every pass, so the check for a filled dictionary is what keeps
  // Reset from wiping typed amounts. While the type table is missing, nothing is made and the next
  // pass tries again.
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
  const float height = static_cast<float>(engine::Screen::height());
  GUI::SetBackgroundColor(engine::Color{0, 0, 0, 0.5F});
  GUI::Window(WINDOW_ID, engine::Rect{20, 20, pScreenWidth - 40, height - 40}, [this](int pWindowId) { DrawWindow(pWindowId); },
              TITLE);
}

void ResourcesDebugMenu::DrawWindow(int /*pWindowId*/) {
  using engine::GUI;
  const float scale = DebugMenuController::GetDefaultScale(static_cast<float>(engine::Screen::width()),
                                                           static_cast<float>(engine::Screen::height()));
  scrollPosition = GUI::BeginScrollView(scrollPosition);
  // The matrix in force is remembered and put back before the scroll view ends; otherwise the
  // scale would also apply to what is drawn afterwards.
  const engine::Matrix4x4 before = GUI::matrix();
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)) * before);
  GUI::Space(20);
  GUI::Label(HEADER);
  GUI::BeginVertical();
  // Each row looks its field up again by name but adds and removes none, so this loop's iteration
  // stays valid.
  for (auto& [name, field] : resourceAmountDictionary) DrawAndUpdateResource(name, 200, 30);
  GUI::EndVertical();
  GUI::BeginHorizontal();
  if (GUI::Button(ADD_BUTTON, 200)) {
    AddResources();
    GUI::ClearFocus();
  }
  // Saved so that the yellow applies to the second button alone.
  const engine::Color background = GUI::backgroundColor();
  GUI::SetBackgroundColor(engine::Color{1, 0.92F, 0.016F, 1});
  if (GUI::Button(LOTS_BUTTON, 200)) {
    AddLotsOfResources();
    GUI::ClearFocus();
  }
  GUI::SetBackgroundColor(background);
  GUI::EndHorizontal();
  GUI::SetMatrix(before);
  GUI::EndScrollView();
}

void ResourcesDebugMenu::DrawAndUpdateResource(const std::string& idx, float pLineWidth, float pLineHeight) {
  using engine::GUI;
  auto found = resourceAmountDictionary.find(idx);
  if (found == resourceAmountDictionary.end()) return;
  GUI::BeginHorizontal(pLineWidth, pLineHeight);
  GUI::Label(idx + ":", 100);
  found->second.Draw(100);
  GUI::EndHorizontal();
}

void ResourcesDebugMenu::AddResources() {
  if (!AreValidAmounts()) return;
  const auto data = gameData.lock();
  const auto types = data ? data->GlobalTypeGameData() : nullptr;
  std::vector<data::ResourceAmount> amounts;
  for (const auto& [name, field] : resourceAmountDictionary) {
    // Fields of 0, 250 and 0 give a single entry of 250. With zeros throughout, the list stays
    // empty and AddResourcesToAccount sends nothing.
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
  // Only the names are used here: the typed values are neither read nor reset, so an invalid field
  // does not block this grant.
  for (const auto& [name, field] : resourceAmountDictionary) {
    amounts.push_back(data::ResourceAmount{LOTS, types->GetResourceIdFromTypeName(name)});
  }
  AddResourcesToAccount(amounts);
}

void ResourcesDebugMenu::AddResourcesToAccount(const std::vector<data::ResourceAmount>& resourcesToAdd) {
  const auto connection = serverConnection.lock();
  if (resourcesToAdd.empty() || !connection) return;
  connection->SendMessageTask(std::make_shared<network::servermessages::DebugGrantResourcesNetRequest>(resourcesToAdd), false);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
