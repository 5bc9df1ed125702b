#pragma once
// RawImage: a UI picture that shows a texture as it is, and the cull state of its canvas
// renderer. Headless: nothing is drawn; the texture and the colour are held for inspection, and
// the cull state is set by whoever stands in for the canvas (SetCulled), which raises
// onCullStateChanged when the state changes.
//
// Main thread only.

#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class RawImage final : public Cloneable<RawImage, Graphic> {
 public:
  // The texture shown; none for none.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> pValue) {
    texture_ = std::move(pValue);
    renderTexture_.reset();
  }
  // A render texture shown in place of a texture (setting one clears the other).
  const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }
  void SetRenderTexture(std::shared_ptr<RenderTexture> pValue) {
    renderTexture_ = std::move(pValue);
    texture_.reset();
  }

  // Whether the canvas renderer culls the picture (it lies outside every mask or view).
  bool culled() const { return culled_; }
  void SetCulled(bool pCulled) {
    if (culled_ == pCulled) return;
    culled_ = pCulled;
    onCullStateChanged.Invoke(pCulled);
  }

  UIEvent<bool> onCullStateChanged;

 private:
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<RenderTexture> renderTexture_;
  bool culled_ = false;
};

}  // namespace vyk::engine
