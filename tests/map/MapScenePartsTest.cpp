/*
 * Builds map scene objects in code and drives them through direct calls, shared data, signals and
 * engine steps. Each test makes its own engine before any scene object, sets the public fields by
 * hand and then watches what comes out: recorded events, renderer state, returned objects or model
 * flags. Work that is spread over time or frames, such as a clip or a protection countdown, moves
 * on only when the test calls Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/loaders/MapSceneObjectPool.h"
#include "core/DataCenter.h"
#include "core/VykRandom.h"
#include "map/model/MapSelectionSharedData.h"
#include "base/ambience/scenery/IComponentEnabler.h"
#include "map/scene/MapEntityPoolHandler.h"
#include "map/scene/MapEntityPresentationHandler.h"
#include "assets/loaders/MapSceneParts.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/MapGroundInputHandler.h"
#include "map/scene/MapSelectionGraphicHandler.h"
#include "map/scene/RelicCitySceneHandler.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/map/MapTestSupport.h"

namespace vyk::quillon::map {
namespace {

// Reads a boolean from a model context. A lookup that fails is reported with its key, so a check
// for false cannot pass unnoticed just because the key is absent.
bool Flag(UIModelContextBase* pContext, const std::string& pKey) {
  bool value = false;
  EXPECT_TRUE(pContext->SearchWithKey(pKey, value, false)) << pKey;
  return value;
}

// Makes a pointer event whose raycast hit lies on the ground plane. Cells are counted along X and
// Z, so pZ decides the second cell coordinate.
engine::PointerEventData At(float pX, float pZ) {
  engine::PointerEventData data;
  data.pointerCurrentRaycast.worldPosition = {pX, 0.0F, pZ};
  return data;
}

// Fixture with one ground handler whose events are recorded. The delegates capture this, and the
// handler holds a raw pointer to the fixture's grid, so both rely on the fixture staying alive
// while events are raised.
class GroundTest : public ::testing::Test {
 protected:
  GroundTest() {
    ground = engine::GameObject::Create("ground")->AddComponent<MapGroundInputHandler>();
    ground->GridMapper = &grid;
    // Taps keep their world position, so a test can check which cell was hit; for drags a count is
    // enough.
    ground->ObjectClickedEvent += library::LightweightAction<ISceneObjectInputHandler*, const ClickData&>::SimpleDelegate(
        [this](ISceneObjectInputHandler*, const ClickData& pData) { taps.push_back(pData.WorldPosition); });
    ground->ObjectDraggedEvent += library::LightweightAction<ISceneObjectInputHandler*, const ClickData&>::SimpleDelegate(
        [this](ISceneObjectInputHandler*, const ClickData&) { ++drags; });
  }
  // Declared first, so it exists before the constructor body creates the ground object and is
  // destroyed after the other members.
  engine::Engine engineLoop;
  MapGridMapper grid;
  MapGroundInputHandler* ground = nullptr;
  std::vector<engine::Vector3> taps;
  int drags = 0;
};

TEST_F(GroundTest, AReleaseInThePressCellIsATap) {
  ground->OnPointerUp(At(1.0F, 1.0F));
  EXPECT_TRUE(taps.empty()) << "no press seen";
  // Press and release differ by 0.6 in X and 0.8 in Z, yet both fall in cell (10, 5): the cell
  // decides, not the distance moved.
  ground->OnPointerDown(At(10.2F, 5.9F));
  ground->OnPointerUp(At(10.8F, 5.1F));
  ASSERT_EQ(taps.size(), 1U);
  EXPECT_EQ(grid.GetCell(taps[0]), library::Point2D(10, 5));
  ground->OnPointerDown(At(10.2F, 5.9F));
  // X = 11.0 lies exactly on the border and already belongs to cell 11, so the release misses the
  // press cell 10.
  ground->OnPointerUp(At(11.0F, 5.1F));
  EXPECT_EQ(taps.size(), 1U) << "another cell: no tap";
}

// All three positions lie in cell (3, 3), so the release alone would count as a tap and only
// cancelClickIfDragged makes the difference. The drag event is raised in both rounds.
TEST_F(GroundTest, ADragCancelsTheTapOnlyWhenSetTo) {
  for (bool cancel : {false, true}) {
    taps.clear();
    drags = 0;
    ground->cancelClickIfDragged = cancel;
    ground->OnPointerDown(At(3.5F, 3.5F));
    ground->OnBeginDrag(At(3.6F, 3.6F));
    ground->OnPointerUp(At(3.7F, 3.7F));
    EXPECT_EQ(drags, 1) << cancel;
    EXPECT_EQ(taps.size(), cancel ? 0U : 1U) << cancel;
  }
  // The collider is added after the handler, so Enable has to reach one that was not there when
  // the handler was created.
  auto* collider = ground->gameObject()->AddComponent<engine::BoxCollider>();
  ground->Enable(false);
  EXPECT_FALSE(collider->enabled());
}

TEST_F(GroundTest, SelectionMarkerFollowsTheSelectedCellAndStopsListeningWithItsObject) {
  auto center = std::make_shared<library::DataCenter>();
  auto selection = std::make_shared<MapSelectionShareDataInternal>();
  auto container = center->CreateDataContainer<MapSelectionSharedData>(MapSelectionSharedData::KEY, selection);
  engine::GameObject* object = engine::GameObject::Create("marker");
  auto* marker = object->AddComponent<MapSelectionGraphicHandler>();
  // The renderer sits on an object of its own, so it outlives the marker and can still be read
  // after the marker is destroyed.
  auto* groundRenderer = engine::GameObject::Create("ground marker")->AddComponent<engine::MeshRenderer>();
  marker->groundSelectionRenderer = groundRenderer;
  marker->GridMapper = &grid;
  marker->offset = {0.0F, 0.05F, 0.0F};
  // Grid, renderer and offset are set before the data center is handed over, so the marker has
  // them from the first selection it reads.
  marker->Inject(center);
  selection->SetSelectedGroundCell({3, 4});
  container->NotifyChange();
  EXPECT_TRUE(groundRenderer->enabled());
  // Cell (3, 4) has its centre at X 3.5 and Z 4.5; the offset adds 0.05 in height.
  EXPECT_EQ(groundRenderer->transform()->position(), (engine::Vector3{3.5F, 0.05F, 4.5F}));
  selection->Reset();
  container->NotifyChange();
  EXPECT_FALSE(groundRenderer->enabled());
  EXPECT_EQ(groundRenderer->transform()->position(), (engine::Vector3{3.5F, 0.05F, 4.5F})) << "stays where it was";
  engine::DestroyImmediate(object);
  // A marker that still listened would turn the renderer on for cell (9, 9), and the last check
  // would fail.
  selection->SetSelectedGroundCell({9, 9});
  container->NotifyChange();  // the destroyed marker is not called
  EXPECT_FALSE(groundRenderer->enabled());
}

// Records the last value passed to Enable. It starts enabled, so being switched off by the pool
// shows up as a change.
class CountingEnabler final : public engine::Component, public IComponentEnabler {
 public:
  void Enable(bool pEnabled) override {
    state = pEnabled;
    ++calls;
  }
  bool IsEnabled() const override { return state; }
  bool state = true;
  int calls = 0;
};

TEST(MapScenePoolTest, ParksPreparesFilesOnceAndDisposesOnlyPooled) {
  engine::Engine engineLoop;
  engine::GameObject* templateObject = engine::GameObject::Create("template");
  MapSceneObjectPool pool;
  engine::GameObject* a = pool.Acquire(templateObject);
  // The components go on the borrowed instance, not on the template, so a later instance such as b
  // does not have them.
  auto* enabler = a->AddComponent<CountingEnabler>();
  a->AddComponent<MapEntityPoolHandler>();
  a->transform()->SetPosition({5.0F, 0.0F, 5.0F});
  pool.Recycle(a);
  // The second call must change nothing. The height started at 0, so adding the parking height
  // twice would give 4096 instead of 2048.
  pool.Recycle(a);
  EXPECT_EQ(pool.ElementsAvailable(templateObject), 1) << "given back twice: filed once";
  EXPECT_FLOAT_EQ(a->transform()->position().y, 2048.0F) << "parked once";
  // A pooled object stays active; it is moved far up and its enablers are switched off instead.
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(enabler->state);
  EXPECT_EQ(pool.Acquire(templateObject), a) << "first in line for the next borrow";
  EXPECT_TRUE(enabler->state);
  engine::GameObject* stranger = engine::GameObject::Create("stranger");
  // The Ref reads as null once its object is destroyed, which a raw pointer could not show. The
  // Step below lets a destroy that waits for the end of a frame take place first.
  engine::Ref<engine::GameObject> watch(stranger);
  pool.Recycle(stranger);
  engineLoop.Step(0.1F);
  EXPECT_EQ(watch.Get(), nullptr) << "an object the pool did not make is destroyed";

  // The only filed instance, a, is out on loan again, so this borrow has to produce another
  // object.
  engine::GameObject* b = pool.Acquire(templateObject);
  engine::Ref<engine::GameObject> pooledRef(b);
  pool.Recycle(b);
  engine::Ref<engine::GameObject> inUse(a);
  // Set by hand so that the false read after Dispose can only come from Dispose itself.
  enabler->state = true;
  pool.Dispose();
  engineLoop.Step(0.1F);
  EXPECT_NE(inUse.Get(), nullptr) << "in use: reset, not destroyed";
  EXPECT_FALSE(enabler->state);
  EXPECT_EQ(pooledRef.Get(), nullptr);
  // The pool also forgets the borrowed instance, although that object lives on.
  EXPECT_EQ(pool.KnownInstances(), 0U);
}

TEST(MapPresentationTest, TeleportAndDisappearanceGiveTheObjectBack) {
  engine::Engine engineLoop;
  auto assets = std::make_shared<maptest::FakeAssetManager>();
  auto channel = std::make_shared<MapEntityDespawnChannel>();
  auto teleports = std::make_shared<library::LongScriptableVariable>("EntityTeleported");
  engine::GameObject* object = engine::GameObject::Create("base");
  auto* handler = object->AddComponent<MapEntityPresentationHandler>();
  handler->EntityTeleported = teleports;
  handler->OnMapEntityDespawn = channel;
  handler->assetManager = assets;
  auto entity = std::make_shared<maptest::TestEntity>(MapEntityId(5, MapEntityType::PlayerBase), library::Point2D());
  entity->SetSceneObject(object, nullptr);
  handler->Setup(entity);
  int teleportEvents = 0, despawnEvents = 0;
  handler->OnEntityTeleportAction.AddListener([&] { ++teleportEvents; });
  handler->OnEntityDespawn.AddListener([&] { ++despawnEvents; });

  // The variable carries only an entity id, so the handler has to compare it with its own entity's
  // id, 5, and ignore 6.
  teleports->SetValue(6);
  EXPECT_FALSE(handler->IsTeleported()) << "another entity's id";
  teleports->SetValue(5);
  EXPECT_TRUE(handler->IsTeleported());
  // The teleport mark turns this despawn into a teleport: OnEntityTeleportAction fires and
  // OnEntityDespawn does not. The mark is used up by it, since the next despawn takes the ordinary
  // path and despawnEvents then stands at exactly 1.
  channel->Invoke(entity);
  EXPECT_EQ(teleportEvents, 1);
  EXPECT_EQ(assets->returned, std::vector<engine::GameObject*>{object});

  // Without a clip player a disappearance gives the object back in the same call.
  entity->SetSceneObject(object, nullptr);
  channel->Invoke(entity);
  EXPECT_EQ(despawnEvents, 1);
  EXPECT_EQ(assets->returned.size(), 2U);

  // With a playing clip it waits for the clip to end.
  auto* player = object->AddComponent<engine::Animation>();
  handler->animationComponent = player;
  handler->destroyAnimation = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"destroy", 0.3F, false});
  // The clip is started from within the despawn event, so the handler must see after raising the
  // event that a clip is playing and hold the object back.
  handler->OnEntityDespawn.AddListener([&] { handler->PlayDestroyAnimation(); });
  entity->SetSceneObject(object, nullptr);
  channel->Invoke(entity);
  EXPECT_EQ(assets->returned.size(), 2U);
  // Five steps make 0.5 seconds, enough for the 0.3 second clip, which does not loop and so comes
  // to an end.
  for (int i = 0; i < 5; ++i) engineLoop.Step(0.1F);
  EXPECT_EQ(assets->returned.size(), 3U);

  // The test still holds the channel, so the handler must have left it on destruction; a handler
  // that still listened could give the object back a fourth time.
  engine::DestroyImmediate(object);
  channel->Invoke(entity);  // a destroyed handler hears nothing
  EXPECT_EQ(assets->returned.size(), 3U);
}

TEST(MapPresentationTest, ResetShowsTheFirstFrameAndRandomizesLoops) {
  engine::Engine engineLoop;
  engine::GameObject* object = engine::GameObject::Create("base");
  auto* handler = object->AddComponent<MapEntityPresentationHandler>();
  auto* own = object->AddComponent<engine::Animation>();
  own->clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"appear", 1.0F, false});
  // Moved away from the start, so that the return to 0 is visible.
  own->SetTime(0.7F);
  auto* loop = object->AddComponent<engine::Animation>();
  loop->clip = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"idle", 4.0F, true});
  handler->animationComponent = own;
  handler->randomizeAnimationPlayback = {loop};
  handler->random = std::make_shared<library::VykRandom>(7);
  handler->ResetPresentation();
  EXPECT_FLOAT_EQ(own->time(), 0.0F);
  EXPECT_FALSE(own->isPlaying());
  // The player is stopped, so its pose has to be sampled once for the first frame to show.
  EXPECT_EQ(own->samples(), 1);
  EXPECT_TRUE(loop->isPlaying());
  const float first = loop->time();
  EXPECT_GE(first, 0.0F);
  EXPECT_LE(first, 4.0F);
  // A second generator with the same seed repeats the sequence. This matches only while the loop's
  // start time is the handler's first draw and spans the clip's whole length, 0 to 4; an extra
  // draw before it would break the check.
  library::VykRandom same(7);
  EXPECT_FLOAT_EQ(first, same.Range(0.0F, 4.0F)) << "seeded: the same draw";
}

#if defined(VYK_DEBUG)
// The tree is base with the children flag, hidden and crane, and smoke below flag. Players are
// taken depth first, so smoke comes before crane, and those that are disabled or on an inactive
// object are left out.
TEST(MapPresentationTest, TheAuthoringStepTakesTheOwnPlayerAndTheLoopsInChildOrder) {
  engine::Engine engineLoop;
  engine::GameObject* object = engine::GameObject::Create("base");
  auto* handler = object->AddComponent<MapEntityPresentationHandler>();
  const auto child = [&](const char* pName, engine::GameObject* pParent) {
    engine::GameObject* made = engine::GameObject::Create(pName);
    made->transform()->SetParent(pParent->transform(), false);
    return made;
  };
  engine::GameObject* flag = child("flag", object);
  engine::GameObject* smoke = child("smoke", flag);
  engine::GameObject* hidden = child("hidden", object);
  engine::GameObject* crane = child("crane", object);
  auto* flagLoop = flag->AddComponent<engine::Animation>();
  flagLoop->playAutomatically = true;
  auto* presentation = flag->AddComponent<engine::Animation>();  // the first that does not play by itself
  auto* smokeLoop = smoke->AddComponent<engine::Animation>();
  smokeLoop->playAutomatically = true;
  auto* disabled = crane->AddComponent<engine::Animation>();
  disabled->playAutomatically = true;
  disabled->SetEnabled(false);
  // It comes later in the tree than the one on flag, so the first match has to win over the last.
  crane->AddComponent<engine::Animation>();  // a second non-looping player: not taken
  auto* craneLoop = crane->AddComponent<engine::Animation>();
  craneLoop->playAutomatically = true;
  hidden->AddComponent<engine::Animation>()->playAutomatically = true;
  hidden->SetActive(false);
  handler->randomizeAnimationPlayback = {disabled};  // replaced, not added to

  handler->ResetRandomizedAnimations();
  EXPECT_EQ(handler->animationComponent.Get(), presentation);
  std::vector<engine::Animation*> loops;
  for (const auto& ref : handler->randomizeAnimationPlayback) loops.push_back(ref.Get());
  EXPECT_EQ(loops, (std::vector<engine::Animation*>{flagLoop, smokeLoop, craneLoop}));

  // A player set already stays.
  auto* chosen = object->AddComponent<engine::Animation>();
  handler->animationComponent = chosen;
  handler->ResetRandomizedAnimations();
  EXPECT_EQ(handler->animationComponent.Get(), chosen);
  EXPECT_EQ(MapEntityPresentationHandler::RESET_RANDOMIZED_ANIMATIONS, std::string("Reset Randomized Animations"));
}
#endif

// The scene root hands its grid mapper to the ground input and the selection marker when it is
// made (a copy of a scene whose fields are set) and again when asked (a scene built in code).
TEST(MapSceneSpecifierTest, TheRootHandsItsGridMapperToTheGroundAndTheMarker) {
  engine::Engine engineLoop;
  engine::GameObject* root = engine::GameObject::Create("map");
  auto* specifier = root->AddComponent<MapSceneSpecifier>();
  auto* grid = root->AddComponent<MapGridMapper>();
  auto* ground = engine::GameObject::Create("ground")->AddComponent<MapGroundInputHandler>();
  auto* marker = engine::GameObject::Create("marker")->AddComponent<MapSelectionGraphicHandler>();
  specifier->gridMapper = grid;
  specifier->groundInputHandler = ground->gameObject();
  specifier->selectionGraphicHandler = marker->gameObject();
  // The specifier was added to an active object, so its creation step had already run while the
  // fields were empty.
  EXPECT_EQ(ground->GridMapper, nullptr) << "made before its fields were set";
  specifier->SpecifyParts();
  EXPECT_EQ(ground->GridMapper, grid);
  EXPECT_EQ(marker->GridMapper, grid);

  // A copy of a map scene root made with its fields: the copy's creation hands them out.
  engine::GameObject* stored = engine::GameObject::Create("stored");
  // An inactive object puts off the creation step until SetActive(true), which leaves time to fill
  // the fields first, as in a stored scene.
  stored->SetActive(false);
  auto* storedSpecifier = stored->AddComponent<MapSceneSpecifier>();
  auto* otherGrid = stored->AddComponent<MapGridMapper>();
  auto* otherGround = engine::GameObject::Create("other ground")->AddComponent<MapGroundInputHandler>();
  // No selection marker is set on this root, so handing out the grid must also work without one.
  storedSpecifier->gridMapper = otherGrid;
  storedSpecifier->groundInputHandler = otherGround->gameObject();
  EXPECT_EQ(otherGround->GridMapper, nullptr);
  stored->SetActive(true);
  EXPECT_EQ(otherGround->GridMapper, otherGrid);
}

TEST(RelicCitySceneHandlerTest, ProtectionEndsOnTheClientClock) {
  engine::Engine engineLoop;
  auto* heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
  auto mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
  // The instance is static and outlives the test, so it is set before the handler is made and
  // cleared at the end.
  library::MainLoopUtility::SetInstance(mainLoop);
  engine::GameObject* object = engine::GameObject::Create("city");
  auto* context = object->AddComponent<UIModelContextBase>();
  auto* handler = object->AddComponent<RelicCitySceneHandler>();
  handler->model = context;
  // A negative time means no protection, and the flag is still written, so the lookup finds it.
  handler->SetProtectionTime(-1.0F);
  EXPECT_FALSE(Flag(context, "IsProtected"));
  handler->SetProtectionTime(1.0F);
  EXPECT_TRUE(Flag(context, "IsProtected"));
  // Twelve steps make about 1.2 seconds, past the 1.0 second protection with room for rounding.
  // Nothing calls the handler in between, so the flag falls by the clock alone.
  for (int i = 0; i < 12; ++i) engineLoop.Step(0.1F);
  EXPECT_FALSE(Flag(context, "IsProtected"));
  handler->SetRelicCityActive(true);
  EXPECT_TRUE(Flag(context, "RelicCityActive"));
  // The handler goes first, while the main loop it may be registered with still exists; then the
  // loop is disposed and the static instance cleared, so that no later test finds a disposed loop.
  engine::DestroyImmediate(object);
  mainLoop->Dispose();
  library::MainLoopUtility::SetInstance(nullptr);
}

}  // namespace
}  // namespace vyk::quillon::map
