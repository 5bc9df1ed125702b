/*
 * Maps paths to transforms within a template's hierarchy, finds templates by name, and sizes a
 * model root by the factor its spawned instance declares. The path table is built by one walk over
 * the hierarchy and then searched linearly in both directions. The name lookup is built on first
 * use and dropped when new data is set. Scaling runs on enable and again whenever the indirect
 * template reports a new instance.
 */
#include "base/ambience/scenery/NestedTemplate.h"

#include "platform/engine/CloneRemap.h"

#include <cstdint>
#include <string>

#include "base/ambience/TemplateScaleDeclarator.h"
#include "core/SceneObjectExtensions.h"
#include "log/Debug.h"

namespace vyk::quillon {

NestedTemplate::NestedTemplate(const NestedTemplate& pOther)
    : Cloneable(pOther),
      _assetName(pOther._assetName),
      _assetPath(pOther._assetPath),
      _assetGUID(pOther._assetGUID),
      _version(pOther._version),
      _transformPath(pOther._transformPath),
      isAsset(pOther.isAsset),
      isRoot(pOther.isRoot) {
  // The copied table still refers to the source's transforms, so the references are translated
  // once the clone map can be asked. The life token covers a copy that is destroyed before the
  // fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (TransformPath& entry : _transformPath) entry.reference = pMap.CopyOfAs(entry.reference.Get());
  });
}

void NestedTemplate::SetTemplateDefinitionData() {
  std::vector<TransformPath> table;
  // Only a starting capacity; larger hierarchies grow the table as usual.
  table.reserve(32);
  SetNestedTemplatePathRecursive(transform(), table);
  _transformPath = std::move(table);
}

void NestedTemplate::SetNestedTemplatePathRecursive(engine::Transform* target, std::vector<TransformPath>& transformPath) const {
  if (target == nullptr) return;
  // An explicit stack keeps the walk's depth bounded by the heap, not the call stack.
  std::vector<engine::Transform*> pending{target};
  while (!pending.empty()) {
    engine::Transform* current = pending.back();
    pending.pop_back();
    transformPath.push_back({library::SceneObjectExtensions::GetTransformPath(current->gameObject(), transform()), current});
    // Children are pushed last to first so that they pop in sibling order. A root with children A
    // and B, where A has a child A1, is recorded as root, A, A1, B.
    for (int i = current->childCount(); i-- > 0;) pending.push_back(current->GetChild(i));
  }
}

// The earliest entry wins if a path occurs twice. Null means either an unknown path or an entry
// whose transform is gone.
engine::Transform* NestedTemplate::GetTransform(const std::string& path) const {
  for (const TransformPath& entry : _transformPath) {
    if (entry.path == path) return entry.reference.Get();
  }
  return nullptr;
}

// The result points into the table, so it must not be kept across a call to
// SetTemplateDefinitionData.
const std::string* NestedTemplate::GetPath(const engine::Transform* t) const {
  for (const TransformPath& entry : _transformPath) {
    if (entry.reference.Get() == t) return &entry.path;
  }
  return nullptr;
}

void NestedTemplate::Test() const {
  engine::Transform* parent = transform()->parent();
  Debug::Log("Utility", "NestedTemplate " + name() + " parent: " + (parent != nullptr ? parent->gameObject()->name() : std::string()));
}

void NestedTemplate::DebugLogInstanceID() const {
  Debug::Log("Utility", "NestedTemplate instance " + std::to_string(reinterpret_cast<uintptr_t>(gameObject())));
}

void TemplateHolder::SetData(const std::vector<engine::GameObject*>& pData) {
  templateList.assign(pData.begin(), pData.end());
  templateMap.clear();
  mapBuilt = false;
}

engine::GameObject* TemplateHolder::GetTemplate(const std::string& pName) {
  if (!mapBuilt) {
    mapBuilt = true;
    for (const auto& entry : templateList) {
      // The first template with a given name is kept and later duplicates are ignored. Names are
      // read once here, so a later rename is not noticed until SetData is called.
      if (engine::GameObject* found = entry.Get()) templateMap.try_emplace(found->name(), entry);
    }
  }
  const auto found = templateMap.find(pName);
  return found != templateMap.end() ? found->second.Get() : nullptr;
}

void TemplateScaler::Awake() { IndirectTemplateController = GetComponent<UIIndirectTemplate>(); }

void TemplateScaler::OnEnable() {
  // The flag keeps repeated enabling from adding a second listener.
  if (UIIndirectTemplate* indirect = IndirectTemplateController.Get(); indirect != nullptr && !listening) {
    listener = indirect->OnInstanceInstantiated.AddListener([this] { Scale(); });
    listening = true;
  }
  // An instance may already exist before the listener was added, so its scale is applied at once.
  Scale();
}

void TemplateScaler::OnDisable() {
  if (!listening) return;
  listening = false;
  // The listener captures this component, so it must not outlive the enabled period.
  if (UIIndirectTemplate* indirect = IndirectTemplateController.Get()) indirect->OnInstanceInstantiated.RemoveListener(listener);
}

void TemplateScaler::Scale() {
  UIIndirectTemplate* indirect = IndirectTemplateController.Get();
  engine::GameObject* instance = indirect != nullptr ? indirect->ResourceInstance() : nullptr;
  engine::Transform* root = ModelRoot();
  if (instance == nullptr || root == nullptr) return;
  const TemplateScaleDeclarator* declarator = instance->GetComponent<TemplateScaleDeclarator>();
  // The instance itself takes precedence, then its direct children in order, inactive ones
  // skipped; deeper levels are not searched.
  if (declarator == nullptr) {
    for (int i = 0; i < instance->transform()->childCount() && declarator == nullptr; ++i) {
      engine::GameObject* child = instance->transform()->GetChild(i)->gameObject();
      if (child->activeInHierarchy()) declarator = child->GetComponent<TemplateScaleDeclarator>();
    }
  }
  if (declarator == nullptr) {
    // Resets the size that an earlier instance may have left on the root.
    root->SetLocalScale(engine::Vector3(1, 1, 1));
  } else if (declarator->RelativeScale != 0) {
    // A declared factor of 0 does not get here and leaves the root's current scale unchanged.
    const float scale = declarator->RelativeScale;
    root->SetLocalScale(engine::Vector3(scale, scale, scale));
  }
}

}  // namespace vyk::quillon
