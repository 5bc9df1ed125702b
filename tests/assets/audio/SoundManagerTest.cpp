// The library sound manager on real engine frames: channels of reused items, cross-faded music
// that keeps its position, one-shots that end with their clip, fades in pitch-scaled time,
// handles, and the two volumes in the mixer and the preferences.
#include "assets/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/Application.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

using library::audio::ChannelData;
using library::audio::PlayClipData;
using library::audio::SoundData;
using library::audio::SoundDefinition;
using library::audio::SoundItem;
using library::audio::SoundManager;

// Clips by name, handed over at once; counts what it gives and gets back.
class FakeSoundLoader final : public library::audio::ISoundLoader {
 public:
  bool HasClip(const std::string& pClipName) override { return clips.count(pClipName) > 0; }
  // The callback runs before this returns, so a load adds no frames to a test's timing. The
  // request is counted before the look-up result is used: a name without a clip is counted as well
  // and hands over null.
  void GetClip(const std::string& pClipName, ClipCallback pOnGetClip) override {
    auto found = clips.find(pClipName);
    ++given[pClipName];
    pOnGetClip(found == clips.end() ? nullptr : found->second);
  }
  // A source without a clip is not counted, and clearing the clip makes a second return of the
  // same source do nothing. The count is therefore one per clip handed back, and the tests read a
  // null clip as "this item has stopped".
  void ReturnClip(engine::AudioSource* pSource) override {
    if (!pSource || !pSource->clip()) return;
    ++returned[pSource->clip()->name()];
    pSource->SetClip(nullptr);
  }
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  // Look up names that may be absent with count(), because operator[] would add them with 0.
  std::map<std::string, int> given, returned;
};

class SoundManagerTest : public AudioFixture {
 protected:
  // The preferences are emptied because Init applies the volumes it finds there: one left by an
  // earlier test would change the mixer values this one reads.
  void SetUp() override {
    AudioFixture::SetUp();
    previousData = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::DeleteAll();
    loader = std::make_shared<FakeSoundLoader>();
    // Lengths in seconds, at 8000 samples a second. The music outlasts every test, "hit" is short
    // enough to run out inside one, and "hum" lasts through the fades.
    const std::vector<std::pair<std::string, float>> clips = {{"music_a", 60}, {"music_b", 60}, {"hit", 4}, {"hum", 10}};
    for (const auto& [name, seconds] : clips) loader->clips[name] = engine::AudioClip::Create(name, seconds, 8000);
    sounds = std::make_unique<SoundManager>();
  }
  // The manager goes first, while the base fixture it was built on is still up. The preferences
  // are cleared before the old data path comes back.
  void TearDown() override {
    sounds.reset();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousData);
    AudioFixture::TearDown();
  }
  // A definition with two deliberate oddities: a second channel named "Music" with 9 items, and a
  // sound on a channel that does not exist. Loading it needs the mixer asset on disk, which is why
  // Init calls WriteMixer first.
  std::shared_ptr<SoundDefinition> Definition(int pMusicItems = 2, int pEffectItems = 2) {
    auto definition = std::make_shared<SoundDefinition>();
    definition->Mixer = std::dynamic_pointer_cast<engine::AudioMixer>(engine::Resources::LoadAsset("Audio/Mixer"));
    definition->MusicMixerGroup = "Music";
    definition->SoundFXMixerGroup = "SFX";
    // Each channel is a name, a number of items and whether it is music. The 9 would show up in
    // the item count if the later duplicate replaced the first.
    definition->SoundChannels = {{"Music", pMusicItems, true}, {"SFX", pEffectItems, false}, {"Music", 9, false}};
    definition->Sounds = {{"A", "Music", library::BundleAssetReference("music_a")},
                          {"B", "Music", library::BundleAssetReference("music_b")},
                          {"Hit", "SFX", library::BundleAssetReference("hit")},
                          {"Hum", "SFX", library::BundleAssetReference("hum")},
                          {"Lost", "Nowhere", library::BundleAssetReference("hit")}};
    return definition;
  }
  void Init(int pMusicItems = 2, int pEffectItems = 2) {
    WriteMixer();
    sounds->Init(Definition(pMusicItems, pEffectItems), loader);
  }
  // Null for an unknown channel as well as for an index past its items, so a test that
  // dereferences the result relies on having asked Init for enough items.
  SoundItem* Item(const char* pChannel, size_t pIndex) const {
    const SoundManager::Channel* channel = sounds->FindChannel(pChannel);
    return channel && pIndex < channel->Items().size() ? channel->Items()[pIndex].Get() : nullptr;
  }
  engine::AudioSource* Source(const char* pChannel, size_t pIndex) const {
    SoundItem* item = Item(pChannel, pIndex);
    return item ? item->Audio() : nullptr;
  }
  // Steps whole seconds of 0.01 s frames.
  void Run(float pSeconds) { Step(static_cast<int>(pSeconds * 100 + 0.5f), 0.01f); }
  // Starts at 1, which is none of the decibel values expected below (-80, -10, 0), so a read that
  // leaves the value alone cannot pass by chance.
  float MixerValue(const char* pName) {
    float value = 1;
    EXPECT_TRUE(sounds->GetSoundDefinition()->Mixer->GetFloat(pName, value));
    return value;
  }

  // The data path belongs to the whole process, so it is kept here and put back in TearDown.
  std::string previousData;
  std::shared_ptr<FakeSoundLoader> loader;
  std::unique_ptr<SoundManager> sounds;
};

TEST_F(SoundManagerTest, InitMakesOneObjectPerChannel_ItemsAre2DOnTheirGroupAtTheirPriority) {
  Init(2, 3);
  engine::GameObject* root = sounds->GetAudioRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "SoundManager");
  EXPECT_NE(root->GetComponent<engine::AudioListener>(), nullptr);
  const SoundManager::Channel* music = sounds->FindChannel("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Items().size(), 2u) << "the first channel of a name holds";
  EXPECT_EQ(music->Object()->transform()->parent(), root->transform());
  EXPECT_EQ(Source("Music", 0)->priority(), 0);
  EXPECT_EQ(Source("Music", 0)->outputAudioMixerGroup()->path(), "Master/Music");
  // Index 2 exists because this test asks for three effect items. Music items get priority 0 and
  // effect items 100.
  EXPECT_EQ(Source("SFX", 2)->priority(), 100);
  EXPECT_EQ(Source("SFX", 2)->spatialBlend(), 0);
  EXPECT_EQ(Source("SFX", 2)->outputAudioMixerGroup()->name(), "SFX");
  EXPECT_EQ(sounds->GetSoundDefinition()->FindSound("Lost"), nullptr) << "a sound of an unknown channel is left out";
  EXPECT_EQ(sounds->GetMixerGroup("SFX")->path(), "Master/SFX");
  EXPECT_EQ(sounds->GetMixerGroup("Ambience"), nullptr);
}

TEST_F(SoundManagerTest, MusicCrossFadesOnTheTwoItems_TheNewOneStartsAtTheOldPosition) {
  Init();
  // PlayMusic takes the fade first and then the delay, here 1 s and 0.5 s. The effect calls below
  // take the delay first.
  sounds->PlayMusic(PlayClipData::Create("A"), 1, 0.5f, false);
  Run(0.25f);
  // A source counts as playing during its delay, though its volume is still 0.
  ASSERT_TRUE(Source("Music", 0)->isPlaying());
  EXPECT_EQ(Source("Music", 0)->clip()->name(), "music_a");
  EXPECT_EQ(Source("Music", 0)->volume(), 0) << "the fade-in waits for the delay";
  Run(2.75f);
  EXPECT_EQ(Source("Music", 0)->volume(), 1);
  const int position = Source("Music", 0)->timeSamples();
  // 3 s have been stepped and 0.5 s of them were delay, so 2.5 s were heard: 2.5 * 8000 = 20000
  // samples. The tolerance of 200 samples is 25 ms, two and a half frames.
  EXPECT_NEAR(position, 2.5 * 8000, 200);

  sounds->PlayMusic(PlayClipData::Create("B"), 1, 0.5f, true);
  Step(1, 0.01f);
  ASSERT_NE(Source("Music", 1)->clip(), nullptr);
  EXPECT_EQ(Source("Music", 1)->clip()->name(), "music_b");
  EXPECT_EQ(Source("Music", 1)->timeSamples(), position) << "kept while its start waits";
  Run(0.24f);
  // 0.25 s into a delay of 0.5 s: the old music stays at full volume too, because both fades wait
  // for the same delay.
  EXPECT_EQ(Source("Music", 0)->volume(), 1);
  EXPECT_EQ(Source("Music", 1)->volume(), 0);
  // Brings the time since PlayMusic to 1 s. The fades run from 0.5 s to 1.5 s, so both are
  // halfway, and 0.08 allows for eight frames of 0.01 each.
  Run(0.75f);
  EXPECT_NEAR(Source("Music", 0)->volume(), 0.5f, 0.08f);
  EXPECT_NEAR(Source("Music", 1)->volume(), 0.5f, 0.08f);
  // 1.7 s since the call, past the end of the fades at 1.5 s.
  Run(0.7f);
  EXPECT_EQ(Source("Music", 0)->clip(), nullptr) << "faded out, stopped and given back";
  EXPECT_EQ(loader->returned["music_a"], 1);
  EXPECT_EQ(Source("Music", 1)->volume(), 1);

  // Without keep-position the next one starts from the beginning, on the first item again.
  sounds->PlayMusic(PlayClipData::Create("A"), 1, 0, false);
  Step(1, 0.01f);
  EXPECT_EQ(Source("Music", 0)->clip()->name(), "music_a");
  EXPECT_LT(Source("Music", 0)->timeSamples(), 200);
}

TEST_F(SoundManagerTest, AFullEffectsChannelDropsTheEffect_AFullMusicChannelTakesTheNextItem) {
  Init(1, 2);
  auto first = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"));
  auto second = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"));
  Step(1, 0.01f);
  EXPECT_TRUE(first->isValid());
  EXPECT_TRUE(second->isValid());
  // Both effect items are busy, so this call returns a handle that is not null but not valid, and
  // callers can use it without a null check.
  auto third = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"));
  EXPECT_FALSE(third->isValid()) << "no free item: a handle bound to nothing";
  EXPECT_EQ(third->GetPositionInSamples(), -1);
  // The dropped play did not ask the loader for a clip, so there is nothing to give back.
  EXPECT_EQ(loader->given["hum"], 2);

  sounds->PlayMusic(PlayClipData::Create("A"), 0, 0, false);
  Step(1, 0.01f);
  // With a fade of 1 s the first track is still sounding one frame later. Music takes the item all
  // the same and hands the old clip back first, whereas an effect in that position is dropped.
  sounds->PlayMusic(PlayClipData::Create("B"), 1, 0, false);
  Step(1, 0.01f);
  EXPECT_EQ(Source("Music", 0)->clip()->name(), "music_b") << "the one item, still fading out, is taken anyway";
  EXPECT_EQ(loader->returned["music_a"], 1);
  EXPECT_TRUE(Source("Music", 0)->isPlaying());

  // Names the definition lacks, or clips the loader lacks, play nothing.
  loader->clips.erase("hit");
  sounds->PlaySoundFXOneShot(PlayClipData::Create("Hit"));
  sounds->PlaySoundFXOneShot(PlayClipData::Create("Nothing"));
  // GetClip counts even names it has no clip for, so a missing entry shows that it was not called:
  // the manager stopped before asking.
  EXPECT_EQ(loader->given.count("hit"), 0u);
}

TEST_F(SoundManagerTest, AOneShotAtPitch2OfA4sClipWithDelay1EndsAt3s) {
  Init();
  // Delay 1 s, then 4 s of clip at pitch 2, which last 2 s: the end falls at 1 + 4 / 2 = 3 s. The
  // checks at 2.95 s and 3.10 s lie on either side of it.
  sounds->PlaySoundFXOneShot(PlayClipData::Create("Hit", 2.0f), 1, -1);
  EXPECT_FALSE(Source("SFX", 0)->loop());
  EXPECT_EQ(Source("SFX", 0)->pitch(), 2);
  EXPECT_EQ(Source("SFX", 0)->volume(), 1) << "a negative fade-in plays at full volume";
  Run(2.95f);
  EXPECT_NE(Source("SFX", 0)->clip(), nullptr);
  Run(0.15f);
  EXPECT_EQ(Source("SFX", 0)->clip(), nullptr) << "stopped at the first step past 3 s";
  EXPECT_EQ(loader->returned["hit"], 1);
}

TEST_F(SoundManagerTest, AnEffectForASetTimeFadesOutBeforeItsEnd) {
  Init();
  // Two seconds in all with a fade-out of 1 s, which lies inside that time and not after it: it
  // runs from 1 s to 2 s.
  sounds->PlaySoundFXFor(PlayClipData::Create("Hum"), 2, 0, 0, 1);
  EXPECT_TRUE(Source("SFX", 0)->loop());
  Run(0.1f);
  EXPECT_EQ(Source("SFX", 0)->volume(), 1) << "a fade-in of 0 is full at once";
  // 1.5 s since the start, the middle of the fade-out.
  Run(1.4f);
  EXPECT_NEAR(Source("SFX", 0)->volume(), 0.5f, 0.08f);
  Run(0.7f);
  EXPECT_EQ(Source("SFX", 0)->clip(), nullptr);
}

TEST_F(SoundManagerTest, HalvingThePitchScaleMidFadeStretchesTheRestToTwiceItsTime) {
  Init();
  auto handle = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"), 0, 1);
  Run(0.5f);
  EXPECT_NEAR(Source("SFX", 0)->volume(), 0.5f, 0.08f);
  // A name that matches no channel is passed over and the other names in the list still apply.
  sounds->SetPitchScale(0.5f, {"SFX", "NoSuchChannel"});
  EXPECT_EQ(Source("SFX", 0)->pitch(), 0.5f);
  EXPECT_EQ(Source("Music", 0)->pitch(), 1) << "only the named channels";
  // Fades advance by time multiplied by the pitch scale: 0.5 s at scale 0.5 adds 0.25 to the 0.5
  // already reached.
  Run(0.5f);
  EXPECT_NEAR(Source("SFX", 0)->volume(), 0.75f, 0.08f);
  // 0.95 s at half speed adds 0.475, so the volume is near 0.975. It reaches 1 after a full second
  // at this scale.
  Run(0.45f);
  EXPECT_LT(Source("SFX", 0)->volume(), 1) << "the half left takes twice its time";
  Run(0.25f);
  EXPECT_EQ(Source("SFX", 0)->volume(), 1);
  // Without a list the scale goes to both channels.
  sounds->SetPitchScale(1);
  EXPECT_EQ(Source("Music", 0)->pitch(), 1);
  EXPECT_EQ(Source("SFX", 0)->pitch(), 1);
}

TEST_F(SoundManagerTest, AHandleDoesNothingAfterItsItemStopped) {
  Init();
  auto handle = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"), 0, 0, 8000);
  EXPECT_EQ(handle->GetPositionInSamples(), 8000) << "from the given start sample";
  handle->SetVolume(0.25f);
  handle->SetPitch(1.5f);
  EXPECT_EQ(Source("SFX", 0)->volume(), 0.25f);
  EXPECT_EQ(Source("SFX", 0)->pitch(), 1.5f);
  handle->SetPositionInSamples(4000);
  EXPECT_EQ(handle->GetPositionInSamples(), 4000);
  // With no delay and no fade the stop takes effect inside the call: the handle is invalid and the
  // clip returned without a frame in between.
  handle->Stop(0, 0);
  EXPECT_FALSE(handle->isValid());
  EXPECT_EQ(loader->returned["hum"], 1);
  handle->SetVolume(1);
  handle->Stop(0, 1);
  // A stopped item keeps its last volume, so 0.25 here proves that the SetVolume(1) on the dead
  // handle did not get through.
  EXPECT_EQ(Source("SFX", 0)->volume(), 0.25f);
  EXPECT_EQ(handle->GetPositionInSamples(), -1);
  // The item plays something else now: the old handle still does not reach it.
  auto next = sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"));
  EXPECT_TRUE(next->isValid());
  // The same item is sounding again, so a handle that remembered just the item and not the play
  // would silence it here.
  handle->SetVolume(0);
  EXPECT_NE(Source("SFX", 0)->volume(), 0);
}

TEST_F(SoundManagerTest, VolumesDriveTheMixerInDecibelsAndAreStoredAsGiven) {
  EXPECT_EQ(sounds->GetMusicVolume(), 0) << "0 before Init";
  sounds->SetMusicVolume(0.5f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicVolume")) << "nothing before Init";
  // Stored before Init, because Init is where the preferences are read into the mixer.
  engine::PlayerPrefs::SetFloat("SoundFXVolume", 0.5f);
  Init();
  // Half volume is -10 dB in this mapping, not the -6.02 that 20 * log10(0.5) would give.
  EXPECT_EQ(MixerValue("SoundFXVolume"), -10) << "the stored volume is applied at Init";
  EXPECT_EQ(sounds->GetSoundFXVolume(), 0.5f);

  struct Case {
    float given, kept, decibels;
  };
  // The getter and the mixer see the value clamped to 0..1, while the preference keeps what was
  // given: 1.5 is stored as 1.5, read back as 1 and sent as 0 dB. Zero needs a floor of its own,
  // -80, since its logarithm is not finite.
  for (const Case& c : {Case{0, 0, -80}, Case{1.5f, 1, 0}, Case{0.5f, 0.5f, -10}, Case{1, 1, 0}, Case{-2, 0, -80}}) {
    SCOPED_TRACE(c.given);
    sounds->SetMusicVolume(c.given);
    EXPECT_EQ(sounds->GetMusicVolume(), c.kept);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), c.given);
    EXPECT_EQ(MixerValue("MusicVolume"), c.decibels);
  }
  sounds->TearDown();
  EXPECT_TRUE(sounds->InitCheckFail());
  // The preference still holds 0.5, but without a definition the getter answers 0, as it does
  // before Init.
  EXPECT_EQ(sounds->GetSoundFXVolume(), 0);
  sounds->PlayMusic(PlayClipData::Create("A"), 0, 0, false);
  EXPECT_EQ(loader->given.count("music_a"), 0u) << "nothing plays after TearDown";
}

TEST_F(SoundManagerTest, StopMusicFadesOnlyMusic_StopAllStopsEverythingAtOnce) {
  Init();
  sounds->PlayMusic(PlayClipData::Create("A"), 0, 0, false);
  sounds->PlayControlledSoundFX(PlayClipData::Create("Hum"));
  Step(1, 0.01f);
  sounds->StopMusic(0.5f);
  Run(0.3f);
  EXPECT_NEAR(Source("Music", 0)->volume(), 0.5f, 0.08f);
  EXPECT_TRUE(Source("SFX", 0)->isPlaying());
  // Checked without a frame in between: StopAll cuts a fade that is still running and hands the
  // clips back within the call.
  sounds->StopAll();
  EXPECT_EQ(Source("Music", 0)->clip(), nullptr);
  EXPECT_EQ(Source("SFX", 0)->clip(), nullptr);
  EXPECT_EQ(loader->returned["hum"], 1);
}

TEST_F(SoundManagerTest, TheDefinitionReadsItsJson_BadTextIsRefusedWithAReason) {
  WriteMixer();
  std::string error;
  auto read = SoundDefinition::FromJson(R"({"Mixer": "Audio/Mixer", "MusicMixerGroup": "Music",
      "SoundFXMixerGroup": "SFX", "SoundChannels": [{"ChannelName": "Music", "ChannelLimit": 2, "IsMusic": true}],
      "Sounds": [{"SoundName": "A", "ChannelName": "Music", "AssetName": "music_a"}]})", &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_TRUE(read->isLoaded());
  ASSERT_EQ(read->SoundChannels.size(), 1u);
  EXPECT_EQ(read->SoundChannels[0].ChannelLimit, 2);
  EXPECT_TRUE(read->SoundChannels[0].IsMusic);
  EXPECT_EQ(read->Sounds[0].AssetName(), "music_a");
  EXPECT_EQ(library::audio::SoundAttribute("SoundDefinition").SoundDefinitionAssetName, "SoundDefinition.asset");
  // An object without a mixer is accepted and returned but reports that it is not loaded. That
  // differs from bad text, which yields null. The error argument may be left out.
  EXPECT_FALSE(SoundDefinition::FromJson(R"({"SoundChannels": []})")->isLoaded()) << "no mixer";

  struct Case {
    const char* text;
    const char* why;
  };
  // The nesting case has one object and five lists around the 1, six levels against a limit of 4.
  // The expected texts are fragments, so the rest of a message may change freely.
  for (const Case& c : {Case{"[1]", "it is not an object"}, Case{"{", "parse"},
                        Case{R"({"a": [[[[[1]]]]]})", "nesting deeper than 4"},
                        Case{R"({"SoundChannels": [{"ChannelLimit": 1}]})", "\"ChannelName\" is missing"},
                        Case{R"({"SoundChannels": [{"ChannelName": "M", "ChannelLimit": 100000}]})", "outside 0..64"},
                        Case{R"({"Sounds": [{"SoundName": 3, "ChannelName": "M"}]})", "\"SoundName\" is not a text"},
                        Case{R"({"Sounds": {}})", "\"Sounds\" is not a list"}}) {
    SCOPED_TRACE(c.text);
    std::string why;
    EXPECT_EQ(SoundDefinition::FromJson(c.text, &why), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
