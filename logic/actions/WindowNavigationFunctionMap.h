#pragma once
// WindowNavigationFunctionMap: the table of the window navigation executant. A plain table that
// registers only window-opening actions (none of the other general actions run in it); its
// "OpenBundleStore" leaves open pop-ups open, and its idle march pop-up is named "OpenIdleMarch".
//
// Main thread only.

#include "logic/actions/GameFunctionMap.h"

namespace vyk::quillon {

class WindowNavigationFunctionMap : public GameFunctionMap {
 public:
  void OpenNavigationBundleStore();
  void OpenCalendarEventsListUI();
  void OpenThingsToDoUI();

 protected:
  void RegisterFunctions() override;
};

}  // namespace vyk::quillon
