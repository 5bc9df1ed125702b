/*
 * Drives a graphic's colour fade and its mesh. Update advances the fade and writes the colour,
 * which marks the mesh when the value changed; LateUpdate, or a read of the mesh, then calls
 * Rebuild to fill, modify and keep it. The default material and the white texture are made on
 * first use and shared from then on.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/MeshEffect.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Shader.h"

namespace vyk::engine {

const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
  static const std::shared_ptr<Material> material = [] {
    auto made = std::make_shared<Material>("Default UI Material");
    made->SetShader(Shader::Find(Shader::UI_DEFAULT));
    return made;
  }();
  return material;
}

void Graphic::CrossFadeColor(Vector4 pTarget, float pDuration, bool pIgnoreTimeScale, bool pUseAlpha) {
  if (!pUseAlpha) pTarget.w = color_.w;
  if (pDuration <= 0) {
    SetColor(pTarget);
    return;
  }
  fade_ = Fade{color_, pTarget, pDuration, 0, pIgnoreTimeScale};
}

void Graphic::Update() {
  if (!fade_) return;
  const Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  fade_->elapsed += fade_->unscaled ? engine->time().unscaledDeltaTime() : engine->time().deltaTime();
  if (fade_->elapsed >= fade_->duration) {
    // The target is passed by value, so it survives SetColor resetting fade_. Ending on the stored
    // target also avoids any rounding left by the interpolation.
    SetColor(fade_->to);
    return;
  }
  // SetColor would end the fade here, so the variant that keeps it is used. With a duration of 2
  // and 0.5 elapsed, the fraction is 0.25, and a channel going from 1 to 0 becomes 0.75.
  SetColorKeepingFade(Lerp(fade_->from, fade_->to, fade_->elapsed / fade_->duration));
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  verticesChanged_.Invoke();
}

void Graphic::Rebuild() {
  VertexHelper helper;
  OnPopulateMesh(helper);
  if (GameObject* object = gameObject()) {
    for (BaseMeshEffect* effect : object->GetComponents<BaseMeshEffect>()) {
      if (effect->enabled()) effect->ModifyMesh(helper);
    }
  }
  vertices_ = helper.vertices();
  indices_ = helper.indices();
  verticesDirty_ = false;
  ++rebuilds_;
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  // Without a RectTransform there is no layout to mark, and only the vertices are rebuilt.
  if (auto* rect = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr) {
    LayoutRebuilder::MarkLayoutForRebuild(rect);
  }
}

const std::shared_ptr<Texture2D>& Graphic::whiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto texture = std::make_shared<Texture2D>("WhiteTexture", std::string());
    texture->SetSize(4, 4);
    return texture;
  }();
  return white;
}

void Graphic::OnPopulateMesh(VertexHelper& pHelper) {
  const auto* rectTransform = gameObject() ? dynamic_cast<const RectTransform*>(gameObject()->transform()) : nullptr;
  if (rectTransform == nullptr) return;
  const Rect r = rectTransform->rect();
  const Color32 colour = Color32::From(color_);
  UIVertex quad[4];
  // Corners run clockwise from the top left, and uvs follows the same order: k = 0 pairs (xMin,
  // yMax) with (0, 1).
  const Vector2 corners[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
  const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  for (int k = 0; k < 4; ++k) {
    quad[k].position = Vector3(corners[k].x, corners[k].y, 0);
    quad[k].color = colour;
    quad[k].uv0 = Vector4(uvs[k].x, uvs[k].y, 0, 0);
  }
  pHelper.AddUIVertexQuad(quad);
}

}  // namespace vyk::engine
