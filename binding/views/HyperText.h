#pragma once
// HyperText: the clickable parts of one text label. HyperLinkSubString makes every occurrence
// of a substring of the label's text clickable: once the label is active and laid out, one
// invisible hitbox (a transparent image with a button, named "HyperTextHitbox", a child of the
// label) is placed over each line the occurrence covers, and a tap on it runs the callback.
//
// Guarantees:
//   - SetText and Clear disable every hitbox (they stay in the pool for reuse; a disabled
//     hitbox has no click listener left). A hitbox is handed out only while disabled.
//   - SetText and Clear also drop every link asked for before them that is not placed yet: a
//     text set twice before the frame ends gets its links once, not once per setting.
//   - The link routine waits for the end of the frame, then, while the label is inactive or
//     shows no visible character, frame by frame; it acts on the label's text as it is then.
//     It ends without acting once Dispose ran or the label is gone.
//   - Every occurrence counts, overlapping ones too; an empty substring makes nothing
//     clickable.
//   - Highlight areas are one rectangle per line, in the label's local space relative to the
//     centre of its rectangle, divided by the canvas scale factor (GetHighlightArea).
//   - Character indices are UTF-16 unit indices of the label's text, as the layout counts.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/IMainLoopUtility.h"
#include "platform/engine/Button.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class HyperText {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* HITBOX_NAME = "HyperTextHitbox";

  struct HyperTextHitbox {
    engine::Ref<engine::RectTransform> Rect;
    engine::Ref<engine::Button> Button;

    // Places the hitbox over the area (x, y its centre), adds the callback and shows it.
    void Enable(const engine::Rect& pArea, const Callback& pCallback);
    // Hides it and removes every click listener.
    void Disable();
    bool IsFree() const;
  };

  HyperText(engine::Text* pText, std::shared_ptr<library::IMainLoopUtility> pUtility);
  ~HyperText();

  void SetText(const std::string& pText);
  void Clear();
  void HyperLinkSubString(const std::string& pSubString, Callback pCallback);
  void Dispose();

  const std::vector<HyperTextHitbox>& HitboxList() const { return hitboxes; }
  engine::Text* Label() const { return text.Get(); }

  // One rectangle per text line for the characters [pIndex, pIndex + pLength) of the label.
  static std::vector<engine::Rect> GetHighlightArea(int pIndex, int pLength, const engine::Text& pLabel);

 private:
  struct State {
    bool isDestroyed = false;
    // Counts the clearings: a link routine places its links only while it is the one it began in.
    uint64_t generation = 0;
  };
  engine::Routine LinkRoutine(std::u16string pSubString, Callback pCallback, uint64_t pGeneration);
  void PlaceLinks(const std::u16string& pSubString, const Callback& pCallback);
  HyperTextHitbox& GetHitBox();

  engine::Ref<engine::Text> text;
  std::shared_ptr<library::IMainLoopUtility> utility;
  std::vector<HyperTextHitbox> hitboxes;
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace vyk::quillon
