#pragma once
// TimedBoostsWidget: the HUD panel of the running timed boosts (see TimedBoostsSteps for what it
// shows). Its model context is the Context field, else the model context on its own object; its
// services are resolved from the game container when it is created.
//
//   - While enabled it follows the boost record (shown at once when it is enabled); disabled it
//     follows nothing, and a destroyed widget is never called.
//   - OpenTimedBoosts (the panel's button) opens the popup of every cached boost.
//   - A copy (a widget instantiated from its template) keeps MaxItemsDisplayed and its row list.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "screens/economy/boosts/TimedBoostsSteps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::boosts {

class TimedBoostsWidget final : public engine::Cloneable<TimedBoostsWidget> {
 public:
  engine::Ref<UIModelContextBase> Context;
  int32_t MaxItemsDisplayed = 3;

  TimedBoostsWidget() = default;
  // The panel's list of rows when BuildInto made it (its first child is the row template).
  engine::Ref<engine::Transform> Rows;

  // A copy of a panel whose template already listed boosts drops the copied rows: its own list
  // makes the rows of its own boosts.
  TimedBoostsWidget(const TimedBoostsWidget& pOther);
  TimedBoostsWidget& operator=(const TimedBoostsWidget&) = delete;

  // Scene building: the HUD panel under pParent (its context, the widget, the list of the shown
  // boosts and the button that opens the popup).
  static constexpr const char* OBJECT_NAME = "TimedBoosts";
  static constexpr const char* LIST_NAME = "Boosts";
  static constexpr const char* OPEN_BUTTON_NAME = "OpenButton";
  // A row (panel and popup): ICON_NAME shows "display/Icon", "description" the description and
  // "elapsedTime" the countdown label. The panel's HIDDEN_BADGE_NAME, shown while
  // "HiddenTimedBoostCount" is above 0, holds the HIDDEN_COUNT_NAME label of that count.
  static constexpr const char* ICON_NAME = "Icon";
  static constexpr const char* HIDDEN_BADGE_NAME = "HiddenBadge";
  static constexpr const char* HIDDEN_COUNT_NAME = "HiddenCount";
  static TimedBoostsWidget* BuildInto(engine::GameObject* pParent);
  // The popup's content template ("TimedBoostPopup"): every boost with its description and timer.
  static void RegisterPopupTemplate();

  void OpenTimedBoosts();
  // The boosts last shown, in the popup's order (empty before the first change).
  const std::vector<TimedBoost>& CachedBoosts() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  TimedBoostsSteps* Steps();

  std::unique_ptr<TimedBoostsSteps> steps;
};

}  // namespace vyk::quillon::boosts
