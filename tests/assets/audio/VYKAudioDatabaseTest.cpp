// The event database: the closed list of kinds read from JSON, every bad input a clear error
// with nothing half loaded, ordinal look-up.
#include <gtest/gtest.h>

#include <string>

#include "assets/audio/VYKAudioDatabase.h"

namespace vyk::quillon {
namespace {

// One event of each kind, in an order the checks below index into. The later events leave members
// out on purpose, which is how the defaults are tested.
TEST(VYKAudioDatabaseTest, ReadsEveryKindWithItsMembersAndDefaults) {
  auto parsed = VYKAudioDatabase::Parse(R"({"entries": [
    {"kind": "VYKOneShotEvent", "name": "UI_Click", "loadAtStartup": true, "path": "UI", "maxInstances": 3,
     "priority": 10, "minDelay": 0.1, "maxDelay": 0.2,
     "effects": [{"kind": "PitchRangeEffect", "pitchMin": 0.9, "pitchMax": 1.1}],
     "clips": {"playmode": "Sequential", "entries": [
        {"clip": {"path": "Assets/Audio/click.wav", "bundle": "audio"}, "volume": 0.5, "weight": 2},
        {"clip": {"path": "Assets/Resources/Audio/tick.wav"}}]}},
    {"kind": "VYKSimpleSoundEvent", "name": "Hit", "clips": {"entry": [{"clip": {"path": "a.wav"}}]}},
    {"kind": "VYKLoopingSoundEvent", "name": "Fire", "clips": {"entries": []}},
    {"kind": "VYKSimpleMusicEvent", "name": "Music_Base", "clip": {"path": "Assets/Audio/base.wav", "bundle": "audio"}}]})");
  ASSERT_NE(parsed.database, nullptr) << parsed.error;
  const auto& entries = parsed.database->entries;
  ASSERT_EQ(entries.size(), 4u);
  // The cast fails unless the "kind" text chose the concrete class, and index 0 shows that events
  // keep their order in the JSON.
  auto* click = dynamic_cast<VYKOneShotEvent*>(entries[0].get());
  ASSERT_NE(click, nullptr);
  EXPECT_TRUE(click->loadAtStartup);
  // Path and name are joined with a slash. "Hit" has no path and gives its bare name, without a
  // leading slash.
  EXPECT_EQ(click->GetPathName(), "UI/UI_Click");
  EXPECT_EQ(click->maxInstances, 3);
  EXPECT_EQ(click->priority, 10);
  EXPECT_FLOAT_EQ(click->maxDelay, 0.2f);
  ASSERT_EQ(click->effects.effects.size(), 1u);
  EXPECT_EQ(click->clips.playmode, VYKAudioGroup::PlayMode::Sequential);
  ASSERT_EQ(click->clips.entries.size(), 2u);
  EXPECT_EQ(click->clips.entries[0].clip.AssetBundle, "audio");
  // The asset name is the file name without folders or extension: "Assets/Audio/click.wav" gives
  // "click".
  EXPECT_EQ(click->clips.entries[0].clip.AssetName(), "click");
  EXPECT_EQ(click->clips.entries[0].volume, 0.5f);
  // This clip names no bundle and lies below Assets/Resources, so it is loaded from the resources.
  // A clip with a bundle name, like the music event's, is loaded from that bundle.
  EXPECT_EQ(click->clips.entries[1].clip.MyAssetSource(), AssetSourceType::Resources);
  EXPECT_EQ(click->clips.entries[1].weight, 1) << "default weight";
  EXPECT_EQ(entries[1]->priority, 128) << "default priority";
  EXPECT_EQ(entries[1]->GetPathName(), "Hit");
  EXPECT_EQ(dynamic_cast<VYKSimpleSoundEvent*>(entries[1].get())->clips.entries.size(), 1u) << "the older list name";
  EXPECT_EQ(entries[3]->Category(), SoundCategory::Music);
  EXPECT_EQ(entries[3]->LoadType(), AssetSourceType::AssetBundle);

  std::shared_ptr<VYKAudioEvent> found;
  EXPECT_TRUE(parsed.database->TryGetEvent("Fire", found));
  EXPECT_EQ(found, entries[2]);
  // Names are compared by case. "found" still points at the "Fire" event from the look-up before,
  // so the null check after this shows that a miss clears the output.
  EXPECT_FALSE(parsed.database->TryGetEvent("fire", found)) << "ordinal";
  EXPECT_EQ(found, nullptr);
}

// Each text must give no database at all and a message that contains the expected fragment.
TEST(VYKAudioDatabaseTest, BadInputFailsTheWholeLoadWithAClearError) {
  struct Case {
    const char* text;
    const char* error;
  };
  // In the case with two events named "A" the first is valid on its own, yet nothing of it is
  // returned. The message counts entries from 0, so the second one is "entry 1". Omitted members
  // such as priority fall back to defaults, but a member that is present with a wrong type or
  // range is an error.
  const Case cases[] = {
      {"not json", "not JSON"},
      {R"({"events": []})", "no list \"entries\""},
      {R"({"entries": [{"kind": "VYKLaserEvent", "name": "A", "clips": {"entries": []}}]})", "unknown kind \"VYKLaserEvent\""},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "clips": {"entries": []}},
                       {"kind": "VYKSimpleSoundEvent", "name": "A", "clips": {"entries": []}}]})",
       "entry 1: a second event is named \"A\""},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "clips": {"entries": []}}]})", "\"name\" is missing"},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A"}]})", "\"clips\" is missing"},
      {R"({"entries": [{"kind": "VYKSimpleMusicEvent", "name": "A"}]})", "\"clip\" is missing"},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "priority": "high", "clips": {"entries": []}}]})",
       "\"priority\" has the wrong type"},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "priority": 300, "clips": {"entries": []}}]})",
       "outside 0 to 256"},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "clips": {"entries": [{"clip": {"path": ""}}]}}]})",
       "\"path\" is not a name"},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "effects": [{"kind": "Reverb"}], "clips": {"entries": []}}]})",
       "unknown effect kind \"Reverb\""},
      {R"({"entries": [{"kind": "VYKOneShotEvent", "name": "A", "clips": {"playmode": "Random", "entries": []}}]})",
       "unknown play mode"},
      {R"({"entries": [[[[[[[[[[1]]]]]]]]]]})", "nests too deep"},
  };
  for (const auto& c : cases) {
    auto parsed = VYKAudioDatabase::Parse(c.text);
    EXPECT_EQ(parsed.database, nullptr) << c.text;
    // Matching a fragment leaves the wording around it free. The text and the full message are
    // printed on failure, because the cases share this one line.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << parsed.error;
  }
}

}  // namespace
}  // namespace vyk::quillon
