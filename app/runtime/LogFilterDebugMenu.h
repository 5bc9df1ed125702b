#pragma once
// LogFilterDebugMenu: the "Log Filter" page of the developer debug menu. Each time it opens it
// lists the log filters (Debug::GetFilterNames, in that order) with whether each is on; a toggle
// per filter switches it at once. Filters registered while the page is open appear the next time
// it opens. Laid out in two columns when scale x 400 is less than the screen width less twice the
// menu's border, else in one.
//
// Developer builds only. Main thread only.

#include "app/runtime/DebugMenuController.h"

#if defined(VYK_DEVELOPER_MENU)

#include <string>
#include <vector>

namespace vyk::library {

class LogFilterDebugMenu final : public quillon::DebugSubMenu {
 public:
  static constexpr const char* TITLE = "Log Filters";

  // One filter's row: equal by name.
  class LogFilter {
   public:
    LogFilter(std::string pName, bool pIsEnabled) : name(std::move(pName)), isEnabled(pIsEnabled) {}
    const std::string& Name() const { return name; }
    bool IsEnabled() const { return isEnabled; }
    // A different value is stored and switches the filter.
    void SetIsEnabled(bool pValue);
    friend bool operator==(const LogFilter& pA, const LogFilter& pB) { return pA.name == pB.name; }

   private:
    std::string name;
    bool isEnabled;
  };

  void ReloadFilters();
  const std::vector<LogFilter>& Filters() const { return filterList; }
  // Whether the page lays its filters out in two columns on this screen.
  static bool UsesTwoColumns(float pScale, float pScreenWidth, float pBorderX) {
    return pScale * 400 < pScreenWidth - 2 * pBorderX;
  }
  void Draw(float pScreenWidth) override;

 protected:
  void OnEnable() override { ReloadFilters(); }

 private:
  void DrawWindow(float pScreenWidth, float pBorderX);

  std::vector<LogFilter> filterList;
  engine::Vector2 scrollPosition;
};

}  // namespace vyk::library

#endif
