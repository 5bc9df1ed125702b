/*
 * Keeps a group of rects shifted while a button is pressed and plays a sound on clicks. Engine
 * state changes arrive in DoStateTransition, which drives the shared offset through the isOffset
 * flag. Clicks take a separate path, from the pointer or from the External calls, and end in
 * PlayButtonAudio.
 */
#include "ui/windows/input/DepressingButton.h"

#include "assets/audio/VYKAudio.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

PressOffset::PressOffset(const PressOffset& pOther)
    : ObjectsToOffset(pOther.ObjectsToOffset), Offset(pOther.Offset), isOffset(pOther.isOffset) {
  // The map from originals to copies is at hand only when the fixup runs; until then the entries
  // still refer to the original's elements.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    for (auto& moved : ObjectsToOffset) {
      if (engine::RectTransform* original = moved.Get()) moved = pMap.CopyOfAs(original);
    }
  });
}

// Adds to the current position instead of restoring a stored one: with Offset (0, -4) a rect at
// (10, 20) goes to (10, 16) and back.
void PressOffset::Move(engine::Vector2 pBy) {
  for (const auto& moved : ObjectsToOffset) {
    if (engine::RectTransform* rect = moved.Get()) rect->SetAnchoredPosition(rect->anchoredPosition() + pBy);
  }
}

void PressOffset::OffsetIfNotOffset() {
  if (isOffset) return;
  Move(Offset);
  isOffset = true;
}

void PressOffset::UnOffsetIfOffset() {
  if (!isOffset) return;
  Move(-Offset);
  isOffset = false;
}

void DepressingButton::ExternalSubmit() {
  onClick.Invoke();
  PlayButtonAudio();
}

void DepressingButton::ExternalClick() { ExternalSubmit(); }

void DepressingButton::OnPointerClick(const engine::PointerEventData& pEventData) {
  // A hidden button takes no pointer: no click, no sound.
  if (!isActiveAndEnabled()) return;
  engine::Button::OnPointerClick(pEventData);
  PlayButtonAudio();
}

void DepressingButton::PlayButtonAudio() {
  if (audioOnClick) {
    VYKAudio::PlayEvent(audioOnClick);
  } else {
    VYKAudio::PlayEvent(std::string("Btn_Click"));
  }
}

void DepressingButton::DoStateTransition(engine::SelectionState pState, bool pInstant) {
  if (pState == engine::SelectionState::Pressed) {
    OffsetIfNotOffset();
  } else {
    UnOffsetIfOffset();
  }
  engine::Button::DoStateTransition(pState, pInstant);
}

}  // namespace vyk::quillon
