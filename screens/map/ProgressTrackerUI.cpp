/*
 * Runs a sliding panel that shows one group of slots at a time. Awake resolves the services,
 * subscribes to transition and data notifications and picks the starting group; TearDown undoes
 * the subscriptions. Tabs and the toggle button only record the wanted visibility in isShowing and
 * raise isMoving, and Update then slides the content frame by frame until it arrives. The group
 * itself is chosen by writing a state name into the slot context. Drags on the content hold off
 * the base and map gestures through a disable and enable pair.
 */
#include "screens/map/ProgressTrackerUI.h"

#include "platform/engine/Image.h"

#include <stdexcept>

#include <algorithm>
#include <cmath>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "assets/input/IFingerGesturesController.h"
#include "binding/context/UIModelContextBase.h"
#include "data/core/GameUtil.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "screens/map/ProgressTrackerDeploymentSlots.h"

namespace vyk::quillon {

using library::Value;

namespace {
// Fills pService only while it is empty, so a service already set is kept. Without a container it
// stays null, which is why users of these services test them first.
template <class T>
void Resolve(std::shared_ptr<T>& pService, const char* pId = nullptr) {
  if (pService) return;
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  pService = pId != nullptr ? container->TryResolve<T>(pId) : container->TryResolve<T>();
}
}  // namespace

// Copies the scene references and settings, but no services, listeners or drag state; the copy
// gets its own in Awake. The copied references still point into the source's objects until the
// fixup below runs.
ProgressTrackerUI::ProgressTrackerUI(const ProgressTrackerUI& pOther)
    : Cloneable(),
      ContentRoot(pOther.ContentRoot),
      SlideOutTime(pOther.SlideOutTime),
      ToggleVisibilityButtonRoot(pOther.ToggleVisibilityButtonRoot),
      SlotContext(pOther.SlotContext),
      InitialKey(pOther.InitialKey),
      GroupKeys(pOther.GroupKeys),
      ScreensMatchingGroupKeysAsDefault(pOther.ScreensMatchingGroupKeysAsDefault),
      DeploymentSlots(pOther.DeploymentSlots) {
  // Swaps each reference for its counterpart among the cloned objects, so the copy moves its own
  // content and button. The life token covers a copy destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ContentRoot = pMap.CopyOfAs(ContentRoot.Get());
    ToggleVisibilityButtonRoot = pMap.CopyOfAs(ToggleVisibilityButtonRoot.Get());
    SlotContext = pMap.CopyOfAs(SlotContext.Get());
    DeploymentSlots = pMap.CopyOfAs(DeploymentSlots.Get());
  });
}

ProgressTrackerUI::~ProgressTrackerUI() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    TearDown();
  } catch (const std::logic_error&) {
  }
}

void ProgressTrackerUI::Awake() {
  Resolve(services.MainBaseGestureController, IFingerGesturesController::BASE_ID);
  Resolve(services.MapGestureController, IFingerGesturesController::MAP_ID);
  Resolve(services.notificationCenter);
  Resolve(services.dataCenter);
  Resolve(services.gameData);
  Resolve(services.windowUIManager);
  Resolve(services.armyManager);
  Resolve(services.rallyManager);
  Resolve(services.mainLoop);
  alive = true;
  freeBuildingTrigger = std::make_unique<TriggerTime>([] {}, services.mainLoop);
  // The listeners are kept as members because TearDown must hand the same objects back to
  // unsubscribe. A transition out runs Reset again, so the default group is chosen anew.
  transitionListener = decltype(transitionListener)::From(this, &ProgressTrackerUI::Reset);
  baseListener = decltype(baseListener)([this](const std::shared_ptr<PlayerBaseSharedData>&) { OnRecordChanged(); });
  zoneListener = decltype(zoneListener)([this](const std::shared_ptr<SlotZoneRubbleSharedData>&) { OnRecordChanged(); });
  if (services.notificationCenter) services.notificationCenter->AddListener(TransitionNotifications::TRANSITION_OUT, transitionListener);
  if (services.dataCenter) {
    services.dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
    services.dataCenter->RegisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
  }
  if (ProgressTrackerDeploymentSlots* deployments = DeploymentSlots.Get()) {
    deployments->Init(services.dataCenter, services.gameData, services.armyManager, services.rallyManager);
  }
  Reset();
}

void ProgressTrackerUI::OnDestroy() {
  try {
    TearDown();
  } catch (const std::logic_error&) {
    // At shut-down the data centre or the bus may go first: their listeners went with them.
  }
}

// Reached from both OnDestroy and the destructor. Clearing alive first makes the second call
// return at once, even if the first one threw halfway.
void ProgressTrackerUI::TearDown() {
  if (!alive) return;
  alive = false;
  // Releases the gestures if the panel goes away in the middle of a drag; otherwise they would
  // stay disabled for this reason.
  OnEndDrag();
  if (services.notificationCenter) {
    services.notificationCenter->RemoveListener(TransitionNotifications::TRANSITION_OUT, transitionListener);
  }
  if (services.dataCenter) {
    services.dataCenter->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, baseListener);
    services.dataCenter->UnregisterOnDataChanged<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, zoneListener);
  }
  if (freeBuildingTrigger) freeBuildingTrigger->Dispose();
}

void ProgressTrackerUI::OnRecordChanged() {
  // The builder's next free-finish moment; nothing on the panel depends on it.
  const auto base = services.dataCenter ? services.dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
  const auto next = base ? base->GetNextCompletedBuilding() : nullptr;
  if (!next || !freeBuildingTrigger) return;
  // Seconds left on the upgrade: a timestamp of 1000 at real time 940 gives 60, which is then
  // turned into the wait until the free finish.
  const float remaining = next->UpgradeTimestamp() - library::Time::Default().RealTime();
  freeBuildingTrigger->SetTrigger(
      GameUtil::GetTimeUntilFreeConstruction(remaining, services.gameData.get(), services.dataCenter.get()));
}

void ProgressTrackerUI::SetSlotToKey(const std::string& pKey) {
  // The suffix makes the key match a group object's name under the content: "Construction" becomes
  // "ConstructionSlot".
  if (UIModelContextBase* context = SlotContext.Get()) context->SetValue(SLOT_STATE_KEY, Value(pKey + "Slot"));
}

void ProgressTrackerUI::Reset() {
  isMoving = true;
  IWindowUIStack* stack = services.windowUIManager ? services.windowUIManager->CurrentGameStack() : nullptr;
  int64_t match = -1;
  for (size_t i = 0; i < ScreensMatchingGroupKeysAsDefault.size(); ++i) {
    if (stack != nullptr && services.windowUIManager->HasWindow(stack, ScreensMatchingGroupKeysAsDefault[i])) {
      // The search does not stop at a hit, so when several listed screens are open the last one in
      // the list wins.
      match = static_cast<int64_t>(i);
    }
  }
  // The two lists are paired by index: a match on screen 1 selects GroupKeys[1]. A screen without
  // a partner falls back to InitialKey.
  if (match >= 0 && static_cast<size_t>(match) < GroupKeys.size()) {
    SetSlotToKey(GroupKeys[static_cast<size_t>(match)]);
  } else {
    SetSlotToKey(InitialKey);
  }
}

void ProgressTrackerUI::TabClicked(const std::string& pType) {
  const auto resetSelection = [this] {
    if (services.notificationCenter) services.notificationCenter->Notify(PlayerBaseNotifications::RESET_SELECTION);
  };
  // Clicking the current tab again toggles the panel. Another tab opens a hidden panel, but on a
  // visible one it just switches the group without any slide.
  if (hasTab && pType == currentTabKey) {
    isShowing = !isShowing;
    isMoving = true;
    resetSelection();
  } else if (!isShowing) {
    isShowing = true;
    isMoving = true;
    resetSelection();
  }
  currentTabKey = pType;
  hasTab = true;
  SetSlotToKey(pType);
}

void ProgressTrackerUI::ToggleVisibilityButtonClicked() {
  isShowing = !isShowing;
  isMoving = true;
  // Alternates between 0 and 180 degrees.
  buttonTurn = 180.0F - buttonTurn;
  if (engine::Transform* button = ToggleVisibilityButtonRoot.Get()) {
    button->SetLocalRotation(engine::Quaternion::Euler(0.0F, 0.0F, buttonTurn));
  }
}

void ProgressTrackerUI::ShowSlots() {
  if (engine::RectTransform* content = ContentRoot.Get()) content->gameObject()->SetActive(true);
  buttonTurn = 0.0F;
  if (engine::Transform* button = ToggleVisibilityButtonRoot.Get()) button->SetLocalRotation(engine::Quaternion::identity());
}

void ProgressTrackerUI::MoveContentAnchorX(float pDelta) {
  engine::RectTransform* content = ContentRoot.Get();
  if (content == nullptr) return;
  engine::Vector2 pivot = content->pivot();
  // With the anchor on the left screen edge, the pivot alone sets the position: 0 puts the content
  // fully on screen, 1 fully off to the left. At a width of 292, a pivot of 0.5 shifts it left by
  // 146.
  pivot.x = std::clamp(pivot.x + pDelta, 0.0F, 1.0F);
  content->SetPivot(pivot);
  content->SetAnchoredPosition(engine::Vector2(0.0F, content->anchoredPosition().y));
}

void ProgressTrackerUI::Update() {
  engine::RectTransform* content = ContentRoot.Get();
  // Slid out of sight, the slots take no touch: a finger there reaches the base or the map.
  if (auto* backdrop = content != nullptr ? content->gameObject()->GetComponent<engine::Image>() : nullptr) {
    // Set before the isMoving check, so it follows isShowing every frame and touches pass through
    // the backdrop as soon as a slide out begins.
    backdrop->SetRaycastTarget(isShowing);
  }
  if (!isMoving) return;
  if (content == nullptr) {
    isMoving = false;
    return;
  }
  // Sliding in, the slots are there to be seen (and touched) from the first step.
  if (isShowing && !content->gameObject()->activeSelf()) content->gameObject()->SetActive(true);
  // The share of the slide done this frame: 0.05 s of a 0.25 s slide is 0.2, so five such frames
  // complete it. A zero or negative time finishes in one step.
  const float step = SlideOutTime > 0.0F ? library::Time::Default().DeltaTime() / SlideOutTime : 1.0F;
  const float target = isShowing ? 0.0F : 1.0F;
  MoveContentAnchorX(isShowing ? -step : step);
  // The clamp stops the pivot at 0 or 1, so an overshooting last step still meets this test and
  // the slide ends.
  if (std::fabs(content->pivot().x - target) < 1e-5F) {
    isMoving = false;
    // Slid out of sight, the slots go: their controls stay out of a finger's reach until the
    // content slides in again (ShowSlots, a tab or the show/hide button).
    if (!isShowing) content->gameObject()->SetActive(false);
  }
}

void ProgressTrackerUI::OnBeginDrag() {
  // isBlocking pairs each Disable with one Enable under the same reason, so a repeated begin or a
  // stray end changes nothing.
  if (isBlocking) return;
  if (services.MainBaseGestureController) services.MainBaseGestureController->Disable(DISABLE_REASON);
  if (services.MapGestureController) services.MapGestureController->Disable(DISABLE_REASON);
  isBlocking = true;
}

void ProgressTrackerUI::OnEndDrag() {
  if (!isBlocking) return;
  if (services.MainBaseGestureController) services.MainBaseGestureController->Enable(DISABLE_REASON);
  if (services.MapGestureController) services.MapGestureController->Enable(DISABLE_REASON);
  isBlocking = false;
}

}  // namespace vyk::quillon
