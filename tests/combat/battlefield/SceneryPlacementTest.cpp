// Weighted object presets and model markers: picks, scales, turns onto a normal, marker look-ups
// and malformed settings.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/ObjectSpawnerPresets.h"
#include "core/IRandom.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "tests/support/ScriptedFloatRandom.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector3;

class Scenery : public ::testing::Test {
 protected:
  engine::GameObject* Template(const char* pName) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    // Templates are kept switched off so that only their spawned copies take part in the scene.
    object->SetActive(false);
    return object;
  }
  engine::Engine engine;
};

TEST_F(Scenery, ThePickWalksFromTheLastEnabledEntry) {
  ObjectSpawnerPresets presets;
  // New entries start enabled with a weight of 1, so the two together weigh 2.
  presets.presets.resize(2);
  presets.presets[0].templateObject = Template("Rock");
  presets.presets[1].templateObject = Template("Bush");
  // The walk subtracts each weight and stops at the first entry that brings the rest to 0 or
  // below. From 1.5, Bush leaves 0.5 and Rock leaves -0.5, so Rock is picked.
  EXPECT_EQ(presets.Pick(1.5f), &presets.presets[0]) << "1.5 - 1 = 0.5 is still above 0 after the last entry";
  // Bush, the last entry, brings 1.0 to exactly 0, and 0 is enough to stop.
  EXPECT_EQ(presets.Pick(1.0f), &presets.presets[1]);
  EXPECT_EQ(presets.Pick(2.5f), nullptr) << "no entry brings it to 0";

  presets.presets[1].weight = 0;
  // Subtracting a weight of 0 from 0 leaves 0, which would stop the walk at Bush; entries without
  // weight therefore have to be passed over explicitly.
  EXPECT_EQ(presets.Pick(0.0f), &presets.presets[0]) << "a weight of 0 is never picked";
  presets.presets[1].weight = 3;
  presets.presets[1].enabled = false;
  // Only Rock counts. Were Bush's 3 included, the total would be 4, and draws above 1 would find
  // no entry.
  EXPECT_FLOAT_EQ(presets.TotalWeight(), 1);
  EXPECT_EQ(presets.Pick(0.5f), &presets.presets[0]) << "a switched-off entry is skipped";

  // The scripted draw equals the total weight, the upper end of the range, and must still find
  // Rock: 1 - 1 = 0.
  ScriptedFloatRandom random({1.0f});
  engine::GameObject* spawned = presets.Spawn(Vector3::up(), random);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->name(), "Rock(Clone)");
  // The generator passed in decides the entry and nothing else; other random choices of a spawn do
  // not draw from it.
  ASSERT_EQ(random.ranges.size(), 1u) << "one draw from the given generator";
  EXPECT_EQ(random.ranges[0], (std::pair<float, float>(0, 1)));

  presets.presets[0].enabled = false;
  ScriptedFloatRandom none({0.5f});
  EXPECT_EQ(presets.Spawn(Vector3::up(), none), nullptr) << "all entries off: nothing";
  // The empty choice is noticed before a number is drawn, so the generator's sequence is not
  // disturbed.
  EXPECT_TRUE(none.ranges.empty());
}

TEST_F(Scenery, SpawnedObjectsStandOnTheNormalWithTheirScaleTagAndLayer) {
  ObjectSpawnerPresets presets;
  presets.presets.resize(1);
  // A reference into the vector: the changes below reach the presets directly, but resizing the
  // vector would leave it dangling.
  ObjectSpawnerPresets::PresetEntry& entry = presets.presets[0];
  entry.templateObject = Template("Tree");
  entry.tag = "Scenery";
  // Despite its name the value is used as a layer number, not as a set of bits: 9 comes back as
  // layer 9.
  entry.layerMask = 9;
  // The x range differs from the y and z ranges, so the checks can tell that a uniform scale is
  // drawn from x: between 2 and 3, not between 5 and 6.
  entry.minScale = Vector3(2, 5, 5);
  entry.maxScale = Vector3(3, 6, 6);
  // Scales are not drawn from the scripted generator, so the engine's own is seeded to make the
  // twenty spawns repeatable.
  engine::Random::InitState(7);
  // The normal leans 45 degrees, so an object left upright would give a dot product of about 0.707
  // and fail the check below.
  const Vector3 normal = Vector3(1, 1, 0).normalized();
  for (int i = 0; i < 20; ++i) {
    // A fresh generator for each spawn, because a spawn uses up one scripted value.
    ScriptedFloatRandom random({0.5f});
    engine::GameObject* tree = presets.Spawn(normal, random);
    ASSERT_NE(tree, nullptr);
    const Vector3 up = tree->transform()->rotation() * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, normal), 1, 1e-4) << "up along the normal";
    const Vector3 scale = tree->transform()->localScale();
    EXPECT_EQ(scale.x, scale.y) << "both fixed: uniform";
    EXPECT_EQ(scale.x, scale.z);
    EXPECT_GE(scale.x, 2);
    EXPECT_LE(scale.x, 3);
    EXPECT_EQ(tree->tag(), "Scenery");
    EXPECT_EQ(tree->layer(), 9);
  }
  // With the maximum no longer fixed, each axis follows its own range, so y now lies between 5 and
  // 6 and not in the x range.
  entry.fixMaxScale = false;
  entry.scalingType = ObjectSpawnerPresets::ScaleType::Value;
  const Vector3 perAxis = ObjectSpawnerPresets::GetScalePreference(*entry.templateObject->transform(), entry);
  EXPECT_GE(perAxis.y, 5);
  EXPECT_LE(perAxis.y, 6);
  entry.scalingType = ObjectSpawnerPresets::ScaleType::Relative;
  // In this mode the value is the largest offset from the scale the transform already has: x lands
  // between 3.9 and 4.1, and an axis with 0 stays at exactly 4.
  entry.relativeScale = Vector3(0.1f, 0, 0);
  entry.templateObject->transform()->SetLocalScale(Vector3(4, 4, 4));
  const Vector3 relative = ObjectSpawnerPresets::GetScalePreference(*entry.templateObject->transform(), entry);
  EXPECT_NEAR(relative.x, 4, 0.1 + 1e-5);
  EXPECT_EQ(relative.y, 4);
}

TEST_F(Scenery, MalformedPresetsAndRulesNameTheirFault) {
  engine::GameObject* rock = Template("Rock");
  engine::Resources::RegisterTemplate("Scenery/Rock", rock);
  const ObjectSpawnerPresets read = ObjectSpawnerPresets::FromJson(
      R"({"presets": [{"template": "Scenery/Rock", "weight": 2.5, "scalingType": "Relative", "minScale": [1, 2, 3]}]})");
  ASSERT_EQ(read.presets.size(), 1u);
  EXPECT_EQ(read.presets[0].templateObject, rock);
  EXPECT_EQ(read.presets[0].weight, 2.5f);
  EXPECT_EQ(read.presets[0].scalingType, ObjectSpawnerPresets::ScaleType::Relative);
  EXPECT_EQ(read.presets[0].minScale, Vector3(1, 2, 3));

  // Each row pairs a broken document with words the error must contain, so that whoever edits the
  // settings learns which field or which template path is at fault.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"[1]", "not a JSON object"},
      {R"({"presets": 3})", "presets is not a list"},
      {R"({"presets": [{"weight": "heavy"}]})", "weight"},
      {R"({"presets": [{"minScale": [1, 2]}]})", "minScale"},
      {R"({"presets": [{"scalingType": 7}]})", "scalingType"},
      {R"({"presets": [{"template": "Scenery/Nowhere"}]})", "Scenery/Nowhere"},
  };
  for (const auto& [text, named] : bad) {
    // Written out instead of EXPECT_THROW because the message is checked too; an exception of
    // another type is not caught here and fails the test.
    try {
      ObjectSpawnerPresets::FromJson(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const ObjectSpawnerPresetsError& error) {
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
    }
  }
  // In turn: a document cut short, a plain string where a list is due, a list holding a number,
  // and a path with no registered template. Here only the type of the error is checked.
  for (const char* text : {"{", R"({"MarkerNamePrefix": "FX_"})", R"({"MarkerNamePrefix": [1]})",
                           R"({"TemplateMarkerStructure": "Markers/Nowhere"})"}) {
    EXPECT_THROW(ModelManifestRules::FromJson(text), ModelManifestRulesError) << text;
  }
}

TEST_F(Scenery, MarkersAreFoundThroughTheWholeModelAndLookedUp) {
  // The model itself carries the prefix, which shows that the scan begins at the root and not at
  // its children.
  engine::GameObject* model = engine::GameObject::Create("FX_Root");
  auto add = [](engine::GameObject* pParent, const char* pName) {
    engine::GameObject* child = engine::GameObject::Create(pName);
    child->transform()->SetParent(pParent->transform(), false);
    return child;
  };
  engine::GameObject* body = add(model, "Body");
  engine::GameObject* muzzleA = add(body, "FX_Muzzle_A");
  engine::GameObject* hidden = add(body, "Hidden");
  hidden->SetActive(false);
  engine::GameObject* muzzleB = add(hidden, "FX_Muzzle_B");
  engine::GameObject* muzzleC = add(model, "FX_Muzzle_C");
  add(model, "fx_lowercase");
  auto* manifest = model->AddComponent<ModelManifest>();

  ModelManifestRules rules;
  // "FX_Muzzle" overlaps with "FX_", so the muzzles match twice; they must still be listed once.
  rules.MarkerNamePrefix = {"FX_", "", "FX_Muzzle"};
  manifest->ScanForKeyBones(rules);
  // A depth-first walk: everything under Body, including the muzzle below the inactive object,
  // comes before FX_Muzzle_C, which hangs directly on the model.
  EXPECT_EQ(manifest->Markers, (std::vector<engine::Transform*>{model->transform(), muzzleA->transform(),
                                                               muzzleB->transform(), muzzleC->transform()}))
      << "hierarchy order, the model and inactive objects included, each once, case-sensitive";

  engine::Transform* marker = nullptr;
  EXPECT_TRUE(manifest->TryGetMarker("FX_Muzzle_B", marker));
  EXPECT_EQ(marker, muzzleB->transform());
  EXPECT_FALSE(manifest->TryGetMarker("FX_Muzzle", marker)) << "an exact name only";
  // The out parameter is written on failure too, replacing the muzzle found before, so callers
  // that ignore the result still get a usable place.
  EXPECT_EQ(marker, model->transform()) << "an unknown name hands back the model";

  std::vector<engine::Transform*> muzzles;
  // Unlike TryGetMarker, this accepts part of a name: "FX_Muzzle" finds all three muzzles but not
  // FX_Root.
  EXPECT_TRUE(manifest->TryGetMarkers("FX_Muzzle", muzzles));
  EXPECT_EQ(muzzles.size(), 3u);
  EXPECT_FALSE(manifest->TryGetMarkers("Wheel", muzzles));
  // The list is emptied even when nothing matches, so the three muzzles of the previous call do
  // not linger.
  EXPECT_TRUE(muzzles.empty());

  engine::Random::InitState(11);
  std::map<engine::Transform*, int> seen;
  // An even choice among three gives 1000 each with a standard deviation of about 26, so the
  // margin of 150 is wide for chance but still catches a lopsided pick.
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(manifest->TryGetMarkerRandom("FX_Muzzle", marker));
    ++seen[marker];
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [which, count] : seen) EXPECT_NEAR(count, 1000, 150) << which->gameObject()->name();
  EXPECT_FALSE(manifest->TryGetMarkerRandom("Wheel", marker));
  // On failure this look-up gives null, where TryGetMarker falls back to the model.
  EXPECT_EQ(marker, nullptr);
}

TEST_F(Scenery, AModelWithoutMarkersTakesTheTemplateStructure) {
  engine::GameObject* structure = Template("Markers");
  engine::GameObject* socket = engine::GameObject::Create("FX_Socket");
  socket->transform()->SetParent(structure->transform(), false);
  engine::GameObject* model = engine::GameObject::Create("Tank");
  auto* manifest = model->AddComponent<ModelManifest>();
  ModelManifestRules rules;
  rules.MarkerNamePrefix = {"FX_"};
  rules.TemplateMarkerStructure = structure;
  // The first scan finds no marker on the tank, so a copy of the structure is placed under the
  // model and its socket is listed.
  manifest->ScanForKeyBones(rules);
  ASSERT_EQ(manifest->Markers.size(), 1u);
  EXPECT_EQ(manifest->Markers[0]->gameObject()->name(), "FX_Socket");
  // Rules out that the template's own socket was listed: it bears the same name but does not
  // belong to the model.
  EXPECT_TRUE(manifest->Markers[0]->IsChildOf(model->transform()));
  // The socket copied by the first scan now counts as the model's own; adding the structure again
  // would give two markers.
  manifest->ScanForKeyBones(rules);
  EXPECT_EQ(manifest->Markers.size(), 1u) << "markers found: no second copy";
}

TEST(SceneryReadersTest, ADeeplyNestedDocumentIsRefusedLikeAnyMalformedOne) {
  // The brackets are balanced, so nothing but the depth speaks against the text. A reader that
  // recurses once per level could exhaust the stack here instead of reporting an error.
  const std::string deep = R"({"MarkerNamePrefix": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::string presets = R"({"presets": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Refused as a document, before any field of it is read.
  try {
    ModelManifestRules::FromJson(deep);
    ADD_FAILURE() << "accepted";
  } catch (const ModelManifestRulesError& error) {
    EXPECT_NE(std::string(error.what()).find("not a JSON object"), std::string::npos) << error.what();
  }
  try {
    ObjectSpawnerPresets::FromJson(presets);
    ADD_FAILURE() << "accepted";
  } catch (const ObjectSpawnerPresetsError& error) {
    // The value of "presets" is a list, so a complaint about that field would be wrong; the
    // message has to be the one for the whole document.
    EXPECT_NE(std::string(error.what()).find("not a JSON object"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace vyk::quillon::testing
