#pragma once
// IndependentMenuFunctionMap: the table of one independent menu: the general actions with the
// pressed button's menu as context, "OpenResearch" also closing the menu's layer, and the menu
// actions "OpenSubMenu" (one argument: a menu id of the same scene; two: scene and menu id; any
// other count: nothing), "CloseMenu" and "CloseAllMenu" (every window of the menu's layer). A
// missing menu makes the menu actions do nothing.
//
// Main thread only.

#include "logic/actions/ContextGameFunctionMap.h"
#include "logic/actions/IndependentMenuUI.h"

namespace vyk::quillon {

class IndependentMenuFunctionMap : public ContextGameFunctionMap<IndependentMenuUI> {
 public:
  void OpenResearch() override;
  void OpenSubMenu(IndependentMenuUI* pMenu);
  void CloseMenu(IndependentMenuUI* pMenu);
  void CloseAllMenu(IndependentMenuUI* pMenu);

 protected:
  void RegisterContextFunctions() override;
};

}  // namespace vyk::quillon
