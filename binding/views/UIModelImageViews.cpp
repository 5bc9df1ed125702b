/*
 * Turns values found in the bound context into changes on image, graphic, canvas group and
 * particle components. Most views act in their key handler, which runs the base handling first and
 * then writes to the target if one is set; the particle view instead looks its key up itself on a
 * context change. The render texture view also keeps a texture and the last camera it was given,
 * so that Update can draw again without a new value. QuickSetup fills targets that are still unset
 * from the view's own components.
 */
#include "binding/views/UIModelImageViews.h"

#include "app/services/GameColorDefinition.h"

namespace vyk::quillon {

// For example, "icons" with "a" and "icons/" with "a" both give "icons/a", while an empty path
// gives just "a".
std::string JoinResourcePath(const std::string& pResourcePath, const std::string& pName) {
  if (pResourcePath.empty() || pResourcePath.back() == '/') return pResourcePath + pName;
  return pResourcePath + "/" + pName;
}

// --- image ------------------------------------------------------------------------------------

void UIModelImageView::Awake() {
  UIModelKeySearchView::Awake();
  // The same callback is passed when registering and when unregistering, so it has to exist before
  // the first registration. A copied view has its callback emptied and gets one bound to itself
  // here.
  cachedHandleOverrideKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelImageView::HandleOverrideKeyUpdated);
}

void UIModelImageView::RegisterFurtherKeys(bool pInvokedFromStart) {
  RegisterKeyChangeListener(overrideKey, cachedHandleOverrideKeyUpdated, pInvokedFromStart);
}

void UIModelImageView::UnregisterFurtherKeys() { UnregisterKeyChangeListener(overrideKey, cachedHandleOverrideKeyUpdated); }

void UIModelImageView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<UIIndirectImage>();
}

void UIModelImageView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIIndirectImage* image = ImageComponent.Get();
  if (image == nullptr) return;
  // A missing key hides the image, while a value that does not convert to text leaves both the
  // picture and the enabled state as they were.
  if (pEventData.eventType == UpdateValueEventType::NonExistent) {
    image->SetEnabled(false);
    return;
  }
  std::string name;
  if (!pEventData.value.TryConvertTo(name)) return;
  image->SetEnabled(true);
  image->SetTextureReferencePath(JoinResourcePath(ResourcePath, name));
}

// Hides the image when the override key receives a value. It never enables it again; that is left
// to the next value under the main key, so the handler that ran last decides.
void UIModelImageView::HandleOverrideKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  UIIndirectImage* image = ImageComponent.Get();
  if (image == nullptr || pEventData.eventType != UpdateValueEventType::Modified) return;
  image->SetEnabled(false);
}

// --- render texture -------------------------------------------------------------------------

void UIModelRenderTextureView::Awake() {
  UIModelKeySearchView::Awake();
  // A texture assigned beforehand is kept. The instanced flag marks one made here, the only kind
  // that OnDestroy releases.
  if (!RenderTexture) {
    RenderTexture = std::make_shared<engine::RenderTexture>(TEXTURE_SIZE, TEXTURE_SIZE, 24, engine::RenderTextureFormat::ARGB32);
    RenderTexture->antiAliasing = 2;
    RenderTexture->anisoLevel = 0;
    instanced = true;
  }
}

void UIModelRenderTextureView::OnDestroy() {
  if (instanced && RenderTexture) {
    RenderTexture->Release();
    RenderTexture.reset();
  }
  UIModelKeySearchView::OnDestroy();
}

void UIModelRenderTextureView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<engine::RawImage>();
}

void UIModelRenderTextureView::SetCameraReference(engine::Camera* pCamera) {
  // Setting the same camera again costs no render. A new one is drawn at once, so the texture has
  // a picture even with UpdateEveryFrame off.
  if (cameraReference.Get() == pCamera) return;
  cameraReference = pCamera;
  if (pCamera != nullptr) RenderCameraToTexture();
}

void UIModelRenderTextureView::RenderCameraToTexture() {
  engine::Camera* camera = cameraReference.Get();
  if (camera == nullptr || !RenderTexture) return;
  // The camera draws into the texture only during this call. Its target is cleared at the end, so
  // it is left with none, whatever it had before.
  camera->targetTexture = RenderTexture;
  if (camera->clearFlags == engine::CameraClearFlags::Depth) {
    // A depth-only camera would leave the texture's old picture behind: clear it for the render.
    const engine::Color background = camera->backgroundColor;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::clear();
    camera->Render();
    // Writing back the constant is enough, because this branch is entered only when the flag was
    // Depth. The background can be any colour, so it was saved first.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    camera->backgroundColor = background;
  } else {
    camera->Render();
  }
  camera->targetTexture.reset();
}

void UIModelRenderTextureView::Update() {
  if (UpdateEveryFrame) RenderCameraToTexture();
}

void UIModelRenderTextureView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::RawImage* image = ImageComponent.Get();
  if (pEventData.eventType == UpdateValueEventType::NonExistent) {
    if (image != nullptr) image->SetEnabled(false);
    return;
  }
  // A camera is boxed as a reference to it, or to it as a component.
  engine::Camera* camera = nullptr;
  if (const auto* ref = pEventData.value.Unbox<engine::Ref<engine::Camera>>()) {
    camera = ref->Get();
  } else if (const auto* component = pEventData.value.Unbox<engine::Ref<engine::Component>>()) {
    camera = dynamic_cast<engine::Camera*>(component->Get());
  }
  // The camera is null when the value is neither kind of reference, when the component is not a
  // camera or when the reference is empty. The previous camera and picture then stay.
  if (camera == nullptr) return;
  SetCameraReference(camera);
  if (image != nullptr) {
    image->SetRenderTexture(RenderTexture);
    image->SetEnabled(true);
  }
}

// --- colour -----------------------------------------------------------------------------------

void UIModelColorView::QuickSetup() {
  if (GraphicTarget.Get() == nullptr) GraphicTarget = GetComponent<engine::Graphic>();
}

void UIModelColorView::StartView(bool pInvokedFromStart) {
  // Loaded before the base starts the view, so that a key update arriving from there finds the
  // table ready.
  cachedColorsDefinition = GameColorDefinition::Load();
  cachedColor = engine::Vector4::zero();
  UIModelKeySearchView::StartView(pInvokedFromStart);
}

void UIModelColorView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Graphic* graphic = GraphicTarget.Get();
  if (graphic == nullptr || pEventData.eventType != UpdateValueEventType::Modified) return;
  // Only a value held as text counts as a colour id; no conversion is tried.
  const auto* id = pEventData.value.GetIf<std::string>();
  if (id == nullptr) return;
  if (!cachedColorsDefinition) cachedColorsDefinition = GameColorDefinition::Load();
  const auto& colours = cachedColorsDefinition;
  if (!colours->HasColor(*id)) return;
  engine::Vector4 colour = colours->GetTintForColorID(*id);
  // With IgnoreAlpha the graphic keeps its own opacity: a tint of (1, 0.5, 0, 1) on a graphic with
  // alpha 0.3 gives (1, 0.5, 0, 0.3).
  if (IgnoreAlpha) colour.w = graphic->color().w;
  graphic->SetColor(colour);
  cachedColor = colour;
}

// --- particle colour --------------------------------------------------------------------------

void UIModelParticleColorView::QuickSetup() {
  if (TargetParticle.Get() == nullptr) TargetParticle = GetComponent<engine::ParticleSystem>();
}

void UIModelParticleColorView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  engine::ParticleSystem* particles = TargetParticle.Get();
  UIModelContextBase* context = GetModel();
  if (particles == nullptr || context == nullptr || Key.empty()) return;
  std::string id;
  if (!context->SearchWithKey(Key, id, true) || id.empty()) return;
  const auto colours = GameColorDefinition::Load();
  if (!colours->HasColor(id)) return;
  const engine::Vector4 tint = colours->GetTintForColorID(id);
  particles->main.startColor = engine::Color{tint.x, tint.y, tint.z, tint.w};
}

// --- alpha ------------------------------------------------------------------------------------

void UIModelAlphaView::QuickSetup() {
  if (CanvasGroup.Get() == nullptr) {
    CanvasGroup = GetComponent<engine::CanvasGroup>();
    // The graphic is only a fallback, looked up when the object has no canvas group.
    if (CanvasGroup.Get() == nullptr && GraphicTarget.Get() == nullptr) GraphicTarget = GetComponent<engine::Graphic>();
  }
}

void UIModelAlphaView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  float alpha = 0;
  // A value that does not convert counts as 0, which becomes 1 with Invert. A proper 0.25 becomes
  // 0.75.
  if (!pEventData.value.TryConvertTo(alpha)) alpha = 0;
  if (Invert) alpha = 1 - alpha;
  if (engine::CanvasGroup* group = CanvasGroup.Get()) {
    group->SetAlpha(alpha);
  } else if (engine::Graphic* graphic = GraphicTarget.Get()) {
    // The colour is read afresh so that only the opacity changes and a tint set elsewhere
    // survives.
    cachedColor = graphic->color();
    cachedColor.w = alpha;
    graphic->SetColor(cachedColor);
  }
}

}  // namespace vyk::quillon
