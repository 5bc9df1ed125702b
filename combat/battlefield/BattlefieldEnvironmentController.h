#pragma once
// BattlefieldEnvironmentController: the endless road of environment tiles of a replay. It unrolls
// the environment's tile order into a queue of tile paths, keeps a chain of tiles whose main
// paths join end to start, and whenever the main path follower reaches the next tile announces
// the focus tile, drops the oldest tile into a pool once the follower is past the middle of the
// chain, and appends one more tile at the far end.
//
// Guarantees:
//   - Repeatable: every roll of the tile order draws on the director's tile channel (3) only.
//   - Setup fails (throws BattlefieldEnvironmentError naming it) for an environment without a
//     tile order, a lighting rig path with no rig resource, a tile path with no tile resource and
//     a roll that lays out no tile; it never stalls on them.
//   - Setup makes the environment's lighting rig (when it names one) a child of the controller,
//     in place of an earlier replay's rig.
//   - A focus tile's sequence plays only when someone listens to OnFocusTile.
//   - Tiles are never destroyed by the controller while it runs: recycled tiles are switched off
//     and pooled under their object's name and laid out again with a new index. Purge hands the
//     chain's tiles to the battle object pools under their object's name (destroys them when no
//     pools are held) and destroys the controller's own pooled tiles; a tile is made from the
//     battle object pools' idle tile of the template's name when they hold one, never by copying
//     a pool's template.
//
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/EnvironmentFXSettings.h"
#include "combat/battlefield/TileOrder.h"
#include "core/ActionSet.h"
#include "core/LightweightAction.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class BattleAssetManager;
class BattlefieldPathFollower;
class BattleReplayController;

class BattlefieldEnvironmentController final : public engine::Component {
 public:
  static constexpr int PRECACHE_PER_PATH = 2;
  static constexpr const char* START_TAG = "start";

  // Set in the scene.
  BattlefieldPathFollower* MainPathFollower = nullptr;
  int PrespawnCount = 10;
  bool DebugUsePrecache = false;
  std::vector<std::string> precached;

  library::LightweightAction<BattlefieldEnvironmentTile*, int> OnFocusTile;

  BattlefieldEnvironmentController();
  ~BattlefieldEnvironmentController() override;

  engine::Routine Setup(BattleReplayController* pDirector, BattlefieldEnvironmentSettings pSettings);

  BattlefieldEnvironmentTile* GetFirstInstance() const;
  const std::vector<BattlefieldEnvironmentTile*>& GetTileInstances() const { return EnvironmentTileInstances; }
  const BattlefieldEnvironmentSettings& GetSettings() const { return environmentSettings; }
  int CurrentTileIndex() const { return currentTileIndex; }
  // The live lighting rig of the environment (none when it names none).
  EnvironmentFXSettings* GetEnvironmentFX() const { return environmentFXController.Get(); }
  // The tile paths still queued.
  const std::vector<std::string>& QueuedTiles() const { return tileNamesOrder; }

  void ActivateNextTile();
  void RecycleHead();
  void Recycle(BattlefieldEnvironmentTile* pTile);
  void AppendToEnd(BattlefieldEnvironmentTile* pTile);
  void HandleMainPathFollowerAttachToTile(BattlefieldEnvironmentTile* pTile);
  void Purge();
  // The battle object pools the chain's tiles go back to (none: taken from the application
  // container at set-up).
  void SetAssetManager(std::shared_ptr<BattleAssetManager> pAssets) { assets = std::move(pAssets); }

  // Editing aids: every child of the controller carrying a tile that the chain lacks is appended
  // to it; the chain is laid out again from its first tile, each tile joined to the one before.
  void PrecacheInstancesWithChildren();
  void RealignTileInstances();
  void InitPrecachedInstances() {}

 protected:
  void OnDestroy() override;

 private:
  void RollTiles();
  BattlefieldEnvironmentTile* CreateTileInstance(const std::string& pPath);
  const BattlefieldTileTemplate& TemplateOf(const std::string& pPath);
  void Unsubscribe();

  std::vector<BattlefieldEnvironmentTile*> EnvironmentTileInstances;
  BattlefieldEnvironmentSettings environmentSettings;
  engine::Ref<EnvironmentFXSettings> environmentFXController;
  std::map<std::string, std::vector<engine::Ref<BattlefieldEnvironmentTile>>> pooledInstancesByTemplate;
  std::map<std::string, BattlefieldTileTemplate> templates;
  BattleReplayController* battleReplayController = nullptr;
  std::shared_ptr<BattleAssetManager> assets;
  BattlefieldPathFollower* subscribedFollower = nullptr;
  int tileInstanceIndexer = 0;
  int currentTileIndex = 0;
  std::shared_ptr<TileOrder> tileOrder;
  std::vector<std::string> tileNamesOrder;
};

}  // namespace vyk::quillon
