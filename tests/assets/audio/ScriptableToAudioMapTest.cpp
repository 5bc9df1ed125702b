// The scriptable-to-audio map: a variable change plays its events at the metadata's target, at
// its "targetPosition", or (also at the origin) without a position; bad maps are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/audio/ScriptableToAudioMap.h"
#include "core/ScriptableVariableDatabase.h"
#include "tests/assets/audio/AudioFixture.h"

namespace vyk::quillon::testing {
namespace {

// The set-up builds the whole chain a map needs: a database with one integer variable, a clip and
// an audio database on disk, and an audio object that has read that database. The tests then
// change the variable and count the spawned sources.
class ScriptableToAudioMapTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    library::ScriptableVariableDatabase::SetInstance(library::ScriptableVariableDatabase::LoadFromJson(
        R"({"assets": [{"name": "Upgraded", "type": "Int"}], "variables": ["Upgraded"]})"));
    WriteClip("boom", 5);
    std::filesystem::create_directories(folder / "resources" / "Audio");
    // The file under resources/Audio is the one requested below as
    // Assets/Resources/Audio/Database.asset, and its entry names the clip just written in the same
    // way.
    std::ofstream(folder / "resources" / "Audio" / "Database.asset") << R"({"entries": [
      {"kind": "VYKSimpleSoundEvent", "name": "Boom",
       "clips": {"entries": [{"clip": {"path": "Assets/Resources/Audio/boom.wav"}}]}}]})";
    MakeAudio();
    VYKAudio::instance()->_database = IndirectAudioDatabase("Assets/Resources/Audio/Database.asset");
    // The database path is set after the audio object has been made, so the preload is started by
    // hand and given frames to finish.
    VYKAudio::instance()->StartCoroutine(VYKAudio::instance()->PreloadDatabase());
    Step(5);
    ASSERT_TRUE(VYKAudio::instance()->IsInitialized());
  }
  void TearDown() override {
    // The database instance is global and would otherwise carry this test's variable into the next
    // one.
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AudioFixture::TearDown();
  }
};

TEST_F(ScriptableToAudioMapTest, PlaysAtTheTargetOrTheStoredPosition_OriginMeansNoPosition) {
  auto map = ScriptableToAudioMap::FromJson(R"({"definition": [{"variable": "Upgraded", "audio": ["Boom"]},
                                                               {"variable": "Unknown", "audio": ["Boom"]}]})");
  ASSERT_NE(map, nullptr);
  map->Init();
  EXPECT_EQ(map->MappedVariables(), 1u) << "an unknown variable is skipped";
  std::vector<std::shared_ptr<library::ScriptableVariable<int32_t>>> found;
  ASSERT_TRUE(library::ScriptableVariableDatabase::TryGetVariables<int32_t>("Upgraded", found));
  auto variable = found.front();

  auto* building = engine::GameObject::Create("Barracks");
  building->transform()->SetPosition({5, 0, 0});
  // The metadata has to be set before the value, because the events play inside SetValue and read
  // the target then. Each step also uses a new value, so each is a change.
  variable->SetMetaData(library::ScriptableVariableBase::MetaData{nullptr, building, nullptr});
  variable->SetValue(1);
  ASSERT_EQ(sfx->spawnedSources().size(), 1u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->position().x, 5);

  auto extras = std::make_shared<library::ValueDictionary>();
  (*extras)["targetPosition"] = library::Value::Box(engine::Vector3{0, 0, 7});
  // There is no target object this time, so the position can come only from the extras.
  variable->SetMetaData(library::ScriptableVariableBase::MetaData{nullptr, nullptr, extras});
  variable->SetValue(2);
  ASSERT_EQ(sfx->spawnedSources().size(), 2u);
  EXPECT_EQ(sfx->spawnedSources().back()->transform()->position().z, 7);

  // The building is a valid target, but position (0, 0, 0) counts as none. The play becomes a 2D
  // one, and the count stays at 2.
  building->transform()->SetPosition({0, 0, 0});
  variable->SetMetaData(library::ScriptableVariableBase::MetaData{nullptr, building, nullptr});
  variable->SetValue(3);
  EXPECT_EQ(sfx->spawnedSources().size(), 2u) << "at the origin: without a position (a simple sound then plays nothing)";

  map->Dispose();
  variable->SetValue(4);
  EXPECT_EQ(sfx->spawnedSources().size(), 2u) << "no longer listening";
}

TEST_F(ScriptableToAudioMapTest, UnreadableMapsAreRefused) {
  // In order: JSON cut off, a definition that is no list, an entry without a variable, a number in
  // place of an event name, and nested lists in place of an entry. One bad entry refuses the whole
  // map.
  for (const char* text : {"[", R"({"definition": 3})", R"({"definition": [{"audio": []}]})",
                           R"({"definition": [{"variable": "Upgraded", "audio": [1]}]})", R"({"definition": [[[[[1]]]]]})"}) {
    EXPECT_EQ(ScriptableToAudioMap::FromJson(text), nullptr) << text;
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
