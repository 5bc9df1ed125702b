// Mixer parameter bindings: saved values read back through the curve, saves on every change,
// bindings without a key leave the preferences alone, a variable bound twice is a set-up error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/audio/VYKMixerScriptablesSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;
using library::FloatScriptableVariable;

// Binds float variables to the parameters of a small mixer and follows each value to the two
// places it goes: through an optional curve to the mixer, and unchanged to the preferences if the
// binding names a key. Bindings are filled in first, then Initialize reads saved values and starts
// to listen, and Dispose stops listening and flushes. Both parameters start at 5, a value no
// binding writes, so a parameter still at 5 was left alone.
class MixerScriptablesSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = engine::Application::persistentDataPath();
    folder = fs::path(::testing::TempDir()) /
             ("mixer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    // The preferences are read again after the path has changed, so they come from the empty
    // folder of this test and hold nothing from an earlier one. The folder carries the test's
    // name, which keeps the tests apart.
    engine::PlayerPrefs::Reload();
    mixer = std::make_shared<engine::AudioMixer>(
        "Mixer", R"({"groups": ["Master"], "parameters": {"MusicVolume": 5, "SoundFXVolume": 5}})");
    system = engine::GameObject::Create("Bindings")->AddComponent<VYKMixerScriptablesSystem>();
  }
  void TearDown() override {
    // The deletion has to come while the path still points to the test's folder. Only then is the
    // old path restored and read again, which brings the earlier preferences back as they were.
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previous);
    engine::PlayerPrefs::Reload();
    fs::remove_all(folder);
  }
  // A missing parameter is reported as a failure but doesn't stop the test; the caller then
  // compares with 0.
  float Parameter(const char* pName) {
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat(pName, value));
    return value;
  }

  engine::Engine engine;
  std::string previous;
  fs::path folder;
  std::shared_ptr<engine::AudioMixer> mixer;
  VYKMixerScriptablesSystem* system = nullptr;
  std::shared_ptr<FloatScriptableVariable> music = std::make_shared<FloatScriptableVariable>("MusicVolume", 1.0f);
  std::shared_ptr<FloatScriptableVariable> sfx = std::make_shared<FloatScriptableVariable>("SoundFXVolume", 0.8f);
};

TEST_F(MixerScriptablesSystemTest, SavedValueGoesThroughTheCurve_UnsavedIsSaved_NoKeyNeverSaves) {
  // Saved before Initialize, so that the stored 0.3 has to win over the variable's own starting
  // value of 1.
  engine::PlayerPrefs::SetFloat("MusicVolume", 0.3f);
  auto other = std::make_shared<FloatScriptableVariable>("Other", 0.5f);
  system->Bindings = {
      {"MusicVolume", music, "MusicVolume", true, engine::AnimationCurve::Linear(0, -80, 1, 0)},
      {"SoundFXVolume", sfx, "SoundFXVolume", false, {}},
  };
  system->Initialize(mixer);
  EXPECT_FLOAT_EQ(music->Value(), 0.3f);
  // The line runs from -80 at 0 to 0 at 1, so 0.3 gives -80 + 0.3 * 80 = -56.
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -56);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), 0.3f) << "the raw value, not the curve's";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SoundFXVolume")) << "saved at initialisation";
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("SoundFXVolume"), 0.8f);
  EXPECT_FLOAT_EQ(Parameter("SoundFXVolume"), 0.8f);

  // Every change writes, also one to the same value.
  mixer->SetFloat("SoundFXVolume", 99);
  engine::PlayerPrefs::DeleteKey("SoundFXVolume");
  sfx->SetValue(0.8f);
  EXPECT_FLOAT_EQ(Parameter("SoundFXVolume"), 0.8f);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SoundFXVolume"));

  system->Dispose();
  music->SetValue(1);
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -56) << "no longer bound";
  // Reading again drops what is only in memory, so finding 0.3 afterwards proves that it reached
  // the file. It also shows that the 1 set after disposal wasn't saved.
  engine::PlayerPrefs::Reload();
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("MusicVolume"), 0.3f) << "flushed to storage at disposal";
}

TEST_F(MixerScriptablesSystemTest, WithoutAKeyThePreferencesAreUntouched_ASecondBindingOfAVariableIsRefused) {
  // Three set-ups in one list: a variable without a key, the same variable bound again to another
  // parameter, and a binding with no variable at all. Neither of the last two may write, so that
  // parameter keeps its 5 and its key never appears.
  system->Bindings = {
      {"MusicVolume", music, "", false, {}},
      {"SoundFXVolume", music, "SoundFXVolume", false, {}},
      {"SoundFXVolume", nullptr, "SoundFXVolume", false, {}},
  };
  system->Initialize(mixer);
  music->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Parameter("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(Parameter("SoundFXVolume"), 5) << "the second binding of the variable was refused";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("MusicVolume"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SoundFXVolume"));
  system->Dispose();
}

}  // namespace
}  // namespace vyk::quillon
