/*
 * Lets map tests decide when outside services answer and see what the map code asked of them. The
 * fakes store callbacks and arguments in public members; a test fills or reads those directly, and
 * calls Answer, AnswerDecoration or Arrive to play the reply. Nothing completes by itself, so the
 * state between a request and its answer can be tested. TestWrapper and TestEntity supply records
 * with a traceable marker, and LoopbackWorld supplies the map data for tests that run against the
 * local server.
 */
#pragma once
// Fakes of the services the map model stands on: the map asset service (loads answered by hand),
// the map service's cell look-ups and callbacks, the allegiance of marches, and a record wrapper
// that counts the entities it builds.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "assets/loaders/MapAssetManager.h"
#include "platform/engine/GameObject.h"
#include "codec/records/MapViewData.h"
#include "map/model/GenericMapEntity.h"
#include "map/model/IEntityDataWrapper.h"
#include "map/model/IMapManager.h"
#include "map/model/IMarchAllegiance.h"

namespace vyk::quillon::maptest {

// Loads share one queue in order of request, whatever their kind; decorations have their own list
// because their callback also takes a cell.
class FakeAssetManager final : public IMapAssetManager {
 public:
  // There is no scene behind this fake, so it suits only code that can do without one.
  MapSceneSpecifier* SceneSpecifier() const override { return nullptr; }
  void ActivateScene() override {}
  void DeactivateScene() override {}
  std::shared_ptr<library::ITask<void>> LoadMapGraphics() override { return nullptr; }
  void LoadTeleportPlacement(Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadBase(int32_t pLevelId, Callback pCallback) override {
    // Levels stay listed after their load is answered, which makes this a history of requests and
    // not of waiting ones.
    baseLevels.push_back(pLevelId);
    pending.push_back(std::move(pCallback));
  }
  void LoadMarching(Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadStationary(Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadNeutralArmyCamp(int32_t, int32_t, int32_t, Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadResource(int32_t, int32_t, Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadStaticTerrain(const data::StaticTerrainData&, Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  void LoadDecoration(const data::DecorationData& pData, DidLoadAndInstantiateObjectAtPoint pCallback) override {
    const engine::Vector3 position = pData.Position.ToVector3();
    // The cell is taken from x and z, the ground plane, with the fraction cut off: a position of
    // (8.5, 0, 7.5) is filed under cell (8, 7).
    decorationLoads.push_back({{static_cast<int32_t>(position.x), static_cast<int32_t>(position.z)}, std::move(pCallback)});
  }
  void LoadRelicCity(const data::RelicCityMapData&, Callback pCallback) override { pending.push_back(std::move(pCallback)); }
  // Only notes the instance and does not destroy it, so a test can still compare the pointer
  // afterwards.
  void ReturnAsset(engine::GameObject* pInstance) override { returned.push_back(pInstance); }

  // Answers the oldest waiting load.
  void Answer(engine::GameObject* pObject) {
    // Needs at least one waiting load. The callback is taken out of the queue before it is called,
    // since it may start another load and so change pending.
    auto callback = std::move(pending.front());
    pending.erase(pending.begin());
    callback(pObject);
  }

  // Answers the oldest waiting decoration load (or the one for pCell) with a new object.
  engine::GameObject* AnswerDecoration(std::optional<library::Point2D> pCell = std::nullopt) {
    auto it = decorationLoads.begin();
    if (pCell) {
      // With several loads for the same cell the oldest is taken. A matching load must be waiting,
      // because the iterator is used without a check.
      it = std::find_if(decorationLoads.begin(), decorationLoads.end(),
                        [&](const DecorationLoad& pLoad) { return pLoad.cell == *pCell; });
    }
    // Moved out and erased before the call for the same reason as in Answer: the callback may
    // request a further decoration.
    DecorationLoad load = std::move(*it);
    decorationLoads.erase(it);
    engine::GameObject* object = engine::GameObject::Create("decoration");
    load.callback(object, load.cell);
    return object;
  }

  struct DecorationLoad {
    library::Point2D cell;
    DidLoadAndInstantiateObjectAtPoint callback;
  };
  std::vector<DecorationLoad> decorationLoads;
  std::vector<Callback> pending;
  std::vector<int32_t> baseLevels;
  std::vector<engine::GameObject*> returned;
};

class FakeMapManager final : public map::IMapManager {
 public:
  void Update() override {}
  map::MapEntityPtr GetMapEntityAtLocation(library::Point2D pCell) override {
    // Finds only the exact cells a test put into atCell; Arrive does not add to that map.
    auto it = atCell.find({pCell.x, pCell.y});
    return it == atCell.end() ? nullptr : it->second;
  }
  void RegisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) override {
    // Stored without looking at atCell, so an entity already there does not trigger the callback.
    // Registering twice gives two entries.
    registered.push_back({pCell, pCallback});
  }
  void UnregisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) override {
    for (auto it = registered.begin(); it != registered.end(); ++it) {
      // Both cell and callback must match, and one entry goes per call: after two equal
      // registrations, one call leaves RegisteredAt at 1. No match is silently ignored.
      if (it->cell == pCell && it->callback == pCallback) {
        registered.erase(it);
        return;
      }
    }
  }
  void FocusOnEntity(const map::MapEntityPtr&) override {}
  void FocusOnLocation(library::Point2D, bool) override {}
  void FocusOnPlayerBase() override {}
  // Null entities are recorded too, so the length of selected is the number of calls.
  void SelectByMapEntity(const map::MapEntityPtr& pEntity) override { selected.push_back(pEntity); }
  void SelectByArmyID(int64_t, library::Point2D) override {}
  void SelectByMapCell(library::Point2D) override {}
  void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool) override { return nullptr; }
  bool HasPlayerBaseLocation() const override { return false; }

  // Calls every callback registered for the cell (a copy: callbacks unregister themselves).
  void Arrive(library::Point2D pCell, const map::MapEntityPtr& pEntity) {
    // Because the loop runs over the copy, a callback that an earlier one unregisters during the
    // same arrival is still called.
    auto copy = registered;
    for (auto& entry : copy) {
      if (entry.cell == pCell) entry.callback(pEntity);
    }
  }
  size_t RegisteredAt(library::Point2D pCell) const {
    size_t count = 0;
    for (const auto& entry : registered) count += entry.cell == pCell ? 1 : 0;
    return count;
  }

  struct Registration {
    library::Point2D cell;
    EntityCallback callback;
  };
  std::map<std::pair<int32_t, int32_t>, map::MapEntityPtr> atCell;
  std::vector<Registration> registered;
  std::vector<map::MapEntityPtr> selected;
};

class FakeAllegiance final : public map::IMarchAllegiance {
 public:
  bool IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const override {
    // Only the presence of the key counts, here and in the two look-ups below; the stored bool is
    // not read, so an entry set to false still answers true.
    return rallyMembers.count({pPlayerId, pRallyId}) != 0;
  }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return allies.count(pPlayerId) != 0; }
  bool HasStayingReinforcementAt(library::Point2D pCell) const override {
    return reinforcements.count({pCell.x, pCell.y}) != 0;
  }
  std::map<std::pair<int64_t, int64_t>, bool> rallyMembers;
  std::map<int64_t, bool> allies;
  std::map<std::pair<int32_t, int32_t>, bool> reinforcements;
};

// A plain entity of a given id and cell.
class TestEntity final : public map::GenericMapEntity {
 public:
  TestEntity(map::MapEntityId pId, library::Point2D pCell, int32_t pMarker = 0)
      : GenericMapEntity(pId, pCell, 0), marker(pMarker) {}
  // Shows which record an entity was built from when several records share an id.
  int32_t marker;
};

// A record whose entity is a TestEntity carrying the record's marker; counts GetEntity calls and
// can be told to throw.
class TestWrapper final : public map::IEntityDataWrapper {
 public:
  TestWrapper(map::MapEntityId pId, library::Point2D pCell, int32_t pMarker = 0) : id(pId), cell(pCell), marker(pMarker) {}
  map::MapEntityId EntityId() const override { return id; }
  std::shared_ptr<map::GenericMapEntity> GetEntity() override {
    // Counted before the throw, so a failed build shows up in built as well.
    ++built;
    if (throws) throw std::runtime_error("record cannot be built");
    // Makes a new object on every call, so pointer comparison tells a kept entity from a rebuilt
    // one.
    return std::make_shared<TestEntity>(id, cell, marker);
  }
  map::MapEntityId id;
  library::Point2D cell;
  int32_t marker;
  int built = 0;
  // Set by a test after construction and before the batch is applied.
  bool throws = false;
};

// A small world of the local server: three bases of realm 4 at (1, 5), (11, 5), (21, 5), level 3,
// named P0 to P2, and a resource field at (3, 3).
inline network::servermessages::protobuf::MapViewData LoopbackWorld() {
  namespace rec = network::servermessages::protobuf;
  rec::MapViewData world;
  world.KingdomId = 4;
  for (int32_t i = 0; i < 3; ++i) {
    rec::MapBaseEntityData base;
    // For i = 1 this is id 101 at (11, 5). The touch tests look up bases 100 and 101 by these ids
    // and aim the camera near the middle one.
    base.Basic = rec::GeneralEntityData{100 + i, 10 * i + 1, 5, {}};
    base.PlayerName = "P" + std::to_string(i);
    // The touch tests' tile list has a template for level 3 only, so changing the level here means
    // changing that row too.
    base.BaseLevel = 3;
    world.BaseBuildings.push_back(base);
  }
  rec::ResourceEntityData field;
  // Id 200 keeps the field clear of the bases' ids 100 to 102.
  field.Basic = rec::GeneralEntityData{200, 3, 3, {}};
  world.ResourceBuildings.push_back(field);
  return world;
}

}  // namespace vyk::quillon::maptest

