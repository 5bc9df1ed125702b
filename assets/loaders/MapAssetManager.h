#pragma once
// MapAssetManager (IMapAssetManager): the scene objects the world map shows: player bases,
// marching and stationary armies, neutral army camps, resource fields, static terrain,
// decorations, relic cities and the teleport placement marker. Which template an entity gets is
// decided by the game data tables (map tiles, static terrain, decorations, display packages);
// templates come from the built-in resources by path ("Debug/Map/{0}",
// "Debug/Map/StaticTerrain/{0}", "Debug/Map/Decorations/{0}", relic cities "{0}"; a path with no
// file is looked up among the templates the client's scenes stored), are loaded
// once and cached by name, and handed out as pooled instances parented under the entities'
// parent; entities scrolling out of view give theirs back with ReturnAsset.
//
// Guarantees:
//   - Every load answers its callback exactly once: with an instance, or with none when the
//     tables give no template name (no tile row for the level or type, a terrain or decoration
//     id its table lacks, a relic city without a "MapTemplate" display entry) or when the
//     template is missing from the built-in resources (or is no template). Synchronous loads
//     answer inside the call, asynchronous ones on a later frame on the main thread.
//   - Concurrent asynchronous requests for one template name share one resource load. A name
//     whose load failed answers none from then on without loading again (until a game reset).
//   - The template cache is keyed by name alone: a path format takes effect on a name's first
//     load only.
//   - An instance given back is pooled under its template (parked above the map with its
//     moving parts off, MapSceneObjectPool) and handed out again; an instance the pool does not
//     know (made elsewhere, or before a reset) is destroyed; none is ignored.
//   - A decoration's callback gets the decoration's cell (its position's x and z truncated
//     toward zero), also when no instance could be made.
//   - ResetManager (game reset, priority 1) empties the pool and the template cache.
//   - LoadMapLogicalScene (job MAP_SCENE, level 5, flags 0) loads "default_map" once per process:
//     its MapSceneSpecifier, the map camera published as CameraSharedData::MAP_KEY, the scene
//     hidden (DeactivateScene), entities placed under the specifier's entities parent; then the
//     graphics. A scene without a specifier fails the job (no recovery is defined). After a game
//     reset the job ends at once and the scene, specifier and graphics stay.
//   - LoadMapGraphics loads "default_map_graphics" at most once per process: its first root is
//     moved under the specifier and the scene unloaded; every call answers the same task.
//     The moved root gets the baked lightmaps (ILightmapApplier, when one is bound), as does
//     every instance newly made for a template (not one that comes back from the pool).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "app/startup/StartupDeclarations.h"
#include "assets/loaders/MapSceneObjectPool.h"
#include "assets/loaders/MapSceneParts.h"
#include "assets/render/ILightmapApplier.h"
#include "assets/render/SceneObjectPools.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "records/DecorationDataStorage.h"
#include "records/RelicCityMapDataStorage.h"
#include "records/StaticTerrainData.h"
#include "platform/di/Container.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class IMapAssetManager {
 public:
  using Callback = std::function<void(engine::GameObject*)>;
  using DidLoadAndInstantiateObjectAtPoint = std::function<void(engine::GameObject*, library::Point2D)>;

  virtual ~IMapAssetManager() = default;
  // The logical scene's specifier, none before it loaded.
  virtual MapSceneSpecifier* SceneSpecifier() const = 0;
  virtual void ActivateScene() = 0;
  virtual void DeactivateScene() = 0;
  // Finished when the graphics scene is merged into the logical one.
  virtual std::shared_ptr<library::ITask<void>> LoadMapGraphics() = 0;
  virtual void LoadTeleportPlacement(Callback pCallback) = 0;
  virtual void LoadBase(int32_t pLevelId, Callback pCallback) = 0;
  virtual void LoadMarching(Callback pCallback) = 0;
  virtual void LoadStationary(Callback pCallback) = 0;
  virtual void LoadNeutralArmyCamp(int32_t pLevel, int32_t pArmyTypeId, int32_t pRandomization, Callback pCallback) = 0;
  virtual void LoadResource(int32_t pResourceType, int32_t pResourceLevel, Callback pCallback) = 0;
  virtual void LoadStaticTerrain(const data::StaticTerrainData& pData, Callback pCallback) = 0;
  virtual void LoadDecoration(const data::DecorationData& pData, DidLoadAndInstantiateObjectAtPoint pCallback) = 0;
  virtual void LoadRelicCity(const data::RelicCityMapData& pRelicCityMapData, Callback pCallback) = 0;
  virtual void ReturnAsset(engine::GameObject* pInstance) = 0;
};

class MapAssetManager final : public BaseGameManager, public IMapAssetManager {
 public:
  using Callback = IMapAssetManager::Callback;
  static constexpr const char* TEMPLATE_BASE_PATH = "Debug/Map/{0}";
  static constexpr const char* STATIC_TERRAIN_TEMPLATE_BASE_PATH = "Debug/Map/StaticTerrain/{0}";
  static constexpr const char* DECORATION_TEMPLATE_BASE_PATH = "Debug/Map/Decorations/{0}";
  static constexpr const char* RELIC_CITY_TEMPLATE_PATH = "{0}";
  static constexpr const char* TELEPORT_TEMPLATE_NAME = "map_teleport_draggable_template";
  static constexpr const char* POOL_OBJECT_NAME = "MapSceneObjectPool";
  static constexpr const char* SCENE_NAME = "default_map";
  static constexpr const char* GRAPHICS_SCENE_NAME = "default_map_graphics";
  static constexpr const char* JOB_NAME = "MAP_SCENE";

  MapAssetManager() = default;
  MapAssetManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                  std::shared_ptr<library::IMainLoopUtility> pMainLoop,
                  std::shared_ptr<library::IDataCenter> pDataCenter = nullptr)
      : gameData(std::move(pGameData)), taskRunner(std::move(pTaskRunner)), mainLoop(std::move(pMainLoop)),
        dataCenter(std::move(pDataCenter)) {}
  ~MapAssetManager() override;

  // Takes the bound game data, task runner, main-loop utility, data centre and lightmap applier,
  // and registers the job and the reset.
  void Inject(di::Container& pContainer);
  void SetLightmapApplier(std::shared_ptr<ILightmapApplier> pApplier) { lightmaps = std::move(pApplier); }
  static const std::vector<MethodDeclaration<MapAssetManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine LoadMapLogicalScene();
  MapSceneSpecifier* SceneSpecifier() const override { return sceneSpecifier.Get(); }
  void ActivateScene() override;
  void DeactivateScene() override;
  std::shared_ptr<library::ITask<void>> LoadMapGraphics() override;
  engine::GameObject* GraphicsParentObject() const { return graphicsParentObject.Get(); }

  void LoadTeleportPlacement(Callback pCallback) override;
  void LoadBase(int32_t pLevelId, Callback pCallback) override;
  void LoadMarching(Callback pCallback) override;
  void LoadStationary(Callback pCallback) override;
  void LoadNeutralArmyCamp(int32_t pLevel, int32_t pArmyTypeId, int32_t pRandomization, Callback pCallback) override;
  void LoadResource(int32_t pResourceType, int32_t pResourceLevel, Callback pCallback) override;
  void LoadStaticTerrain(const data::StaticTerrainData& pData, Callback pCallback) override;
  void LoadDecoration(const data::DecorationData& pData, DidLoadAndInstantiateObjectAtPoint pCallback) override;
  void LoadRelicCity(const data::RelicCityMapData& pRelicCityMapData, Callback pCallback) override;
  void ReturnAsset(engine::GameObject* pInstance) override;

  void ResetManager();

  // The object every handed-out instance is parented under (the map scene's entities parent);
  // none: the instances stay at the scene's top.
  void SetParentObject(engine::GameObject* pParent) { parentObject = pParent; }
  // Idle instances of a template name (0 when none is cached).
  int32_t IdleInstances(const std::string& pTemplateName) const;
  // Resource loads started (a shared or cached one counts once).
  int32_t ResourceLoads() const { return resourceLoads; }

 public:
  // A template: the asset of a resource file, or an object a scene of the client stored (which
  // its scene keeps).
  class StoredOrFileTemplate {
   public:
    explicit StoredOrFileTemplate(std::shared_ptr<engine::TemplateAsset> pFile) : file(std::move(pFile)) {}
    explicit StoredOrFileTemplate(engine::GameObject* pStored) : stored(pStored) {}
    engine::GameObject* Root() const { return file ? file->Root() : stored.Get(); }

   private:
    std::shared_ptr<engine::TemplateAsset> file;
    engine::Ref<engine::GameObject> stored;
  };
  using Template = std::shared_ptr<StoredOrFileTemplate>;

 private:
  struct TemplateEntry {
    Template asset;
    bool failed = false;
    std::vector<std::shared_ptr<library::IDummyTask<Template>>> waiting;
  };

  Template LoadTemplate(const std::string& pName, const char* pPathFormat);
  std::shared_ptr<library::ITask<Template>> LoadTemplateAsync(const std::string& pName, const char* pPathFormat);
  engine::GameObject* InstantiateTemplate(const Template& pTemplate);
  MapSceneObjectPool& Pool();
  // Loads asynchronously and answers with an instance parented under parentObject, or none.
  void LoadAndInstantiate(const std::string& pName, const char* pPathFormat, Callback pCallback);
  void LoadSynchronously(const std::string& pName, const char* pPathFormat, const Callback& pCallback);

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<ILightmapApplier> lightmaps;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::shared_ptr<library::IDataCenter> dataCenter;
  engine::Ref<MapSceneSpecifier> sceneSpecifier;
  engine::Ref<engine::GameObject> graphicsParentObject;
  std::shared_ptr<library::ITask<void>> mapGraphicsLoadingtask;
  engine::Ref<engine::GameObject> parentObject;
  std::map<std::string, std::shared_ptr<TemplateEntry>> templateMap;
  // Templates read by the synchronous loads, by path: the engine gives one object per resource,
  // so the pool finds an instance's template again (and the template outlives its instances).
  std::map<std::string, Template> resourceTemplates;
  engine::Ref<engine::GameObject> poolObject;
  std::unique_ptr<MapSceneObjectPool> sceneObjectPool;
  library::Point2D throwawayCachedPoint2D;
  int32_t resourceLoads = 0;
  // Bumped by every reset: loads finishing after one find their entries gone.
  uint64_t generation = 0;
};

VYK_TYPE_NAME(MapAssetManager, "VYK.Quillon.MapAssetManager")

}  // namespace vyk::quillon
