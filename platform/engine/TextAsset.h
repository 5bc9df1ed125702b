#pragma once
// TextAsset: a text file held as an engine asset (an Object, so a Ref<TextAsset> notices when
// it is released). Headless: it keeps its name and its bytes; text() is the bytes as UTF-8.
//
// Main thread only, like every engine object.

#include <string>
#include <utility>

#include "platform/engine/Object.h"

namespace vyk::engine {

class TextAsset final : public Object {
 public:
  TextAsset(std::string pName, std::string pText) : name_(std::move(pName)), text_(std::move(pText)) {}

  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }
  const std::string& bytes() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

}  // namespace vyk::engine
