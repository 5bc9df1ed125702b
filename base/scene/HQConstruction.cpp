/*
 * Plays the headquarters' construction show frame by frame and, separately, blocks taps on the
 * building while the layout editor is open. On enable, HQConstruction records pieces and cranes in
 * two lists sorted by delay; each Update then advances one state. The first phase walks the lists
 * upward while timeCounter grows, the second walks them downward while it shrinks. Disabling
 * empties the lists, which the next enable relies on. HQClickableHandler has no part in that
 * sequence and reacts to window notifications between Awake and OnDestroy.
 */
#include "base/scene/HQConstruction.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "base/scene/ConstructionAnimation.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "core/NotificationKey.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTime.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

namespace {

using WindowDelegate = library::NotifyDelegate<std::string>;

void SetRenderersEnabled(const std::vector<engine::Ref<engine::Renderer>>& pRenderers, bool pEnabled) {
  for (const auto& renderer : pRenderers) {
    if (engine::Renderer* target = renderer.Get()) target->SetEnabled(pEnabled);
  }
}

// Reaches every depth below pRoot but leaves the root's own switch untouched, as OnEnable calls it
// on the object being enabled.
void ActivateAllUnder(engine::Transform* pRoot) {
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    child->gameObject()->SetActive(true);
    ActivateAllUnder(child);
  }
}

// Switched on itself and up to pRoot (the root's own state aside: it may be activating now).
bool ActiveUnder(engine::GameObject* pObject, engine::Transform* pRoot) {
  for (engine::Transform* at = pObject->transform(); at != nullptr && at != pRoot; at = at->parent()) {
    if (!at->gameObject()->activeSelf()) return false;
  }
  return true;
}

// A missing animation counts as stopped, so a phase waiting for it moves on instead of hanging.
bool Playing(const engine::Ref<engine::Animation>& pAnimation) {
  engine::Animation* animation = pAnimation.Get();
  return animation != nullptr && animation->isPlaying();
}

}  // namespace

// --- the sequence --------------------------------------------------------------------------------

HQConstruction::HQConstruction(const HQConstruction& pOther)
    : Cloneable(pOther),
      cranes(pOther.cranes),
      particleGrp(pOther.particleGrp),
      HQMaterial(pOther.HQMaterial),
      beamParticle(pOther.beamParticle),
      HQScaffold(pOther.HQScaffold),
      craneTimeDelayInit(pOther.craneTimeDelayInit),
      craneTimeOffset(pOther.craneTimeOffset) {
  // The members copied above still refer to the source's objects, and the fix-up swaps them for
  // their copies. It touches this object later, so the life token makes it return if the copy has
  // been destroyed by then. Lists, indices and state are not copied; enabling the copy builds
  // them.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (auto& crane : cranes) crane = pMap.CopyOf(crane.Get());
    for (engine::Ref<engine::GameObject>* object : {&particleGrp, &beamParticle, &HQScaffold}) *object = pMap.CopyOf(object->Get());
  });
}

void HQConstruction::OnEnable() {
  engine::GameObject* scaffold = HQScaffold.Get();
  // Has to come before GetConstructionDelayList, which leaves out pieces on switched-off objects.
  if (scaffold != nullptr && !scaffold->activeSelf()) ActivateAllUnder(transform());
  ParticleDisplay(false);
  GetConstructionDelayList();
  engine::GameObject* beam = beamParticle.Get();
  // Looked up before SetGlow, which does nothing without a renderer.
  beamParRen = beam != nullptr ? beam->GetComponent<engine::Renderer>() : nullptr;
  SetGlow(0);
}

void HQConstruction::ParticleDisplay(bool pShow) {
  if (engine::GameObject* particles = particleGrp.Get()) particles->SetActive(pShow);
}

float HQConstruction::Glow() const {
  engine::Renderer* renderer = beamParRen.Get();
  if (renderer == nullptr) return 0;
  engine::MaterialPropertyBlock block;
  engine::PropertyBlocks::Get(*renderer, block);
  return block.GetFloat(GLOW_PROPERTY).value_or(0.0F);
}

void HQConstruction::SetGlow(float pValue) {
  engine::Renderer* renderer = beamParRen.Get();
  if (renderer == nullptr) return;
  engine::MaterialPropertyBlock block;
  // The present block is read first so that other properties set on the renderer survive the
  // write.
  engine::PropertyBlocks::Get(*renderer, block);
  block.SetFloat(GLOW_PROPERTY, pValue);
  engine::PropertyBlocks::Set(*renderer, block);
}

void HQConstruction::BeamParticleLerpIntensity(float pTarget) {
  // The frame time serves as the fraction of the remaining gap to close. From 0 toward 1.5 with
  // frames of 0.1 s the glow goes to 0.15, then 0.285, slowing as it nears the target. The clamp
  // keeps a frame longer than a second from overshooting.
  const float factor = std::clamp(gameObject()->engine().time().deltaTime(), 0.0F, 1.0F);
  const float glow = Glow();
  SetGlow(glow + (pTarget - glow) * factor);
}

// Expects both record lists to be empty, as Reset leaves them: it appends to them, so a second
// call without a Reset in between would record each piece and crane twice. It also rewinds the
// timer and indices and starts the first phase.
void HQConstruction::GetConstructionDelayList() {
  constructionDelayAray.clear();
  for (ConstructionAnimationDelay* delay : gameObject()->GetComponentsInChildren<ConstructionAnimationDelay>(true)) {
    if (ActiveUnder(delay->gameObject(), transform())) constructionDelayAray.emplace_back(delay);
  }
  for (const auto& entry : constructionDelayAray) {
    ConstructionAnimationDelay* delay = entry.Get();
    if (delay == nullptr) continue;
    auto* renderer = delay->gameObject()->GetComponent<engine::Renderer>();
    if (renderer != nullptr) renderer->SetEnabled(false);
    // Taken before the animation check, so a piece without an animation still counts toward the
    // delay from which the second phase counts down.
    maxDelay = std::max(maxDelay, delay->Delay());
    if (auto* animation = delay->gameObject()->GetComponent<engine::Animation>()) {
      constructionDelayList.push_back(AnimDelayStruct{animation, delay->Delay(), renderer});
    }
  }
  for (const auto& entry : cranes) {
    engine::GameObject* crane = entry.Get();
    if (crane == nullptr) continue;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    for (engine::Renderer* renderer : crane->GetComponentsInChildren<engine::Renderer>(true)) {
      // ActiveUnder stops short of the root it is given, so the crane's own switch is checked
      // separately.
      if (ActiveUnder(renderer->gameObject(), crane->transform()) && crane->activeSelf()) renderers.emplace_back(renderer);
    }
    SetRenderersEnabled(renderers, false);
    if (auto* animation = crane->GetComponent<engine::Animation>()) {
      constructionDelayList_Crane.push_back(AnimDelayStruct_Crane{animation, craneTimeDelayInit, std::move(renderers)});
      // The field doubles as a running sum: starting at 0 with an offset of 0.2, three cranes get
      // 0, 0.2 and 0.4. Reset puts it back to 0.
      craneTimeDelayInit += craneTimeOffset;
    }
  }
  // FirstPhase looks only at the next entry, so delays must ascend or a late piece would hold back
  // earlier ones. The stable sort keeps pieces of equal delay in the order they were found.
  std::stable_sort(constructionDelayList.begin(), constructionDelayList.end(),
                   [](const AnimDelayStruct& a, const AnimDelayStruct& b) { return a.delay < b.delay; });
  std::stable_sort(constructionDelayList_Crane.begin(), constructionDelayList_Crane.end(),
                   [](const AnimDelayStruct_Crane& a, const AnimDelayStruct_Crane& b) { return a.delay < b.delay; });
  // The last indices of what was recorded, so a piece or crane without an animation is no gap.
  listLength = static_cast<int32_t>(constructionDelayList.size()) - 1;
  // An index, not a count: three cranes give 2 and an empty list gives -1, which the index checks
  // of both phases treat as nothing to do.
  listLength_Crane = static_cast<int32_t>(constructionDelayList_Crane.size()) - 1;
  timeCounter = 0;
  scaffoldIndex = 0;
  craneIndex = 0;
  ParticleDisplay(true);
  internalState = State::StartFirst;
}

void HQConstruction::StateMachineUpdate() {
  const float delta = gameObject()->engine().time().deltaTime();
  switch (internalState) {
    case State::StartFirst:
      FirstPhase(delta);
      BeamParticleLerpIntensity(GLOW_TARGET);
      break;
    // The glow is not moved here, so it holds its last value through the pause.
    case State::FirstPhaseFinished: Pause(delta); break;
    case State::StartSecond:
      SecondPhase(delta);
      BeamParticleLerpIntensity(0);
      break;
    case State::None:
    case State::SecondPhaseFinished:
    case State::Finished: break;
  }
}

void HQConstruction::FirstPhase(float pDelta) {
  timeCounter += pDelta;
  if (scaffoldIndex <= listLength) {
    AnimDelayStruct& piece = constructionDelayList[static_cast<size_t>(scaffoldIndex)];
    if (timeCounter > piece.delay) {
      if (engine::Renderer* renderer = piece.curRenderer.Get()) renderer->SetEnabled(true);
      if (engine::Animation* animation = piece.animation.Get()) animation->Play(ConstructionAnimationHandler::START_CLIP);
      ++scaffoldIndex;
    }
  } else if (listLength < 0 || !Playing(constructionDelayList[static_cast<size_t>(listLength)].animation)) {
    // Reached at the earliest one frame after the last piece was started. Only the piece last in
    // the sorted list is asked whether it still plays; the cranes do not hold the phase open.
    internalState = State::FirstPhaseFinished;
    timeCounter = 0;
  }
  if (craneIndex <= listLength_Crane) {
    AnimDelayStruct_Crane& crane = constructionDelayList_Crane[static_cast<size_t>(craneIndex)];
    if (timeCounter > crane.delay) {
      SetRenderersEnabled(crane.curRenderer, true);
      if (engine::Animation* animation = crane.animation.Get()) {
        animation->Play(ConstructionAnimationHandler::START_CLIP);
        // Queued rather than played at once, so the start clip runs out before the loop takes
        // over.
        animation->CrossFadeQueued(ConstructionAnimationHandler::LOOP_CLIP, CRANE_FADE_SECONDS);
      }
      ++craneIndex;
    }
  }
}

void HQConstruction::Pause(float pDelta) {
  timeCounter += pDelta;
  if (timeCounter <= PAUSE_SECONDS) return;
  internalState = State::StartSecond;
  // Both pairs of indices start at the last entry, one to start the end clips and one to hide.
  // With an empty list they are -1 and the matching steps are skipped.
  scaffoldIndex = hideIndex = listLength;
  craneIndex = hideIndex_Crane = listLength_Crane;
  // The second phase counts down from here, so the delays that spaced the rise also space the
  // fall.
  timeCounter = maxDelay;
}

void HQConstruction::SecondPhase(float pDelta) {
  timeCounter -= pDelta;
  // With delays 0, 0.5 and 1 and a start at 1, the last piece falls in the first frame, the middle
  // one after about 0.5 s, and the first once the timer has dropped below 0.
  if (scaffoldIndex >= 0 && timeCounter < constructionDelayList[static_cast<size_t>(scaffoldIndex)].delay) {
    if (engine::Animation* animation = constructionDelayList[static_cast<size_t>(scaffoldIndex)].animation.Get()) {
      animation->Play(ConstructionAnimationHandler::END_CLIP);
    }
    --scaffoldIndex;
    endAnimStarted = true;
  }
  // The pieces already stand still when this phase begins, so without the flag they would be
  // hidden before any end clip had started.
  if (endAnimStarted && hideIndex >= 0 && !Playing(constructionDelayList[static_cast<size_t>(hideIndex)].animation)) {
    if (engine::Renderer* renderer = constructionDelayList[static_cast<size_t>(hideIndex)].curRenderer.Get()) renderer->SetEnabled(false);
    --hideIndex;
  }
  // The cranes ignore the timer and go one per frame from last to first. Stop comes first because
  // the looping clip would otherwise keep the crane playing, and it would not be hidden below.
  if (craneIndex >= 0) {
    if (engine::Animation* animation = constructionDelayList_Crane[static_cast<size_t>(craneIndex)].animation.Get()) {
      animation->Stop();
      animation->Blend(ConstructionAnimationHandler::END_CLIP, CRANE_END_WEIGHT, CRANE_FADE_SECONDS);
    }
    --craneIndex;
    endAnimStarted_Crane = true;
  }
  if (endAnimStarted_Crane && hideIndex_Crane >= 0 && !Playing(constructionDelayList_Crane[static_cast<size_t>(hideIndex_Crane)].animation)) {
    SetRenderersEnabled(constructionDelayList_Crane[static_cast<size_t>(hideIndex_Crane)].curRenderer, false);
    --hideIndex_Crane;
  }
  // The check for an empty list comes before front(), which must not be called on one; with no
  // pieces the phase ends on its first frame.
  if (hideIndex < 0 && (constructionDelayList.empty() || !Playing(constructionDelayList.front().animation))) {
    internalState = State::SecondPhaseFinished;
  }
}

// Called on disable. The timer and the indices are left as they are, since
// GetConstructionDelayList sets them again on the next enable.
void HQConstruction::Reset() {
  constructionDelayList.clear();
  constructionDelayList_Crane.clear();
  craneTimeDelayInit = 0;
  endAnimStarted = false;
  endAnimStarted_Crane = false;
  ParticleDisplay(false);
  SetGlow(0);
  internalState = State::None;
}

// --- the tap guard -------------------------------------------------------------------------------

HQClickableHandler::HQClickableHandler(const HQClickableHandler& pOther)
    : Cloneable(pOther), stack(pOther.stack), targetCollider(pOther.targetCollider), notificationCenter(pOther.notificationCenter) {
  // The subscribed flag is not copied either, so the copy starts unsubscribed and its own Awake
  // adds its listeners.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    stack = pMap.CopyOfAs(stack.Get());
    targetCollider = pMap.CopyOfAs(targetCollider.Get());
  });
}

// A stack that was set wins. Otherwise the search climbs to the slot and then down again, inactive
// objects included; the result is null outside a slot and is not stored, so a later call sees a
// changed hierarchy.
WindowUIStack* HQClickableHandler::Stack() {
  if (WindowUIStack* set = stack.Get()) return set;
  auto* slot = gameObject()->GetComponentInParent<PlayerBaseSlotHandler>(true);
  return slot != nullptr ? slot->gameObject()->GetComponentInChildren<WindowUIStack>(true) : nullptr;
}

void HQClickableHandler::Awake() {
  if (!notificationCenter) {
    if (di::Container* container = library::GameContainer::Container()) notificationCenter = container->TryResolve<library::INotificationCenter>();
  }
  // Without a centre the handler stays unsubscribed, and OnDestroy then has nothing to do.
  if (!notificationCenter) return;
  notificationCenter->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, WindowDelegate::From(this, &HQClickableHandler::OnWindowOpen));
  notificationCenter->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED, WindowDelegate::From(this, &HQClickableHandler::OnWindowClose));
  subscribed = true;
}

void HQClickableHandler::OnDestroy() {
  if (!subscribed || !notificationCenter) return;
  subscribed = false;
  try {
    // The delegates are built anew from the same object and methods as in Awake, which is what
    // ties each removal to its listener.
    notificationCenter->RemoveListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED,
                                       WindowDelegate::From(this, &HQClickableHandler::OnWindowOpen));
    notificationCenter->RemoveListener(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED,
                                       WindowDelegate::From(this, &HQClickableHandler::OnWindowClose));
  } catch (const std::exception&) {
    // The centre went first: nothing is left to remove.
  }
}

// The notification comes for windows in general and carries the scene name, so the name has to be
// compared before anything is touched.
void HQClickableHandler::OnWindowOpen(std::string pSceneName) {
  if (pSceneName != EDITOR_SCENE) return;
  WindowUIStack* windows = Stack();
  if (windows == nullptr || !windows->HasAssetProvider()) return;
  // A stack without a menu layer (a slot's world windows) has no menu to close.
  const std::vector<std::string> layers = WindowUIStackHelper::GetStackLayers(windows->GetStackLayers());
  if (std::find(layers.begin(), layers.end(), MENU_LAYER) != layers.end()) windows->CloseAll(MENU_LAYER);
  if (engine::Collider* collider = targetCollider.Get()) collider->SetEnabled(false);
}

void HQClickableHandler::OnWindowClose(std::string pSceneName) {
  if (pSceneName != EDITOR_SCENE) return;
  // Openings are not counted: a single closing enables the collider, whatever number of openings
  // came before and whether or not they had disabled it.
  if (engine::Collider* collider = targetCollider.Get()) collider->SetEnabled(true);
}

}  // namespace vyk::quillon
