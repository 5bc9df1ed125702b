/*
 * Loads the map's two scenes and hands out pooled copies of templates as the objects shown on it.
 * A typed load picks a template name, LoadSynchronously or LoadAndInstantiate fetches the
 * template, InstantiateTemplate takes an instance from the pool, and the callback receives it
 * under parentObject. Synchronous loads cache by path in resourceTemplates, asynchronous ones by
 * name in templateMap. LoadMapLogicalScene sets parentObject, so it has to run, or SetParentObject
 * be called, before instances get a parent. ResetManager drops the pool and both caches and raises
 * generation, which turns the answers of older loads into none.
 */
#include "assets/loaders/MapAssetManager.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "app/flow/SceneLoader.h"
#include "assets/loaders/CameraSharedData.h"
#include "core/SaturatingCast.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "log/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

namespace {

constexpr const char* LOG_FILTER = "Map";

// The template of a path: its resource file, else the object a scene of the client stored under
// it; none without either.
MapAssetManager::Template TemplateOf(const std::shared_ptr<engine::Asset>& pFile, const std::string& pPath) {
  // The cast fails for a missing asset and for one of another kind, so both fall through to the
  // stored object.
  if (auto file = std::dynamic_pointer_cast<engine::TemplateAsset>(pFile)) {
    return std::make_shared<MapAssetManager::StoredOrFileTemplate>(std::move(file));
  }
  if (engine::GameObject* stored = engine::Resources::LoadTemplate(pPath)) {
    return std::make_shared<MapAssetManager::StoredOrFileTemplate>(stored);
  }
  return nullptr;
}

// Replaces the first "{0}" only: "Debug/Map/{0}" with "camp" has it at index 10 and gives
// "Debug/Map/camp". A format without the placeholder comes back unchanged and the name is not
// used.
std::string FormatPath(const char* pFormat, const std::string& pName) {
  std::string path = pFormat;
  const auto at = path.find("{0}");
  if (at != std::string::npos) path.replace(at, 3, pName);
  return path;
}

// A template name from a table cell: none for an absent or empty one.
std::optional<std::string> NameOf(const std::optional<std::string>& pCell) {
  if (!pCell || pCell->empty()) return std::nullopt;
  return pCell;
}

}  // namespace

// Each row fills either the job slot or the reset slot and leaves the other empty. The table is
// built on the first call and shared by every later one.
const std::vector<MethodDeclaration<MapAssetManager>>& MapAssetManager::StartupMethods() {
  static const std::vector<MethodDeclaration<MapAssetManager>> table = {
      {"LoadMapLogicalScene", &MapAssetManager::LoadMapLogicalScene,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 5), std::nullopt},
      {"ResetManager", &MapAssetManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, 1)},
  };
  return table;
}

MapAssetManager::~MapAssetManager() {
  if (sceneObjectPool) sceneObjectPool->Dispose();
}

// Fills only the members that are still empty, so services given to the constructor win over the
// bound ones. The base class comes last, once they are in place.
void MapAssetManager::Inject(di::Container& pContainer) {
  if (!gameData) gameData = pContainer.TryResolve<IGameData>();
  if (!taskRunner) taskRunner = pContainer.TryResolve<library::ITaskRunner>();
  if (!mainLoop) mainLoop = pContainer.TryResolve<library::IMainLoopUtility>();
  if (!dataCenter) dataCenter = pContainer.TryResolve<library::IDataCenter>();
  if (!lightmaps) lightmaps = pContainer.TryResolve<ILightmapApplier>();
  BaseGameManager::Inject(pContainer);
}

engine::Routine MapAssetManager::LoadMapLogicalScene() {
  // Once per process: after a game reset the job ends at once and the scene stays.
  if (!PrepareForInitialization(true, true)) co_return;
  auto loader = std::make_shared<library::SceneLoader>(mainLoop, SCENE_NAME);
  auto specifier = loader->LoadParentObjectComponent<MapSceneSpecifier>(true);
  while (!specifier->IsFinished()) co_await engine::WaitForNextFrame{};
  // The initialization begun above is taken back before the failure leaves the routine, since the
  // rethrow skips everything below, FinishInitialization included.
  if (auto failure = specifier->Exception()) {
    ResetInitialization();
    std::rethrow_exception(failure);
  }
  sceneSpecifier = specifier->Result();
  if (dataCenter) {
    // The entry is published even when the scene has no camera controller; it then holds no
    // camera, so readers must check MainCamera().
    IMapCameraController* cameras = sceneSpecifier->CameraController();
    dataCenter->CreateDataContainer<CameraSharedData>(
        CameraSharedData::MAP_KEY, std::make_shared<CameraSharedDataInternal>(cameras ? cameras->MainCamera() : nullptr));
  }
  DeactivateScene();  // the map context shows it
  parentObject = sceneSpecifier->EntitiesParent();
  // Called for its effect alone: the pool and its holder object exist before the first entity is
  // asked for.
  Pool();
  // The task is not awaited, so the job can finish while the graphics still load. It has to start
  // after sceneSpecifier is set, because the graphics root is parented under that object.
  LoadMapGraphics();
  FinishInitialization();
}

void MapAssetManager::ActivateScene() {
  if (MapSceneSpecifier* specifier = sceneSpecifier.Get()) specifier->Activate();
}

void MapAssetManager::DeactivateScene() {
  if (MapSceneSpecifier* specifier = sceneSpecifier.Get()) specifier->Deactivate();
}

std::shared_ptr<library::ITask<void>> MapAssetManager::LoadMapGraphics() {
  // The first task is kept for good, also when it failed and across ResetManager, so later calls
  // share its outcome and start no second load.
  if (mapGraphicsLoadingtask) return mapGraphicsLoadingtask;
  auto loader = std::make_shared<library::SceneLoader>(mainLoop, GRAPHICS_SCENE_NAME);
  mapGraphicsLoadingtask =
      loader->LoadSceneParentObjects(true)
          ->ThenRunInMainThread([this](const library::SceneLoader::RootObjects& pRoots) {
            // Only the first root is moved; an empty scene leaves this step early, but the next
            // step still unloads it. That step's capture also keeps the loader alive until then.
            engine::GameObject* root = pRoots.empty() ? nullptr : pRoots.front();
            MapSceneSpecifier* specifier = sceneSpecifier.Get();
            if (root == nullptr) return;
            graphicsParentObject = root;
            // Moved into the logical scene, which keeps it once the graphics scene goes.
            root->transform()->SetParent(specifier ? specifier->transform() : nullptr, true);
            if (lightmaps) lightmaps->SetLightmaps(root);
          })
          ->ThenRunInMainThread([loader] { loader->UnloadScene(); });
  // The manager itself takes note of a failed load: the map context, which reports it, may never
  // be entered. A graphics scene the client does not build yet is no fault.
  mapGraphicsLoadingtask->RecoverInMainThreadWith([](std::exception_ptr pFailure) {
    std::string what = "unknown failure";
    try {
      // An exception_ptr can be read only by throwing it again. A null pointer or a type outside
      // std::exception leaves the text at "unknown failure".
      if (pFailure) std::rethrow_exception(pFailure);
    } catch (const std::exception& error) {
      what = error.what();
    } catch (...) {
    }
    if (engine::SceneManager::IsSceneUnbuilt(GRAPHICS_SCENE_NAME)) {
      Debug::Log(LOG_FILTER, "Map graphics not loaded (not built yet): " + what);
    } else {
      Debug::LogWarning(LOG_FILTER, "Map graphics not loaded: " + what);
    }
  });
  // This is the task from before the recovery, so callers still see a failure that was logged
  // above.
  return mapGraphicsLoadingtask;
}

MapSceneObjectPool& MapAssetManager::Pool() {
  // The holder marks the pool as valid: once that object is destroyed, the old pool is disposed
  // and a new pair is made. A reference from Pool() therefore must not be kept across a reset or
  // the loss of the holder; ask again instead.
  if (!sceneObjectPool || !poolObject) {
    if (sceneObjectPool) sceneObjectPool->Dispose();
    engine::GameObject* holder = engine::GameObject::Create(POOL_OBJECT_NAME);
    engine::DontDestroyOnLoad(holder);
    poolObject = holder;
    sceneObjectPool = std::make_unique<MapSceneObjectPool>();
  }
  return *sceneObjectPool;
}

MapAssetManager::Template MapAssetManager::LoadTemplate(const std::string& pName, const char* pPathFormat) {
  // An asynchronous entry for the name takes precedence over the path, so a name whose
  // asynchronous load failed gives none here too.
  if (auto it = templateMap.find(pName); it != templateMap.end()) return it->second->asset;
  // Not entered in the name cache: the path format of a later asynchronous load still counts.
  const std::string path = FormatPath(pPathFormat, pName);
  if (auto held = resourceTemplates.find(path); held != resourceTemplates.end()) return held->second;
  auto loaded = TemplateOf(engine::Resources::LoadAsset(path), path);
  // Only successes are kept: a missing template is looked up again on the next synchronous call,
  // unlike in LoadTemplateAsync, where a failure sticks.
  if (loaded) resourceTemplates.emplace(path, loaded);
  return loaded;
}

std::shared_ptr<library::ITask<MapAssetManager::Template>> MapAssetManager::LoadTemplateAsync(const std::string& pName,
                                                                                             const char* pPathFormat) {
  auto task = taskRunner->CreateDummyTask<Template>();
  auto it = templateMap.find(pName);
  if (it != templateMap.end()) {
    auto& entry = *it->second;
    // A finished entry, good or failed, answers at once; a failed one has a null asset, which is
    // the "none" its callers expect.
    if (entry.asset || entry.failed) {
      task->Set(entry.asset);
    } else {
      entry.waiting.push_back(task);  // a load is in flight: its answer is this one's
    }
    return task;
  }
  auto entry = std::make_shared<TemplateEntry>();
  entry->waiting.push_back(task);
  // From here the map owns the entry, and requests made during the load queue on it. Three calls
  // for one name before the answer make one entry with three waiters and raise resourceLoads by 1.
  templateMap.emplace(pName, entry);
  ++resourceLoads;
  const std::string path = FormatPath(pPathFormat, pName);
  auto request = engine::Resources::LoadAssetAsync(path);
  const auto finish = [weak = std::weak_ptr(entry), request, path] {
    auto held = weak.lock();
    if (!held) return;  // reset meanwhile: its tasks were answered then
    held->asset = TemplateOf(request->asset(), path);
    // Both result fields are set before anyone is answered, so a callback asking for the same name
    // again is served from the entry. The waiting list is emptied first as well, so a reset from
    // inside a callback finds no task to answer twice.
    held->failed = !held->asset;
    for (const auto& waiter : std::exchange(held->waiting, {})) waiter->Set(held->asset);
  };
  // The engine's request is polled once per frame, as the engine's loads are.
  const auto wait = [](std::shared_ptr<engine::Resources::AssetRequest> pRequest,
                       std::function<void()> pFinish) -> engine::Routine {
    // The request and the finish step are parameters because a coroutine copies its parameters
    // into its frame, while captures would die with the lambda object when LoadTemplateAsync
    // returns. Waiting before the first check puts the answer at least one frame later, even for a
    // request already done.
    do {
      co_await engine::WaitForNextFrame{};
    } while (!pRequest->IsDone());
    pFinish();
  };
  // Without a main loop, or when it does not take the routine, nothing would poll the request, so
  // it is finished right here and the waiters are not left hanging.
  if (!mainLoop || !mainLoop->StartRoutine(wait(request, finish))) finish();
  return task;
}

engine::GameObject* MapAssetManager::InstantiateTemplate(const Template& pTemplate) {
  engine::GameObject* root = pTemplate ? pTemplate->Root() : nullptr;
  if (root == nullptr) return nullptr;
  // Has to be read before Acquire: a count that grows from 7 to 8 shows a new copy, while an
  // unchanged one shows a reused instance.
  const size_t known = Pool().KnownInstances();
  engine::GameObject* instance = nullptr;
  try {
    instance = Pool().Acquire(root);
  } catch (const std::exception& pError) {
    // A template that cannot be copied gives no instance: its load still answers, so nothing waits on it.
    Debug::LogError(LOG_FILTER, "The map template '" + root->name() + "' cannot be copied: " + pError.what());
    return nullptr;
  }
  if (instance == nullptr) return nullptr;
  instance->SetActive(true);
  // Only a newly made instance gets the baked lightmaps: a pooled one kept its own.
  if (lightmaps && Pool().KnownInstances() > known) lightmaps->SetLightmaps(instance);
  return instance;
}

void MapAssetManager::LoadSynchronously(const std::string& pName, const char* pPathFormat, const Callback& pCallback) {
  engine::GameObject* instance = InstantiateTemplate(LoadTemplate(pName, pPathFormat));
  if (instance != nullptr) instance->transform()->SetParent(parentObject ? parentObject->transform() : nullptr, true);
  if (pCallback) pCallback(instance);
}

void MapAssetManager::LoadAndInstantiate(const std::string& pName, const char* pPathFormat, Callback pCallback) {
  LoadTemplateAsync(pName, pPathFormat)
      ->ThenRunInMainThread([this, generation = generation, callback = std::move(pCallback)](const Template& pTemplate) {
        // A template may have been answered just before a reset while this step runs after it. A
        // load begun at generation 2 that ends at generation 3 then makes no instance in the new
        // pool, but its callback still runs.
        engine::GameObject* instance = generation == this->generation ? InstantiateTemplate(pTemplate) : nullptr;
        if (instance != nullptr) {
          instance->transform()->SetParent(parentObject ? parentObject->transform() : nullptr, true);
        }
        if (callback) callback(instance);
      });
}

void MapAssetManager::LoadTeleportPlacement(Callback pCallback) {
  LoadSynchronously(TELEPORT_TEMPLATE_NAME, TEMPLATE_BASE_PATH, pCallback);
}

// Missing game data, table, row or template name all end in the same empty answer, here and in the
// other table-driven loads.
void MapAssetManager::LoadMarching(Callback pCallback) {
  auto tiles = gameData ? gameData->MapTiles() : nullptr;
  auto row = tiles ? tiles->GetMarchingArmyData() : nullptr;
  if (auto name = row ? NameOf(row->TemplateName) : std::nullopt) return LoadSynchronously(*name, TEMPLATE_BASE_PATH, pCallback);
  if (pCallback) pCallback(nullptr);
}

void MapAssetManager::LoadStationary(Callback pCallback) {
  auto tiles = gameData ? gameData->MapTiles() : nullptr;
  auto row = tiles ? tiles->GetStationaryArmyData() : nullptr;
  if (auto name = row ? NameOf(row->TemplateName) : std::nullopt) return LoadSynchronously(*name, TEMPLATE_BASE_PATH, pCallback);
  if (pCallback) pCallback(nullptr);
}

void MapAssetManager::LoadBase(int32_t pLevelId, Callback pCallback) {
  auto tiles = gameData ? gameData->MapTiles() : nullptr;
  auto row = tiles ? tiles->GetBaseTileData(pLevelId) : nullptr;
  if (auto name = row ? NameOf(row->TemplateName) : std::nullopt) {
    return LoadAndInstantiate(*name, TEMPLATE_BASE_PATH, std::move(pCallback));
  }
  // This answer comes inside the call, without waiting for a frame, so callers must be ready for
  // the callback before LoadBase returns.
  if (pCallback) pCallback(nullptr);  // no row for the level: no instance
}

void MapAssetManager::LoadResource(int32_t pResourceType, int32_t pResourceLevel, Callback pCallback) {
  auto tiles = gameData ? gameData->MapTiles() : nullptr;
  auto row = tiles ? tiles->GetResourceTileData(pResourceType, pResourceLevel) : nullptr;
  if (auto name = row ? NameOf(row->TemplateName) : std::nullopt) {
    return LoadAndInstantiate(*name, TEMPLATE_BASE_PATH, std::move(pCallback));
  }
  if (pCallback) pCallback(nullptr);
}

void MapAssetManager::LoadNeutralArmyCamp(int32_t pLevel, int32_t pArmyTypeId, int32_t pRandomization,
                                          Callback pCallback) {
  auto tiles = gameData ? gameData->MapTiles() : nullptr;
  // Levels below 1 use the row of level 1: 0 and -3 both become 1, while 7 stays 7.
  auto row = tiles ? tiles->GetArmyCampTileData(std::max(1, pLevel)) : nullptr;
  if (!row) {
    if (pCallback) pCallback(nullptr);
    return;
  }
  std::string name = MapTileGameData::GetVariantTemplateName(*row, pRandomization);
  // A display package named after the army type id, such as "12" for 12, overrides the variant
  // picked by pRandomization. An empty "MapTemplate" overrides it too and leads to the empty
  // answer below. gameData needs no check, as a row was found through it.
  if (auto packages = gameData->DisplayPackages()) {
    const auto& package = packages->GetFromName(std::to_string(pArmyTypeId));
    if (package.HasKey("MapTemplate")) name = package.Get("MapTemplate");
  }
  if (name.empty()) {
    if (pCallback) pCallback(nullptr);
    return;
  }
  LoadAndInstantiate(name, TEMPLATE_BASE_PATH, std::move(pCallback));
}

void MapAssetManager::LoadStaticTerrain(const data::StaticTerrainData& pData, Callback pCallback) {
  auto terrain = gameData ? gameData->StaticTerrain() : nullptr;
  // Only the terrain id is read; unlike decorations and relic cities, the instance gets no
  // position here, so the callback has to place it.
  if (auto name = terrain ? NameOf(terrain->GetTemplateName(pData.TerrainId)) : std::nullopt) {
    return LoadAndInstantiate(*name, STATIC_TERRAIN_TEMPLATE_BASE_PATH, std::move(pCallback));
  }
  if (pCallback) pCallback(nullptr);
}

void MapAssetManager::LoadDecoration(const data::DecorationData& pData, DidLoadAndInstantiateObjectAtPoint pCallback) {
  const engine::Vector3 position = pData.Position.ToVector3();
  // World z becomes the cell's y. Truncation toward zero turns (12.7, -0.4) into cell (12, 0),
  // whereas IMapGridMapper would give -1 for -0.4, so the two rules are not interchangeable below
  // zero.
  const library::Point2D cell(library::SaturatingCast<int32_t>(position.x), library::SaturatingCast<int32_t>(position.z));
  auto decorations = gameData ? gameData->Decoration() : nullptr;
  auto name = decorations ? NameOf(decorations->GetTemplateName(pData.DecorationId)) : std::nullopt;
  if (!name) {
    throwawayCachedPoint2D = cell;
    if (pCallback) pCallback(nullptr, throwawayCachedPoint2D);
    return;
  }
  // Position and cell are captured by value, because pData is a reference that may be gone when
  // the load answers.
  LoadAndInstantiate(*name, DECORATION_TEMPLATE_BASE_PATH,
                     [this, position, cell, callback = std::move(pCallback)](engine::GameObject* pInstance) {
                       if (pInstance != nullptr) pInstance->transform()->SetPosition(position);
                       throwawayCachedPoint2D = cell;
                       if (callback) callback(pInstance, throwawayCachedPoint2D);
                     });
}

void MapAssetManager::LoadRelicCity(const data::RelicCityMapData& pRelicCityMapData, Callback pCallback) {
  auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  std::string name;
  if (packages) {
    const auto& package = packages->GetFromRelicCityId(pRelicCityMapData.RelicCityGdId);
    if (package.HasKey("MapTemplate")) name = package.Get("MapTemplate");
  }
  // There is no fallback name for a relic city. The path format is just "{0}", so the package's
  // value must be the whole resource path.
  if (name.empty()) {
    if (pCallback) pCallback(nullptr);
    return;
  }
  // The location's y becomes world z at height 0: (40, 25) is placed at (40, 0, 25).
  const engine::Vector3 position{static_cast<float>(pRelicCityMapData.Location.x), 0.0f,
                                 static_cast<float>(pRelicCityMapData.Location.y)};
  LoadAndInstantiate(name, RELIC_CITY_TEMPLATE_PATH,
                     [position, callback = std::move(pCallback)](engine::GameObject* pInstance) {
                       if (pInstance != nullptr) pInstance->transform()->SetPosition(position);
                       if (callback) callback(pInstance);
                     });
}

void MapAssetManager::ReturnAsset(engine::GameObject* pInstance) {
  if (pInstance == nullptr) return;
  // Pool() makes a new pool if a reset dropped the old one, so instances coming back late can
  // still be handed in.
  Pool().Recycle(pInstance);
}

int32_t MapAssetManager::IdleInstances(const std::string& pTemplateName) const {
  auto it = templateMap.find(pTemplateName);
  // Only asynchronous loads fill templateMap, so a name loaded just synchronously, such as the
  // teleport marker, counts 0 here.
  if (it == templateMap.end() || !it->second->asset || !sceneObjectPool) return 0;
  engine::GameObject* root = it->second->asset->Root();
  return root ? sceneObjectPool->ElementsAvailable(root) : 0;
}

void MapAssetManager::ResetManager() {
  // The pool goes before the template caches are cleared, so that templates outlive the instances
  // it holds.
  if (sceneObjectPool) sceneObjectPool->Dispose();
  sceneObjectPool.reset();
  if (engine::GameObject* holder = poolObject.Get()) engine::Destroy(holder);
  poolObject = {};
  // Loads still in flight answer none now rather than never.
  auto entries = std::exchange(templateMap, {});
  resourceTemplates.clear();
  // Raised before the waiters are answered, so their follow-up steps already see a different
  // generation.
  ++generation;
  // The entries were moved out of templateMap first, so a callback that starts a new load adds to
  // the fresh map and not to the one being walked.
  for (auto& [name, entry] : entries) {
    for (const auto& waiter : std::exchange(entry->waiting, {})) waiter->Set(nullptr);
  }
  ResetInitialization();
}

}  // namespace vyk::quillon
