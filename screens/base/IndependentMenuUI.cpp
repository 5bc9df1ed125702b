/*
 * Builds and runs a menu window whose buttons come from game data, chosen by the menu's id and a
 * location on the screen. BuildTemplate makes one hidden button and one array per location; Setup
 * maps the button references onto the arrays, fills the header and starts listening for the
 * request to close. A click travels from the button's context up to the window, which calls the
 * function named in that context. Listening begins in Setup and must end through StopListening,
 * which Setup, TearDown and the destructor all call.
 */
#include "screens/base/IndependentMenuUI.h"

#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IndependentMenuGameData.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon::menus {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* object = engine::GameObject::CreateUI(pName);
  object->transform()->SetParent(pParent->transform(), false);
  return object;
}

}  // namespace

// The copied references still point at the source's objects. The fixup replaces them with their
// copies once the clone map is known; without it the clone would fill the source's arrays and
// header. The function map and the close listener aren't copied, so a clone calls and hears
// nothing until its own Setup.
IndependentMenuUI::IndependentMenuUI(const IndependentMenuUI& pOther)
    : Cloneable(pOther),
      ::vyk::quillon::IndependentMenuUI(),
      MenuLocations(pOther.MenuLocations),
      ScreenSpaceCanvas(pOther.ScreenSpaceCanvas),
      TopInfoContext(pOther.TopInfoContext) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (MenuLocation& location : MenuLocations) location.LocationArray = pMap.CopyOfAs(location.LocationArray.Get());
    ScreenSpaceCanvas = pMap.CopyOfAs(ScreenSpaceCanvas.Get());
    TopInfoContext = pMap.CopyOfAs(TopInfoContext.Get());
  });
}

// An exception leaving a destructor ends the program, so whatever StopListening lets through is
// stopped here.
IndependentMenuUI::~IndependentMenuUI() {
  try {
    StopListening();
  } catch (const std::exception&) {
  }
}

// Creates the camera, the canvas, the header texts and one button list per location. The window
// component is added before the lists because the loop at the end stores each list in its
// MenuLocations.
void IndependentMenuUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  Child(pRoot, "UICamera")->AddComponent<engine::Camera>();
  engine::GameObject* canvasObject = Child(pRoot, "ScreenSpaceCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  auto* header = Child(canvasObject, "TopInfo")->AddComponent<SceneModelContext>();
  for (const char* key : HEADER_TEXTS) {
    engine::GameObject* holder = Child(header->gameObject(), key);
    // The view sits on the holder, which stays active, and switches the text beneath it. On the
    // text itself it would be switched off together with its target.
    auto* shown = holder->AddComponent<UIModelActiveView>();
    shown->Key = key;
    shown->KeyExistent = true;
    engine::GameObject* text = Child(holder, "Text");
    shown->Target = text;
    auto* label = text->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->TextComponent = text->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
    text->SetActive(false);
  }
  auto* window = pRoot->AddComponent<IndependentMenuUI>();
  window->ScreenSpaceCanvas = canvas;
  window->TopInfoContext = header;
  engine::GameObject* locations = Child(canvasObject, "Locations");
  for (const std::string& id : LOCATION_IDS) {
    engine::GameObject* list = Child(locations, id);
    engine::GameObject* button = Child(list, "Button");
    auto* context = button->AddComponent<SceneModelContext>();
    // The listener's target is the button's own context, and the window is looked up at the moment
    // of the click. That tells the window which button was pressed without storing a window
    // pointer in each one.
    buttonwiring::AddButton(button)->onClick.AddPersistentListener(context, [](UIModelContextBase& pContext) {
      if (auto* menu = pContext.gameObject()->GetComponentInParent<IndependentMenuUI>(true)) menu->OnButtonClicked(&pContext);
    });
    engine::GameObject* name = Child(button, BUTTON_LABEL);
    auto* nameView = name->AddComponent<UIModelLabelView>();
    nameView->Key = "Display/LocNameReference";
    nameView->TextComponent = name->AddComponent<engine::Text>();
    nameView->TextComponent->SetRaycastTarget(false);
    // Only a pattern for the array's items, so it stays hidden.
    button->SetActive(false);
    window->MenuLocations.push_back(MenuLocation{id, list->AddComponent<UIArray>()});
  }
}

void IndependentMenuUI::RegisterScene(const std::string& pSceneName) {
  // The name is captured by value, since the builder runs after this function has returned and the
  // caller's string may be gone.
  engine::SceneManager::RegisterScene(pSceneName, [pSceneName](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(pSceneName)); });
}

// Null when there is no window data or it is of another type, so callers must test it.
std::shared_ptr<IndependentMenuUIData> IndependentMenuUI::MenuData() const {
  return std::dynamic_pointer_cast<IndependentMenuUIData>(WindowData());
}

void IndependentMenuUI::Setup(IndependentMenuUIData& pData) {
  // Drops a registration left by an earlier Setup, so that one window never holds two.
  StopListening();
  // 1.
  functionMap = library::GameContainer::IsAvailable() ? library::GameContainer::Instantiate<IndependentMenuFunctionMap>()
                                                      : std::make_shared<IndependentMenuFunctionMap>();
  // 2.
  const auto menus = gameData() ? gameData()->IndependentMenuData() : nullptr;
  std::vector<std::string> references;
  for (const MenuLocation& location : MenuLocations) {
    // The vector is reused for each location; clearing it keeps one location's buttons out of the
    // next. Without menu data it stays empty and each array is mapped to no items.
    references.clear();
    if (menus) menus->GetButtonReferences(pData.menuId, location.LocationId, references);
    if (UIArray* array = location.LocationArray.Get()) {
      array->MapData<std::string, UIModelContextBase>(
          references, [this](UIModelContextBase* pItem, const std::string& pReference, int32_t pIndex) { MapButtonRef(pItem, pReference, pIndex); });
    }
  }
  // 3.
  if (pData.HasDisplayData) {
    if (UIModelContextBase* header = TopInfoContext.Get()) {
      const std::pair<const char*, const std::string*> texts[] = {
          {"Title", &pData.TitleLocID}, {"Description", &pData.DescriptionLocID}, {"Subtitle", &pData.SubtitleLocID}, {"Error", &pData.ErrorLocID}};
      for (const auto& [key, id] : texts) {
        // Empty ids are skipped so their key isn't set, because the header's views show a text
        // when its key exists. With a title and an empty subtitle, only the title is written.
        if (!id->empty()) header->SetValue(key, Value(*id));
      }
    }
  }
  // 4.
  if (notificationCenter()) {
    closeListener = decltype(closeListener)::From(this, &IndependentMenuUI::OnCloseExistingNotified);
    notificationCenter()->AddListener(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, closeListener);
    // Remembers the centre that was actually used, so removal goes to that one whatever
    // notificationCenter() returns later.
    listeningCenter = notificationCenter();
    // 5.
    notificationCenter()->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, ScreenSpaceCanvas.Get());
  }
  // 6.
  SetCameraPositionForScreenSpace(ScreenSpaceCanvas.Get());
  // 7.
  AshveldWorldUI<IndependentMenuUIData>::Setup(pData);
}

// Gives up the stored centre before removing the listener, so a repeated call, such as the
// destructor's after TearDown, returns at once.
void IndependentMenuUI::StopListening() {
  const auto center = std::move(listeningCenter);
  listeningCenter.reset();
  if (!center) return;
  try {
    center->RemoveListener(GameFunctionMap::CLOSE_INDEPENDENT_MENUS, closeListener);
  } catch (const std::logic_error&) {
    // The centre was disposed first: its listeners went with it.
  }
}

void IndependentMenuUI::TearDown() {
  // Stops listening before the closing is announced, so a close request sent in answer to it can't
  // reach this window again.
  StopListening();
  if (notificationCenter()) notificationCenter()->Notify(PlayerBaseNotifications::SELECTION_MENU_CLOSED);
  AshveldWorldUI<IndependentMenuUIData>::TearDown();
}

// Puts the display package named by the reference into the item's context, where the button's
// label and its click look for their values. Without an item or a package table nothing is
// changed.
void IndependentMenuUI::MapButtonRef(UIModelContextBase* pItem, const std::string& pButtonReference, int32_t) {
  if (pItem == nullptr) return;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  if (!packages) return;
  pItem->SetValue(std::string(UIModelContextBase::DISPLAY_PACKAGE_KEY),
                  Value(UIModelContextBase::ToDisplayableType(packages->GetFromName(pButtonReference))));
}

// Does nothing before Setup has made the function map, or when the button's context names no
// function.
void IndependentMenuUI::OnButtonClicked(UIModelContextBase* pButton) {
  if (pButton == nullptr || !functionMap) return;
  std::string function;
  if (!pButton->SearchWithKey(FUNCTION_KEY, function, false) || function.empty()) return;
  // The cast picks the base class of the same name in the outer namespace, not this class.
  functionMap->Call(function, static_cast<::vyk::quillon::IndependentMenuUI*>(this));
}

// An empty list asks every listening menu to close; otherwise the list must contain this menu's
// id. For the id "b", both {} and {"a", "b"} close it and {"a"} doesn't. The loop only sets a
// flag, so an id listed twice still closes the window once.
void IndependentMenuUI::OnCloseExistingNotified(const std::vector<std::string>& pMenuIds) {
  const auto data = MenuData();
  bool close = pMenuIds.empty();
  for (const std::string& id : pMenuIds) {
    if (data && id == data->menuId) close = true;
  }
  if (close) CloseWindow();
}

}  // namespace vyk::quillon::menus
