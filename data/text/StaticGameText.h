#pragma once
// StaticGameText: a label component that shows the localised text of a fixed text id, and
// refreshes it after every language switch. GameTextLoader: a component that loads the texts
// by itself, for scenes run without the full start-up.
//
// Guarantees:
//   - The label keeps the text its scene gives it until the texts are loaded and the component
//     is enabled again or the language switches (the first load raises no switch).
//   - A disabled or destroyed component is never called by a language switch.
//   - A missing label is skipped.
//
// Main thread only.

#include <string>

#include "core/Delegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class StaticGameText : public engine::Component {
 public:
  enum class CaseFormat : int32_t { None = 0, Upper = 1, Lower = 2 };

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
  library::Delegate<void()> setText;
  bool subscribed = false;
};

class GameTextLoader : public engine::Component {
 public:
  void Start() override;
};

}  // namespace vyk::quillon
