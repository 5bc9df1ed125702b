#pragma once
// Resources: the engine's built-in resources, headless: text assets kept as files below one
// folder (a client option; none by default). An asset is named by its path below that folder
// without extension: "InitialText" is "<folder>/InitialText.json", "Debug/GameColorDefinition"
// is "<folder>/Debug/GameColorDefinition.<any extension>".
//
// Guarantees:
//   - Load answers null (never throws) for an unset folder, an unsafe path (AssetFiles.h), a
//     missing or unreadable file; a missing built-in resource is not an error.
//   - LoadAsync answers a request that is already done (the stand-in reads at once); callers
//     still wait on it as they would on the engine's.
//   - UnloadAsset forgets nothing the caller holds: a loaded asset is the caller's (a template
//     asset's root object is destroyed); it marks the asset unloadedFromMemory.
//   - LoadAsset reads a file as an asset of the kind of its extension (Asset.h); Load reads any
//     file as a text asset.
//   - UnloadUnusedAssets is the sweep of every asset nothing references; headless it frees
//     nothing and counts the sweeps (UnusedAssetSweeps).
//
// Stored object templates: RegisterTemplate keeps a scene object (the caller keeps it inactive)
// under a path; LoadTemplateAsync answers a request that is done from the next frame on, with
// that object, or with none for a path nothing is registered under (or whose object is gone).
// LoadTemplate is the synchronous form: the stored object at once, or none.
//
// Main thread only (the folder is process-wide state without a lock).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/TextAsset.h"

namespace vyk::engine {

class GameObject;

class Resources {
 public:
  // An asynchronous load's request (the stand-in's are done at once).
  template <class T>
  class Request {
   public:
    explicit Request(std::shared_ptr<T> pAsset) : asset_(std::move(pAsset)) {}
    bool IsDone() const { return true; }
    const std::shared_ptr<T>& asset() const { return asset_; }

   private:
    std::shared_ptr<T> asset_;
  };
  using ResourceRequest = Request<TextAsset>;
  using AssetRequest = Request<Asset>;

  static void SetFolder(std::string pFolder);
  static const std::string& Folder();

  static std::shared_ptr<TextAsset> Load(std::string_view pPath);
  // The asset paths ("<folder>/<name without extension>") of the files directly in a resource
  // folder, in name order (each name once); empty for an unset folder, an unsafe path or a
  // missing folder.
  static std::vector<std::string> ListFolder(std::string_view pFolder);
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view pPath);

  static std::shared_ptr<Asset> LoadAsset(std::string_view pPath);
  static std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view pPath);

  static void UnloadAsset(const std::shared_ptr<Asset>& pAsset);
  static void UnloadUnusedAssets();
  static int32_t UnusedAssetSweeps();

  class TemplateRequest {
   public:
    TemplateRequest(Ref<GameObject> pAsset, int pDoneFrame) : asset_(std::move(pAsset)), doneFrame_(pDoneFrame) {}
    bool IsDone() const;
    // The stored object once done; none for a missing template.
    GameObject* asset() const { return IsDone() ? asset_.Get() : nullptr; }

   private:
    Ref<GameObject> asset_;
    int doneFrame_;
  };

  static void RegisterTemplate(std::string pPath, GameObject* pTemplate);
  static void ClearTemplates();
  static std::shared_ptr<TemplateRequest> LoadTemplateAsync(std::string_view pPath);
  static GameObject* LoadTemplate(std::string_view pPath);
};

}  // namespace vyk::engine
