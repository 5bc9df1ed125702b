#pragma once
// TemplateScaleDeclarator and TemplatePosOffsetDeclarator: components of a building model
// template that say how the model is shown inside a window, relative to the window's own scale
// for models (RelativeScale, 1 unless the template sets another) and moved by posOffset (zero
// unless set). A model without them is shown at scale 1 and without offset.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class TemplateScaleDeclarator final : public engine::Cloneable<TemplateScaleDeclarator> {
 public:
  float RelativeScale = 1.0F;
};

class TemplatePosOffsetDeclarator final : public engine::Cloneable<TemplatePosOffsetDeclarator> {
 public:
  engine::Vector3 posOffset{0.0F, 0.0F, 0.0F};
};

}  // namespace vyk::quillon
