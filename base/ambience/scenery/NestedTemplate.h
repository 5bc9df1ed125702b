#pragma once
// Template composition helpers:
//
//   NestedTemplate   a stored template's identity (name, path, id, 64-bit version, asset and root
//                    flags) and its transform table: every transform below the template's root,
//                    depth first, each before its children, under its "/"-joined path relative to
//                    the root (the root itself under the empty path). GetTransform / GetPath look
//                    the table up (the first entry wins; none when absent).
//   TemplateHolder   a name-to-template look-up over an authored list; the first template of a
//                    name wins; the map is built on demand and dropped by SetData.
//   TemplateScaler   sizes the model root (OverrideModelRoot, else its own transform) for the
//                    instance its UIIndirectTemplate shows: the RelativeScale of the
//                    TemplateScaleDeclarator on the instance's root, else on the first active
//                    direct child that has one; no declarator: scale 1; a RelativeScale of 0
//                    changes nothing. It scales when enabled and at each new instance.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/bundles/UIIndirectTemplate.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class NestedTemplate final : public engine::Cloneable<NestedTemplate> {
 public:
  struct TransformPath {
    std::string path;
    engine::Ref<engine::Transform> reference;
  };
  struct Modification {
    engine::Ref<engine::Component> component;
    std::vector<std::string> properties;
    std::vector<std::string> fields;
  };

  std::string _assetName;
  std::string _assetPath;
  std::string _assetGUID;
  int64_t _version = 0;
  std::vector<TransformPath> _transformPath;
  bool isAsset = false;
  bool isRoot = false;

  NestedTemplate() = default;
  // A copy of a template (an instance) takes the identity, and its table names the copy's own
  // transforms.
  NestedTemplate(const NestedTemplate& pOther);

  const std::string& AssetName() const { return _assetName; }
  const std::string& AssetPath() const { return _assetPath; }
  const std::string& AssetGUID() const { return _assetGUID; }
  int64_t Version() const { return _version; }
  bool IsAsset() const { return isAsset; }
  bool IsRoot() const { return isRoot; }
  void SetVersion(int64_t version) { _version = version; }
  void IncrementVersion() { _version = static_cast<int64_t>(static_cast<uint64_t>(_version) + 1U); }
  void SetAsAsset(bool pIsAsset) { isAsset = pIsAsset; }
  void SetAsRootAsset(bool isSource) { isRoot = isSource; }

  void SetTemplateDefinitionData();
  void SetNestedTemplatePathRecursive(engine::Transform* target, std::vector<TransformPath>& transformPath) const;
  const std::vector<TransformPath>& GetTransforms() const { return _transformPath; }
  engine::Transform* GetTransform(const std::string& path) const;
  // The path of the first entry of the transform; none (nullptr) when it has no entry.
  const std::string* GetPath(const engine::Transform* t) const;
  void SetInstanceData() {}
  void Test() const;
  void DebugLogInstanceID() const;
};

class TemplateHolder {
 public:
  std::vector<engine::Ref<engine::GameObject>> templateList;

  void SetData(const std::vector<engine::GameObject*>& pData);
  engine::GameObject* GetTemplate(const std::string& pName);

 private:
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> templateMap;
  bool mapBuilt = false;
};

class TemplateScaler final : public engine::Cloneable<TemplateScaler> {
 public:
  engine::Ref<engine::Transform> OverrideModelRoot;

  TemplateScaler() = default;
  // A copy sizes the copy of the original's model root when that was copied with it.
  TemplateScaler(const TemplateScaler& pOther) : Cloneable(pOther), OverrideModelRoot(pOther.OverrideModelRoot) {
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) OverrideModelRoot = pMap.CopyOfAs(OverrideModelRoot.Get());
    });
  }

  engine::Transform* ModelRoot() const { return OverrideModelRoot ? OverrideModelRoot.Get() : transform(); }
  void Scale();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<UIIndirectTemplate> IndirectTemplateController;
  engine::UIEvent<>::ListenerId listener{};
  bool listening = false;
};

}  // namespace vyk::quillon
