// The scene components that play audio: ambience zones found by the listener's sphere on real
// frames (one ambience per stay, taken-over sources left alone), and PlayAudioEvent's triggers.
#include <gtest/gtest.h>

#include "assets/audio/PlayAmbienceEvent.h"
#include "assets/audio/PlayAudioEvent.h"
#include "platform/engine/Button.h"
#include "tests/assets/audio/AudioFixture.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::testing {
namespace {

using vyk::testing::UIProbe;

// The zone is a sphere at x = 100, and the listener follows the host transform. Tests move the
// host and step frames, then ask the zone which source it holds. The ambience player's list shows
// how many sources really play, which catches sounds the zone has lost track of.
class SceneAudioComponentsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    birds = std::make_shared<VYKAmbienceEvent>("Birds");
    birds->clips.entries.push_back({IndirectAudioClip(WriteClip("birds", 30)), 1, 1});
    auto* zoneObject = engine::GameObject::Create("Forest");
    zoneObject->transform()->SetPosition({100, 0, 0});
    // With radius 5 the zone reaches from 95 to 105 on the x axis: 97, 100 and 103 are inside, 0
    // and -100 outside.
    zoneObject->AddComponent<engine::SphereCollider>()->SetRadius(5);
    zone = zoneObject->AddComponent<PlayAmbienceEvent>();
    zone->ambience = birds;
    host = engine::GameObject::Create("Camera")->transform();
    VYKAudio::AddAudioHost(host);
    // Two frames put the listener at its host, outside the zone, before a test moves it.
    Step(2);
  }
  void MoveListener(float pX) {
    host->SetPosition({pX, 0, 0});
    // Entering and leaving are noticed on stepped frames, so the zone must not be read straight
    // after SetPosition.
    Step(2);
  }

  std::shared_ptr<VYKAmbienceEvent> birds;
  PlayAmbienceEvent* zone = nullptr;
  engine::Transform* host = nullptr;
};

TEST_F(SceneAudioComponentsTest, ListenerEnteringPlaysOneAmbience_LeavingStopsIt_OthersAreIgnored) {
  auto* stranger = engine::GameObject::Create("Cart");
  stranger->AddComponent<engine::SphereCollider>();
  // The cart has a sphere and a body and stands at the zone's centre, so it is kept out by what it
  // is and not by where it is.
  stranger->AddComponent<engine::Rigidbody>();
  stranger->transform()->SetPosition({100, 0, 0});
  Step(2);
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "only the listener counts";

  MoveListener(97);
  VYKAudioSource* source = zone->CurrentAudioSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->currentEvent(), birds);
  // The sound sits at the zone's centre, 100, not at the listener's 97.
  EXPECT_EQ(source->transform()->position().x, 100);
  // The handler is called directly, since a listener that stays inside gives no second entry by
  // moving.
  zone->OnTriggerEnter(VYKAudio::audioListener()->GetComponent<engine::SphereCollider>());
  EXPECT_EQ(zone->CurrentAudioSource(), source) << "entering again without leaving starts nothing";
  EXPECT_EQ(ambience->spawnedSources().size(), 1u);

  MoveListener(0);
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr);
  EXPECT_TRUE(ambience->spawnedSources().empty()) << "leaving stopped the ambience";
  MoveListener(103);
  EXPECT_NE(zone->CurrentAudioSource(), nullptr) << "a new ambience at the next entry";
}

TEST_F(SceneAudioComponentsTest, ASourceTakenOverForAnotherSoundIsNotStoppedOnExit) {
  // With one source allowed, the next ambience has to take the one the zone is using.
  ambience->maxAudioSources = 1;
  MoveListener(100);
  VYKAudioSource* source = zone->CurrentAudioSource();
  ASSERT_NE(source, nullptr);
  auto wind = std::make_shared<VYKAmbienceEvent>("Wind");
  wind->clips.entries.push_back({IndirectAudioClip(WriteClip("wind", 30)), 1, 1});
  // The same source object now carries the wind, so its pointer alone no longer tells whose sound
  // it is. Stopping it on exit would cut off the wrong ambience.
  ASSERT_EQ(VYKAudio::PlayEvent(wind, engine::Vector3{}), source) << "the only source is stolen";
  ASSERT_TRUE(StepUntil([&] { return source->engineSource()->isPlaying(); }));
  MoveListener(0);
  EXPECT_EQ(source->currentEvent(), wind) << "the other sound goes on";
  EXPECT_TRUE(source->engineSource()->isPlaying());
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr);
}

TEST_F(SceneAudioComponentsTest, AGameResetStopsTheZonesAmbience_TheNextEntryStartsANewOne) {
  MoveListener(100);
  ASSERT_NE(zone->CurrentAudioSource(), nullptr);
  VYKAudio::instance()->OnGameReset();
  // No frame is stepped between the reset and this check: the zone must let go of the source
  // during the reset itself.
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "the finished notice reached the zone";
  // The listener was inside during the reset, so it has to leave before it can enter again.
  MoveListener(0);
  MoveListener(100);
  EXPECT_NE(zone->CurrentAudioSource(), nullptr);
}

TEST_F(SceneAudioComponentsTest, PlayAudioEventPrefersTheAsset_EnableTriggerPlaysOnEveryEnable) {
  auto loop = GroupEvent<VYKLoopingSoundEvent>("Engine_Hum", {WriteClip("hum", 30)});
  auto* object = engine::GameObject::Create("Machine");
  // The object is inactive while the fields are filled in. The enable trigger fires on activation,
  // and by then the event, trigger and mode must be set.
  object->SetActive(false);
  auto* player = object->AddComponent<PlayAudioEvent>();
  player->play = loop;
  // This name cannot be found, so a sound can come only from the asset set above.
  player->SetEventName("Not_In_Any_Database");
  player->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
  player->positionalMode = PlayAudioEvent::PositionalMode::Follow;
  object->SetActive(true);
  EXPECT_EQ(sfx->spawnedSources().size(), 1u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), object->transform());
  object->SetActive(false);
  // A frame passes before the object is enabled again, as a stopped source is recycled in the late
  // update.
  Step();
  object->SetActive(true);
  // A count of 1 shows both halves: the first loop ended with its object, and the second enable
  // played a new one.
  EXPECT_EQ(sfx->spawnedSources().size(), 1u) << "played again (the first stopped with its target)";
}

TEST_F(SceneAudioComponentsTest, PlayUIAudioEventPlaysItsOneShotAtEachClick_NotWithoutAnEventOrAfterItIsGone) {
  auto click = GroupEvent<VYKOneShotEvent>("Click", {WriteClip("click", 0.2f)});
  auto* button = engine::GameObject::Create("Button");
  button->AddComponent<engine::Button>();
  auto* sound = button->AddComponent<PlayUIAudioEvent>();
  sound->audioEvent = click;
  auto* silent = engine::GameObject::Create("SilentButton");
  silent->AddComponent<engine::Button>();
  // This component has no event. Pressing its button must add nothing to the history, which is why
  // the exact list is compared below and not only its length.
  silent->AddComponent<PlayUIAudioEvent>();
  Step();
  ASSERT_TRUE(UIProbe::Press(*button, ""));
  ASSERT_TRUE(UIProbe::Press(*silent, ""));
  // The first click has to load its clip before it sounds, so the history is polled over frames.
  ASSERT_TRUE(StepUntil([&] { return !sfx->oneShotSource()->history().empty(); }));
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"})) << "2D, on the one-shot source";
  EXPECT_TRUE(sfx->spawnedSources().empty());
  ASSERT_TRUE(UIProbe::Press(*button, ""));
  EXPECT_TRUE(StepUntil([&] { return sfx->oneShotSource()->history().size() == 2u; }));

  // Only the sound component goes; the button stays and can still be pressed. The component must
  // have taken its click handler off the button, or the next press would call into a destroyed
  // object.
  engine::DestroyImmediate(sound);
  ASSERT_TRUE(UIProbe::Press(*button, ""));
  // These frames give an unwanted sound time to appear before the unchanged count is read.
  Step(5);
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 2u) << "a removed component is not called";
}

// The components sit on window templates: each copy the window system makes carries the scene
// values and acts on its own parts, none of the original's run-time state.
TEST_F(SceneAudioComponentsTest, CopiesOfATemplateCarryTheSceneValues_EachButtonSoundsOnlyItsOwnPress) {
  auto click = GroupEvent<VYKOneShotEvent>("Click", {WriteClip("click", 0.2f)});
  engine::GameObject* window = engine::GameObject::CreateUI("Window");
  // The template is made inactive before it gets its components, so its own enable trigger does
  // not fire and the list stays empty until a copy is activated.
  window->SetActive(false);
  engine::GameObject* close = engine::GameObject::CreateUI("Close");
  close->transform()->SetParent(window->transform(), false);
  close->AddComponent<engine::Button>();
  close->AddComponent<PlayUIAudioEvent>()->audioEvent = click;
  auto* opening = window->AddComponent<PlayAudioEvent>();
  auto hum = GroupEvent<VYKLoopingSoundEvent>("Window_Hum", {WriteClip("hum", 30)});
  opening->play = hum;
  opening->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
  opening->positionalMode = PlayAudioEvent::PositionalMode::Follow;

  engine::GameObject* first = engine::Instantiate(window);
  engine::GameObject* second = engine::Instantiate(window);
  ASSERT_NE(first, nullptr) << "a template holding the sound components copies";
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(sfx->spawnedSources().empty()) << "inactive copies play nothing";
  first->SetActive(true);
  ASSERT_EQ(sfx->spawnedSources().size(), 1u) << "the copy's enable trigger";
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), first->transform()) << "attached to the copy";
  // Both copies are active during the press, so a button wired to the other copy's component as
  // well would give two sounds.
  second->SetActive(true);
  Step();
  ASSERT_TRUE(UIProbe::Press(*first, "Close"));
  ASSERT_TRUE(StepUntil([&] { return !sfx->oneShotSource()->history().empty(); }));
  Step(3);
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"})) << "one press, one sound";
  // With the first copy gone, the second has to work through its own button and component.
  engine::DestroyImmediate(first);
  ASSERT_TRUE(UIProbe::Press(*second, "Close"));
  EXPECT_TRUE(StepUntil([&] { return sfx->oneShotSource()->history().size() == 2u; })) << "the second copy's own button";
  engine::DestroyImmediate(second);
  engine::DestroyImmediate(window);
}

TEST_F(SceneAudioComponentsTest, ACopiedZoneStartsWithoutTheOriginalsAmbience) {
  MoveListener(100);
  VYKAudioSource* playing = zone->CurrentAudioSource();
  ASSERT_NE(playing, nullptr);
  // The copy is taken while the original's ambience plays, so there is run-time state that could
  // wrongly be carried over.
  engine::GameObject* copy = engine::Instantiate(zone->gameObject());
  ASSERT_NE(copy, nullptr) << "a zone copies";
  // The copy moves away before a frame is stepped, so the listener at 100 does not enter it there.
  // The two spheres lie far apart, and one move of the listener leaves one zone and enters the
  // other.
  copy->transform()->SetPosition({-100, 0, 0});
  auto* copied = copy->GetComponent<PlayAmbienceEvent>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ambience, birds);
  EXPECT_EQ(copied->CurrentAudioSource(), nullptr) << "the original's source is not the copy's";
  MoveListener(-100);
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "leaving the original stopped its ambience";
  ASSERT_NE(copied->CurrentAudioSource(), nullptr) << "entering the copy plays its own";
  EXPECT_EQ(copied->CurrentAudioSource()->transform()->position().x, -100);
  engine::DestroyImmediate(copy);
}

}  // namespace
}  // namespace vyk::quillon::testing
