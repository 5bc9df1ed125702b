/*
 * Registers the menu actions by name and carries each out on the menu of the pressed button. A
 * handler takes everything it needs from that menu's data: the window stack, the layer, the scene
 * and the camera key. The arguments of the action arrive separately, in functionParams.
 */
#include "logic/actions/IndependentMenuFunctionMap.h"

#include <memory>

namespace vyk::quillon {

void IndependentMenuFunctionMap::RegisterContextFunctions() {
  // Starts from an empty table, so registering again leaves no old entries. The handlers hold a
  // plain pointer to this map and must not run after it is gone.
  registeredContextFunctionMap = {};
  AddContextFunction("OpenSubMenu", [this](IndependentMenuUI* pMenu) { OpenSubMenu(pMenu); });
  AddContextFunction("CloseMenu", [this](IndependentMenuUI* pMenu) { CloseMenu(pMenu); });
  AddContextFunction("CloseAllMenu", [this](IndependentMenuUI* pMenu) { CloseAllMenu(pMenu); });
}

void IndependentMenuFunctionMap::OpenResearch() {
  GameFunctionMap::OpenResearch();
  // Without a context menu this returns early, and only the general action has run.
  CloseAllMenu(context);
}

void IndependentMenuFunctionMap::OpenSubMenu(IndependentMenuUI* pMenu) {
  if (pMenu == nullptr) return;
  const std::shared_ptr<IndependentMenuUIData> data = pMenu->MenuData();
  if (!data || data->WindowStack() == nullptr) return;
  std::string scene;
  std::string menuId;
  if (functionParams.size() == 1) {
    scene = data->WindowSceneName();
    menuId = functionParams[0];
  } else if (functionParams.size() == 2) {
    scene = functionParams[0];
    menuId = functionParams[1];
  } else {
    return;
  }
  // The submenu goes on the same layer as its parent, so CloseAllMenu from either one closes both.
  data->WindowStack()->OpenWindow(
      std::make_shared<IndependentMenuUIData>(scene, data->WindowStackLayer(), data->CameraSharedDataKey, menuId));
}

void IndependentMenuFunctionMap::CloseMenu(IndependentMenuUI* pMenu) {
  if (pMenu != nullptr) pMenu->CloseWindow();
}

void IndependentMenuFunctionMap::CloseAllMenu(IndependentMenuUI* pMenu) {
  if (pMenu == nullptr) return;
  const std::shared_ptr<IndependentMenuUIData> data = pMenu->MenuData();
  if (data && data->WindowStack() != nullptr) data->WindowStack()->CloseAll(data->WindowStackLayer());
}

}  // namespace vyk::quillon
