// The world-space unit display: health in its two forms, the fraction's clamping, allegiance
// colours, sequences told before they play, and text kickers shown one delay apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/replay/WorldEntity.h"
#include "core/ActionSet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon::testing {
namespace {

// Drives a unit through its public calls and checks both its getters and the values it writes into
// its model context under string keys. Make creates a unit and Read fetches one key from its
// context. The engine is a member of the fixture, so it exists before a body creates its first
// object, and a test that needs time to pass steps it directly.
class WorldEntities : public ::testing::Test {
 protected:
  WorldEntity* Make() { return engine::GameObject::Create("Unit")->AddComponent<WorldEntity>(); }
  static library::Value Read(WorldEntity* pEntity, const char* pKey) {
    library::Value value;
    // A key that was never written leaves the value as constructed, which is null; the check for a
    // missing delta relies on this.
    pEntity->GetModelContext()->SearchWithKey(pKey, value, false);
    return value;
  }
  engine::Engine engine;
};

// A copy of a unit template writes into its own model context and keeps its own sequences, not the
// template's.
TEST_F(WorldEntities, ACopyOfAUnitTemplateActsOnItsOwnParts) {
  engine::GameObject* unit = engine::GameObject::Create("UnitTemplate");
  auto* context = unit->AddComponent<SceneModelContext>();
  engine::GameObject* sequences = engine::GameObject::Create("Sequences");
  sequences->transform()->SetParent(unit->transform(), false);
  auto* collection = sequences->AddComponent<SequenceDriverCollection>();
  auto* entity = unit->AddComponent<WorldEntity>();
  // Both references point at parts of the template itself. Instantiating has to redirect them to
  // the matching parts of the copy, or the two units would share one context and one set of
  // sequences.
  entity->ModelContext = context;
  entity->SequenceCollection = collection;
  engine::GameObject* copy = engine::Instantiate(unit);
  auto* copied = copy->GetComponent<WorldEntity>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->GetModelContext(), nullptr);
  EXPECT_EQ(copied->GetModelContext()->gameObject(), copy);
  ASSERT_NE(copied->SequenceCollection.Get(), nullptr);
  EXPECT_EQ(copied->SequenceCollection->transform()->parent(), copy->transform());
  copied->SetHealth(40, 80);
  EXPECT_EQ(Read(copied, WorldEntity::KEY_CURRENT_HEALTH).ToSingle(), 40.0F);
  library::Value untouched;
  // A key that is absent from the template's context passes as well; only finding the copy's 40
  // there is a failure.
  EXPECT_FALSE(context->SearchWithKey(WorldEntity::KEY_CURRENT_HEALTH, untouched, false) && untouched.ToSingle() == 40.0F)
      << "the copy wrote into the template's context";
}

TEST_F(WorldEntities, TwoValueHealthClampsTheCurrentAndAZeroMaximumGivesNone) {
  WorldEntity* unit = Make();
  struct Case {
    int64_t current, maximum;
    float shown, percentage;
  };
  // The current value is held between 0 and the maximum before the fraction is taken: 150 of 100
  // shows 100 and gives 1, and -5 shows 0. With a maximum of 0, a current of 7 is cut to 0 and the
  // fraction is 0 instead of a division by zero.
  for (const Case& c : {Case{150, 100, 100, 1}, Case{-5, 100, 0, 0}, Case{25, 100, 25, 0.25f}, Case{7, 0, 0, 0}}) {
    unit->SetHealth(c.current, c.maximum);
    const library::Value current = Read(unit, "CurrentHealth");
    // GetIf gives null when the value holds another type, so the type is asserted before the
    // pointer is read.
    ASSERT_NE(current.GetIf<float>(), nullptr) << "a float in the two-value form";
    EXPECT_EQ(*current.GetIf<float>(), c.shown) << c.current << "/" << c.maximum;
    ASSERT_NE(Read(unit, "MaxHealth").GetIf<int64_t>(), nullptr);
    EXPECT_EQ(*Read(unit, "MaxHealth").GetIf<int64_t>(), c.maximum);
    EXPECT_FLOAT_EQ(unit->GetHealthPercentage(), c.percentage) << c.current << "/" << c.maximum;
  }
  EXPECT_EQ(WorldEntity::HealthPercentage(5, 0), 0.0f);
}

TEST_F(WorldEntities, OneValueHealthKeepsAnIntegerAndTheDeltaOfEveryChange) {
  WorldEntity* fresh = Make();
  fresh->SetHealth(50);
  EXPECT_TRUE(Read(fresh, "ModifiedHealthDelta").IsNull()) << "no previous value, no delta";
  EXPECT_EQ(fresh->GetHealth(), 50);
  EXPECT_EQ(fresh->GetHealthPercentage(), 0.0f) << "no maximum yet";

  WorldEntity* unit = Make();
  EXPECT_FALSE(unit->IsAlive()) << "before any health";
  unit->SetHealth(100, 100);
  unit->SetHealth(80);
  ASSERT_NE(Read(unit, "CurrentHealth").GetIf<int64_t>(), nullptr) << "an integer in the one-value form";
  EXPECT_EQ(unit->GetHealth(), 80);
  // The previous value is still the float written by the two-value form, yet the delta works
  // across both forms: from 100 to 80 is 20. The sign is dropped, so a loss and a gain of the same
  // size look alike here.
  EXPECT_FLOAT_EQ(*Read(unit, "ModifiedHealthDelta").GetIf<float>(), 20.0f);
  EXPECT_FLOAT_EQ(unit->GetHealthPercentage(), 0.8f);
  unit->SetHealth(90);
  EXPECT_FLOAT_EQ(*Read(unit, "ModifiedHealthDelta").GetIf<float>(), 10.0f) << "a rise gives a positive delta";
  unit->SetHealth(0);
  EXPECT_FALSE(unit->IsAlive()) << "exactly 0";
  // The one-value form leaves the maximum alone, which is why the fraction above could be 80 /
  // 100.
  EXPECT_EQ(unit->GetMaxHealth(), 100);
}

TEST_F(WorldEntities, TheAllegianceNamesItsColourKeyAndSequencesAreToldBeforeTheyPlay) {
  WorldEntity* unit = Make();
  EXPECT_EQ(Read(unit, "AllegianceColor").ToDisplayString(), "AllegianceColorNone") << "the scene's allegiance at creation";
  EXPECT_TRUE(*Read(unit, "ShowPortraits").GetIf<bool>());
  unit->SetAllegiance(WorldEntity::Allegiance::Enemy);
  EXPECT_EQ(Read(unit, "AllegianceColor").ToDisplayString(), "AllegianceColorEnemy");
  EXPECT_EQ(Read(unit, "HealthBarColor").ToDisplayString(), "AllegianceColorEnemy");
  EXPECT_EQ(unit->GetAllegiance(), WorldEntity::Allegiance::Enemy);

  auto* collection = unit->gameObject()->AddComponent<SequenceDriverCollection>();
  engine::GameObject* hit = engine::GameObject::Create("DamageTaken");
  hit->transform()->SetParent(unit->transform(), false);
  auto* driver = hit->AddComponent<SequenceDriver>();
  // The search must run after the child is attached. The sequence is then known by the name of the
  // child's object.
  collection->FindSequencesInChildren();
  unit->SequenceCollection = collection;
  std::vector<std::string> heard;
  // Starts at -1, so a listener that is never called cannot pass for one that was told at a count
  // of 0.
  int completedBeforeTold = -1;
  int completed = 0;
  driver->OnSequenceComplete.Add(library::ActionSet<>::Action([&] { ++completed; }));
  unit->OnSequence = unit->OnSequence + library::ActionSet<std::string>::Action([&](std::string pName) {
    heard.push_back(pName);
    // Keeps the number of completed runs at the moment of the call; a sequence that had already
    // finished by then would make it 1.
    completedBeforeTold = completed;
  });
  EXPECT_EQ(unit->BroadcastSequence("DamageTaken", false), driver);
  EXPECT_EQ(heard, std::vector<std::string>{"DamageTaken"});
  EXPECT_EQ(completedBeforeTold, 0) << "told before the sequence ran";
  unit->PlaySequence("DamageTaken", false);
  EXPECT_EQ(heard.size(), 1u) << "playing tells nothing";
}

TEST_F(WorldEntities, QueuedKickersWaitForTheRoutineWhichNeedsAnActiveComponent) {
  WorldEntity* unit = Make();
  for (const char* text : {"-10", "-20", "-30"}) unit->QueueTextKicker({text, std::nullopt});
  unit->gameObject()->SetActive(false);
  // Nothing is shown or dropped while the object is inactive, so the same call can be repeated
  // once it is active again.
  unit->PlayQueuedTextKickers(0.3f);
  EXPECT_EQ(unit->QueuedTextKickerCount(), 3u) << "inactive: nothing starts";
  unit->gameObject()->SetActive(true);
  unit->PlayQueuedTextKickers(0.3f);
  EXPECT_EQ(unit->QueuedTextKickerCount(), 2u) << "the first at once";
  engine.Step(0.2f);
  EXPECT_EQ(unit->QueuedTextKickerCount(), 2u);
  // The steps add up to 0.35 seconds here, past the first delay of 0.3, and to 0.65 after the next
  // one, past the second. Each delay releases one kicker.
  engine.Step(0.15f);
  EXPECT_EQ(unit->QueuedTextKickerCount(), 1u) << "the second at 0.3 s";
  engine.Step(0.3f);
  EXPECT_EQ(unit->QueuedTextKickerCount(), 0u);
  unit->PlayQueuedTextKicker();  // an empty queue: nothing
}

}  // namespace
}  // namespace vyk::quillon::testing
