/*
 * Moves a reward icon through burst, wait and flight as a small state machine stepped once per
 * frame. Enabling clears the state, the first frame with readable values takes a snapshot of the
 * points and the delay, and later frames derive the position from the elapsed time alone. Arrival
 * is handled once and ends with the item hidden.
 */
#include "screens/social/quests/notifications/RewardIconFlight.h"

#include <algorithm>

#include "app/runtime/Time.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"

namespace vyk::quillon {

namespace {

// Eased in and out over [0, 1].
float Ease(float pProgress) {
  const float t = std::clamp(pProgress, 0.0F, 1.0F);
  // Slow at both ends: 0.25 gives 0.15625, 0.5 gives 0.5 and 0.75 gives 0.84375.
  return t * t * (3.0F - 2.0F * t);
}

}  // namespace

void RewardIconFlight::OnEnable() {
  started = false;
  arrived = false;
  elapsed = 0;
}

bool RewardIconFlight::ReadValues() {
  auto* context = gameObject()->GetComponent<UIModelContextBase>();
  if (context == nullptr) return false;
  library::Value value;
  const auto point3 = [&](const char* pKey, engine::Vector3& pOut) {
    if (!context->SearchWithKey(pKey, value, false)) return false;
    if (const auto* read = value.Unbox<engine::Vector3>()) {
      pOut = *read;
      return true;
    }
    if (const auto* read = value.Unbox<engine::Vector2>()) {
      pOut = engine::Vector3(read->x, read->y, 0);
      return true;
    }
    return false;
  };
  // Both points are required. On failure Update leaves started false, so the read is tried again
  // on the next frame.
  if (!point3(NotificationUI::RESOURCE_TWEEN_SOURCE_KEY, spawn) || !point3(NotificationUI::RESOURCE_TWEEN_TARGET_KEY, target)) {
    return false;
  }
  // Without a burst point the icon grows in place at the spawn point.
  if (!point3(NotificationUI::RESOURCE_TWEEN_RANDOM_RADIAL_KEY, burst)) burst = spawn;
  delay = 0;
  if (context->SearchWithKey(NotificationUI::RESOURCE_TWEEN_DELAY_KEY, value, false)) {
    delay = value.TryToSingle().value_or(0.0F);  // not a number: no wait
  }
  return true;
}

void RewardIconFlight::Place(engine::Vector3 pPosition, float pScale) {
  transform()->SetLocalPosition(pPosition);
  transform()->SetLocalScale(engine::Vector3(pScale, pScale, pScale));
}

void RewardIconFlight::Update() {
  if (arrived) return;
  if (!started) {
    if (!ReadValues()) return;
    started = true;
    elapsed = 0;
    Place(spawn, NotificationOverlayUI::ICON_START_SCALE);
    return;
  }
  elapsed += library::Time::Default().DeltaTime();
  // A zero or negative time skips the burst, which also keeps the division below away from zero.
  const float burstEnd = std::max(BurstTime, 0.0F);
  if (elapsed < burstEnd) {
    const float t = Ease(elapsed / burstEnd);
    Place(engine::Vector3::Lerp(spawn, burst, t),
          NotificationOverlayUI::ICON_START_SCALE + (1.0F - NotificationOverlayUI::ICON_START_SCALE) * t);
    return;
  }
  // The delay never cuts the burst short. With a burst of 0.25 and a flight of 0.5, a delay of 0.1
  // departs at 0.25 and lands at 0.75; a delay of 0.6 departs at 0.6 and lands at 1.1.
  const float departure = std::max(delay, burstEnd);
  if (elapsed < departure) {
    Place(burst, 1.0F);
    return;
  }
  const float flight = FlightTime > 0 ? (elapsed - departure) / FlightTime : 1.0F;
  if (flight < 1.0F) {
    Place(engine::Vector3::Lerp(burst, target, Ease(flight)), 1.0F);
    return;
  }
  Place(target, 1.0F);
  arrived = true;
  auto* context = gameObject()->GetComponent<UIModelContextBase>();
  if (auto* overlay = gameObject()->GetComponentInParent<NotificationOverlayUI>(true)) overlay->TryAnimateTweenTargetOnArrival(context);
  gameObject()->SetActive(false);
}

}  // namespace vyk::quillon
