// The scene components that play audio: ambience zones found by the listener's sphere on real
// frames (one ambience per stay, taken-over sources left alone), and PlayAudioEvent's triggers.
#include <gtest/gtest.h>

#include "assets/audio/PlayAmbienceEvent.h"
#include "assets/audio/PlayAudioEvent.h"
#include "platform/engine/Button.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

class SceneAudioComponentsTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    MakeAudio();
    birds = std::make_shared<VYKAmbienceEvent>("Birds");
    birds->clips.entries.push_back({IndirectAudioClip(WriteClip("birds", 30)), 1, 1});
    auto* zoneObject = engine::GameObject::Create("Forest");
    zoneObject->transform()->SetPosition({100, 0, 0});
    zoneObject->AddComponent<engine::SphereCollider>()->SetRadius(5);
    zone = zoneObject->AddComponent<PlayAmbienceEvent>();
    zone->ambience = birds;
    host = engine::GameObject::Create("Camera")->transform();
    VYKAudio::AddAudioHost(host);
    Step(2);
  }
  void MoveListener(float pX) {
    host->SetPosition({pX, 0, 0});
    Step(2);
  }

  std::shared_ptr<VYKAmbienceEvent> birds;
  PlayAmbienceEvent* zone = nullptr;
  engine::Transform* host = nullptr;
};

TEST_F(SceneAudioComponentsTest, ListenerEnteringPlaysOneAmbience_LeavingStopsIt_OthersAreIgnored) {
  auto* stranger = engine::GameObject::Create("Cart");
  stranger->AddComponent<engine::SphereCollider>();
  stranger->AddComponent<engine::Rigidbody>();
  stranger->transform()->SetPosition({100, 0, 0});
  Step(2);
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "only the listener counts";

  MoveListener(97);
  VYKAudioSource* source = zone->CurrentAudioSource();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->currentEvent(), birds);
  EXPECT_EQ(source->transform()->position().x, 100);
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
  ambience->maxAudioSources = 1;
  MoveListener(100);
  VYKAudioSource* source = zone->CurrentAudioSource();
  ASSERT_NE(source, nullptr);
  auto wind = std::make_shared<VYKAmbienceEvent>("Wind");
  wind->clips.entries.push_back({IndirectAudioClip(WriteClip("wind", 30)), 1, 1});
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
  EXPECT_EQ(zone->CurrentAudioSource(), nullptr) << "the finished notice reached the zone";
  MoveListener(0);
  MoveListener(100);
  EXPECT_NE(zone->CurrentAudioSource(), nullptr);
}

TEST_F(SceneAudioComponentsTest, PlayAudioEventPrefersTheAsset_EnableTriggerPlaysOnEveryEnable) {
  auto loop = GroupEvent<VYKLoopingSoundEvent>("Engine_Hum", {WriteClip("hum", 30)});
  auto* object = engine::GameObject::Create("Machine");
  object->SetActive(false);
  auto* player = object->AddComponent<PlayAudioEvent>();
  player->play = loop;
  player->SetEventName("Not_In_Any_Database");
  player->triggerEvent = PlayAudioEvent::TriggerEvent::Enable;
  player->positionalMode = PlayAudioEvent::PositionalMode::Follow;
  object->SetActive(true);
  EXPECT_EQ(sfx->spawnedSources().size(), 1u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->parent(), object->transform());
  object->SetActive(false);
  Step();
  object->SetActive(true);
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
  silent->AddComponent<PlayUIAudioEvent>();
  Step();
  button->GetComponent<engine::Button>()->Click();
  silent->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(StepUntil([&] { return !sfx->oneShotSource()->history().empty(); }));
  EXPECT_EQ(sfx->oneShotSource()->history(), (std::vector<std::string>{"click"})) << "2D, on the one-shot source";
  EXPECT_TRUE(sfx->spawnedSources().empty());
  button->GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(StepUntil([&] { return sfx->oneShotSource()->history().size() == 2u; }));

  engine::DestroyImmediate(sound);
  button->GetComponent<engine::Button>()->Click();
  Step(5);
  EXPECT_EQ(sfx->oneShotSource()->history().size(), 2u) << "a removed component is not called";
}

}  // namespace
}  // namespace vyk::quillon::testing
