#pragma once
// Dropdown: a UI control choosing one of a list of text options.
//
// What holds:
// - value is the chosen option's index: within [0, count - 1] while there are options, 0 with
//   none. SetValue raises onValueChanged with the new index only when the stored index changed;
//   SetValueWithoutNotify never raises it.
// - ClearOptions empties the list and brings value back to 0 (without an event); AddOptions
//   appends in order; RefreshShownValue clamps value to the list again (without an event).
// - captionText is the chosen option's text (empty without options).
//
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class Dropdown : public Cloneable<Dropdown, Selectable> {
 public:
  struct OptionData {
    std::string text;
  };

  UIEvent<int32_t> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  int32_t value() const { return value_; }
  std::string captionText() const {
    return value_ >= 0 && static_cast<size_t>(value_) < options_.size() ? options_[static_cast<size_t>(value_)].text : std::string();
  }

  void ClearOptions() {
    options_.clear();
    value_ = 0;
  }
  void AddOptions(const std::vector<std::string>& pTexts) {
    for (const std::string& text : pTexts) options_.push_back({text});
  }
  void AddOption(std::string pText) { options_.push_back({std::move(pText)}); }
  void RefreshShownValue() { value_ = Clamped(value_); }
  void SetValue(int32_t pValue) { Set(pValue, true); }
  void SetValueWithoutNotify(int32_t pValue) { Set(pValue, false); }

 private:
  int32_t Clamped(int32_t pValue) const {
    if (options_.empty()) return 0;
    return std::clamp(pValue, 0, static_cast<int32_t>(options_.size()) - 1);
  }
  void Set(int32_t pValue, bool pNotify) {
    const int32_t next = Clamped(pValue);
    if (next == value_) return;
    value_ = next;
    if (pNotify) onValueChanged.Invoke(value_);
  }

  std::vector<OptionData> options_;
  int32_t value_ = 0;
};

}  // namespace vyk::engine
