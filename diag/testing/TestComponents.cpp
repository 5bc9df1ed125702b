/*
 * Drives animations, particles, a word highlight and virtual cameras by hand in test scenes. The
 * animation tests poll keys each frame, the highlight advances when its check is called, and the
 * camera controller compares its public type with the last one it accepted. Links to scene objects
 * are looked up at the time of use and skipped when unset. The remap methods point a copy at its
 * own objects and clear what the source had worked out at run time.
 */
#include "diag/testing/TestComponents.h"

#if defined(VYK_DEBUG)

#include "platform/engine/Animation.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Input.h"
#include "platform/engine/Image.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"

namespace vyk::quillon::debug {

using engine::Input;
using engine::KeyCode;

// Looks the animation up every frame, so one added later is found. The log line for key 1 appears
// even when there is none.
void AnimationCraneTest::Update() {
  auto* animation = GetComponentInChildren<engine::Animation>();
  if (Input::GetKeyDown(KeyCode::Alpha1)) {
    engine::EngineLog::DeviceDebugLog("1: Start");
    if (animation != nullptr) animation->Play("Start");
  }
  if (Input::GetKeyDown(KeyCode::Alpha2) && animation != nullptr) animation->Play("Loop");
  if (Input::GetKeyDown(KeyCode::Alpha3) && animation != nullptr) animation->Play("End");
}

void AnimationTest::Update() {
  if (Input::GetKeyDown(KeyCode::Alpha1)) {
    if (engine::ParticleSystem* start = theStartParticle.Get()) start->Play(true);
  }
  if (Input::GetKeyDown(KeyCode::Alpha3)) {
    if (engine::ParticleSystem* end = theEndParticle.Get()) end->Play(true);
  }
}

void AnimationTest::RemapCopiedParts(const engine::CloneRemap& pMap) {
  theStartParticle = engine::Ref<engine::ParticleSystem>(pMap.CopyOfAs(theStartParticle.Get()));
  theEndParticle = engine::Ref<engine::ParticleSystem>(pMap.CopyOfAs(theEndParticle.Get()));
}

void clicktextTest::RemapCopiedParts(const engine::CloneRemap& pMap) {
  testText = engine::Ref<engine::Text>(pMap.CopyOfAs(testText.Get()));
  container = engine::Ref<engine::Image>(pMap.CopyOfAs(container.Get()));
  // Still the source container's rectangle at this point. Start fetches the copy's own, and until
  // then Hightlight does nothing.
  rect = nullptr;
  word = 1;
}

void VCTestController::RemapCopiedParts(const engine::CloneRemap&) {
  // Taking the current type as already seen keeps the copy's first Update from switching cameras.
  oldActiveType = activeType;
  nexActiveCam = engine::Ref<VirtualCameraTag>();
  curActiveCam = engine::Ref<VirtualCameraTag>();
}

void clicktextTest::Start() {
  if (engine::Text* label = testText.Get()) label->SetText(TEXT);
  if (engine::Image* image = container.Get()) rect = image->GetComponent<engine::RectTransform>();
}

void clicktextTest::check() {
  engine::Text* label = testText.Get();
  if (label == nullptr) return;
  // (first character, length) of each word in the text with its mark-up.
  static constexpr int WORDS[4][2] = {{0, 3}, {4, 3}, {19, 5}, {33, 4}};
  const auto& [index, length] = WORDS[word - 1];
  Hightlight(index, length, *label);
  // Runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1; this keeps word - 1 inside the table. It
  // advances even when nothing could be placed.
  word = word % 4 + 1;
}

void clicktextTest::Hightlight(int pIndex, int pLength, engine::Text& pText) {
  if (rect == nullptr || pIndex < 0 || pLength < 1) return;
  const engine::TextLayout layout = pText.GetLayout();
  const int last = pIndex + pLength - 1;
  // For "three" last is 19 + 5 - 1 = 23, so the layout needs at least 24 characters.
  if (last >= layout.characterCount() || layout.lines.empty()) return;
  const engine::UICharInfo& first = layout.characters[static_cast<size_t>(pIndex)];
  const engine::UICharInfo& end = layout.characters[static_cast<size_t>(last)];
  const float h = layout.lines.front().height;
  const float firstCentre = first.cursorPos.x + first.charWidth / 2;
  const float lastCentre = end.cursorPos.x + end.charWidth / 2;
  // With characters 8 wide at x 10 and x 40, the centres are 14 and 44, which puts the container
  // at 29 with width 40 - 10 + 8 = 38. Height and y come from the first line and the first
  // character, so a range is treated as lying on one line.
  rect->SetAnchoredPosition(engine::Vector2((firstCentre + lastCentre) / 2, first.cursorPos.y - h / 2));
  rect->SetSizeDelta(engine::Vector2(end.cursorPos.x - first.cursorPos.x + end.charWidth, h));
}

void VCTestController::Start() {
  oldActiveType = activeType;
  nexActiveCam = VirtualCameraTag::GetActiveCam();
  curActiveCam = VirtualCameraTag::GetActiveCam();
}

void VCTestController::Update() {
  if (activeType == oldActiveType) return;
  if (!VirtualCameraTag::SwitchActiveType(activeType)) {
    // Putting the old type back also stops a refused type from being tried again every frame.
    activeType = oldActiveType;
    return;
  }
  // Recorded before the list is read, so a type without cameras is not retried each frame.
  oldActiveType = activeType;
  const std::vector<VirtualCameraTag*>* tagged = VirtualCameraTag::GetActiveTagVCList();
  if (tagged == nullptr || tagged->empty()) return;
  const size_t pick = tagged->size() == 1 ? 0 : static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(tagged->size())));
  VirtualCameraTag* next = (*tagged)[pick];
  // Read before the new camera goes on, so that it names the one to switch off afterwards.
  curActiveCam = VirtualCameraTag::GetActiveCam();
  nexActiveCam = next;
  next->TurnOnOff(true);
  if (VirtualCameraTag* previous = curActiveCam.Get()) previous->TurnOnOff(false);
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
