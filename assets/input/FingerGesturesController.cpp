/*
 * Steps a list of gestures while no disable reason is held, and cancels them while one is. The
 * gestures report back through their pre-detected and pre-released events, which fill and empty
 * activeGestures, the list behind IsGestureActive. Most methods start from Gestures(), which
 * filters out destroyed gestures, so the pointers they use are looked up afresh on each call.
 */
#include "assets/input/FingerGesturesController.h"

#include <algorithm>
#include <typeinfo>

namespace vyk::quillon {

namespace {

using PreDelegate = AbstractGesture::PreGestureEvent::Callable;

}  // namespace

FingerGesturesController::FingerGesturesController(const std::vector<AbstractGesture*>& pGestureList) {
  for (AbstractGesture* gesture : pGestureList) {
    if (gesture == nullptr) continue;
    gestures.emplace_back(gesture);
    // The delegate is built from this object and a method; Dispose builds an equal one to
    // unsubscribe, so the two pairs of lines must stay matched.
    gesture->OnPreGestureDetected.Subscribe(PreDelegate::From(this, &FingerGesturesController::OnPreDetected));
    gesture->OnPreGestureReleased.Subscribe(PreDelegate::From(this, &FingerGesturesController::OnPreReleased));
  }
}

FingerGesturesController::~FingerGesturesController() { Dispose(); }

std::shared_ptr<FingerGesturesController> FingerGesturesController::FromComponents(
    const std::vector<engine::Component*>& pComponents) {
  std::vector<AbstractGesture*> gestures;
  gestures.reserve(pComponents.size());
  // The cast gives null for a component that is not a gesture, and the constructor drops those
  // nulls.
  for (engine::Component* component : pComponents) gestures.push_back(dynamic_cast<AbstractGesture*>(component));
  return std::make_shared<FingerGesturesController>(gestures);
}

std::vector<AbstractGesture*> FingerGesturesController::Gestures() const {
  std::vector<AbstractGesture*> live;
  for (const auto& gesture : gestures) {
    if (AbstractGesture* g = gesture.Get()) live.push_back(g);
  }
  return live;
}

AbstractGesture* FingerGesturesController::GetGestureOfType(const std::type_info& pType) const {
  for (AbstractGesture* gesture : Gestures()) {
    // An exact type match, so a class derived from the requested one is not found; this also makes
    // the static_cast in GetGesture valid.
    if (typeid(*gesture) == pType) return gesture;
  }
  return nullptr;
}

void FingerGesturesController::ListenToOnDetectedForAllGestures(const Action& pCallback) {
  // The callback is handed to the gestures live at this moment and is not recorded here, so
  // Dispose leaves it in place; whoever listens must also unlisten.
  for (AbstractGesture* gesture : Gestures()) gesture->OnGestureDetected.Subscribe(pCallback);
}

void FingerGesturesController::UnlistenToOnDetectedForAllGestures(const Action& pCallback) {
  for (AbstractGesture* gesture : Gestures()) gesture->OnGestureDetected.Unsubscribe(pCallback);
}

void FingerGesturesController::ListenToOnReleasedForAllGestures(const Action& pCallback) {
  for (AbstractGesture* gesture : Gestures()) gesture->OnGestureReleased.Subscribe(pCallback);
}

void FingerGesturesController::UnlistenToOnReleasedForAllGestures(const Action& pCallback) {
  for (AbstractGesture* gesture : Gestures()) gesture->OnGestureReleased.Unsubscribe(pCallback);
}

void FingerGesturesController::Enable(std::string_view pReason) {
  auto it = std::find(disableReasons.begin(), disableReasons.end(), pReason);
  // Erases one entry only: after Disable("a") twice, a single Enable("a") leaves one "a" and the
  // set stays disabled.
  if (it != disableReasons.end()) disableReasons.erase(it);
}

void FingerGesturesController::Disable(std::string_view pReason) { disableReasons.emplace_back(pReason); }

void FingerGesturesController::Dispose() {
  if (disposed) return;
  disposed = true;
  for (AbstractGesture* gesture : Gestures()) {
    gesture->OnPreGestureDetected.Unsubscribe(PreDelegate::From(this, &FingerGesturesController::OnPreDetected));
    gesture->OnPreGestureReleased.Unsubscribe(PreDelegate::From(this, &FingerGesturesController::OnPreReleased));
  }
}

void FingerGesturesController::Update() {
  const std::vector<AbstractGesture*> live = Gestures();
  if (IsEnabled()) {
    for (AbstractGesture* gesture : live) gesture->ProcessGesture();
    return;
  }
  // Cleared before the cancelling, so IsGestureActive already answers false to callbacks raised by
  // it; OnPreReleased then simply finds nothing to erase.
  activeGestures.clear();
  for (AbstractGesture* gesture : live) gesture->CancelGesture();
}

// These raw pointers are only compared in this class, never dereferenced.
void FingerGesturesController::OnPreDetected(AbstractGesture* pGesture) { activeGestures.push_back(pGesture); }

void FingerGesturesController::OnPreReleased(AbstractGesture* pGesture) {
  auto it = std::find(activeGestures.begin(), activeGestures.end(), pGesture);
  if (it != activeGestures.end()) activeGestures.erase(it);
}

}  // namespace vyk::quillon
