/*
 * Gives renderers tinted copies of their materials, one copy for all views that need the same
 * material name and colour id. A changed key value leads from the handler to a lookup in a static
 * map, which is filled on a miss. Every share taken raises requestCount and has to be given back
 * through Release, which removes the copy with the last share.
 */
#include "base/ambience/rendering/AllegianceColor.h"

#include "app/services/GameColorDefinition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Shader.h"

namespace vyk::quillon {

namespace {

std::string WithoutInstanceSuffix(std::string pName) {
  const std::string suffix = AllegianceColor::INSTANCE_SUFFIX;
  // The search resumes where the text was cut, so repeated suffixes go too: "Flag (Instance)
  // (Instance)" becomes "Flag".
  for (size_t at = pName.find(suffix); at != std::string::npos; at = pName.find(suffix, at)) pName.erase(at, suffix.size());
  return pName;
}

}  // namespace

// materialInstance is left out on purpose: copying the pointer would add a holder that
// requestCount does not know of.
AllegianceColor::AllegianceColor(const AllegianceColor& pOther)
    : Cloneable(pOther),
      RendererTarget(pOther.RendererTarget),
      MaskWeight(pOther.MaskWeight),
      ShaderOverride(pOther.ShaderOverride),
      TeamColor(pOther.TeamColor) {}

std::map<std::string, std::shared_ptr<AllegianceColor::MaterialInstance>, std::less<>>&
AllegianceColor::s_materialInstancesById() {
  static std::map<std::string, std::shared_ptr<MaterialInstance>, std::less<>> instances;
  return instances;
}

// The returned pointer is no share: it does not raise requestCount, so it must not be kept past
// the last view's Release. An unknown id gives null.
const AllegianceColor::MaterialInstance* AllegianceColor::FindSharedInstance(const std::string& pId) {
  const auto& instances = s_materialInstancesById();
  auto it = instances.find(pId);
  return it == instances.end() ? nullptr : it->second.get();
}

void AllegianceColor::QuickSetup() {
  UIModelKeySearchView::QuickSetup();
  // A renderer already assigned is kept; the object's own one only fills a gap.
  if (RendererTarget.Get() == nullptr) RendererTarget = GetComponent<engine::Renderer>();
}

void AllegianceColor::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  engine::Renderer* renderer = RendererTarget.Get();
  if (renderer == nullptr) return;
  std::shared_ptr<engine::Material> shared = renderer->sharedMaterialObject();
  if (shared == nullptr) return;
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  const engine::Shader* overrideShader = ShaderOverride.empty() ? nullptr : engine::Shader::Find(ShaderOverride);
  // Set ahead of the "_TintColor" test, so the test sees the material with the override shader in
  // place.
  if (!ShaderOverride.empty()) shared->SetShader(overrideShader);
  if (!shared->HasProperty("_TintColor") || pEventData.eventType != UpdateValueEventType::Modified) return;
  const auto* colorId = pEventData.value.GetIf<std::string>();
  if (colorId == nullptr) return;

  const std::string cleanName = WithoutInstanceSuffix(shared->displayName());
  // "Flag (Instance)" with colour id "red" gives "Flag:red". The copy itself is named "Flag", so
  // an id built from its name comes out the same.
  const std::string id = cleanName + ":" + *colorId;
  if (materialInstance != nullptr) {
    // Returning here keeps the count right: going on would add a second share for a view that
    // releases just one.
    if (materialInstance->Id == id) return;
    Release();
  }
  auto& instances = s_materialInstancesById();
  auto it = instances.find(id);
  if (it == instances.end()) {
    auto made = std::make_shared<MaterialInstance>();
    made->Id = id;
    made->material = std::make_shared<engine::Material>(*shared);
    made->material->SetName(cleanName);
    const engine::Vector4 tint = GameColorDefinition::Load()->GetTintForColorID(*colorId);
    TeamColor = engine::Color{tint.x, tint.y, tint.z, tint.w};
    made->material->SetColor("_TintColor", engine::Color{tint.x, tint.y, tint.z, MaskWeight});
    made->material->SetFloat("_MaskWeight", MaskWeight);
    if (!ShaderOverride.empty()) made->material->SetShader(overrideShader);
    it = instances.emplace(id, std::move(made)).first;
  }
  materialInstance = it->second;
  ++materialInstance->requestCount;
  renderer->SetMaterial(materialInstance->material);
}

void AllegianceColor::Release() {
  // The member is emptied before anything else, so a second Release returns early and cannot count
  // down twice.
  std::shared_ptr<MaterialInstance> held = std::move(materialInstance);
  materialInstance = nullptr;
  if (held == nullptr) return;
  if (--held->requestCount > 0) return;
  auto& instances = s_materialInstancesById();
  auto it = instances.find(held->Id);
  // The entry is erased only if it is this very copy; a different one stored under the same id
  // stays.
  if (it != instances.end() && it->second == held) instances.erase(it);
  if (held->material != nullptr) held->material->DestroyAsset();
}

void AllegianceColor::OnDestroy() {
  Release();
  UIModelKeySearchView::OnDestroy();
}

}  // namespace vyk::quillon
