/*
 * Changes how images are drawn, sized, animated and coloured. The mesh modifier does its work when
 * the graphic rebuilds its vertices, which its setters request; the sizing components and the
 * sprite sequence run from Update, and the colour controller acts on enabling or on a new key. In
 * the sequence, UpdateSpriteIndex decides when to step and proposes an index, while SetSpriteIndex
 * applies the end-of-list rule of the play style and shows the sprite.
 */
#include "ui/windows/widgets/UIImageWidgets.h"

#include <algorithm>

#include "app/services/GameColorDefinition.h"
#include "core/RectTransformExtensions.h"
#include "platform/engine/Engine.h"

namespace vyk::quillon {

// --- flips and rotation -----------------------------------------------------------------------

void UIImageExtended::SetFlipSettings(int32_t pValue) {
  m_flipSettings = pValue;
  if (engine::Graphic* target = graphic()) target->SetVerticesDirty();
}

void UIImageExtended::SetRotationSettings(Rotation pValue) {
  m_rotation = pValue;
  if (engine::Graphic* target = graphic()) target->SetVerticesDirty();
}

// Works on groups of four vertices, so a remainder of fewer than four is left alone. Each quad is
// read and mirrored in full before anything is written back, because a rotated vertex takes its
// position from another corner.
void UIImageExtended::ModifyMesh(engine::VertexHelper& pHelper) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
  const engine::Vector2 centre = rect != nullptr ? rect->rect().center() : engine::Vector2(0, 0);
  const int r = static_cast<int>(m_rotation) & 3;
  for (int v = 0; v + 3 < pHelper.currentVertCount(); v += 4) {
    engine::UIVertex quad[4];
    engine::Vector3 positions[4];
    for (int k = 0; k < 4; ++k) {
      pHelper.PopulateUIVertex(quad[k], v + k);
      positions[k] = quad[k].position;
      // Mirroring keeps the distance to the centre: with the centre at 50, x 20 becomes 80.
      if (m_flipSettings & Horizontal) positions[k].x = 2 * centre.x - positions[k].x;
      if (m_flipSettings & Vertical) positions[k].y = 2 * centre.y - positions[k].y;
    }
    for (int j = 0; j < 4; ++j) {
      // Only positions move round; the other vertex data stays with its vertex, which turns the
      // picture inside an unchanged outline. With r = 1, vertex 0 takes the position of vertex 1
      // and vertex 3 that of vertex 0.
      quad[j].position = positions[(j + r) % 4];
      pHelper.SetUIVertex(quad[j], v + j);
    }
  }
}

// --- aspect keeping ---------------------------------------------------------------------------

void UIMaintainImageAspectRatio::Execute() {
  engine::RawImage* image = RawImage.Get();
  engine::AspectRatioFitter* fitter = Fitter.Get();
  if (image == nullptr || fitter == nullptr || image->texture() == nullptr) return;
  // A texture without height has no ratio.
  if (image->texture()->height() == 0) return;
  const float ratio = static_cast<float>(image->texture()->width()) / static_cast<float>(image->texture()->height());
  // The work below runs only when the ratio changes, for example when a 512 by 256 texture (ratio
  // 2) replaces a square one; on other frames Execute ends here.
  if (ratio == fitter->aspectRatio()) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(image->transform());
  if (rect == nullptr) return;
  // Size delta and anchors are saved before SetNativeSize resizes the rectangle, and put back
  // afterwards. The anchors are written last, after the fitter has been switched off and on.
  const engine::Vector2 sizeDelta = rect->sizeDelta();
  const engine::Vector2 anchorMin = rect->anchorMin();
  const engine::Vector2 anchorMax = rect->anchorMax();
  image->SetNativeSize();
  fitter->SetAspectRatio(ratio);
  library::RectTransformExtensions::SetSize(rect, sizeDelta);
  fitter->SetEnabled(false);
  fitter->SetEnabled(true);
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
}

// The graphic's size delta limited to the maximum: on each side without a fitter; through the
// fitter's ratio on the side it controls. The computed size is not applied: when it differs on both
// sides the rectangle is given its current size delta again (on fixed anchors nothing changes).
void UIBestFitImage::Update() {
  engine::Graphic* graphicComponent = GraphicComponent.Get();
  if (graphicComponent == nullptr) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(graphicComponent->transform());
  if (rect == nullptr) return;
  const engine::Vector2 current = rect->sizeDelta();
  float w = current.x;
  float h = current.y;
  const engine::AspectRatioFitter* fitter = aspectRatioFitter.Get();
  using Mode = engine::AspectRatioFitter::AspectMode;
  if (fitter == nullptr || (fitter->aspectMode() != Mode::HeightControlsWidth && fitter->aspectMode() != Mode::WidthControlsHeight)) {
    // The inner max keeps the upper bound at zero or more, since std::clamp needs a lower bound
    // not above the upper one. A negative maximum therefore counts as zero.
    w = std::clamp(w, 0.0f, std::max(0.0f, MaximumDimensions.x));
    h = std::clamp(h, 0.0f, std::max(0.0f, MaximumDimensions.y));
  } else if (fitter->aspectMode() == Mode::HeightControlsWidth) {
    if (w > MaximumDimensions.x) {
      h = h - (MaximumDimensions.x - w) * fitter->aspectRatio();
      w = MaximumDimensions.x;
    }
  } else if (h > MaximumDimensions.y) {
    w = w - (MaximumDimensions.y - h) * fitter->aspectRatio();
    h = MaximumDimensions.y;
  }
  if (w != current.x && h != current.y) library::RectTransformExtensions::SetSize(rect, current);
}

// --- sprite sequence --------------------------------------------------------------------------

void UISpriteSequence::OnEnable() {
  // The frame time is read from framesPerSecond here and in ResetToBeginning, so a rate changed
  // during play counts from the next of these. A rate of zero or less gives a frame time of 0,
  // which means one step per update.
  sequenceTime = SequenceTime();
  if (!playOnEnable) return;
  ResetToBeginning();
  isPlaying = true;
}

void UISpriteSequence::ResetToBeginning() {
  sequenceTime = SequenceTime();
  timer = 0;
  spriteIndex = 0;
  if (engine::Image* image = imageComponent.Get(); image != nullptr && !sprites.empty()) image->SetSprite(sprites.front());
}

void UISpriteSequence::Update() { UpdateSpriteIndex(gameObject()->engine().time().deltaTime()); }

void UISpriteSequence::UpdateSpriteIndex(float pDelta) {
  if (!isPlaying) return;
  // At most one step is taken per update and SetSpriteIndex sets the timer back to zero, so a long
  // frame slows the sequence instead of skipping sprites: at 24 frames per second a delta of 0.1
  // still advances by one.
  timer += pDelta;
  if (timer < sequenceTime) return;
  const auto count = static_cast<int32_t>(sprites.size());
  int32_t next = spriteIndex;
  switch (playStyle) {
    case PlayStyle::PingPong:
      // May step outside the list on purpose; SetSpriteIndex uses that to turn round.
      next = spriteIndex + direction;
      break;
    case PlayStyle::Loop:
      next = spriteIndex + 1;
      break;
    case PlayStyle::Once:
      next = std::min(spriteIndex + 1, count - 1);
      break;
  }
  SetSpriteIndex(next);
}

void UISpriteSequence::SetSpriteIndex(int32_t pIndex) {
  const auto count = static_cast<int32_t>(sprites.size());
  // Without frames there is nothing to show or clamp to.
  if (count == 0) return;
  // Playback stops as the last frame is shown, not one frame time later.
  if (playStyle == PlayStyle::Once && pIndex + 1 == count) isPlaying = false;
  if (playStyle == PlayStyle::Loop && pIndex >= count) pIndex = 0;
  // With three frames, index 3 flips the direction to -1 and is clamped to 2, so the last frame
  // shows again and the next step goes to 1.
  if (playStyle == PlayStyle::PingPong && (pIndex < 0 || pIndex >= count)) direction = -direction;
  pIndex = std::clamp(pIndex, 0, count - 1);
  if (engine::Image* image = imageComponent.Get()) image->SetSprite(sprites[static_cast<size_t>(pIndex)]);
  // A direct call restarts the timer too, so the chosen frame gets its full time.
  timer = 0;
  spriteIndex = pIndex;
}

// --- named colours ----------------------------------------------------------------------------

void UIColorDefinitionController::ApplyColor() {
  engine::Graphic* target = GraphicTarget.Get();
  if (target == nullptr || Key.empty()) return;
  const auto colours = GameColorDefinition::Load();
  // An unknown colour id leaves the graphic's present colour in place.
  if (!colours->HasColor(Key)) return;
  engine::Vector4 colour = colours->GetTintForColorID(Key);
  if (ignoreAlpha) colour.w = target->color().w;
  target->SetColor(colour);
}

void UIColorDefinitionController::SetKey(const std::string& pKey) {
  // An empty key is ignored and the previous one kept; setting the same key again reapplies its
  // colour.
  if (pKey.empty()) return;
  Key = pKey;
  ApplyColor();
}

}  // namespace vyk::quillon
