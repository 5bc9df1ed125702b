/*
 * Runs a screen transition as a small state machine stepped by Update. Setup stores the request
 * and measures the tweens, WindowStart begins the move-in, and the end of the move-in leads to
 * SwitchContext. From there both success and refusal end in OnContextSwitched, which starts the
 * move-out, and the end of that closes the window. After a successful replacement the callback
 * only leaves a mark that a later Update picks up.
 */
#include "ui/game/TransitionUI.h"

#include <fmt/format.h>

#include "app/flow/IGameContextFactory.h"
#include "app/flow/TransitionNotifications.h"
#include "app/runtime/Time.h"
#include "assets/audio/VYKAudio.h"
#include "assets/bundles/IndirectAsset.h"
#include "data/core/GameUtil.h"
#include "log/Debug.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/IMapTransitionFocus.h"

namespace vyk::quillon {

namespace {
// The template builder and FindTweens share these child names; a template whose children are named
// otherwise leaves the tween references empty.
constexpr const char* MOVE_IN = "MoveIn";
constexpr const char* MOVE_OUT = "MoveOut";

// The tween sits on its own child, so FindTweens can tell the two apart by name, while the fade it
// carries acts on pRoot.
void AddFade(engine::GameObject* pRoot, const char* pName, float pFrom, float pTo, float pLength) {
  engine::GameObject* holder = engine::GameObject::CreateUI(pName);
  holder->transform()->SetParent(pRoot->transform(), false);
  auto* tween = holder->AddComponent<UITween>();
  FadeCanvasGroup fade;
  fade.Setup(pRoot);
  fade.StartValue = pFrom;
  fade.EndValue = pTo;
  fade.TransitionTime = pLength;
  tween->FadeCanvasGroupOperations.push_back(fade);
}
}  // namespace

// Until the fixup runs, a clone's references still point at the source's tweens. The life token
// covers a clone destroyed before then. A copy made outside a clone operation keeps the source's
// references.
TransitionUI::TransitionUI(const TransitionUI& pOther)
    : Cloneable(pOther), MoveInTween(pOther.MoveInTween), MoveOutTween(pOther.MoveOutTween) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    MoveInTween = pMap.CopyOfAs(MoveInTween.Get());
    MoveOutTween = pMap.CopyOfAs(MoveOutTween.Get());
  });
}

void TransitionUI::BuildTemplate(engine::GameObject* pRoot) {
  // Starting at alpha 0 matches the start value of the move-in fade.
  pRoot->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  AddFade(pRoot, MOVE_IN, 0, 1, SCENE_MOVE_IN_TIME);
  AddFade(pRoot, MOVE_OUT, 1, 0, SCENE_MOVE_OUT_TIME);
  auto* window = pRoot->AddComponent<TransitionUI>();
  window->FindTweens();
}

// References that are already set are kept, so this can be called again at each set-up. A child
// that is not found leaves its reference empty.
void TransitionUI::FindTweens() {
  const auto find = [this](engine::Ref<UITween>& pTween, const char* pName) {
    if (pTween) return;
    engine::Transform* found = transform()->Find(pName);
    if (found != nullptr) pTween = found->gameObject()->GetComponent<UITween>();
  };
  find(MoveInTween, MOVE_IN);
  find(MoveOutTween, MOVE_OUT);
}

// Without a container or a manager ContextManager stays null, which Setup treats like a busy
// manager.
void TransitionUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  ContextManager = container != nullptr ? container->TryResolve<library::IGameContextManager>() : nullptr;
}

void TransitionUI::Setup(TransitionUIData& pData) {
  context = pData.Transition();
  closeUISToHud = pData.CloseUISToHud();
  targetId = pData.TargetID();
  mapPoint = pData.MapPoint();
  afterTransitionTarget = pData.AfterTransitionTarget();
  tempWindowMode = -1;
  timeElapsed = 0;
  contextSwitchPending = false;
  closedAtSetUp = false;
  // A transition asked for while another context step runs only closes its screen.
  if (!ContextManager || !ContextManager->IsIdle()) {
    Debug::Log(DEBUG_FILTER, "The context manager is busy: the transition screen closes without switching.");
    closedAtSetUp = true;
    CloseWindow();
  }
  // The rest runs even when the closing was just asked for, so the lengths, the announcement and
  // the base set-up do not depend on that branch.
  FindTweens();
  // A missing tween counts as length 0, so its phase ends on its first step instead of hanging.
  inTime = MoveInTween ? MoveInTween->GetLength() : 0;
  outTime = MoveOutTween ? MoveOutTween->GetLength() : 0;
  isSetUp = true;
  Announce(TransitionNotifications::TRANSITION_IN);
  AshveldUI::Setup(pData);
}

void TransitionUI::WindowStart() {
  // With closedAtSetUp the phase stays at -1, so Update never reaches SwitchContext.
  if (isSetUp && !closedAtSetUp) {
    if (UITween* tween = MoveInTween.Get()) tween->SetValue(0);
    tempWindowMode = 1;
  }
  isInitilized = true;
  AshveldUI::WindowStart();
}

void TransitionUI::Update() {
  AshveldUI::Update();
  timeElapsed += library::Time::Default().DeltaTime();
  if (tempWindowMode == 1) {
    if (UITween* tween = MoveInTween.Get()) tween->SetValue(timeElapsed);
    // With a length of 0.5 and frames of 0.2 seconds the elapsed time reads 0.2, 0.4, 0.6, so the
    // third frame ends the phase. The extra 0.1 is dropped by the restart at 0.
    if (timeElapsed >= inTime) {
      ResourcesEx::UnloadUnusedAssets(false);
      // The phase goes idle before OnAnimationFinished, because that call can set it to 0 at once
      // when no switch takes place. Resetting it afterwards would undo the move-out.
      tempWindowMode = -1;
      timeElapsed = 0;
      // The move-out fade starts at alpha 1, so this keeps the screen covered while the new
      // context is awaited.
      if (UITween* tween = MoveOutTween.Get()) tween->SetValue(0);
      OnAnimationFinished(1);
    }
  } else if (tempWindowMode == 0) {
    if (UITween* tween = MoveOutTween.Get()) tween->SetValue(timeElapsed);
    if (timeElapsed >= outTime) {
      tempWindowMode = -1;
      OnAnimationFinished(0);
    }
  }
  // The new context arrived in an earlier frame: the move-out starts now.
  if (contextSwitchPending && library::Time::Default().CurrentFrame() > contextSwitchedFrame) {
    contextSwitchPending = false;
    OnContextSwitched();
  }
}

void TransitionUI::OnAnimationFinished(int32_t pMode) {
  VYKAudio::UnloadClips();
  if (pMode == 1) {
    SwitchContext();
  } else if (pMode == 0) {
    CloseWindow();
  }
}

void TransitionUI::SwitchContext() {
  // Other contexts need no replacement: the screen covers, then uncovers, and no TRANSITION_TO_*
  // key is raised.
  if (context != TransitionContext::Map && context != TransitionContext::PlayerBase) {
    OnContextSwitched();
    return;
  }
  // Another context step may have begun since the set-up: the replacement would be dropped
  // without a callback and the screen would stay covering everything.
  if (!GameUtil::CanSwitchContexts()) {
    OnSwitchRefused("the context manager is busy");
    return;
  }
  di::Container* container = library::GameContainer::Container();
  auto factory = container != nullptr ? container->TryResolve<IGameContextFactory>() : nullptr;
  if (!factory) {
    OnSwitchRefused("there is no game context factory");
    return;
  }
  engine::Ref<TransitionUI> self(this);
  const bool toMap = context == TransitionContext::Map;
  std::shared_ptr<library::IGameContext> next = toMap ? factory->CreateMapContext() : factory->CreatePlayerBaseContext();
  if (!next) {
    OnSwitchRefused(toMap ? "no map context can be made" : "no player-base context can be made");
    return;
  }
  // Windows are closed only once the new context exists, so a refused switch leaves them open.
  if (closeUISToHud) {
    if (WindowUIManager* windows = windowUIManager().get()) windows->CloseCurrentToHUD();
  }
  if (toMap) {
    // The focus must be set before next is moved into ReplaceContext. A map context without this
    // interface is still switched to, just without a focus.
    if (auto* focus = dynamic_cast<IMapTransitionFocus*>(next.get())) {
      if (afterTransitionTarget == TransitionTarget::MarchingArmy) {
        focus->FocusOnArmy(targetId, mapPoint);
      } else if (afterTransitionTarget == TransitionTarget::Location) {
        focus->FocusOnLocation(mapPoint);
      } else {
        focus->FocusOnPlayerBase();
      }
    }
  }
  // The window may be gone by the time the new context arrives, so the callback goes through the
  // Ref and gives up if it is empty or destroyed.
  GameUtil::ReplaceContext(std::move(next), [self, toMap](const std::shared_ptr<library::IGameContext>&) {
    TransitionUI* window = self.Get();
    if (window == nullptr || window->HasBeenDestroyed()) return;
    window->ScheduleContextSwitched();
    window->Announce(toMap ? TransitionNotifications::TRANSITION_TO_MAP : TransitionNotifications::TRANSITION_TO_BASE);
  });
}

// If the context arrives in frame 120, the test in Update fails for 120 and passes from 121 on,
// even when the callback ran inside that same Update.
void TransitionUI::ScheduleContextSwitched() {
  contextSwitchPending = true;
  contextSwitchedFrame = library::Time::Default().CurrentFrame();
}

void TransitionUI::OnSwitchRefused(const char* pWhy) {
  Debug::LogWarning(DEBUG_FILTER, fmt::format("The transition could not switch the context ({}); the screen closes.", pWhy));
  // No new context has to settle, so the move-out begins without the wait for a later frame.
  OnContextSwitched();
}

void TransitionUI::OnContextSwitched() {
  Announce(TransitionNotifications::TRANSITION_OUT);
  // timeElapsed is not reset here: after a wait of 0.3 seconds, a move-out of 0.5 has 0.2 left.
  tempWindowMode = 0;
}

void TransitionUI::Announce(const library::NotificationKey<>& pKey) {
  if (const auto& bus = notificationCenter()) bus->Notify(pKey);
}

}  // namespace vyk::quillon
