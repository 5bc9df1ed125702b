// The battlefield's interactible props: how often they react to taps and to fighters driving into
// them, and what each kind does when it reacts (a ground burst, loose parts blown apart, a prop
// knocked away and gone after its delay). Collisions come from the engine's trigger spheres.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldEntity.h"
#include "core/ActionSet.h"
#include "combat/battlefield/BattlefieldInteractible.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"
#include <filesystem>
#include <fstream>
#include "assets/audio/VYKAudio.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// Props built here count their reactions through the completion of their trigger sequence, and are
// touched in two ways: directly through TryExecute, or by moving a vehicle into their sphere and
// stepping the engine so that the contact is reported. Both ways spend a limited TriggerCount,
// which enabling sets again for the loose-body and recipient kinds. A second fixture further down
// takes its props from a JSON tile and looks at the clips they play. The controller's static state
// outlives a fixture, so both fixtures clear it before and after a test.
class Interactibles : public ::testing::Test {
 protected:
  void SetUp() override { BattleReplayController::ResetStatics(); }
  void TearDown() override { BattleReplayController::ResetStatics(); }

  // A prop with a trigger sphere of radius 1 at the origin whose sequence counts its plays.
  template <class T>
  T* Prop(const char* pName, engine::Vector3 pAt = {}) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(pAt);
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1);
    sphere->SetIsTrigger(true);
    auto* prop = object->AddComponent<T>();
    auto* sequence = object->AddComponent<SequenceDriver>();
    // The sequence has no steps, so it completes within the TryExecute call, and a test may read
    // the counter straight after a tap without stepping the engine.
    sequence->OnSequenceComplete.Add(library::ActionSet<>::Action([this] { ++reactions; }));
    prop->OnTriggerSequence = sequence;
    return prop;
  }

  // A fighter's vehicle far away: a sphere with a body, the sender marker, under an entity.
  engine::GameObject* Vehicle(bool pMarked = true, bool pUnderEntity = true) {
    // The parent object is created in either case and only its BattlefieldEntity is optional, so a
    // test can take away one condition, entity or marker, and leave the rest of the hierarchy as
    // it was.
    engine::GameObject* entity = engine::GameObject::Create("Entity");
    if (pUnderEntity) entity->AddComponent<BattlefieldEntity>();
    engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
    vehicle->transform()->SetParent(entity->transform(), false);
    // At x = 50 the sphere of radius 0.5 is far outside a prop of radius 1 at the origin, so a
    // parked vehicle touches nothing.
    vehicle->transform()->SetPosition(engine::Vector3(50, 0, 0));
    vehicle->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    vehicle->AddComponent<engine::Rigidbody>();
    if (pMarked) vehicle->AddComponent<BattlefieldCollisionSender>();
    return vehicle;
  }

  // Drives the vehicle into the prop and out again.
  void DriveThrough(engine::GameObject* pVehicle, engine::Vector3 pInside = {0.5f, 0, 0}) {
    // By default the centres end up 0.5 apart, well under the summed radii of 1 + 0.5, so the step
    // reports an entry. The second move and step end the overlap; without them the next drive
    // would continue the old contact instead of starting a new one.
    pVehicle->transform()->SetPosition(pInside);
    engine.Step(0.02f);
    pVehicle->transform()->SetPosition(engine::Vector3(50, 0, 0));
    engine.Step(0.02f);
  }

  engine::Engine engine;
  int reactions = 0;
};

TEST_F(Interactibles, TheTriggerCountLimitsTapsAndCollisionsAndUnlimitedIgnoresCollisions) {
  auto* unlimited = Prop<BattlefieldInteractibleGround>("Unlimited");
  unlimited->TriggerCount = BattlefieldInteractible::UNLIMITED;
  engine.Step(0.02f);
  engine::GameObject* vehicle = Vehicle();
  for (int i = 0; i < 3; ++i) unlimited->TryExecute();
  EXPECT_EQ(reactions, 3) << "every tap";
  DriveThrough(vehicle);
  EXPECT_EQ(reactions, 3) << "no collision";
  // Three taps have left the marker value as it was: an unlimited count is not decremented.
  EXPECT_EQ(unlimited->TriggerCount, BattlefieldInteractible::UNLIMITED);
  // The next prop stands at the same origin, so this one has to be gone first. The step lets the
  // deferred destruction happen before the new prop is made.
  engine::Destroy(unlimited->gameObject());
  engine.Step(0.02f);

  reactions = 0;
  auto* twice = Prop<BattlefieldInteractibleGround>("Twice");
  twice->TriggerCount = 2;
  engine.Step(0.02f);
  // The tap takes the count from 2 to 1 and the first drive from 1 to 0. The second tap and drive
  // then find 0 and add nothing, which leaves two reactions out of four touches.
  twice->TryExecute(engine::Vector3(1, 0, 0));
  DriveThrough(vehicle);
  EXPECT_EQ(twice->TriggerCount, 0);
  twice->TryExecute();
  DriveThrough(vehicle);
  EXPECT_EQ(reactions, 2) << "the first two touches of either kind";
}

TEST_F(Interactibles, OnlyAMarkedColliderOfAFighterSetsAPropOff) {
  auto* prop = Prop<BattlefieldInteractibleGround>("Crate");
  // A count above 1 keeps the prop armed through the rejected drives, so their failure to set it
  // off cannot come from a spent count.
  prop->TriggerCount = 5;
  engine.Step(0.02f);
  DriveThrough(Vehicle(false, true));
  DriveThrough(Vehicle(true, false));
  EXPECT_EQ(reactions, 0) << "unmarked, or marked but no fighter's";
  DriveThrough(Vehicle(true, true));
  EXPECT_EQ(reactions, 1);
  // 5 - 1 = 4: the two rejected vehicles have not used up a touch either.
  EXPECT_EQ(prop->TriggerCount, 4);
}

TEST_F(Interactibles, EnabledPropsAreListedForTapsAndAGroundBurstRestartsAtThePoint) {
  auto* ground = Prop<BattlefieldInteractibleGround>("Ground");
  engine::GameObject* burst = engine::GameObject::Create("Burst");
  ground->Particle = burst->AddComponent<engine::ParticleSystem>();
  auto* other = Prop<BattlefieldInteractibleGround>("Other");
  // This is a reference to the live list, not a copy, which is why the size read after the
  // deactivation below has already changed.
  const auto& listed = BattlefieldInteractible::GetInstances();
  // The comparison includes the order: props are listed in the order in which they were enabled.
  EXPECT_EQ(std::vector<BattlefieldInteractible*>(listed.begin(), listed.end()),
            (std::vector<BattlefieldInteractible*>{ground, other}));
  other->gameObject()->SetActive(false);
  EXPECT_EQ(listed.size(), 1u) << "a disabled prop leaves the list";

  // The burst object was created at the origin, so its position afterwards comes from this call:
  // (3, 2, 1) raised by 0.1 gives (3, 2.1, 1).
  ground->TryExecute(engine::Vector3(3, 2, 1));
  EXPECT_EQ(reactions, 1);
  EXPECT_TRUE(burst->activeSelf());
  const engine::Vector3 at = burst->transform()->position();
  EXPECT_NEAR(at.x, 3, 1e-5);
  EXPECT_NEAR(at.y, 2.1f, 1e-5) << "a tenth above the point";
  EXPECT_NEAR(at.z, 1, 1e-5);
}

// A copy of a prop (a tile's props are copied with it) plays the copy of its sequence: the copy's
// tap runs the copy's own sequence and leaves the template's alone.
TEST_F(Interactibles, ACopiedPropPlaysItsOwnSequence) {
  engine::GameObject* object = engine::GameObject::Create("Crate");
  auto* prop = object->AddComponent<BattlefieldInteractibleGround>();
  prop->TriggerCount = BattlefieldInteractible::UNLIMITED;
  // The sequence sits on a child, so copying the prop must redirect OnTriggerSequence to the
  // copied child. A reference carried over as it is would still have the template as its parent,
  // which the parent check below detects.
  engine::GameObject* flash = engine::GameObject::Create("Flash");
  flash->transform()->SetParent(object->transform(), false);
  auto* sequence = flash->AddComponent<SequenceDriver>();
  prop->OnTriggerSequence = sequence;
  engine::GameObject* copy = engine::Instantiate(object);
  auto* copied = copy->GetComponent<BattlefieldInteractible>();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->OnTriggerSequence.Get(), nullptr);
  EXPECT_EQ(copied->OnTriggerSequence->transform()->parent(), copy->transform()) << "the copy's own sequence";
  int templateRuns = 0;
  int copyRuns = 0;
  // The counters are attached after the copy is made, so each driver has exactly one of them and a
  // run of either sequence shows up in its own counter.
  sequence->OnSequenceComplete.Add(library::ActionSet<>::Action([&templateRuns] { ++templateRuns; }));
  copied->OnTriggerSequence->OnSequenceComplete.Add(library::ActionSet<>::Action([&copyRuns] { ++copyRuns; }));
  copied->TryExecute(engine::Vector3(1, 0, 0));
  engine.Step(0.02f);
  EXPECT_EQ(copyRuns, 1);
  EXPECT_EQ(templateRuns, 0) << "the template's sequence stays still";
}

TEST_F(Interactibles, LooseBodiesRestWhenEnabledAndBlowApartFromThePoint) {
  auto* crate = Prop<BattlefieldInteractibleRigidbody>("Crate");
  // The prop is switched off while its parts are arranged, so that the later SetActive(true)
  // performs its enabling work on a finished setup.
  crate->gameObject()->SetActive(false);
  std::vector<engine::Rigidbody*> parts;
  for (float x : {1.0f, -1.0f}) {
    engine::GameObject* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(crate->transform(), false);
    auto* body = part->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    // The velocity and the offset along x are deliberately not the resting state, so the zeros
    // checked after enabling must have been written by it.
    body->SetVelocity(engine::Vector3(9, 9, 9));
    part->transform()->SetLocalPosition(engine::Vector3(x, 0, 0));
    parts.push_back(body);
  }
  // The list is emptied first so that its two entries can only come from CollectRigidbodies.
  crate->Rigidbodies.clear();
  crate->CollectRigidbodies();
  ASSERT_EQ(crate->Rigidbodies.size(), 2u) << "the children's bodies, not its own";
  // A spent count makes the re-arming visible: enabling has to raise it from 0 to 1.
  crate->TriggerCount = 0;
  crate->gameObject()->SetActive(true);
  EXPECT_EQ(crate->TriggerCount, 1) << "enabling re-arms it";
  for (engine::Rigidbody* body : parts) {
    EXPECT_EQ(body->velocity().sqrMagnitude(), 0.0f);
    EXPECT_EQ(body->transform()->localPosition().sqrMagnitude(), 0.0f) << "back at rest on the prop";
  }
  // Both parts are back on the prop's origin by now. Moving one to z = 4 gives the two different
  // distances from the point of the blast.
  parts[1]->transform()->SetLocalPosition(engine::Vector3(0, 0, 4));
  crate->Force = 50;
  crate->TryExecute(engine::Vector3(0, 0, 0));
  EXPECT_FALSE(parts[0]->isKinematic());
  // The centre lowered by 1: the part at the origin goes straight up with 50 x (1 - 1/100).
  EXPECT_NEAR(parts[0]->velocity().y, 49.5f, 1e-3);
  EXPECT_NEAR(parts[0]->velocity().x, 0.0f, 1e-5);
  // Measured from the lowered centre (0, -1, 0), this part lies at (0, 1, 4), a distance of about
  // 4.12 against 1 for the other. Its push therefore points mostly along +z and is the weaker of
  // the two.
  EXPECT_GT(parts[1]->velocity().z, 0.0f) << "away from the point";
  EXPECT_LT(parts[1]->velocity().magnitude(), parts[0]->velocity().magnitude()) << "farther: weaker";
}

TEST_F(Interactibles, AKnockedRecipientStopsTurnsSolidAndGoesAfterItsDelay) {
  auto* recipient = Prop<BattlefieldCollisionRecipent>("Cow", engine::Vector3(0, 0, 0));
  // While the object is off, the test puts it in the state a knock leaves behind, with movement
  // stopped and the collider solid. Enabling it must then restore a kinematic body, a moving
  // follower and a trigger.
  recipient->gameObject()->SetActive(false);
  auto* body = recipient->gameObject()->AddComponent<engine::Rigidbody>();
  auto* follower = recipient->gameObject()->AddComponent<BattlefieldPathFollower>();
  follower->EnableMovement(false);
  recipient->GetComponent<engine::SphereCollider>()->SetIsTrigger(false);
  recipient->DestroyDelay = 1.0f;
  recipient->ForceOnDeath = 4;
  recipient->gameObject()->SetActive(true);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(follower->IsMovementEnabled());
  EXPECT_TRUE(recipient->GetComponent<engine::SphereCollider>()->isTrigger());
  engine.Step(0.02f);

  engine::GameObject* vehicle = Vehicle();
  // The vehicle stands on the -x side, 0.5 from the centre, so the push goes along +x, and
  // ForceOnDeath = 4 appears as a velocity of 4. It is placed by hand instead of with
  // DriveThrough, because the state is read right after the contact.
  vehicle->transform()->SetPosition(engine::Vector3(-0.5f, 0, 0));
  engine.Step(0.02f);
  EXPECT_EQ(reactions, 1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_NEAR(body->velocity().x, 4.0f, 1e-4) << "knocked away from the vehicle";
  EXPECT_FALSE(follower->IsMovementEnabled());
  EXPECT_FALSE(recipient->GetComponent<engine::SphereCollider>()->isTrigger()) << "solid once spent";

  // The reference reads null once its object is destroyed. The raw pointer would dangle at that
  // moment and could not be checked.
  engine::Ref<BattlefieldCollisionRecipent> alive(recipient);
  for (int i = 0; i < 40; ++i) engine.Step(0.02f);
  EXPECT_NE(alive.Get(), nullptr) << "0.8 s of a 1 s delay";
  // These 20 steps of 0.02 s bring the wait to at least 1.2 s, past the delay of 1 s.
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_EQ(alive.Get(), nullptr) << "destroyed: it is not recyclable";

  auto* pooled = Prop<BattlefieldCollisionRecipent>("PooledCow");
  // This component decides what happens when the delay runs out: with it the object is kept and
  // switched off, without it the object is destroyed as above.
  pooled->gameObject()->AddComponent<BattlefieldRecyclable>();
  pooled->DestroyDelay = 0.5f;
  pooled->TryExecute();
  // 30 steps of 0.02 s make 0.6 s, just past the delay of 0.5 s. The delay runs after a tap just
  // as it does after a collision.
  for (int i = 0; i < 30; ++i) engine.Step(0.02f);
  EXPECT_FALSE(pooled->gameObject()->activeSelf()) << "a recyclable one is only deactivated";
  pooled->gameObject()->SetActive(true);
  // No step lies between enabling and this check, so the count is the one that enabling has set.
  EXPECT_EQ(pooled->TriggerCount, 1) << "and comes back armed";
}

}  // namespace
}  // namespace vyk::quillon::testing

// A tile's props as its description names them: a fighter driving into a prop plays the sound the
// tile names for it, from the audio database, at the prop; a recipient carries the dialogue its
// knock may start. Bad sound and dialogue members fail the tile with its name.
namespace vyk::quillon::testing {
namespace {

// The props stand far enough apart to be hit one at a time. A vehicle driven into the sand reaches
// x = 1 at z = 20, while the camel's sphere begins at x = 5 and the crates are 10 units away along
// z. The sfx name has to match an event name in the database that the fixture writes.
constexpr const char* TILE = R"({
  "paths": [{"name": "Main", "tags": ["Main"], "waypoints": [[0,0,0],[0,0,30]]}],
  "props": [
    {"kind": "Crates", "name": "LooseCrates", "position": [0,0,10], "radius": 1.2, "parts": 2, "sfx": "Crate_Smash"},
    {"kind": "Ground", "name": "QuietSand", "position": [0,0,20], "radius": 1.5},
    {"kind": "Recipient", "name": "Camel", "position": [6,0,20], "radius": 1,
     "dialoguePackage": "CamelGrumble", "dialogueSide": "LeftDialogue", "dialogueChance": 40}
  ]
})";

// Adds a sound database with a single event to the audio fixture, so that a tile's sfx name can be
// followed through to the clip that is played.
class PropSound : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    BattleReplayController::ResetStatics();
    WriteClip("smash", 0.2f);
    // An output stream does not create missing directories, so the folder must exist before the
    // file is opened.
    std::filesystem::create_directories(folder / "resources" / "Audio");
    // The stream is a temporary that closes at the end of this statement, so the database is
    // completely on disk before the audio objects are made and preload it.
    std::ofstream(folder / "resources" / "Audio" / "Database.asset") << R"({"entries": [
      {"kind": "VYKOneShotEvent", "name": "Crate_Smash",
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/smash.wav"}}]}}]})";
    MakeAudio();
    VYKAudio::instance()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
    // Preloading is a coroutine and needs frames to finish, which the following steps supply.
    VYKAudio::instance()->StartCoroutine(VYKAudio::instance()->PreloadDatabase());
    Step(30);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
    // database that has not loaded.
    ASSERT_TRUE(VYKAudio::instance()->IsInitialized());
  }
  void TearDown() override {
    BattleReplayController::ResetStatics();
    AudioFixture::TearDown();
  }

  // A fighter's vehicle far away: a sphere with a body and the sender marker, under an entity.
  static engine::GameObject* Vehicle() {
    engine::GameObject* entity = engine::GameObject::Create("Entity");
    entity->AddComponent<BattlefieldEntity>();
    engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
    vehicle->transform()->SetParent(entity->transform(), false);
    vehicle->transform()->SetPosition(engine::Vector3(50, 0, 0));
    vehicle->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    vehicle->AddComponent<engine::Rigidbody>();
    vehicle->AddComponent<BattlefieldCollisionSender>();
    return vehicle;
  }
  void DriveInto(engine::GameObject* pVehicle, const engine::GameObject* pProp) {
    // The target is relative to the prop, so the overlap of 0.5 from its centre holds wherever the
    // tile has placed it.
    pVehicle->transform()->SetPosition(pProp->transform()->position() + engine::Vector3(0.5f, 0, 0));
    Step(2, 0.02f);
    pVehicle->transform()->SetPosition(engine::Vector3(50, 0, 0));
    Step(1, 0.02f);
  }
};

TEST_F(PropSound, AFighterDrivingIntoAPropPlaysTheSoundItsTileNamesAndAPropWithoutOneStaysSilent) {
  const BattlefieldTileTemplate tile = BattlefieldTileTemplate::FromJson(TILE, "SoundTile");
  BattlefieldEnvironmentTile* live = tile.Instantiate(nullptr, true);
  ASSERT_NE(live, nullptr);
  Step(2, 0.02f);
  engine::GameObject* crates = live->transform()->Find("LooseCrates")->gameObject();
  engine::GameObject* sand = live->transform()->Find("QuietSand")->gameObject();
  auto* loose = crates->GetComponent<BattlefieldInteractible>();
  ASSERT_NE(loose, nullptr);
  ASSERT_NE(loose->OnTriggerSFX, nullptr) << "the crates' sound is the database's event";
  EXPECT_EQ(loose->OnTriggerSFX->name(), "Crate_Smash");
  engine::GameObject* vehicle = Vehicle();

  // The sand goes first, while no clip has been played yet. After the crates, the history would no
  // longer be empty and the silence could not be shown.
  DriveInto(vehicle, sand);
  // The spent count proves that the contact took place, without which the empty history would mean
  // nothing.
  EXPECT_EQ(sand->GetComponent<BattlefieldInteractible>()->TriggerCount, 0) << "the sand was set off";
  EXPECT_TRUE(sfx->oneShotSource()->history().empty()) << "the sand names no sound";

  DriveInto(vehicle, crates);
  EXPECT_EQ(loose->TriggerCount, 0);
  // The clip may start some frames after the hit and may come from a source below the sfx object
  // or from the one-shot source, so the condition is tried again step by step on both.
  ASSERT_TRUE(StepUntil([&] {
    for (engine::AudioSource* source : sfx->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
      if (!source->history().empty()) return true;
    }
    return !sfx->oneShotSource()->history().empty();
  })) << "the crates' hit played no sound";
  std::vector<std::string> played;
  // Passing true includes inactive sources, so a source that has been switched off again still
  // contributes its history.
  for (engine::AudioSource* source : sfx->gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
    played.insert(played.end(), source->history().begin(), source->history().end());
  }
  played.insert(played.end(), sfx->oneShotSource()->history().begin(), sfx->oneShotSource()->history().end());
  // The history holds clip names, so the search is for \"smash\" and not for the event name
  // Crate_Smash. A clip collected twice would not affect it.
  EXPECT_NE(std::find(played.begin(), played.end(), "smash"), played.end());
  engine::Destroy(live->gameObject());
}

TEST_F(PropSound, ARecipientCarriesItsDialogueAndBadSoundOrDialogueMembersFailTheTile) {
  const BattlefieldTileTemplate tile = BattlefieldTileTemplate::FromJson(TILE, "SoundTile");
  BattlefieldEnvironmentTile* live = tile.Instantiate(nullptr, true);
  auto* camel = live->transform()->Find("Camel")->gameObject()->GetComponent<BattlefieldCollisionRecipent>();
  ASSERT_NE(camel, nullptr);
  EXPECT_EQ(camel->DisplayPackageName, "CamelGrumble");
  EXPECT_EQ(camel->OnTriggerDialogueType, "LeftDialogue");
  EXPECT_FLOAT_EQ(camel->OnTriggerDialogueChance, 40.0f);
  engine::Destroy(live->gameObject());

  // Each description has one fault: a sound that is not text, dialogue on a kind that takes none,
  // a chance just above 100 or below 0, a chance given as text, and a side given as a number.
  for (const char* bad : {R"({"props": [{"kind": "Ground", "name": "A", "sfx": 3}]})",
                          R"({"props": [{"kind": "Ground", "name": "A", "dialoguePackage": "Talk"}]})",
                          R"({"props": [{"kind": "Recipient", "name": "A", "dialogueChance": 101}]})",
                          R"({"props": [{"kind": "Recipient", "name": "A", "dialogueChance": -1}]})",
                          R"({"props": [{"kind": "Recipient", "name": "A", "dialogueChance": "half"}]})",
                          R"({"props": [{"kind": "Recipient", "name": "A", "dialogueSide": 2}]})"}) {
    try {
      BattlefieldTileTemplate::FromJson(bad, "OddTile");
      // This failure is not fatal, so the remaining descriptions are still tried. Another
      // exception type would not be caught here and would fail the test by itself.
      ADD_FAILURE() << bad;
    } catch (const BattlefieldEnvironmentError& error) {
      EXPECT_NE(std::string(error.what()).find("OddTile"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
