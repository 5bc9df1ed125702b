#pragma once
// What StaticGameText writes to beyond the engine's labels, declared here for the layers above
// that provide it.
//
// IHypertextLabel: a plain label's writer that makes link mark-up ("<hyperlink:") clickable;
// Set applies the format to the text (without its mark-up) and shows it. IHypertextLabelFactory,
// bound in the service container, makes one writer per label.
//
// IStaticTextReceiver: a scene component that takes a shown text (the notification message
// component); StaticGameText finds it on its own object.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Text.h"

namespace vyk::quillon {

class IHypertextLabel {
 public:
  using Format = std::function<std::string(const std::string&)>;
  virtual ~IHypertextLabel() = default;
  virtual void Set(const std::string& pText, const Format& pFormat) = 0;
};

class IHypertextLabelFactory {
 public:
  virtual ~IHypertextLabelFactory() = default;
  virtual std::unique_ptr<IHypertextLabel> Create(engine::Text* pLabel) = 0;
};

class IStaticTextReceiver {
 public:
  virtual ~IStaticTextReceiver() = default;
  virtual void SetText(const std::string& pContent) = 0;
};

}  // namespace vyk::quillon
