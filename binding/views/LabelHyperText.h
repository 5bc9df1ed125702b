#pragma once
// LabelHyperText: sets texts that may carry link mark-up on a label.
//
// A link is written <hyperlink:REFERENCE>VISIBLE</hyperlink>: the label shows VISIBLE, and a
// tap on it runs the named action REFERENCE (IGameFunctionMap::Call). Set strips the mark-up,
// shows the text and has every visible link text made clickable (HyperText); when two links
// show the same text, the first one's reference serves both.
//
// Guarantees:
//   - Only texts that hold "<hyperlink:" (this exact case) are parsed; any other text is shown
//     as given. Texts from outside the game's own texts reach Set escaped
//     (library::TextMarkup::EscapeLinks), so their tags stay text.
//   - A text without links leaves no hitbox of an earlier linked text live: they are cleared.
//   - A link whose visible text is empty gets no hitbox.
//   - The inner parts are found case-sensitively inside each whole link (which is found in any
//     letter case): a link whose closing tag is in other letters shows its reference part only
//     as far as the reference pattern finds it, as the mark-up's readers always did.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/IMainLoopUtility.h"
#include "core/OrderedMap.h"
#include "data/text/IStaticTextTargets.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "binding/views/HyperText.h"
#include "binding/views/IGameFunctionMap.h"

namespace vyk::quillon {

class LabelHyperText final : public IHypertextLabel {
 public:
  using Format = IHypertextLabel::Format;

  explicit LabelHyperText(engine::Text* pText);
  ~LabelHyperText() override;

  void Set(const std::string& pText, const Format& pFormat = nullptr) override;
  // The raw text of the last Set (mark-up included); else the label's text; else "".
  std::string GetRawSetText() const;
  void HyperLinkSubString(const std::string& pSubString, HyperText::Callback pCallback);
  void Dispose();

  // The visible text -> reference pairs of the last parsed text, in order of first appearance.
  const library::OrderedMap<std::string, std::string>& LinkPairs() const { return linkPairs; }
  // The mark-up stripped, the pairs recorded (no label involved).
  std::string Proccess(const std::string& pText);

 private:
  void Init();

  engine::Ref<engine::Text> text;
  std::shared_ptr<library::IMainLoopUtility> utility;
  std::unique_ptr<HyperText> hyperText;
  std::shared_ptr<IGameFunctionMap> gameFunctionMap;
  library::OrderedMap<std::string, std::string> linkPairs;
  std::optional<std::string> LastSetText;
};

// The writers of the labels that texts of fixed ids fill (StaticGameText).
class LabelHyperTextFactory final : public IHypertextLabelFactory {
 public:
  std::unique_ptr<IHypertextLabel> Create(engine::Text* pLabel) override {
    return std::make_unique<LabelHyperText>(pLabel);
  }
};

}  // namespace vyk::quillon
