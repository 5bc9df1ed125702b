/*
 * Turns a file's extension into an asset kind and a kind into a new asset object, and holds the
 * parts of TemplateAsset and Material that need more than the header. A loader would pass the
 * result of KindOfExtension to MakeAsset, which passes on the name and bytes. A template builds
 * its scene object lazily in Root and gives it up in Release.
 */
#include "platform/engine/Asset.h"

#include "platform/engine/Shader.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/engine/TextAsset.h"

namespace vyk::engine {

TemplateAsset::~TemplateAsset() = default;

GameObject* TemplateAsset::Root() {
  // Creation happens once per asset: made_ stays set after Release, or after the object is
  // destroyed elsewhere, so later calls do not build a second root.
  if (!made_) {
    made_ = true;
    GameObject* root = GameObject::Create(name());
    root->SetActive(false);
    DontDestroyOnLoad(root);
    root_ = root;
  }
  return root_.Get();
}

void TemplateAsset::Release() {
  if (GameObject* root = root_.Get()) DestroyImmediate(root);
  root_ = {};
}

// The dot is part of the match: ".PNG" is lowered to ".png" and gives Texture, while "png" or an
// empty string falls through to Text.
AssetKind KindOfExtension(std::string_view pExtension) {
  std::string ext(pExtension);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga") return AssetKind::Texture;
  if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") return AssetKind::AudioClip;
  if (ext == ".mat") return AssetKind::Material;
  if (ext == ".sprite") return AssetKind::Sprite;
  if (ext == ".asset") return AssetKind::DesignAsset;
  if (ext == ".mixer") return AssetKind::AudioMixer;
  if (ext == ".prefab") return AssetKind::Template;
  return AssetKind::Text;
}

std::shared_ptr<Asset> MakeAsset(AssetKind pKind, std::string pName, std::string pBytes) {
  switch (pKind) {
    case AssetKind::Texture:
      return std::make_shared<Texture2D>(std::move(pName), std::move(pBytes));
    case AssetKind::AudioClip:
      return std::make_shared<AudioClip>(std::move(pName), std::move(pBytes));
    case AssetKind::Material:
      return std::make_shared<Material>(std::move(pName), std::move(pBytes));
    case AssetKind::Sprite:
      return std::make_shared<Sprite>(std::move(pName), std::move(pBytes));
    case AssetKind::DesignAsset:
      return std::make_shared<DesignAsset>(std::move(pName), std::move(pBytes));
    case AssetKind::AudioMixer:
      return std::make_shared<AudioMixer>(std::move(pName), std::move(pBytes));
    case AssetKind::Template:
      return std::make_shared<TemplateAsset>(std::move(pName), std::move(pBytes));
    case AssetKind::Text:
      break;
  }
  // Reached by Text and by a value outside the enum, so the result is never null.
  return std::make_shared<TextAsset>(std::move(pName), std::move(pBytes));
}

}  // namespace vyk::engine

namespace vyk::engine {

bool Material::HasProperty(std::string_view pName) const {
  if (colors_.find(pName) != colors_.end()) return true;
  if (floats_.find(pName) != floats_.end()) return true;
  // The flag records that the main texture was set, even to null; likewise a named texture set to
  // null still counts below. A texture offset alone does not make a property exist.
  if (pName == "_MainTex") return hasMainTexture_;
  return textures_.find(pName) != textures_.end();
}

Vector2 Material::GetTextureOffset(std::string_view pName) const {
  // The main texture's offset has its own field, shared with mainTextureOffset(), so the map never
  // holds "_MainTex" and the setter must branch the same way.
  if (pName == "_MainTex") return mainTextureOffset_;
  auto it = textureOffsets_.find(pName);
  return it == textureOffsets_.end() ? Vector2{0, 0} : it->second;
}

void Material::SetTextureOffset(std::string_view pName, Vector2 pValue) {
  if (pName == "_MainTex") {
    mainTextureOffset_ = pValue;
    return;
  }
  textureOffsets_[std::string(pName)] = pValue;
}

// The id is turned back into its name, so both forms read and write the same offset.
Vector2 Material::GetTextureOffset(int pPropertyId) const { return GetTextureOffset(Shader::PropertyName(pPropertyId)); }
void Material::SetTextureOffset(int pPropertyId, Vector2 pValue) { SetTextureOffset(Shader::PropertyName(pPropertyId), pValue); }

}  // namespace vyk::engine
