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

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {

class GameObject;
class Shader;

enum class AssetKind : int32_t { Text, Texture, AudioClip, Material, Sprite, DesignAsset, AudioMixer, Template };

class Asset : public Object {
 public:
  const std::string& name() const { return name_; }
  const std::string& bytes() const { return bytes_; }
  virtual AssetKind kind() const = 0;
  // Set by Resources::UnloadAsset: the engine dropped the asset's data from memory (headless the
  // bytes stay readable; the mark is what the code and tests can see).
  bool unloadedFromMemory() const { return unloadedFromMemory_; }
  // Asks the engine to free an asset made at run time (a material copy); headless the mark is what
  // code and tests can see, and the memory goes with the asset's last holder.
  void DestroyAsset() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }

 protected:
  Asset(std::string pName, std::string pBytes) : name_(std::move(pName)), bytes_(std::move(pBytes)) {}

 private:
  friend class Resources;
  std::string name_;
  std::string bytes_;
  bool unloadedFromMemory_ = false;
  bool destroyed_ = false;
};

template <AssetKind Kind>
class AssetOfKind : public Asset {
 public:
  AssetOfKind(std::string pName, std::string pBytes) : Asset(std::move(pName), std::move(pBytes)) {}
  AssetKind kind() const override { return Kind; }
};

// A texture: nothing is decoded; its size in pixels is set by whoever knows it (0 x 0 otherwise).
// A texture made by code (Create) holds its pixels (rows from the bottom, all clear at first):
// SetPixel and GetPixel outside the texture do nothing and read clear; Apply counts the uploads.
// hideAndDontSave marks a texture that is not saved with the scene.
class Texture2D final : public AssetOfKind<AssetKind::Texture> {
 public:
  using AssetOfKind::AssetOfKind;
  static std::shared_ptr<Texture2D> Create(std::string pName, int pWidth, int pHeight) {
    auto texture = std::make_shared<Texture2D>(std::move(pName), std::string());
    texture->SetSize(pWidth, pHeight);
    texture->pixels_.assign(static_cast<size_t>(pWidth > 0 && pHeight > 0 ? pWidth * pHeight : 0), Color::clear());
    return texture;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int pWidth, int pHeight) {
    width_ = pWidth;
    height_ = pHeight;
  }
  void SetPixel(int pX, int pY, Color pColor) {
    if (Inside(pX, pY)) pixels_[static_cast<size_t>(pY * width_ + pX)] = pColor;
  }
  Color GetPixel(int pX, int pY) const { return Inside(pX, pY) ? pixels_[static_cast<size_t>(pY * width_ + pX)] : Color::clear(); }
  void Apply() { ++applies_; }
  int applyCount() const { return applies_; }
  bool hideAndDontSave = false;

 private:
  bool Inside(int pX, int pY) const {
    return pX >= 0 && pY >= 0 && pX < width_ && pY < height_ && pixels_.size() == static_cast<size_t>(width_ * height_);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  int applies_ = 0;
};
// An audio clip: nothing is decoded; a ".wav" file's header gives its rate, channels and length
// (Audio.cpp), and a clip made by Create has the values given.
class AudioClip final : public AssetOfKind<AssetKind::AudioClip> {
 public:
  AudioClip(std::string pName, std::string pBytes);
  // A clip of pLength seconds (0 for negative or non-finite values).
  static std::shared_ptr<AudioClip> Create(std::string pName, float pLength, int pFrequency = 44100, int pChannels = 1);
  // Seconds; 0 for a clip whose file gave no length.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int samples() const;

 private:
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
};
// A material: its shader, named colour and float properties and its main texture's scale and
// offset, for inspection (nothing is drawn). A named colour the material lacks reads as clear. A copy is a material of
// its own with the same values (what a renderer's own material starts from).
class Material final : public AssetOfKind<AssetKind::Material> {
 public:
  using AssetOfKind::AssetOfKind;
  explicit Material(std::string pName = {}) : AssetOfKind(std::move(pName), {}) {}
  Material(const Material&) = default;

  // The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color pColor) { SetColor("_Color", pColor); }
  Color GetColor(std::string_view pName) const {
    auto it = colors_.find(pName);
    return it == colors_.end() ? Color::clear() : it->second;
  }
  void SetColor(std::string_view pName, Color pColor) { colors_[std::string(pName)] = pColor; }
  // Whether the material has the property: a colour, float or texture set on it.
  bool HasProperty(std::string_view pName) const;
  // Named texture properties ("_MainTex" is the main texture); one the material lacks reads none.
  std::shared_ptr<Texture2D> GetTexture(std::string_view pName) const {
    if (pName == "_MainTex") return mainTexture_;
    auto it = textures_.find(pName);
    return it == textures_.end() ? nullptr : it->second;
  }
  void SetTexture(std::string_view pName, std::shared_ptr<Texture2D> pTexture) {
    if (pName == "_MainTex") {
      mainTexture_ = std::move(pTexture);
      hasMainTexture_ = true;
      return;
    }
    textures_[std::string(pName)] = std::move(pTexture);
  }
  // A material made for a shader (none when pShader is null).
  static std::shared_ptr<Material> ForShader(const Shader* pShader, std::string pName = {}) {
    auto material = std::make_shared<Material>(std::move(pName));
    material->SetShader(pShader);
    return material;
  }
  Vector2 mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(Vector2 pValue) { mainTextureScale_ = pValue; }
  Vector2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(Vector2 pValue) { mainTextureOffset_ = pValue; }
  // The offset of a named texture ("_MainTex" is the main texture's); (0, 0) until set. The id
  // forms take a property id (Shader::PropertyToID).
  Vector2 GetTextureOffset(std::string_view pName) const;
  void SetTextureOffset(std::string_view pName, Vector2 pValue);
  Vector2 GetTextureOffset(int pPropertyId) const;
  void SetTextureOffset(int pPropertyId, Vector2 pValue);
  // Named float properties; one the material lacks reads as 0.
  float GetFloat(std::string_view pName) const {
    auto it = floats_.find(pName);
    return it == floats_.end() ? 0.0f : it->second;
  }
  void SetFloat(std::string_view pName, float pValue) { floats_[std::string(pName)] = pValue; }
  bool HasFloat(std::string_view pName) const { return floats_.find(pName) != floats_.end(); }
  // The shader the material draws with; none by default.
  const Shader* shader() const { return shader_; }
  void SetShader(const Shader* pShader) { shader_ = pShader; }
  // The main texture ("_MainTex"); none by default.
  const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture2D> pTexture) { SetTexture("_MainTex", std::move(pTexture)); }
  // The material's own name (a copy keeps its source's).
  void SetName(std::string pName) { ownName_ = std::move(pName); }
  const std::string& displayName() const { return ownName_.empty() ? name() : ownName_; }
  // Not saved with the scene.
  bool hideAndDontSave = false;

 private:
  std::shared_ptr<Texture2D> mainTexture_;
  bool hasMainTexture_ = false;
  std::string ownName_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector2, std::less<>> textureOffsets_;
  const Shader* shader_ = nullptr;
  Vector2 mainTextureScale_{1, 1};
  Vector2 mainTextureOffset_{0, 0};
};
class Sprite final : public AssetOfKind<AssetKind::Sprite> {
  using AssetOfKind::AssetOfKind;
};
class DesignAsset final : public AssetOfKind<AssetKind::DesignAsset> {
  using AssetOfKind::AssetOfKind;
};
class AudioMixerGroup;

// An audio mixer: groups by path and exposed float parameters, read from a ".mixer" file
// {"groups": ["Master", "Master/Music", ...], "parameters": {"MusicVolume": 0, ...}} (Audio.cpp).
// A file that cannot be read gives a mixer with the one group "Master" and no parameter (logged).
class AudioMixer final : public AssetOfKind<AssetKind::AudioMixer> {
 public:
  AudioMixer(std::string pName, std::string pBytes);
  ~AudioMixer() override;
  // The groups whose path is pSubPath or ends with "/" + pSubPath, in file order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view pSubPath) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
  // False (nothing changes) for a parameter the mixer does not expose.
  bool SetFloat(std::string_view pName, float pValue);
  bool GetFloat(std::string_view pName, float& pValue) const;
  bool ClearFloat(std::string_view pName);

 private:
  struct Parameter {
    std::string name;
    float defaultValue = 0;
    float value = 0;
  };
  Parameter* FindParameter(std::string_view pName);
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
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
