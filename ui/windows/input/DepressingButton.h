#pragma once
// DepressingButton and DepressingDraggableObject: UI elements that move chosen child elements by
// an offset while they are held down.
//
// PressOffset holds what both share: the elements to move (ObjectsToOffset; destroyed entries are
// skipped), the Offset added to their anchored positions while pressed, and whether it is applied
// (isOffset). Applying twice or removing twice does nothing. A copy moves the copies of the
// elements that lie inside the copied subtree.
//
// DepressingButton is an engine button that applies the offset in its pressed state and removes it
// in every other state (before the engine's own look), and plays its click sound (audioOnClick, or
// the audio event named "Btn_Click") after every pointer click on the shown button, pressable or
// not (a hidden one, inactive or switched off, takes no pointer click at all). ExternalSubmit and
// ExternalClick run the click event (every listener, whatever the button's state) and then the
// click sound. They are not virtual: a caller holding a DepressingButton reaches these, whatever
// the button derived from it does with operations of the same names.
//
// DepressingDraggableObject applies the offset at pointer down and removes it at pointer up and
// when disabled.
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class VYKAudioEvent;

class PressOffset {
 public:
  std::vector<engine::Ref<engine::RectTransform>> ObjectsToOffset;
  engine::Vector2 Offset;
  bool isOffset = false;

  void OffsetIfNotOffset();
  void UnOffsetIfOffset();

 protected:
  PressOffset() = default;
  // Called from the owning component's copy: the copies of moved elements inside the copy.
  PressOffset(const PressOffset& pOther);

 private:
  void Move(engine::Vector2 pBy);
};

class DepressingButton : public engine::Cloneable<DepressingButton, engine::Button>, public PressOffset {
 public:
  DepressingButton() = default;

  void ExternalSubmit();
  void ExternalClick();
  void OnPointerClick(const engine::PointerEventData& pEventData) override;

  void SetAudioOnClick(std::shared_ptr<VYKAudioEvent> pEvent) { audioOnClick = std::move(pEvent); }

 protected:
  void PlayButtonAudio();
  void DoStateTransition(engine::SelectionState pState, bool pInstant) override;

  std::shared_ptr<VYKAudioEvent> audioOnClick;
};

class DepressingDraggableObject final : public engine::Cloneable<DepressingDraggableObject>,
                                        public PressOffset,
                                        public engine::IPointerDownHandler,
                                        public engine::IPointerUpHandler {
 public:
  DepressingDraggableObject() = default;

  void OnPointerDown(const engine::PointerEventData& /*pEventData*/) override { OffsetIfNotOffset(); }
  void OnPointerUp(const engine::PointerEventData& /*pEventData*/) override { UnOffsetIfOffset(); }

 protected:
  void OnDisable() override { UnOffsetIfOffset(); }
};

}  // namespace vyk::quillon
