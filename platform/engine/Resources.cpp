#include "platform/engine/Resources.h"

#include <filesystem>

#include <map>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

namespace {
std::string& FolderState() {
  static std::string folder;
  return folder;
}
}  // namespace

namespace {
std::map<std::string, Ref<GameObject>, std::less<>>& TemplateState() {
  static std::map<std::string, Ref<GameObject>, std::less<>> templates;
  return templates;
}
int CurrentFrame() {
  const Engine* engine = Engine::Current();
  return engine ? engine->time().frameCount() : 0;
}
}  // namespace

bool Resources::TemplateRequest::IsDone() const { return CurrentFrame() >= doneFrame_; }

void Resources::RegisterTemplate(std::string pPath, GameObject* pTemplate) {
  TemplateState().insert_or_assign(std::move(pPath), Ref<GameObject>(pTemplate));
}

void Resources::ClearTemplates() { TemplateState().clear(); }

std::shared_ptr<Resources::TemplateRequest> Resources::LoadTemplateAsync(std::string_view pPath) {
  const auto& templates = TemplateState();
  const auto found = templates.find(pPath);
  return std::make_shared<TemplateRequest>(found != templates.end() ? found->second : Ref<GameObject>(),
                                           CurrentFrame() + 1);
}

void Resources::SetFolder(std::string pFolder) { FolderState() = std::move(pFolder); }
const std::string& Resources::Folder() { return FolderState(); }

std::shared_ptr<TextAsset> Resources::Load(std::string_view pPath) {
  if (FolderState().empty() || !IsSafeAssetPath(pPath)) return nullptr;
  const std::filesystem::path relative{std::string(pPath)};
  const auto file = FindAssetFile(std::filesystem::path(FolderState()) / relative.parent_path(),
                                  relative.filename().string());
  if (!file) return nullptr;
  try {
    return ReadTextAsset(*file);
  } catch (const AssetFileError&) {
    return nullptr;
  }
}

std::shared_ptr<Resources::ResourceRequest> Resources::LoadAsync(std::string_view pPath) {
  return std::make_shared<ResourceRequest>(Load(pPath));
}

}  // namespace vyk::engine
