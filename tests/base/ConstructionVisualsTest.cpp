// The construction visuals of a slot and the construction bar, on hand-driven frames (the real
// clock advances with each frame): when a scaffold's pieces appear, when its runs end, which runs
// wait or are dropped, when it is destroyed; the single-animation variant; and which timer the bar
// follows, what its button says and raises, and its progress.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "base/scene/ConstructionAnimation.h"
#include "base/scene/ConstructionBar.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/text/GameTextID.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/SlotZoneRubbleSharedData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

// Seconds per frame. A quarter is exact in binary, so adding up frames brings in no rounding: 40
// frames are 10 s.
constexpr float FRAME = 0.25F;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& pName, float pLength, bool pLoop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = pName;
  clip->length = pLength;
  clip->loop = pLoop;
  return clip;
}

// The plain pointers below belong to the scaffold made last and dangle once it is destroyed. A
// test that waits for the destruction holds an engine::Ref instead, which turns false when its
// object goes.
class ScaffoldTest : public ::testing::Test {
 protected:
  // A slot with a scaffold under it: a crane ("Start" 1 s, "Loop", "End" 0.5 s), a dust
  // particle and one piece per delay, each with its own 0.5 s "Start" and "End" clips.
  ConstructionAnimationHandler* MakeScaffold(const std::vector<float>& pDelays) {
    slot = engine::GameObject::Create("Slot");
    engine::GameObject* object = engine::GameObject::Create("Scaffold");
    // Kept inactive while it is put together, so that its handler does not start on a half-built
    // scaffold.
    object->SetActive(false);
    object->transform()->SetParent(slot->transform(), false);
    engine::GameObject* craneObject = engine::GameObject::Create("Crane");
    craneObject->transform()->SetParent(object->transform(), false);
    crane = craneObject->AddComponent<engine::Animation>();
    crane->AddClip(Clip("Start", 1.0F), "Start");
    crane->AddClip(Clip("Loop", 2.0F, true), "Loop");
    crane->AddClip(Clip("End", 0.5F), "End");
    dust = engine::GameObject::Create("Dust");
    dust->transform()->SetParent(object->transform(), false);
    dust->AddComponent<engine::MeshRenderer>();
    dust->SetActive(false);
    // A test may build a second scaffold. The list then holds the new pieces only.
    pieces.clear();
    for (float delay : pDelays) {
      engine::GameObject* piece = engine::GameObject::Create("Piece");
      piece->transform()->SetParent(object->transform(), false);
      // Delays are used in the order given. Sorting is left to the handler, so pieces[i] always
      // matches pDelays[i] and not the handler's own order.
      piece->AddComponent<ConstructionAnimationDelay>()->delay = delay;
      auto* animation = piece->AddComponent<engine::Animation>();
      animation->AddClip(Clip("Start", 0.5F), "Start");
      animation->AddClip(Clip("End", 0.5F), "End");
      // A piece counts as shown when this renderer is enabled. Its object stays active all the
      // time.
      pieces.push_back(piece->AddComponent<engine::MeshRenderer>());
    }
    auto* scaffold = object->AddComponent<ConstructionAnimationHandler>();
    scaffold->craneAnimation = crane;
    scaffold->dustParticle = dust;
    // Switched on after the children and both fields are in place: the tests expect the pieces to
    // be found, hidden and sorted as soon as this function returns.
    object->SetActive(true);
    return scaffold;
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(FRAME);
  }
  // Steps until the run has taken its first step (the frame the scaffold's work is switched on).
  bool UntilPlaying(const std::shared_ptr<AnimationStateHandler>& pRun) {
    // Gives up after three frames and returns false, so a run that never starts fails the test
    // instead of looping.
    for (int i = 0; i < 3 && pRun->InternalState() != AnimationStateHandler::State::Playing; ++i) Frames(1);
    return pRun->InternalState() == AnimationStateHandler::State::Playing;
  }
  // The same clock as the run's StartTimestamp, so the two can be subtracted.
  float Now() const { return library::Time::Default().RealTime(); }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (auto* piece : pieces) shown.push_back(piece->enabled());
    return shown;
  }

  engine::Engine engine;
  engine::GameObject* slot = nullptr;
  engine::Animation* crane = nullptr;
  engine::GameObject* dust = nullptr;
  std::vector<engine::MeshRenderer*> pieces;
};

TEST_F(ScaffoldTest, PiecesAppearAtTheirDelays_AndTheStartEndsNoEarlierThan3Point5Seconds) {
  // The delays are deliberately out of order, so the sorted list checked below cannot be the input
  // order by chance.
  ConstructionAnimationHandler* scaffold = MakeScaffold({2.0F, 0.0F, 0.5F});
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << "hidden at creation";
  EXPECT_FALSE(scaffold->enabled()) << "idle without a run";
  ASSERT_EQ(scaffold->DelayedAnimations().size(), 3U);
  EXPECT_FLOAT_EQ(scaffold->DelayedAnimations()[0].delay, 0.0F) << "sorted by delay";
  EXPECT_FLOAT_EQ(scaffold->DelayedAnimations()[2].delay, 2.0F);

  scaffold->StartConstruction(false);
  const auto run = scaffold->CurrentAnimationPlayer();
  ASSERT_TRUE(run);
  ASSERT_TRUE(UntilPlaying(run));
  EXPECT_TRUE(crane->IsPlaying("Start"));
  // The loop is queued behind the 1 s start clip, which is why the crane is in "Loop" when the run
  // is over.
  EXPECT_EQ(crane->Queued(), std::vector<std::string>{"Loop"});
  EXPECT_TRUE(dust->activeSelf());
  // Times are measured from the run's own start and not from StartConstruction, since the run may
  // begin a frame or more later.
  const float start = run->StartTimestamp();
  std::map<size_t, float> appeared;
  // -1 means not finished yet. The loop below gives up after 40 frames, or 10 s.
  float finished = -1.0F;
  for (int frame = 0; frame < 40 && finished < 0; ++frame) {
    Frames(1);
    for (size_t i = 0; i < pieces.size(); ++i) {
      // Only the first frame in which a piece is seen is recorded; later frames must not overwrite
      // it.
      if (pieces[i]->enabled() && !appeared.contains(i)) appeared[i] = Now() - start;
    }
    // The handler drops its current run when the run has ended, so a null here is the sign of the
    // end.
    if (!scaffold->CurrentAnimationPlayer()) finished = Now() - start;
  }
  ASSERT_EQ(appeared.size(), 3U);
  // Keyed by the order in which the pieces were made, not by the sorted order: piece 0 is the one
  // with the 2 s delay.
  const std::map<size_t, float> delays{{0, 2.0F}, {1, 0.0F}, {2, 0.5F}};
  for (const auto& [piece, delay] : delays) {
    EXPECT_GE(appeared[piece], delay) << piece;
    // Pieces are looked at once per frame, so one can be noticed up to a frame late. A delay of
    // 0.5 s may read anything from 0.5 to just under 0.76 s.
    EXPECT_LT(appeared[piece], delay + FRAME + 0.01F) << piece;
  }
  // The last piece appears at 2.0 s and its clip is over at 2.5 s, so the run outlasts its pieces.
  // Its end has to be seen after 3.5 s and by 3.5 + 0.5 + 0.01 = 4.01 s.
  EXPECT_GT(finished, 3.5F);
  EXPECT_LE(finished, 3.5F + 2 * FRAME + 0.01F) << "finished, then its event a frame later";
  EXPECT_TRUE(crane->IsPlaying("Loop"));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
  // The handler is enabled only while it has a run to drive, and goes back to idle afterwards.
  EXPECT_FALSE(scaffold->enabled());
  EXPECT_EQ(scaffold->transform()->parent(), slot->transform()) << "a start keeps the scaffold on its slot";
}

TEST_F(ScaffoldTest, AFinishWithoutAStartDoesNothing) {
  ConstructionAnimationHandler* scaffold = MakeScaffold({0.0F});
  engine::Ref<engine::GameObject> object(scaffold->gameObject());
  // Neither kind of finish may start a run, move the scaffold off its slot or destroy it when no
  // start came before.
  scaffold->FinishConstruction(false);
  scaffold->FinishConstruction(true);
  Frames(2);
  // The reference is checked before it is read through on the next line, since a destroyed
  // scaffold would leave it empty.
  ASSERT_TRUE(object);
  EXPECT_EQ(object->transform()->parent(), slot->transform());
  EXPECT_FALSE(scaffold->CurrentAnimationPlayer());
}

TEST_F(ScaffoldTest, ASecondStartIsDropped_AndAFinishWaitsForTheStartThenTheScaffoldGoes) {
  ConstructionAnimationHandler* scaffold = MakeScaffold({0.0F, 0.5F});
  engine::Ref<engine::GameObject> object(scaffold->gameObject());
  engine::Ref<engine::Animation> craneRef(crane);
  scaffold->StartConstruction(false);
  ASSERT_TRUE(UntilPlaying(scaffold->CurrentAnimationPlayer()));
  // One run plays and one may wait. A start during a start is dropped and does not become the
  // waiting run, while the finish below does wait.
  scaffold->StartConstruction(false);
  EXPECT_FALSE(scaffold->NextAnimationPlayer()) << "a run of the kind playing is dropped";
  scaffold->FinishConstruction(false);
  ASSERT_TRUE(scaffold->NextAnimationPlayer());
  EXPECT_FALSE(scaffold->NextAnimationPlayer()->IsStartAnimation());
  // The scaffold leaves the slot when the finish is asked for, not when it plays, so a search
  // under the slot no longer finds it although the start is still running.
  EXPECT_EQ(object->transform()->parent(), nullptr) << "off the slot at once";
  EXPECT_EQ(slot->GetComponentInChildren<IConstructionAnimationHandler>(true), nullptr);
  bool gone = false;
  // 40 frames are 10 s, enough for the rest of a start of about 3.5 s and the crane's 0.5 s end
  // clip.
  for (int frame = 0; frame < 40 && !gone; ++frame) {
    Frames(1);
    gone = !object;
  }
  EXPECT_TRUE(gone) << "destroyed once the start ended";
  EXPECT_FALSE(craneRef) << "with everything under it";
}

TEST_F(ScaffoldTest, AnImmediateStartShowsNothingUntilItEnds_ThenEverythingAtOnce) {
  ConstructionAnimationHandler* scaffold = MakeScaffold({0.0F, 1.0F});
  // An immediate start is still a run that takes time: the pieces are put into their final pose at
  // once but stay hidden until the run ends.
  scaffold->StartConstruction(true);
  ASSERT_TRUE(UntilPlaying(scaffold->CurrentAnimationPlayer()));
  for (auto* piece : pieces) {
    auto* animation = piece->gameObject()->GetComponent<engine::Animation>();
    EXPECT_EQ(animation->SampledClip(), "Start");
    // 0.5 s is the whole length of the piece's "Start" clip.
    EXPECT_FLOAT_EQ(animation->SampledTime(), 0.5F) << "posed at the end of its clip";
  }
  int frames = 1;
  while (scaffold->CurrentAnimationPlayer() && frames < 40) {
    // Checked on each frame of the run, so a piece that showed up early would be caught.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
    Frames(1);
    ++frames;
  }
  // Tells the two ways out of the loop apart: the run ended, or the 40 frames were used up.
  EXPECT_FALSE(scaffold->CurrentAnimationPlayer());
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
}

TEST_F(ScaffoldTest, AFinishRunHidesThePieces_AndAnImmediateFinishWithNoRunRemovesTheScaffoldAtOnce) {
  ConstructionAnimationHandler* scaffold = MakeScaffold({0.0F});
  engine::Ref<engine::GameObject> object(scaffold->gameObject());
  scaffold->StartConstruction(true);
  // 30 frames are 7.5 s, well past the end of the start. The finish below therefore finds no run
  // to wait for and becomes the current one itself.
  Frames(30);
  ASSERT_FALSE(scaffold->CurrentAnimationPlayer());
  scaffold->FinishConstruction(false);
  ASSERT_TRUE(UntilPlaying(scaffold->CurrentAnimationPlayer()));
  EXPECT_TRUE(crane->IsPlaying("End"));
  Frames(1);
  EXPECT_FALSE(dust->activeSelf()) << "the finish puts the dust out";
  // The crane's end clip lasts 0.5 s, or two frames. With the frame before, these four give the
  // finish 1.25 s.
  Frames(4);
  EXPECT_FALSE(object) << "gone after the crane's End";

  // The fixture's slot, crane, dust and pieces now point to this second scaffold, as the first one
  // is gone.
  ConstructionAnimationHandler* second = MakeScaffold({0.0F});
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  second->StartConstruction(true);
  Frames(30);
  second->FinishConstruction(true);
  // An immediate finish with nothing running plays no end clip, so one frame is enough for the
  // scaffold to go.
  Frames(1);
  EXPECT_FALSE(secondObject);
}

TEST_F(ScaffoldTest, TheSingleAnimationJumpsToItsEndWhenImmediate_AndSwitchesOffAfterAPlayedFinish) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  // The animation sits on a child, so the handler can switch the effects off and stay active
  // itself on the holder.
  engine::GameObject* fx = engine::GameObject::Create("FX");
  fx->transform()->SetParent(holder->transform(), false);
  auto* animation = fx->AddComponent<engine::Animation>();
  animation->AddClip(Clip(BuildingConstructionAnimationHandler::START_CLIP, 1.0F), BuildingConstructionAnimationHandler::START_CLIP);
  animation->AddClip(Clip(BuildingConstructionAnimationHandler::FINISH_CLIP, 1.0F), BuildingConstructionAnimationHandler::FINISH_CLIP);
  auto* particles = holder->AddComponent<engine::ParticleSystem>();
  auto* handler = holder->AddComponent<BuildingConstructionAnimationHandler>();
  handler->constructionAnimation = animation;
  handler->constructionFinishedParticles = particles;
  // The effects and the emission start out off, so the checks below see the start turn them on.
  fx->SetActive(false);
  particles->emission.enabled = false;

  handler->StartConstruction(true);
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(particles->emission.enabled);
  // The start clip is 1 s long, so a time of 1 s means it was moved straight to its last pose.
  EXPECT_FLOAT_EQ(animation->time(), 1.0F) << "at the end of the start clip";
  Frames(1);
  EXPECT_FALSE(animation->isPlaying());

  handler->FinishConstruction(false);
  EXPECT_TRUE(animation->IsPlaying(BuildingConstructionAnimationHandler::FINISH_CLIP));
  EXPECT_TRUE(particles->isPlaying());
  // The switch-off is due 0.1 s after the finish. The first step reaches 0.05 s and the second
  // lands on the limit itself, so the check waits for the third, at 0.15 s.
  engine.Step(0.05F);
  EXPECT_TRUE(fx->activeSelf()) << "off only 0.1 s later";
  engine.Step(0.05F);
  engine.Step(0.05F);
  EXPECT_FALSE(fx->activeSelf());

  handler->FinishConstruction(true);
  // The immediate finish stops the emission. The effects were already off after the played finish
  // and have to stay off.
  EXPECT_FALSE(particles->emission.enabled);
  EXPECT_FALSE(fx->activeSelf());
}

// --- the construction bar ------------------------------------------------------------------------

constexpr int32_t FARM = 5;

// An end time of -1 means no timer is running. Tests write Now() plus the seconds left into the
// public fields.
class TestBuilding final : public IPlayerBaseBuilding {
 public:
  TestBuilding(int64_t pId, int32_t pLevel) : id(pId), level(pLevel) {}
  int32_t BuildingType() const override { return FARM; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  float UpgradeTimestamp() const override { return upgradeEnd; }
  float DemolitionTimestamp() const override { return demolitionEnd; }
  int64_t id;
  int32_t level;
  float upgradeEnd = -1.0F;
  float demolitionEnd = -1.0F;
};

class Base final : public PlayerBaseSharedData {
 public:
  // An unknown id gives null.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override {
    for (const auto& building : buildings) {
      if (building->UniqueId() == pId) return building;
    }
    return nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    // Appends to what the caller's list already holds and does not clear it.
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override {
    std::shared_ptr<IPlayerBaseBuilding> next;
    for (const auto& building : buildings) {
      // Buildings without a running upgrade are skipped. The strict comparison keeps the first of
      // two with the same end.
      if (building->IsBeingUpgraded() && (!next || building->UpgradeTimestamp() < next->UpgradeTimestamp())) next = building;
    }
    return next;
  }
  std::vector<std::shared_ptr<TestBuilding>> buildings;
};

class Zone final : public ISlotZoneRubble {
 public:
  explicit Zone(int32_t pId) : id(pId) {}
  int32_t ZoneId() const override { return id; }
  float UnlockingTimestamp() const override { return end; }
  int32_t id;
  // -1 until a test sets an unlock end. The zone counts as running only while IsUnlocking says so.
  float end = -1.0F;
};

class Zones final : public SlotZoneRubbleSharedData {
 public:
  // The null check comes first, because most tests leave the zone unset.
  std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const override { return zone && zone->IsUnlocking() ? zone : nullptr; }
  std::shared_ptr<Zone> zone;
};

// The farm's level 2 upgrade lasts 100 s, its level 1 demolition 40 s; zone 3 unlocks in 60 s
// and zone 4 in 0 s.
class BarTables final : public testing::NullGameData {
 public:
  BarTables() {
    data::BuildingData farm;
    farm.Type = FARM;
    farm.dataByLevel.emplace();
    // Both levels carry the same two durations, so a farm at level 1 gives 100 s for its upgrade
    // and 40 s for its demolition.
    for (int32_t level : {1, 2}) {
      data::BuildingLevelData row;
      row.LevelID = level;
      row.DestructionSeconds = 40;
      row.RequirementToUpgrade.emplace();
      row.RequirementToUpgrade->Duration = 100;
      farm.dataByLevel->insert_or_assign(level, row);
    }
    data::BuildingDataStorage buildings;
    buildings.buildings = std::vector<data::BuildingData>{farm};
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
    data::SlotZoneGameDataStorage zones;
    std::vector<std::optional<data::SlotZoneData>> rows;
    // These are whole durations. The moment a timer ends is set on the Zone, and the bar works out
    // its progress from the two together.
    for (const auto& [id, seconds] : std::vector<std::pair<int32_t, int32_t>>{{3, 60}, {4, 0}}) {
      data::SlotZoneData zone;
      zone.Id = id;
      zone.UnlockDurationSeconds = seconds;
      rows.push_back(zone);
    }
    zones.zones = rows;
    zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
};

// What the bar's button raised, in a block that outlives the bus's listeners.
struct Raised {
  std::vector<int64_t> upgrades;
  std::vector<int64_t> demolitions;
  // Zone ids are 32 bits wide and building ids 64, and the delegates registered below differ in
  // the same way.
  std::vector<int32_t> zones;
};

class ConstructionBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The label is compared with these words, so the texts have to be in place before the bar
    // writes to its button.
    testing::UseTexts({{"ASK_HELP_TEXT", "Ask for help"}, {"SPEED_UP_TEXT", "Speed up"}, {"FINISH_IMMEDIATE_TEXT", "Finish now"}});
    // The data center is reached through static calls, so each test makes a fresh one here and
    // TearDown destroys it.
    library::DataCenter::Create();
    center = library::DataCenter::Instance();
    // Registered under the interface type, hence the explicit conversion. The fixture keeps the
    // same object, so buildings a test adds later are visible to the bar.
    center->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
    center->CreateDataContainer<SlotZoneRubbleSharedData>(SlotZoneRubbleSharedData::KEY, std::shared_ptr<SlotZoneRubbleSharedData>(zones));
    bus->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UPGRADE_BUILDING,
                     library::NotifyDelegate<int64_t>([raised = raised](int64_t pId) { raised->upgrades.push_back(pId); }));
    bus->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_DEMOLISH_BUILDING,
                     library::NotifyDelegate<int64_t>([raised = raised](int64_t pId) { raised->demolitions.push_back(pId); }));
    bus->AddListener(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE,
                     library::NotifyDelegate<int32_t>([raised = raised](int32_t pId) { raised->zones.push_back(pId); }));
    engine::GameObject* object = engine::GameObject::Create("Bar");
    bar = object->AddComponent<ConstructionBar>();
    button = engine::GameObject::Create("Button");
    button->transform()->SetParent(object->transform(), false);
    clickable = button->AddComponent<engine::Button>();
    label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    label->transform()->SetParent(button->transform(), false);
    slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    slider->transform()->SetParent(object->transform(), false);
    bar->Button = button;
    bar->ButtonText = label;
    bar->ProgressSlider = slider;
    // These three are set by hand here, before a test calls SetData or SetDataZone.
    bar->NotificationCenter = bus;
    bar->DataCenter = center;
    bar->GameData = tables;
  }
  void TearDown() override {
    // The fixture lets go of its own reference before the shared instance is destroyed.
    center.reset();
    library::DataCenter::Destroy();
    // The texts set in SetUp are not part of this fixture and would otherwise stay for the next
    // test.
    GameText::Clear();
  }
  float Now() const { return library::Time::Default().RealTime(); }
  // The building starts at level 1 with no timer. The caller gets the same object the base holds
  // and sets an end time on it.
  std::shared_ptr<TestBuilding> Add(int64_t pId) {
    auto building = std::make_shared<TestBuilding>(pId, 1);
    base->buildings.push_back(building);
    return building;
  }

  engine::Engine engine;
  std::shared_ptr<library::IDataCenter> center;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Zones> zones = std::make_shared<Zones>();
  std::shared_ptr<BarTables> tables = std::make_shared<BarTables>();
  std::shared_ptr<Raised> raised = std::make_shared<Raised>();
  ConstructionBar* bar = nullptr;
  engine::GameObject* button = nullptr;
  engine::Button* clickable = nullptr;
  engine::Text* label = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(ConstructionBarTest, WithNoTimerTheBarEndsAtOnce) {
  int called = 0;
  // The callback has to run inside SetData, since no frame is stepped before the count is checked.
  bar->SetData(7, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(bar->CurrentConstructMode(), ConstructionBar::ConstructMode::None);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(slider->gameObject()->activeSelf());
}

TEST_F(ConstructionBarTest, TheBarFollowsAZoneUnlockOverADemolitionOverAnUpgrade) {
  struct Case {
    const char* name;
    bool upgrade, demolition, zone;
    ConstructionBar::ConstructMode mode;
    int64_t entity;
    float duration;
  };
  // The kind of timer decides, not which ends first: with all three running, the demolition has 20
  // s left and the zone 30 s, and the bar still follows the zone. The durations are the whole
  // lengths from the tables, not the seconds left.
  const Case cases[] = {
      {"upgrade", true, false, false, ConstructionBar::ConstructMode::BuildOrUpgrade, 11, 100.0F},
      {"demolition", false, true, false, ConstructionBar::ConstructMode::Demolish, 12, 40.0F},
      {"upgrade and demolition", true, true, false, ConstructionBar::ConstructMode::Demolish, 12, 40.0F},
      {"upgrade and zone", true, false, true, ConstructionBar::ConstructMode::UnlockZone, 3, 60.0F},
      {"all three", true, true, true, ConstructionBar::ConstructMode::UnlockZone, 3, 60.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One bar serves all the cases, so the timers of the case before are removed and SetData has
    // to replace what the bar held.
    base->buildings.clear();
    zones->zone.reset();
    const float now = Now();
    if (c.upgrade) Add(11)->upgradeEnd = now + 50.0F;
    if (c.demolition) Add(12)->demolitionEnd = now + 20.0F;
    if (c.zone) {
      zones->zone = std::make_shared<Zone>(3);
      zones->zone->end = now + 30.0F;
    }
    int called = 0;
    // 99 matches none of the entities 11, 12 and 3, so the timer followed belongs to something
    // else and the button offers to finish it.
    bar->SetData(99, [&] { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_EQ(bar->CurrentConstructMode(), c.mode);
    EXPECT_EQ(bar->ConstructingEntityID(), c.entity);
    EXPECT_FLOAT_EQ(bar->ConstructTime(), c.duration);
    EXPECT_EQ(bar->CurrentButtonMode(), ConstructionBar::ButtonMode::Finish) << "another entity's timer";
    EXPECT_EQ(label->text(), "Finish now");
    EXPECT_TRUE(button->activeSelf());
  }
}

TEST_F(ConstructionBarTest, TheButtonAsksForHelpThenSpeedsUpTheGivenBuilding) {
  auto farm = Add(11);
  farm->upgradeEnd = Now() + 50.0F;
  // The id given is that of the building being upgraded, which is what makes the button start with
  // the request for help.
  bar->SetData(11, [] {});
  EXPECT_EQ(bar->CurrentButtonMode(), ConstructionBar::ButtonMode::AskHelp);
  EXPECT_EQ(label->text(), "Ask for help");
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button, ""));
  EXPECT_EQ(label->text(), "Speed up");
  // The first press only changes what the button offers. The event is raised by the second press,
  // with the building's id.
  EXPECT_TRUE(raised->upgrades.empty());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button, ""));
  EXPECT_EQ(raised->upgrades, std::vector<int64_t>{11});
  EXPECT_TRUE(raised->demolitions.empty());
  EXPECT_TRUE(raised->zones.empty());
}

TEST_F(ConstructionBarTest, FinishSpeedsUpTheRunningTimerByItsKind) {
  zones->zone = std::make_shared<Zone>(3);
  zones->zone->end = Now() + 30.0F;
  // Zone 8 is not the one being unlocked, so the button offers to finish. The event carries the id
  // of the running zone, 3, and not the 8 given here.
  bar->SetDataZone(8, [] {});
  EXPECT_EQ(bar->CurrentButtonMode(), ConstructionBar::ButtonMode::Finish);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button, ""));
  EXPECT_EQ(raised->zones, std::vector<int32_t>{3});
  // With the zone gone, the same call falls through to the demolition, and the press raises that
  // event with building 12.
  zones->zone.reset();
  Add(12)->demolitionEnd = Now() + 20.0F;
  bar->SetDataZone(8, [] {});
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*button, ""));
  EXPECT_EQ(raised->demolitions, std::vector<int64_t>{12});
  // The bar of the zone whose unlock runs asks for help first.
  base->buildings.clear();
  // The demolition was removed just before, so this unlock is the only timer left.
  zones->zone = std::make_shared<Zone>(3);
  zones->zone->end = Now() + 30.0F;
  bar->SetDataZone(3, [] {});
  EXPECT_EQ(bar->CurrentButtonMode(), ConstructionBar::ButtonMode::AskHelp);
}

TEST_F(ConstructionBarTest, TheSliderShowsTheElapsedShare_AndTheBarEndsWithTheTimer) {
  zones->zone = std::make_shared<Zone>(3);
  // The end is 30 s away while the table gives the zone 60 s, so the bar starts out half way.
  zones->zone->end = Now() + 30.0F;  // 30 of 60 s left
  int called = 0;
  bar->SetDataZone(3, [&] { ++called; });
  engine.Step(6.0F);
  // After 6 s, 24 of the 60 s are left: 1 - 24 / 60 = 0.6.
  EXPECT_NEAR(slider->value(), 0.6F, 1e-3) << "1 - 24 / 60";
  for (int i = 0; i < 3; ++i) engine.Step(6.0F);
  EXPECT_EQ(called, 0) << "24 of 30 s";
  // 24 s have gone by and 6 are left. This step of 7 s passes the end, and the callback runs in
  // that frame.
  engine.Step(7.0F);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(button->activeSelf());
  // The end time goes back to 0 once the timer has run out, and a later frame does not run the
  // callback again.
  EXPECT_FLOAT_EQ(bar->EndTimeStamp(), 0.0F);
  engine.Step(6.0F);
  EXPECT_EQ(called, 1) << "ended once";

  zones->zone = std::make_shared<Zone>(4);  // the zone table gives it 0 s
  zones->zone->end = Now() + 30.0F;
  bar->SetDataZone(4, [] {});
  // The share elapsed is the time left divided by the duration, taken from 1. With a duration of 0
  // that division has no usable result, so the slider is expected to read 0.
  engine.Step(1.0F);
  EXPECT_FLOAT_EQ(slider->value(), 0.0F) << "no duration reads 0";
}

}  // namespace
}  // namespace vyk::quillon
