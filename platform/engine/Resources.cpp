/*
 * Loads text and other assets from files below one folder and keeps a table of template objects by
 * path. File loads share the path check in ResourceFile and the error handling in ReadResource,
 * and their async forms finish reading before they return. Template requests instead become done
 * by frame number. The folder, table and sweep count are static state, so SetFolder must run
 * before a load can find a file.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <optional>

#include <map>
#include <set>
#include <system_error>

#include "platform/engine/AssetFiles.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

namespace {
std::string& FolderState() {
  static std::string folder;
  return folder;
}
int32_t& SweepCount() {
  static int32_t sweeps = 0;
  return sweeps;
}
std::optional<std::filesystem::path> ResourceFile(std::string_view pPath) {
  // An empty folder has to be refused, since joining it would leave a relative path that resolves
  // against the working directory.
  if (FolderState().empty() || !IsSafeAssetPath(pPath)) return std::nullopt;
  const std::filesystem::path relative{std::string(pPath)};
  return FindAssetFile(std::filesystem::path(FolderState()) / relative.parent_path(), relative.filename().string());
}
}  // namespace

namespace {
// The transparent comparator std::less<> lets find take a string_view without building a string.
std::map<std::string, Ref<GameObject>, std::less<>>& TemplateState() {
  static std::map<std::string, Ref<GameObject>, std::less<>> templates;
  return templates;
}
int CurrentFrame() {
  const Engine* engine = Engine::Current();
  // Without an engine the frame stays 0, so a template request made then, due at frame 1, is not
  // done until an engine reaches that frame.
  return engine ? engine->time().frameCount() : 0;
}
}  // namespace

bool Resources::TemplateRequest::IsDone() const { return CurrentFrame() >= doneFrame_; }

void Resources::RegisterTemplate(std::string pPath, GameObject* pTemplate) {
  // A second registration under the same path replaces the first.
  TemplateState().insert_or_assign(std::move(pPath), Ref<GameObject>(pTemplate));
}

void Resources::ClearTemplates() { TemplateState().clear(); }

std::shared_ptr<Resources::TemplateRequest> Resources::LoadTemplateAsync(std::string_view pPath) {
  const auto& templates = TemplateState();
  const auto found = templates.find(pPath);
  // A request made in frame 10 is done from frame 11. It keeps the Ref found now, so later
  // registering or clearing does not alter it.
  return std::make_shared<TemplateRequest>(found != templates.end() ? found->second : Ref<GameObject>(),
                                           CurrentFrame() + 1);
}

GameObject* Resources::LoadTemplate(std::string_view pPath) {
  const auto& templates = TemplateState();
  const auto found = templates.find(pPath);
  return found != templates.end() ? found->second.Get() : nullptr;
}

void Resources::SetFolder(std::string pFolder) { FolderState() = std::move(pFolder); }
const std::string& Resources::Folder() { return FolderState(); }

// The resource file read by pRead; none when missing or unreadable.
template <class Reader>
auto ReadResource(std::string_view pPath, Reader pRead) -> decltype(pRead(std::filesystem::path())) {
  const auto file = ResourceFile(pPath);
  if (!file) return nullptr;
  // Just AssetFileError turns into null; other exceptions reach the caller.
  try {
    return pRead(*file);
  } catch (const AssetFileError&) {
    return nullptr;
  }
}

std::shared_ptr<TextAsset> Resources::Load(std::string_view pPath) { return ReadResource(pPath, &ReadTextAsset); }

std::vector<std::string> Resources::ListFolder(std::string_view pFolder) {
  std::vector<std::string> paths;
  if (FolderState().empty() || !IsSafeAssetPath(pFolder)) return paths;
  const std::filesystem::path folder = std::filesystem::path(FolderState()) / std::string(pFolder);
  std::error_code error;
  // The set sorts the names and merges files that differ by extension: A.json and A.png give one
  // A.
  std::set<std::string> names;
  // With the error_code overloads a missing folder yields no entries instead of throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) names.insert(it->path().stem().string());
  }
  std::string prefix(pFolder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const std::string& name : names) paths.push_back(prefix + name);
  return paths;
}

std::shared_ptr<Resources::ResourceRequest> Resources::LoadAsync(std::string_view pPath) {
  return std::make_shared<ResourceRequest>(Load(pPath));
}

std::shared_ptr<Asset> Resources::LoadAsset(std::string_view pPath) { return ReadResource(pPath, &ReadAsset); }

std::shared_ptr<Resources::AssetRequest> Resources::LoadAssetAsync(std::string_view pPath) {
  return std::make_shared<AssetRequest>(LoadAsset(pPath));
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& pAsset) {
  if (!pAsset) return;
  // The flag is set on the shared object, so every holder of this asset sees it.
  pAsset->unloadedFromMemory_ = true;
  if (auto* prefab = dynamic_cast<TemplateAsset*>(pAsset.get())) prefab->Release();
}

void Resources::UnloadUnusedAssets() { ++SweepCount(); }

int32_t Resources::UnusedAssetSweeps() { return SweepCount(); }

}  // namespace vyk::engine
