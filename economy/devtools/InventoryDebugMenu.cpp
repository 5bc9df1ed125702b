/*
 * Draws a developer page for inventory input in immediate mode: the widgets are issued again on
 * each draw, and the edited values live in the object's fields between draws. The constructor sets
 * the validator and default texts, Draw opens the page's window, and DrawWindow fills it and
 * reacts to the buttons.
 */
#include "economy/devtools/InventoryDebugMenu.h"

#if defined(VYK_DEBUG)

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/di/Container.h"
#include "economy/devtools/InventoryDebugMenuUIData.h"
#include "log/Debug.h"
#include "platform/engine/GUI.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {

InventoryDebugMenu::InventoryDebugMenu(std::weak_ptr<IWindowUIManager> pWindows) : windowUIManager(std::move(pWindows)) {
  Init({});
}

void InventoryDebugMenu::Init(const std::vector<int32_t>& pItemIds) {
  SetupValidator(pItemIds);
  SetDefaultText(pItemIds);
}

void InventoryDebugMenu::SetupValidator(const std::vector<int32_t>& /*pIds*/) {
  // Zero is accepted and -1 is not.
  inventoryAmount.Validator = [](int32_t pValue) { return pValue >= 0; };
}

void InventoryDebugMenu::SetDefaultText(const std::vector<int32_t>& /*pIds*/) {
  inventoryId = DEFAULT_ID_TEXT;
  inventoryAmount.Set(1);
}

void InventoryDebugMenu::OnRetireItems(size_t pItemCount) {
  Debug::Log("Inventory", "Retired Hero for Equipement! +" + std::to_string(pItemCount));
}

void InventoryDebugMenu::Draw(float pScreenWidth) {
  using engine::GUI;
  const float height = static_cast<float>(engine::Screen::height());
  GUI::SetBackgroundColor(engine::Color{0, 0, 0, 0.5F});
  // The margin is 20 on each side: a 1000 by 600 screen gives a window of 960 by 560.
  GUI::Window(WINDOW_ID, engine::Rect{20, 20, pScreenWidth - 40, height - 40}, [this](int pWindowId) { DrawWindow(pWindowId); },
              TITLE);
}

void InventoryDebugMenu::DrawInputField(const std::string& title, IntFieldHelper& field, float lineWidth,
                                        float lineHeight) {
  using engine::GUI;
  GUI::BeginHorizontal(lineWidth, lineHeight);
  GUI::Label(title + ":", 100);
  field.Draw(100);
  GUI::EndHorizontal();
}

void InventoryDebugMenu::DrawWindow(int /*windowId*/) {
  using engine::GUI;
  const float scale = DebugMenuController::GetDefaultScale(static_cast<float>(engine::Screen::width()),
                                                           static_cast<float>(engine::Screen::height()));
  // Kept so that the scale ends with this window's content; without the restore at the end, later
  // drawing would be scaled too.
  const engine::Matrix4x4 before = GUI::matrix();
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)) * before);
  GUI::Space(20);
  GUI::Label(HEADER);
  GUI::BeginVertical();
  GUI::BeginHorizontal(90, 30);
  GUI::Label("ID: ", 30);
  // The field returns the edited text, which must be stored back or typing would be lost on the
  // next draw.
  inventoryId = GUI::TextField(inventoryId, 300);
  GUI::EndHorizontal();
  DrawInputField("Amount: ", inventoryAmount, 200, 30);
  if (GUI::Button(ADD_BUTTON, 350)) AddGoods();
  if (GUI::Button(SPAWN_BUTTON, 350)) isSpawningHeroes = !isSpawningHeroes;
  if (GUI::Button(SHOW_BUTTON, 350)) {
    // The menu hides first, and stays hidden even when no window stack is found below.
    DebugMenuController::HideMenu();
    // The manager is held weakly, so it may be gone by now; the container is then asked instead,
    // and the local shared pointer keeps the result alive while its stack is used.
    auto windows = windowUIManager.lock();
    if (!windows && library::GameContainer::Container() != nullptr) {
      windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
    }
    IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
    if (stack != nullptr) stack->OpenWindow(std::make_shared<InventoryDebugMenuUIData>());
  }
  GUI::EndVertical();
  GUI::SetMatrix(before);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
