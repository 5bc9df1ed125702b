#pragma once
// Asset: the common base of the engine's loadable assets (text assets, textures, audio clips,
// materials, sprites, design assets and templates). Headless: an asset keeps its name (the file
// name without extension) and its bytes; nothing is decoded or drawn.
//
// The kind of a file is told by its extension (KindOfExtension): ".png", ".jpg", ".jpeg",
// ".tga" textures; ".wav", ".ogg", ".mp3" audio clips; ".mat" materials; ".sprite" sprites;
// ".asset" design assets; ".mixer" audio mixers; ".prefab" templates; anything else a text asset.
//
// Main thread only, like every engine object.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Object.h"

namespace vyk::engine {

class GameObject;

enum class AssetKind : int32_t { Text, Texture, AudioClip, Material, Sprite, DesignAsset, AudioMixer, Template };

class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }
  virtual AssetKind kind() const = 0;

 protected:
  Asset(std::string pName, std::string pBytes) : name_(std::move(pName)), bytes_(std::move(pBytes)) {}

 private:
  std::string name_;
  std::string bytes_;
};

template <AssetKind Kind>
class AssetOfKind : public Asset {
 public:
  AssetOfKind(std::string pName, std::string pBytes) : Asset(std::move(pName), std::move(pBytes)) {}
  AssetKind kind() const override { return Kind; }
};

class Texture2D final : public AssetOfKind<AssetKind::Texture> {
  using AssetOfKind::AssetOfKind;
};
class AudioClip final : public AssetOfKind<AssetKind::AudioClip> {
  using AssetOfKind::AssetOfKind;
};
class Material final : public AssetOfKind<AssetKind::Material> {
  using AssetOfKind::AssetOfKind;
};
class Sprite final : public AssetOfKind<AssetKind::Sprite> {
  using AssetOfKind::AssetOfKind;
};
class DesignAsset final : public AssetOfKind<AssetKind::DesignAsset> {
  using AssetOfKind::AssetOfKind;
};
class AudioMixer final : public AssetOfKind<AssetKind::AudioMixer> {
  using AssetOfKind::AssetOfKind;
};

// A stored scene object to be instantiated: its root is an inactive scene object named after the
// asset, made on first use and kept across scene loads; Release destroys it.
class TemplateAsset final : public AssetOfKind<AssetKind::Template> {
 public:
  using AssetOfKind::AssetOfKind;
  ~TemplateAsset() override;
  // The template's root object (made on first call).
  GameObject* Root();
  // Destroys the root object, when one was made and still exists.
  void Release();

 private:
  Ref<GameObject> root_;
  bool made_ = false;
};

// The kind of a file by its extension (with the dot, any case).
AssetKind KindOfExtension(std::string_view pExtension);
// A new asset of the kind.
std::shared_ptr<Asset> MakeAsset(AssetKind pKind, std::string pName, std::string pBytes);

}  // namespace vyk::engine
