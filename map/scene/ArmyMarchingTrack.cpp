/*
 * Poses a march's track for a given length, direction and progress. Set turns and stretches the
 * track's transform, then places the markers, the army and the line in its local z, where 1 is the
 * full route. GetPadding first adjusts the army's and the line's paddings so that short routes
 * keep a minimum span.
 */
#include "map/scene/ArmyMarchingTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

namespace {

void SetLocalZ(engine::Transform* pTransform, float pZ) {
  if (pTransform == nullptr || !std::isfinite(pZ)) return;
  engine::Vector3 position = pTransform->localPosition();
  position.z = pZ;
  pTransform->SetLocalPosition(position);
}

void SetLocalZScale(engine::Transform* pTransform, float pZ) {
  if (pTransform == nullptr || !std::isfinite(pZ)) return;
  engine::Vector3 scale = pTransform->localScale();
  scale.z = pZ;
  pTransform->SetLocalScale(scale);
}

}  // namespace

ArmyMarchingTrack::ArmyMarchingTrack(const ArmyMarchingTrack& pOther)
    : Cloneable(pOther),
      Origin(pOther.Origin),
      Destination(pOther.Destination),
      MarchRoot(pOther.MarchRoot),
      MarchPadding(pOther.MarchPadding),
      LineRoot(pOther.LineRoot),
      LinePadding(pOther.LinePadding) {
  // Outside a template copy there are no copied parts to switch to, so the references stay as they
  // are.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (auto* part : {&Origin, &Destination, &MarchRoot, &LineRoot}) *part = pMap.CopyOfAs(part->Get());
  });
}

engine::Vector2 ArmyMarchingTrack::GetPadding(engine::Vector2 pPadding, float pDistance) {
  const float p0 = pPadding.x;
  const float p1 = pPadding.y;
  if (p0 + pDistance + p1 >= MIN_PADDED_DISTANCE) return pPadding;
  // Paddings (-5, -5) at distance 2 give e = 1.2 and become (-0.6, -0.6), leaving a span of 0.8.
  // Paddings (-3, 0.5) at distance 1 give e = 0.7 and become (-0.7, 0.5), again 0.8.
  const float e = std::max(0.0F, p0) + pDistance + std::max(0.0F, p1) - MIN_PADDED_DISTANCE;
  if (p1 > 0.0F) return {-e, p1};
  if (p0 > 0.0F) return {p0, -e};
  const float sum = p0 + p1;
  if (sum == 0.0F) return pPadding;  // both zero: nothing to share out
  return {-e * p0 / sum, -e * p1 / sum};
}

void ArmyMarchingTrack::Set(float pDistance, engine::Vector3 pForwardVector, float pMarchProgress) {
  engine::Transform* track = transform();
  if (pForwardVector.sqrMagnitude() > 0.0F) track->SetRotation(engine::Quaternion::LookRotation(pForwardVector));
  // The lower bound also keeps the divisions by d below away from zero.
  const float d = std::isfinite(pDistance) ? std::max(MIN_MARCH_DISTANCE, pDistance) : MIN_MARCH_DISTANCE;
  SetLocalZ(track, 0.0F);
  SetLocalZScale(track, d);
  SetLocalZ(Origin.Get(), 0.0F);
  // The inverse scale cancels the track's stretch for a part beneath it.
  SetLocalZScale(Origin.Get(), 1.0F / d);
  SetLocalZ(Destination.Get(), 1.0F);
  SetLocalZScale(Destination.Get(), 1.0F / d);

  const engine::Vector2 march = GetPadding(MarchPadding, d);
  // Paddings are lengths, so they are divided by d. With paddings (2, 1) and d = 10, progress 0
  // gives -0.2, 0.5 gives 0.45 and 1 gives 1.1.
  const float z = (march.x / d + 1.0F + march.y / d) * pMarchProgress - march.x / d;
  if (std::isfinite(z)) marchRelativePosition = z;
  SetLocalZ(MarchRoot.Get(), z);
  SetLocalZScale(MarchRoot.Get(), 1.0F / d);

  const engine::Vector2 line = GetPadding(LinePadding, d);
  SetLocalZ(LineRoot.Get(), -line.x / d);
  // With the same numbers the line starts at -0.2 and is 1.3 long, so it ends at 1.1.
  SetLocalZScale(LineRoot.Get(), line.x / d + 1.0F + line.y / d);
}

}  // namespace vyk::quillon::map
