#pragma once
// TextAsset: a text file held as an engine asset (an Object, so a Ref<TextAsset> notices when
// it is released). Headless: it keeps its name and its bytes (Asset.h); text() is the bytes as
// UTF-8.
//
// Main thread only, like every engine object.

#include <string>
#include <utility>

#include "platform/engine/Asset.h"

namespace vyk::engine {

class TextAsset final : public AssetOfKind<AssetKind::Text> {
 public:
  TextAsset(std::string pName, std::string pText) : AssetOfKind(std::move(pName), std::move(pText)) {}

  const std::string& text() const { return bytes(); }
};

}  // namespace vyk::engine
