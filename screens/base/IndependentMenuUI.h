#pragma once
// IndependentMenuUI (scene "IndependentMenuUI" by default): a small menu window configured by the
// independent menu table. Each location of the window (MenuLocations) shows the buttons the table
// names for the data's menu at that location; each button's context holds its display package
// under "Display", and a tap runs "Display/Function" as a named action of the menu's own table
// (IndependentMenuFunctionMap: sub-menus, closing). The header (TopInfoContext) takes the data's
// non-empty text ids under "Title", "Description", "Subtitle" and "Error".
//
//   - A menu id or a location the table does not know gives empty locations.
//   - CLOSE_INDEPENDENT_MENUS closes the menu when its list is empty or names the menu's id.
//   - Set-up raises SELECTION_MENU_SHOWN with the menu's canvas; tear-down SELECTION_MENU_CLOSED.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/INotificationCenter.h"
#include "logic/actions/IndependentMenuFunctionMap.h"
#include "logic/actions/IndependentMenuUI.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon::menus {

struct MenuLocation {
  std::string LocationId;
  engine::Ref<UIArray> LocationArray;
};

class IndependentMenuUI final : public engine::Cloneable<IndependentMenuUI, AshveldWorldUI<IndependentMenuUIData>>,
                                public ::vyk::quillon::IndependentMenuUI {
 public:
  static constexpr const char* SCENE_NAME = "IndependentMenuUI";
  static constexpr const char* FUNCTION_KEY = "Display/Function";
  // A button's name, from its display package; the header's texts, each shown once given.
  static constexpr const char* BUTTON_LABEL = "Label";
  static constexpr const char* HEADER_TEXTS[] = {"Title", "Description", "Subtitle", "Error"};
  // The locations of the scene built here, in order.
  static inline const std::vector<std::string> LOCATION_IDS{"top", "left", "right", "bottom"};

  std::vector<MenuLocation> MenuLocations;
  engine::Ref<engine::Canvas> ScreenSpaceCanvas;
  engine::Ref<UIModelContextBase> TopInfoContext;

  IndependentMenuUI() = default;
  IndependentMenuUI(const IndependentMenuUI& pOther);
  ~IndependentMenuUI() override;

  static void BuildTemplate(engine::GameObject* pRoot);
  // Registers the scene under pSceneName (SCENE_NAME by default).
  static void RegisterScene(const std::string& pSceneName = SCENE_NAME);

  std::shared_ptr<IndependentMenuUIData> MenuData() const override;
  void CloseWindow() override { AshveldWorldUI<IndependentMenuUIData>::CloseWindow(); }

  void MapButtonRef(UIModelContextBase* pItem, const std::string& pButtonReference, int32_t pIndex);
  void OnButtonClicked(UIModelContextBase* pButton);
  void OnCloseExistingNotified(const std::vector<std::string>& pMenuIds);

  IndependentMenuFunctionMap* FunctionMap() const { return functionMap.get(); }

 protected:
  void Setup(IndependentMenuUIData& pData) override;
  void TearDown() override;

 private:
  void StopListening();

  std::shared_ptr<IndependentMenuFunctionMap> functionMap;
  std::shared_ptr<library::INotificationCenter> listeningCenter;
  library::NotifyDelegate<std::vector<std::string>> closeListener;
};

}  // namespace vyk::quillon::menus
