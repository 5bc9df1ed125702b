#pragma once
// Graphic: the base of the UI elements that are drawn (Image, RawImage, Text): the colour
// itself, its per-channel interpolation and its cross-fade, the material it draws with, its
// mesh (a vertex list passed through the mesh modifiers on its object) and its cull state.
// Headless: nothing is drawn; all of it is held for inspection.
//
// What holds:
// - CrossFadeColor moves the colour to a target over a duration, on scaled or unscaled time,
//   one step per frame update of the graphic (so only while it is enabled on an active object);
//   without pUseAlpha the alpha stays. A duration of 0 or less sets the colour at once. A new
//   fade replaces the one in progress from the colour reached; SetColor ends it.
// - material() is the graphic's own material when one was given (SetMaterial), else the
//   engine's default UI material, one shared object whose shader is "UI/Default". Giving none
//   returns the graphic to the default.
// - The mesh: SetVerticesDirty marks it for a rebuild and calls every vertices-changed
//   listener (a listener may change the graphic, a label's text for example; listeners added or
//   removed during the call take effect from the next call). A rebuild (at the graphic's late
//   update while marked, or at once through Rebuild or meshVertices) lets the graphic fill a
//   vertex list (OnPopulateMesh) and hands it to each enabled mesh modifier on its object, in
//   the order they were added; the result is kept. A change of colour or enabling marks the
//   mesh.
// - The cull state is set by the rectangle mask above the graphic (RectMask2D.h) or by hand
//   (SetCulled); onCullStateChanged is raised with the new state when it changes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/VertexHelper.h"

namespace vyk::engine {

class Graphic : public Component {
 public:
  using VerticesListener = UIEvent<>::Listener;
  using ListenerId = UIEvent<>::ListenerId;

  // Red, green, blue, alpha, each 0..1; white by default.
  Vector4 color() const { return color_; }
  void SetColor(Vector4 pValue) {
    fade_.reset();
    SetColorKeepingFade(pValue);
  }

  void CrossFadeColor(Vector4 pTarget, float pDuration, bool pIgnoreTimeScale, bool pUseAlpha);
  bool isFading() const { return fade_.has_value(); }
  // The colour a fade in progress ends on (the colour itself without one).
  Vector4 fadeTarget() const { return fade_ ? fade_->to : color_; }

  // The colour at pT of the way from pFrom to pTo, each channel on its own; pT clamped to 0..1.
  static Vector4 Lerp(Vector4 pFrom, Vector4 pTo, float pT) {
    const float t = pT < 0 ? 0 : (pT > 1 ? 1 : pT);
    return Vector4{pFrom.x + (pTo.x - pFrom.x) * t, pFrom.y + (pTo.y - pFrom.y) * t, pFrom.z + (pTo.z - pFrom.z) * t,
                   pFrom.w + (pTo.w - pFrom.w) * t};
  }

  // The engine's default UI material (shader "UI/Default"), one object for every graphic.
  static const std::shared_ptr<Material>& defaultGraphicMaterial();
  // The material drawn with: the graphic's own, else the default.
  const std::shared_ptr<Material>& material() const { return material_ ? material_ : defaultGraphicMaterial(); }
  // None returns the graphic to the default material.
  void SetMaterial(std::shared_ptr<Material> pMaterial) { material_ = std::move(pMaterial); }
  bool hasOwnMaterial() const { return material_ != nullptr; }

  // The mesh.
  void SetVerticesDirty();
  bool verticesDirty() const { return verticesDirty_; }
  ListenerId RegisterDirtyVerticesCallback(VerticesListener pListener) { return verticesChanged_.AddListener(std::move(pListener)); }
  void UnregisterDirtyVerticesCallback(ListenerId pId) { verticesChanged_.RemoveListener(pId); }
  void Rebuild();
  // The kept vertex list, rebuilt first when marked.
  const std::vector<UIVertex>& meshVertices() {
    if (verticesDirty_) Rebuild();
    return vertices_;
  }
  int32_t rebuildCount() const { return rebuilds_; }
  // The triangles of the kept mesh (three vertex indices each); empty for a quad-built graphic.
  const std::vector<int>& meshIndices() {
    if (verticesDirty_) Rebuild();
    return indices_;
  }
  // Marks layout, vertices and material for a rebuild at the next canvas update (headless: the
  // vertices, and a layout rebuild of the graphic's rectangle).
  void SetAllDirty();
  // The texture drawn with: the default white texture unless a graphic says otherwise.
  virtual const std::shared_ptr<Texture2D>& mainTexture() const { return whiteTexture(); }
  // The canvas's default white texture (one object).
  static const std::shared_ptr<Texture2D>& whiteTexture();

  // Whether the canvas renderer culls the graphic (it lies outside its mask).
  bool culled() const { return culled_; }
  void SetCulled(bool pCulled) {
    if (culled_ == pCulled) return;
    culled_ = pCulled;
    onCullStateChanged.Invoke(pCulled);
  }
  UIEvent<bool> onCullStateChanged;

 protected:
  Graphic() = default;
  Graphic(const Graphic& pOther) : Component(pOther), color_(pOther.color_), material_(pOther.material_) {}

  void OnEnable() override { SetVerticesDirty(); }
  void Update() override;
  void LateUpdate() override {
    if (verticesDirty_) Rebuild();
  }
  // Fills the vertex list of the graphic; the base gives one quad over its rectangle (none on
  // an object without a rectangle), texture coordinates 0..1, in its colour.
  virtual void OnPopulateMesh(VertexHelper& pHelper);

 private:
  void SetColorKeepingFade(Vector4 pValue) {
    const bool changed = !(color_ == pValue) || color_.w != pValue.w;
    color_ = pValue;
    if (changed) SetVerticesDirty();
  }
  struct Fade {
    Vector4 from;
    Vector4 to;
    float duration = 0;
    float elapsed = 0;
    bool unscaled = true;
  };
  Vector4 color_ = Vector4::one();
  std::optional<Fade> fade_;
  std::shared_ptr<Material> material_;
  UIEvent<> verticesChanged_;
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  bool verticesDirty_ = true;
  int32_t rebuilds_ = 0;
  bool culled_ = false;
};

}  // namespace vyk::engine
