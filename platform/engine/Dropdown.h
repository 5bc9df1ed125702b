#pragma once
// Dropdown: a UI drop-down list: a list of options (a text and an optional sprite name each), the
// index of the chosen one, a value-changed event and an optional caption (a label and an image
// that show the chosen option).
//
// What holds:
// - SetValue clamps the index to the options (0 for an empty list), shows the chosen option in
//   the caption and raises onValueChanged with the index when it changed;
//   SetValueWithoutNotify does the same silently. RefreshShownValue only redraws the caption.
// - ClearOptions empties the list (the index becomes 0, silently); AddOptions and AddOption
//   append; ChosenText is the chosen option's text (empty for an empty list).
// - The caption's label gets the option's text; the caption's image the option's sprite name
//   (Image::SetSprite), and is left alone for an option without one.
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/Text.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Dropdown final : public Cloneable<Dropdown, Selectable> {
 public:
  struct OptionData {
    std::string text;
    std::optional<std::string> image;
  };

  UIEvent<int32_t> onValueChanged;
  Ref<Text> captionText;
  Ref<Image> captionImage;

  const std::vector<OptionData>& options() const { return options_; }
  int32_t value() const { return value_; }

  void ClearOptions() {
    options_.clear();
    value_ = 0;
  }
  void AddOptions(std::vector<OptionData> pOptions) {
    for (OptionData& option : pOptions) options_.push_back(std::move(option));
  }
  // One text option at the end (the caption is redrawn by the next SetValue or RefreshShownValue).
  void AddOption(std::string pText) { options_.push_back({std::move(pText), std::nullopt}); }
  // The chosen option's text; empty without options.
  std::string ChosenText() const {
    return options_.empty() ? std::string() : options_[static_cast<size_t>(value_)].text;
  }
  void SetValue(int32_t pIndex) { Set(pIndex, true); }
  void SetValueWithoutNotify(int32_t pIndex) { Set(pIndex, false); }
  void RefreshShownValue() {
    if (options_.empty()) return;
    const OptionData& chosen = options_[static_cast<size_t>(value_)];
    if (Text* caption = captionText.Get()) caption->SetText(chosen.text);
    if (Image* image = captionImage.Get(); image != nullptr && chosen.image) image->SetSprite(*chosen.image);
  }

 private:
  void Set(int32_t pIndex, bool pNotify) {
    const int32_t last = options_.empty() ? 0 : static_cast<int32_t>(options_.size()) - 1;
    const int32_t clamped = std::clamp(pIndex, 0, last);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    if (changed && pNotify) onValueChanged.Invoke(value_);
  }

  std::vector<OptionData> options_;
  int32_t value_ = 0;
};

}  // namespace vyk::engine
