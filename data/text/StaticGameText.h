#pragma once
// StaticGameText: a label component that shows the localised text of a fixed text id, and
// refreshes it after every language switch. GameTextLoader: a component that loads the texts
// by itself, for scenes run without the full start-up.
//
// The component writes to what its own object carries: a rich-text label gets the formatted text;
// a plain label gets the text through its hypertext writer (IHypertextLabelFactory of the service
// container), formatted after its link mark-up is taken out, so that links become clickable (set
// formatted as it stands when no factory is bound); a notification message component
// (IStaticTextReceiver) gets the formatted text.
//
// Guarantees:
//   - The label keeps the text its scene gives it until the texts are loaded and the component
//     is enabled again or the language switches (the first load raises no switch).
//   - A disabled or destroyed component is never called by a language switch.
//   - A missing label or component is skipped.
//
// A copy (a window template copied with its window) takes the scene's fields only: it finds its
// own labels when it wakes and subscribes when it is enabled.
//
// Main thread only.

#include <memory>
#include <string>

#include "core/Delegate.h"
#include "data/text/IStaticTextTargets.h"
#include "platform/engine/Component.h"
#include "platform/engine/RichText.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class StaticGameText : public engine::Cloneable<StaticGameText> {
 public:
  enum class CaseFormat : int32_t { None = 0, Upper = 1, Lower = 2 };

  StaticGameText() = default;
  StaticGameText(const StaticGameText& pOther)
      : Cloneable(pOther),
        TextID(pOther.TextID),
        CaseFormating(pOther.CaseFormating),
        StringFormating(pOther.StringFormating) {}

  std::string TextID;
  CaseFormat CaseFormating = CaseFormat::None;
  // A composite format with {0}; empty for none.
  std::string StringFormating;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

  void SetText();
  std::string FormatText(const std::string& pText) const;

 private:
  engine::Text* label = nullptr;
  engine::RichText* richLabel = nullptr;
  IStaticTextReceiver* notificationMessage = nullptr;
  std::unique_ptr<IHypertextLabel> hyperText;
  library::Delegate<void()> setText;
  bool subscribed = false;
};

class GameTextLoader : public engine::Cloneable<GameTextLoader> {
 public:
  void Start() override;
};

}  // namespace vyk::quillon
