/*
 * Lays an endless strip of environment tiles end to end and moves it along with the main path
 * follower. Setup builds the lighting rig and tile order, fills the idle pools and spawns the
 * first tiles over several frames, then subscribes to the follower. From then on each attach to a
 * tile drives the strip: the handler may retire the head into a pool, then activates the next
 * rolled tile at the tail. The tile list, its previous/next links and the pools are shared by
 * nearly all methods and must stay in step. Purge ends the cycle and empties both list and pools.
 */
#include "combat/battlefield/BattlefieldEnvironmentController.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Transform;
using engine::Vector3;

namespace {

// With a director, tile rolls draw from its own channel for tile generation. Without one, a single
// static generator is shared by all controllers; it is seeded once, so a later Setup continues its
// sequence instead of restarting it.
library::IRandom& TileRandom(BattleReplayController* pDirector) {
  if (pDirector) return pDirector->GetRandom(BattleReplayController::RandomChannel::TILE_GENERATION_RANDOM);
  static library::VykRandom fallback(library::VykRandom::DEFAULT_SEED);
  return fallback;
}

}  // namespace

BattlefieldEnvironmentController::BattlefieldEnvironmentController() = default;

BattlefieldEnvironmentController::~BattlefieldEnvironmentController() = default;

void BattlefieldEnvironmentController::OnDestroy() { Unsubscribe(); }

// Works on the follower that was actually subscribed, since MainPathFollower may have been
// reassigned meanwhile. The action is rebuilt from the same object and method that Setup added, so
// the two places must change together. Calling it with no subscription does nothing.
void BattlefieldEnvironmentController::Unsubscribe() {
  if (!subscribedFollower) return;
  subscribedFollower->OnAttachToTile = subscribedFollower->OnAttachToTile -
                                       library::ActionSet<BattlefieldEnvironmentTile*>::Action::From(
                                           this, &BattlefieldEnvironmentController::HandleMainPathFollowerAttachToTile);
  subscribedFollower = nullptr;
}

BattlefieldEnvironmentTile* BattlefieldEnvironmentController::GetFirstInstance() const {
  return EnvironmentTileInstances.empty() ? nullptr : EnvironmentTileInstances.front();
}

// Loads a tile template on first use and keeps it for later calls, across Setup and Purge too. A
// failed load throws and stores nothing, so the next call tries again.
const BattlefieldTileTemplate& BattlefieldEnvironmentController::TemplateOf(const std::string& pPath) {
  auto found = templates.find(pPath);
  if (found != templates.end()) return found->second;
  std::optional<BattlefieldTileTemplate> loaded = BattlefieldTileTemplate::Load(pPath);
  if (!loaded) throw BattlefieldEnvironmentError("environment " + environmentSettings.name + ": no tile " + pPath);
  return templates.emplace(pPath, std::move(*loaded)).first->second;
}

// A coroutine: everything up to the prespawn loop runs in one go, then one tile is spawned per
// frame. Errors in the settings (rig, tile order or a precached tile) therefore throw before any
// new tile is activated.
engine::Routine BattlefieldEnvironmentController::Setup(BattleReplayController* pDirector,
                                                        BattlefieldEnvironmentSettings pSettings) {
  battleReplayController = pDirector;
  // An asset manager that is already set is kept; without a container it stays unset and tiles are
  // instantiated directly.
  if (!assets) {
    if (di::Container* container = library::GameContainer::Container()) assets = container->TryResolve<BattleAssetManager>();
  }
  environmentSettings = std::move(pSettings);
  // Must come before the old strip is recycled below, because Recycle puts those tiles into these
  // pools, where the new strip can take them.
  pooledInstancesByTemplate.clear();
  if (EnvironmentFXSettings* old = environmentFXController.Get()) engine::Destroy(old->gameObject());
  environmentFXController = nullptr;
  if (!environmentSettings.EnvironmentFX.empty()) {
    std::optional<EnvironmentFXTemplate> rig = EnvironmentFXTemplate::Load(environmentSettings.EnvironmentFX);
    if (!rig) {
      throw BattlefieldEnvironmentError("environment " + environmentSettings.name + ": no lighting rig " +
                                        environmentSettings.EnvironmentFX);
    }
    environmentFXController = rig->Instantiate(transform());
  }
  tileOrder = environmentSettings.CreateTileOrderInstance();
  if (!tileOrder) throw BattlefieldEnvironmentError("environment " + environmentSettings.name + ": no tile order");
  for (BattlefieldEnvironmentTile* tile : EnvironmentTileInstances) Recycle(tile);
  EnvironmentTileInstances.clear();
  tileNamesOrder.clear();

  std::vector<std::string> precachePaths;
  tileOrder->RunActionOnNodes([&](TileOrder& pNode) {
    if (pNode.tilePath.empty()) return;
    // Start tiles are left out of the precache; when one is rolled, ActivateNextTile gets it
    // through the pool lookup or CreateTileInstance like any other.
    if (std::find(pNode.tags.begin(), pNode.tags.end(), START_TAG) != pNode.tags.end()) return;
    precachePaths.push_back(pNode.tilePath);
  });
  // A path that occurs on several nodes is listed several times, but the pool is only topped up to
  // PRECACHE_PER_PATH, so repeats add nothing.
  for (const std::string& path : precachePaths) {
    const BattlefieldTileTemplate& tileTemplate = TemplateOf(path);
    auto& pool = pooledInstancesByTemplate[path];
    while (pool.size() < PRECACHE_PER_PATH) pool.emplace_back(tileTemplate.Instantiate(transform(), false));
  }

  for (int i = 0; i < PrespawnCount; ++i) {
    ActivateNextTile();
    co_await engine::WaitForNextFrame{};
  }
  if (currentTileIndex == 0 && MainPathFollower) {
    // Dropping the earlier subscription first keeps the handler registered once; twice would
    // advance the strip two tiles per attach.
    Unsubscribe();
    MainPathFollower->OnAttachToTile =
        MainPathFollower->OnAttachToTile + library::ActionSet<BattlefieldEnvironmentTile*>::Action::From(
                                               this, &BattlefieldEnvironmentController::HandleMainPathFollowerAttachToTile);
    subscribedFollower = MainPathFollower;
    MainPathFollower->AttachTo(GetFirstInstance());
  }
  // Discards whatever the initial attach counted, so the recycling threshold is measured from the
  // start of the strip.
  currentTileIndex = 0;
  if (tileNamesOrder.empty()) {
    RollTiles();
    if (DebugUsePrecache) tileNamesOrder.insert(tileNamesOrder.end(), precached.begin(), precached.end());
  }
}

void BattlefieldEnvironmentController::RollTiles() {
  if (!tileOrder) throw BattlefieldEnvironmentError("environment " + environmentSettings.name + ": no tile order");
  tileOrder->Roll(TileRandom(battleReplayController), tileNamesOrder);
}

// Takes the next rolled name, rolling again when the list has run out, which is what makes the
// strip endless. An order that rolls nothing throws.
void BattlefieldEnvironmentController::ActivateNextTile() {
  if (tileNamesOrder.empty()) RollTiles();
  if (tileNamesOrder.empty()) {
    throw BattlefieldEnvironmentError("environment " + environmentSettings.name + ": the tile order laid out no tile");
  }
  const std::string path = tileNamesOrder.front();
  tileNamesOrder.erase(tileNamesOrder.begin());
  BattlefieldEnvironmentTile* tile = nullptr;
  auto pooled = pooledInstancesByTemplate.find(path);
  // Pool entries are references that can have gone null, so dead ones are dropped until a live
  // tile turns up or the pool is empty.
  while (!tile && pooled != pooledInstancesByTemplate.end() && !pooled->second.empty()) {
    tile = pooled->second.front().Get();
    pooled->second.erase(pooled->second.begin());
  }
  if (!tile) tile = CreateTileInstance(path);
  tile->gameObject()->SetActive(true);
  tile->Setup(tileInstanceIndexer++);
  AppendToEnd(tile);
}

BattlefieldEnvironmentTile* BattlefieldEnvironmentController::CreateTileInstance(const std::string& pPath) {
  const BattlefieldTileTemplate& tileTemplate = TemplateOf(pPath);
  engine::GameObject* pooled = nullptr;
  // Only an idle tile is taken: a pool never copies its template for a tile.
  if (assets && assets->TryRequestResource(tileTemplate.name, pooled)) {
    if (auto* tile = pooled->GetComponent<BattlefieldEnvironmentTile>()) {
      pooled->transform()->SetParent(transform(), false);
      return tile;
    }
    // An object without a tile component is handed back, and a new tile is instantiated instead.
    assets->ReturnResource(tileTemplate.name, pooled);
  }
  return tileTemplate.Instantiate(transform(), false);
}

void BattlefieldEnvironmentController::AppendToEnd(BattlefieldEnvironmentTile* pTile) {
  BattlefieldEnvironmentTile* last = EnvironmentTileInstances.empty() ? nullptr : EnvironmentTileInstances.back();
  Transform* anchor = transform();
  if (last) {
    if (BasicPath* main = last->GetMainPath(); main && main->GetEndWaypoint()) anchor = main->GetEndWaypoint();
  }
  Transform* own = pTile->transform();
  // Rotation comes first because it moves the start waypoint, whose offset is measured next. With
  // the anchor at z 30 and the tile at z 0 with its start waypoint at z -10, the tile goes to 30 +
  // (0 - -10) = 40, which puts the waypoint exactly on 30.
  own->SetRotation(anchor->rotation());
  if (BasicPath* main = pTile->GetMainPath(); main && main->GetStartWaypoint()) {
    own->SetPosition(anchor->position() + (own->position() - main->GetStartWaypoint()->position()));
  } else {
    own->SetPosition(anchor->position());
  }
  own->SetParent(transform(), true);
  pTile->SetPrevious(last);
  pTile->SetNext(nullptr);
  if (last) last->SetNext(pTile);
  EnvironmentTileInstances.push_back(pTile);
}

void BattlefieldEnvironmentController::HandleMainPathFollowerAttachToTile(BattlefieldEnvironmentTile* pTile) {
  ++currentTileIndex;
  // The tile's focus sequence plays only while OnFocusTile has a listener.
  if (OnFocusTile.Count() > 0) {
    if (SequenceDriver* sequence = pTile ? pTile->PlayOnTileFocus.Get() : nullptr) sequence->Play();
    OnFocusTile.Invoke(pTile, currentTileIndex);
  }
  // The counter keeps rising while the strip stops growing once this holds. From 6 tiles and a
  // counter of 0, four attaches only add tiles (10 in all); at the fifth, 5 >= 5 retires the head,
  // and from then on each attach removes one and adds one. Recycling before activating lets the
  // retired tile be reused at once.
  if (static_cast<float>(currentTileIndex) >= 0.5f * static_cast<float>(EnvironmentTileInstances.size())) RecycleHead();
  ActivateNextTile();
}

void BattlefieldEnvironmentController::RecycleHead() {
  if (EnvironmentTileInstances.empty()) return;
  BattlefieldEnvironmentTile* head = EnvironmentTileInstances.front();
  EnvironmentTileInstances.erase(EnvironmentTileInstances.begin());
  // The new head must not keep a link to a tile that is about to go idle.
  if (!EnvironmentTileInstances.empty()) EnvironmentTileInstances.front()->SetPrevious(nullptr);
  Recycle(head);
}

void BattlefieldEnvironmentController::Recycle(BattlefieldEnvironmentTile* pTile) {
  if (!pTile) return;
  pTile->gameObject()->SetActive(false);
  pTile->SetPrevious(nullptr);
  pTile->SetNext(nullptr);
  // The pool is keyed by the object's name while ActivateNextTile looks it up by path, so a tile
  // is found again only where the two are equal. Tiles join at the back and are taken from the
  // front, so the longest idle goes first.
  pooledInstancesByTemplate[pTile->gameObject()->name()].emplace_back(pTile);
}

// Adopts child tiles that are not yet in the strip. They are collected first because AppendToEnd
// sets their parent, which could disturb the child list during the walk.
void BattlefieldEnvironmentController::PrecacheInstancesWithChildren() {
  std::vector<BattlefieldEnvironmentTile*> found;
  for (int i = 0; i < transform()->childCount(); ++i) {
    Transform* child = transform()->GetChild(i);
    auto* tile = child ? child->gameObject()->GetComponent<BattlefieldEnvironmentTile>() : nullptr;
    if (!tile) continue;
    if (std::find(EnvironmentTileInstances.begin(), EnvironmentTileInstances.end(), tile) != EnvironmentTileInstances.end()) {
      continue;
    }
    found.push_back(tile);
  }
  for (BattlefieldEnvironmentTile* tile : found) AppendToEnd(tile);
}

// Keeps the first tile where it stands and lays the others after it again in the same order. The
// list is cut to one entry first, since AppendToEnd anchors each tile to the current last one.
void BattlefieldEnvironmentController::RealignTileInstances() {
  if (EnvironmentTileInstances.size() < 2) return;
  std::vector<BattlefieldEnvironmentTile*> rest(EnvironmentTileInstances.begin() + 1, EnvironmentTileInstances.end());
  EnvironmentTileInstances.resize(1);
  EnvironmentTileInstances.front()->SetNext(nullptr);
  for (BattlefieldEnvironmentTile* tile : rest) AppendToEnd(tile);
}

void BattlefieldEnvironmentController::Purge() {
  // Comes first so that no attach can spawn tiles into a strip being torn down.
  Unsubscribe();
  if (EnvironmentFXSettings* rig = environmentFXController.Get()) engine::Destroy(rig->gameObject());
  environmentFXController = nullptr;
  for (BattlefieldEnvironmentTile* tile : EnvironmentTileInstances) {
    tile->SetPrevious(nullptr);
    tile->SetNext(nullptr);
    // Tiles of the strip go back to the asset manager for reuse when there is one; idle tiles in
    // the local pools are destroyed either way.
    if (assets) {
      assets->ReturnResource(tile->gameObject()->name(), tile->gameObject());
    } else {
      engine::Destroy(tile->gameObject());
    }
  }
  EnvironmentTileInstances.clear();
  for (auto& [name, pool] : pooledInstancesByTemplate) {
    for (auto& tile : pool) {
      if (BattlefieldEnvironmentTile* live = tile.Get()) engine::Destroy(live->gameObject());
    }
  }
  pooledInstancesByTemplate.clear();
}

}  // namespace vyk::quillon
