/*
 * Runs the debug menu from one static State, a stack of open pages and a visibility flag kept
 * apart from both. The heartbeat calls InputStep, which opens, pops or hides, and DrawStep, which
 * draws the main menu while no page is stacked; a button there pushes its page. Pushing and
 * popping switch the pages' objects on and off, and an active page draws itself through OnGUI.
 * Create and Destroy first discard state left by a vanished heartbeat. Without the developer menu
 * only the scale and a plain flag setter remain.
 */
#include "app/runtime/DebugMenuController.h"

#include <cmath>

#include "log/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// On a 1920 x 1080 screen the shorter side gives 1080 / 400 = 2.7; a shorter side of 320 would
// give 0.8 and is raised to 1.
float DebugMenuController::GetDefaultScale() {
  return GetDefaultScale(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

#if !defined(VYK_DEVELOPER_MENU)

// Only stores the flag: there are no subscribers in this build, and IsDebugMenuVisible answers
// false whatever is stored.
void DebugMenuController::SetDebugMenuVisible(bool pVisible) { Visible() = pVisible; }

#else

void DebugSubMenu::OnGUI() { Draw(static_cast<float>(engine::Screen::width())); }

engine::GUI::Style DebugSubMenu::TitleStyle() {
  // Taken by value, so the changes below don't alter the skin's own label. At scale 2.7 the size
  // is trunc(40.5) = 40.
  engine::GUI::Style title = engine::GUI::SkinStyle("label");
  title.fontSize = static_cast<int>(std::trunc(DebugMenuController::GetDefaultScale() * 15));
  title.alignment = engine::GUI::TextAnchor::UpperCenter;
  return title;
}

void DebugSubMenu::DrawCommonWindow(std::string_view pTitle, const std::function<void()>& pContent, bool pScaled) {
  using engine::GUI;
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  GUI::SetBackgroundColor(engine::Color{0, 0, 0, 0.5F});
  // The frame is in screen pixels while scaled content is laid out in larger units: at width 1920
  // and scale 2.7, the 1880 pixels hold about 696 units.
  GUI::Window(
      DebugMenuController::WINDOW_ID, engine::Rect{20, 20, width - 40, height - 40},
      [&](int) {
        const engine::Matrix4x4 saved = GUI::matrix();
        if (pScaled) {
          const float scale = DebugMenuController::GetDefaultScale();
          GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)));
        }
        if (pContent) pContent();
        GUI::SetMatrix(saved);
      },
      pTitle, TitleStyle());
}

bool DefaultDebugConfiguration::WasPlayerInputReceived() {
  return engine::Input::touchCount() > 3 || engine::Input::GetKey(engine::KeyCode::F1);
}

void DebugMenuController::SetDebugMenuVisible(bool pVisible) {
  if (Visible() == pVisible) return;
  // Stored before the event is raised, so a subscriber that asks for the visibility gets the new
  // value.
  Visible() = pVisible;
  // A copy: a subscriber may subscribe or unsubscribe while it runs.
  auto& event = pVisible ? S().shown : S().hidden;
  if (event.HasSubscribers()) event.Invoke();
}

void DebugMenuController::DropStaleState() {
  State& state = S();
  // Made on a heartbeat component that no longer exists?
  if (!state.initialized || !state.heartbeatIsComponent || state.heartbeatLife.Get() != nullptr) return;
  // Unlike Destroy, this neither unsubscribes from the heartbeat nor destroys the pages' objects,
  // since those pointers may no longer be valid. The configuration and the visibility flag are
  // kept.
  state.shown.Clear();
  state.hidden.Clear();
  state.availableMenus.clear();
  state.subMenuStack.clear();
  state.guiHeartbeat = nullptr;
  state.parentTransform = nullptr;
  state.heartbeatLife = nullptr;
  state.heartbeatIsComponent = false;
  state.mainMenuScrollPosition = engine::Vector2{};
  state.initialized = false;
}

void DebugMenuController::Create(std::shared_ptr<IDebugMenuConfiguration> pMenuConfiguration,
                                 library::IGUIHeartbeat* pGuiHeartbeat, engine::GameObject* pParentObject) {
  DropStaleState();
  State& state = S();
  if (state.initialized) return;
  state.guiHeartbeat = pGuiHeartbeat;
  // Null when the heartbeat isn't a component. Such a heartbeat is never detected as gone, so its
  // owner must call Destroy before it goes away.
  auto* component = dynamic_cast<engine::Component*>(pGuiHeartbeat);
  state.heartbeatIsComponent = component != nullptr;
  state.heartbeatLife = component;
  state.parentTransform = pParentObject;
  state.menuConfiguration = pMenuConfiguration ? std::move(pMenuConfiguration) : std::make_shared<DefaultDebugConfiguration>();
  state.SubMenuOpen = false;
  // Opening input already held at this point counts as a new press on the first step.
  state.WasInputReceived = false;
  // The flag outlives Destroy, so a menu left visible would otherwise reappear at once.
  SetDebugMenuVisible(false);
  if (state.guiHeartbeat != nullptr) {
    // No handle is kept: Destroy builds delegates from the same two functions to unsubscribe, so a
    // change here must be made there too.
    state.guiHeartbeat->SubscribeOnGui(library::IGUIHeartbeat::GuiDelegate(&DebugMenuController::DrawStep));
    state.guiHeartbeat->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate(&DebugMenuController::InputStep));
  }
  state.initialized = true;
}

void DebugMenuController::Destroy() {
  DropStaleState();
  State& state = S();
  if (!state.initialized) return;
  if (state.guiHeartbeat != nullptr) {
    state.guiHeartbeat->UnsubscribeOnGui(library::IGUIHeartbeat::GuiDelegate(&DebugMenuController::DrawStep));
    state.guiHeartbeat->UnsubscribeOnUpdate(library::IHeartbeat::UpdateDelegate(&DebugMenuController::InputStep));
  }
  state.shown.Clear();
  state.hidden.Clear();
  for (const MenuData& menu : state.availableMenus) {
    if (menu.SceneObject != nullptr && !menu.SceneObject->IsDestroyed()) engine::Destroy(menu.SceneObject);
  }
  state.availableMenus.clear();
  state.subMenuStack.clear();
  state.guiHeartbeat = nullptr;
  state.parentTransform = nullptr;
  state.heartbeatLife = nullptr;
  state.heartbeatIsComponent = false;
  state.mainMenuScrollPosition = engine::Vector2{};
  state.initialized = false;
}

engine::Vector2 DebugMenuController::ConfiguredButtonSize() {
  IDebugMenuConfiguration* configuration = S().menuConfiguration.get();
  // AddSubMenu asks for the size before the check for initialisation, so there may be no
  // configuration yet.
  return configuration != nullptr ? configuration->GetMainMenuButtonSize() : engine::Vector2{200, 50};
}

engine::GameObject* DebugMenuController::MakeSubMenuObject() {
  engine::GameObject* object = engine::GameObject::Create(OBJECT_PREFIX);
  // Switched off before the component is added, so that the page isn't enabled until it is pushed.
  object->SetActive(false);
  engine::DontDestroyOnLoad(object);
  if (S().parentTransform != nullptr && !S().parentTransform->IsDestroyed()) object->transform()->SetParent(S().parentTransform->transform(), false);
  return object;
}

void DebugMenuController::Register(MenuData pMenu, const DebugSubMenu& pComponent) {
  std::string type = pComponent.TypeName();
  // Keeps what follows the last "::", so a::b::Page names the object "_debug_Page".
  if (const auto colon = type.rfind("::"); colon != std::string::npos) type = type.substr(colon + 2);
  pMenu.SceneObject->SetName(OBJECT_PREFIX + type);
  Debug::Log(DEBUG_FILTER, "Debug menu page added: " + pMenu.Name);
  // Moves the entry away, so it must stay after the naming and the log line that read it.
  S().availableMenus.push_back(std::move(pMenu));
}

// The pointer leads into the list and is valid only until the list next changes, for instance by a
// registration.
const MenuData* DebugMenuController::FindMenuWithId(int pMenuId) {
  for (const MenuData& menu : S().availableMenus) {
    if (menu.Id == pMenuId) return &menu;
  }
  return nullptr;
}

void DebugMenuController::PushSubMenu(int pMenuId) {
  // Menus without an id hold -1, so a negative id would otherwise find the first of them.
  if (!S().initialized || pMenuId < 0) return;
  if (const MenuData* menu = FindMenuWithId(pMenuId)) PushSubMenu(*menu);
}

void DebugMenuController::PushSubMenu(const MenuData& pNewMenu) {
  // A copy first: pNewMenu may be an entry of the list or of the stack.
  const MenuData menu = pNewMenu;
  State& state = S();
  // The old top goes off before the new page goes on. In this order a page pushed on top of itself
  // ends up active, and PopSubMenu's matching order keeps it active when one of the two is popped.
  if (!state.subMenuStack.empty() && state.subMenuStack.back().SceneObject != nullptr) state.subMenuStack.back().SceneObject->SetActive(false);
  SetDebugMenuVisible(true);
  if (menu.SceneObject != nullptr) menu.SceneObject->SetActive(true);
  state.subMenuStack.push_back(menu);
}

void DebugMenuController::PopSubMenu() {
  State& state = S();
  if (!state.initialized || state.subMenuStack.empty()) return;
  const MenuData top = state.subMenuStack.back();
  // Removed before the objects are switched, so code run by the switch already sees the shorter
  // stack. Visibility isn't touched: popping the last page returns to the main menu if the flag is
  // set.
  state.subMenuStack.pop_back();
  if (top.SceneObject != nullptr) top.SceneObject->SetActive(false);
  if (!state.subMenuStack.empty() && state.subMenuStack.back().SceneObject != nullptr) state.subMenuStack.back().SceneObject->SetActive(true);
}

void DebugMenuController::PopAll(bool pHideMainMenu) {
  if (!S().initialized) return;
  const bool wasVisible = Visible();
  while (!S().subMenuStack.empty()) PopSubMenu();
  // A menu that was hidden stays hidden, whichever argument is given.
  SetDebugMenuVisible(wasVisible && !pHideMainMenu);
}

std::vector<MenuData> DebugMenuController::StackedMenus() { return {S().subMenuStack.rbegin(), S().subMenuStack.rend()}; }

std::vector<std::string> DebugMenuController::SubMenuTitles() {
  std::vector<std::string> titles;
  for (const MenuData& menu : S().availableMenus) titles.push_back(menu.Name);
  return titles;
}

DebugSubMenu* DebugMenuController::FindSubMenu(const std::string& pTitle) {
  for (const MenuData& menu : S().availableMenus) {
    // An entry without an object is passed over, and the search goes on to later entries of the
    // same name.
    if (menu.Name == pTitle && menu.SceneObject != nullptr) return menu.SceneObject->GetComponent<DebugSubMenu>();
  }
  return nullptr;
}

bool DebugMenuController::DrawSubMenu(const std::string& pTitle, float pScreenWidth) {
  DebugSubMenu* menu = FindSubMenu(pTitle);
  if (menu == nullptr) return false;
  // Draws whether or not the page is stacked or active, so a caller can show it outside the menu.
  menu->Draw(pScreenWidth);
  return true;
}

void DebugMenuController::InputStep() {
  State& state = S();
  if (!state.initialized || !state.menuConfiguration) return;
  // Acts only on the change from absent to present. With F1 read as up, down, down, up, down and
  // no page open, the menu opens at the first down, ignores the second, is re-armed by the release
  // and hides at the last.
  if (!state.menuConfiguration->WasPlayerInputReceived()) {
    state.WasInputReceived = false;
    return;
  }
  if (!state.WasInputReceived) {
    if (!Visible()) {
      SetDebugMenuVisible(true);
    } else if (!state.subMenuStack.empty()) {
      PopSubMenu();
    } else {
      SetDebugMenuVisible(false);
    }
  }
  state.WasInputReceived = true;
}

void DebugMenuController::DrawStep() {
  using engine::GUI;
  State& state = S();
  // Pages built on DrawCommonWindow use the same window id, so the main menu draws only while the
  // stack is empty.
  if (!state.initialized || !state.menuConfiguration || !IsShowingMainMenu()) return;
  const engine::Vector2 border = state.menuConfiguration->GetMainMenuBorderSize();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  const engine::Rect rect{border.x, border.y, width - 2 * border.x, height - 2 * border.y};
  GUI::SetBackgroundColor(state.menuConfiguration->GetMainMenuBackgroundColor());
  const float scale = GetDefaultScale();
  GUI::Style title = GUI::SkinStyle("label");
  title.fontSize = static_cast<int>(std::trunc(scale * 15));
  title.alignment = GUI::TextAnchor::UpperCenter;
  // Changes the skin's button style itself, not a copy. The size stays unscaled because
  // DrawMainMenu scales the whole content, whereas the title is sized by hand above.
  GUI::SkinStyle("button").fontSize = 15;
  GUI::Window(WINDOW_ID, rect, [](int pWindowId) { DrawMainMenu(pWindowId); }, MAIN_MENU_TITLE, title);
}

void DebugMenuController::DrawMainMenu(int /*pWindowId*/) {
  using engine::GUI;
  State& state = S();
  const float scale = GetDefaultScale();
  const engine::Vector2 border = state.menuConfiguration->GetMainMenuBorderSize();
  // The row limit in scaled units. At 1920 wide, border 50 and scale 2.7 it is 1820 / 2.7, about
  // 674, so three buttons of 200 fit and the fourth, reaching 800, starts a new row.
  const float rowLimit = (static_cast<float>(engine::Screen::width()) - 2 * border.x) / scale;
  const engine::Matrix4x4 saved = GUI::matrix();
  GUI::SetMatrix(engine::Matrix4x4::Scale(engine::Vector3(scale, scale, 1)));
  // The returned position is stored for the next pass; without that, scrolling would be lost.
  state.mainMenuScrollPosition = GUI::BeginScrollView(state.mainMenuScrollPosition);
  GUI::Space(20);
  GUI::BeginVertical();
  GUI::BeginHorizontal();
  float rowWidth = 0;
  // A copy: a button's push must not invalidate the walk.
  const std::vector<MenuData> menus = state.availableMenus;
  for (const MenuData& menu : menus) {
    if (!menu.ShowInMainMenu) continue;
    if (rowWidth + menu.ButtonSize.x > rowLimit) {
      GUI::EndHorizontal();
      GUI::BeginHorizontal();
      rowWidth = 0;
    }
    // The loop goes on after a click, so the remaining buttons are still laid out and the groups
    // below close in matching order.
    if (GUI::Button(menu.Name, menu.ButtonSize.x, menu.ButtonSize.y)) PushSubMenu(menu);
    rowWidth += menu.ButtonSize.x;
  }
  GUI::EndHorizontal();
  GUI::EndVertical();
  GUI::EndScrollView();
  // Restored last, so that the scale doesn't leak into whatever is drawn next.
  GUI::SetMatrix(saved);
}

#endif

}  // namespace vyk::quillon
