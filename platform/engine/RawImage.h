#pragma once
// RawImage: a UI picture that shows a texture as it is. Headless: nothing is drawn; the texture
// and the colour are held for inspection (the cull state is every graphic's, Graphic.h).
// SetNativeSize gives its rectangle the texture's pixel size (nothing without a texture).
//
// Main thread only.

#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  // The texture shown; none for none.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> pValue) {
    texture_ = std::move(pValue);
    renderTexture_.reset();
  }
  void SetNativeSize();
  // A render texture shown in place of a texture (setting one clears the other).
  const std::shared_ptr<RenderTexture>& renderTexture() const { return renderTexture_; }
  void SetRenderTexture(std::shared_ptr<RenderTexture> pValue) {
    renderTexture_ = std::move(pValue);
    texture_.reset();
  }

 private:
  std::shared_ptr<Texture2D> texture_;
  std::shared_ptr<RenderTexture> renderTexture_;
};

}  // namespace vyk::engine
