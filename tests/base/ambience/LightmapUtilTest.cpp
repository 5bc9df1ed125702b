// Baked lightmaps applied to the setters of an object made from a template: the table's scale and
// offset per template and renderer, the shadows of mesh renderers, the mesh copies with baked
// coordinates shared per key, and the shared scratch list held to its capacity.
#include "base/ambience/LightmapUtil.h"
#include "base/ambience/RendererLightmapSetter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/core/LightmapGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

using engine::GameObject;

// tower_a: renderer 3 at scale (0.5, 0.25) offset (0.125, 0.75); renderer 4 at (2, 2, 0, 0).
std::shared_ptr<const LightmapGameData> Table() {
  // Renderers 3 and 4 have different values, so a lookup that picked the wrong renderer would
  // show. The four numbers are scale x, scale y, offset x, offset y.
  data::LightmapDataStorage storage;
  storage.lightmapDataMap.emplace();
  storage.lightmapDataMap->try_emplace(
      "tower_a", LightmapGameData::MakeTemplate("tower_a", {data::RendererLightmapData{3, {0.5f, 0.25f, 0.125f, 0.75f}},
                                                            data::RendererLightmapData{4, {2, 2, 0, 0}}}));
  return std::make_shared<const LightmapGameData>(std::move(storage));
}

// A null table stands for game data whose lightmaps are not loaded; a test can fill it in later on
// the same object.
class TableGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const LightmapGameData> Lightmap() const override { return table; }
  std::shared_ptr<const LightmapGameData> table;
};

// Builds one part with a renderer of kind R and a setter beside it. With a null parent the part
// stays at the top level, where an application to some root does not reach it.
template <class R = engine::MeshRenderer>
RendererLightmapSetter* Setter(GameObject* pParent, const std::string& pTemplate, int32_t pRenderer) {
  auto* object = GameObject::Create("part");
  if (pParent) object->transform()->SetParent(pParent->transform(), false);
  object->AddComponent<R>();
  auto* setter = object->AddComponent<RendererLightmapSetter>();
  setter->TemplateId = pTemplate;
  setter->RendererId = pRenderer;
  return setter;
}

class LightmapUtilTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

// A renderer or template without an entry still gets index 0, with (1, 1, 1, 1). A setter with no
// template id is left at index -1 and (1, 1, 0, 0), the renderer's own starting values.
TEST_F(LightmapUtilTest, EverySetterBelowTheObjectGetsItsEntry_InactiveOnesIncluded) {
  auto* root = GameObject::Create("tower");
  struct Case {
    const char* name;
    RendererLightmapSetter* setter;
    bool applied;
    int index;
    engine::Vector4 scaleOffset;
  };
  auto* inactive = Setter(root, "tower_a", 4);
  // Switched off before the application, so a search limited to active objects would miss this
  // setter and leave its index at -1.
  inactive->gameObject()->SetActive(false);
  const std::vector<Case> cases = {
      {"listed", Setter(root, "tower_a", 3), true, 0, {0.5f, 0.25f, 0.125f, 0.75f}},
      {"inactive", inactive, true, 0, {2, 2, 0, 0}},
      {"renderer not listed", Setter(root, "tower_a", 9), true, 0, {1, 1, 1, 1}},
      {"template not listed", Setter(root, "hut", 3), true, 0, {1, 1, 1, 1}},
      {"no template id", Setter(root, "", 3), false, -1, {1, 1, 0, 0}},
      {"skinned", Setter<engine::SkinnedMeshRenderer>(root, "tower_a", 3), true, 0, {0.5f, 0.25f, 0.125f, 0.75f}},
  };
  auto table = Table();
  LightmapUtil::SetLightmaps(root, table.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* renderer = c.setter->GetComponent<engine::Renderer>();
    // The renderer is read before SetLightmap is called again below, so these values come from the
    // application to the whole object.
    EXPECT_EQ(renderer->lightmapIndex(), c.index);
    EXPECT_EQ(renderer->lightmapScaleOffset.x, c.scaleOffset.x);
    EXPECT_EQ(renderer->lightmapScaleOffset.y, c.scaleOffset.y);
    EXPECT_EQ(renderer->lightmapScaleOffset.z, c.scaleOffset.z);
    EXPECT_EQ(renderer->lightmapScaleOffset.w, c.scaleOffset.w);
    EXPECT_EQ(c.setter->SetLightmap(table.get()), c.applied);
    // Mesh renderers stop casting and receiving shadows in any case; other kinds keep theirs.
    const bool mesh = std::string(c.name) != "skinned";
    EXPECT_EQ(renderer->shadowCastingMode, mesh ? engine::ShadowCastingMode::Off : engine::ShadowCastingMode::On);
    EXPECT_EQ(renderer->receiveShadows, !mesh);
  }
  // Six setters lie below the root, one for each case, and the list still holds them afterwards.
  // Compare the large application at the end, which leaves it empty.
  EXPECT_EQ(LightmapUtil::AuxiliarList().size(), cases.size()) << "a small application keeps its entries";
}

TEST_F(LightmapUtilTest, WithoutATableNothingIsAppliedButTheShadowsGoOff) {
  auto* root = GameObject::Create("tower");
  auto* setter = Setter(root, "tower_a", 3);
  // This object has no renderer and no parent, so only the direct call below reaches it.
  auto* bare = GameObject::Create("no renderer")->AddComponent<RendererLightmapSetter>();
  bare->TemplateId = "tower_a";
  TableGameData gameData;  // the table was not loaded
  LightmapUtil::SetLightmaps(root, &gameData);
  const auto* renderer = setter->GetComponent<engine::Renderer>();
  EXPECT_EQ(renderer->lightmapIndex(), -1);
  EXPECT_EQ(renderer->lightmapScaleOffset.z, 0.0f);
  EXPECT_FALSE(renderer->receiveShadows);
  // A null table gives false. The bare setter further down also gives false, although its template
  // is listed, because there is no renderer to write to.
  EXPECT_FALSE(setter->SetLightmap(nullptr));
  auto table = Table();
  EXPECT_FALSE(bare->SetLightmap(table.get())) << "no renderer";
  // A null object must simply do nothing, even with a table at hand. The cast gives the null the
  // GameObject pointer type.
  LightmapUtil::SetLightmaps(static_cast<GameObject*>(nullptr), table.get());

  // Only the table is added; the root and the renderer are the same. The earlier attempt must not
  // stop this one from applying.
  gameData.table = table;
  LightmapUtil::SetLightmaps(root, &gameData);
  EXPECT_EQ(renderer->lightmapIndex(), 0);
  EXPECT_EQ(renderer->lightmapScaleOffset.w, 0.75f);
}

// 254 is the highest index accepted here and -1 means no lightmap. 255 and 65535 matter because a
// cast to 8 or 16 signed bits would turn them into -1, so the range has to be checked before any
// narrowing.
TEST_F(LightmapUtilTest, ARendererRefusesALightmapIndexOutsideTheEnginesRange_AndKeepsItsOwn) {
  auto* renderer = GameObject::Create("r")->AddComponent<engine::MeshRenderer>();
  renderer->SetLightmapIndex(254);
  for (int bad : {255, -2, 65535}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(renderer->SetLightmapIndex(bad), std::out_of_range);
    EXPECT_EQ(renderer->lightmapIndex(), 254);
  }
  renderer->SetLightmapIndex(-1);
  EXPECT_EQ(renderer->lightmapIndex(), -1);
}

TEST_F(LightmapUtilTest, BakingIntoTheMeshSharesOneCopyPerKey_AndClearsTheRenderersOwnData) {
  auto shared = std::make_shared<engine::Mesh>();
  // The corners and the middle point are enough to show both the offset, seen at (0, 0), and the
  // scale.
  shared->uv2 = {{0, 0}, {1, 1}, {0.5f, 0.5f}};
  // Both setters use the same template, renderer id and source mesh, so they share one key and
  // must end up with one copy.
  std::vector<RendererLightmapSetter*> setters;
  for (int i = 0; i < 2; ++i) {
    auto* setter = Setter(nullptr, "bake_tower", 3);
    setter->drawLightmapUVInToMesh = true;
    setter->gameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(shared);
    setters.push_back(setter);
  }
  data::LightmapDataStorage storage;
  storage.lightmapDataMap.emplace();
  storage.lightmapDataMap->try_emplace(
      "bake_tower", LightmapGameData::MakeTemplate("bake_tower", {data::RendererLightmapData{3, {0.5f, 0.25f, 0.125f, 0.75f}}}));
  const LightmapGameData table(std::move(storage));
  for (auto* setter : setters) {
    // Index 5 is set first so that the -1 expected later proves a reset and not a value that was
    // never touched.
    setter->GetComponent<engine::Renderer>()->SetLightmapIndex(5);
    EXPECT_TRUE(setter->SetLightmap(&table));
  }
  // The key is the template id followed directly by the renderer id, with no separator.
  EXPECT_EQ(setters[0]->MeshKey(), "bake_tower3");
  auto baked = RendererLightmapSetter::BakedMesh("bake_tower3");
  ASSERT_NE(baked, nullptr);
  ASSERT_NE(baked, shared);
  // (offset + scale × uv): computed by hand.
  const std::vector<engine::Vector2> expected = {{0.125f, 0.75f}, {0.625f, 1.0f}, {0.375f, 0.875f}};
  // For uv (1, 1) the result is 0.125 + 0.5 = 0.625 and 0.75 + 0.25 = 1.0. All values are exact
  // binary fractions, so the floats can be compared for equality.
  ASSERT_EQ(baked->uv2.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(baked->uv2[i].x, expected[i].x) << i;
    EXPECT_EQ(baked->uv2[i].y, expected[i].y) << i;
  }
  EXPECT_EQ(shared->uv2[1].x, 1.0f) << "the shared mesh is left as it was";
  for (auto* setter : setters) {
    EXPECT_EQ(setter->GetComponent<engine::MeshFilter>()->sharedMesh(), baked) << "one copy per key";
    const auto* renderer = setter->GetComponent<engine::Renderer>();
    // The placement now lives in the mesh coordinates, so the renderer goes back to index -1,
    // scale 1 and offset 0; leaving its own scale and offset would place the coordinates twice.
    EXPECT_EQ(renderer->lightmapIndex(), -1);
    EXPECT_EQ(renderer->lightmapScaleOffset.x, 1.0f);
    EXPECT_EQ(renderer->lightmapScaleOffset.z, 0.0f);
  }
}

// A building made twice from one template, applied twice: each application hands the same baked
// copy back and the coordinates keep a single scaling. Ids whose concatenation is the same key
// ("tower_k1" + 2 and "tower_k" + 12) share that copy too.
TEST_F(LightmapUtilTest, ReappliedAndSameKeySettersShareOneCopyScaledOnce) {
  auto source = std::make_shared<engine::Mesh>();
  source->uv2 = {{0, 0}, {1, 1}};
  auto* root = GameObject::Create("district");
  std::vector<RendererLightmapSetter*> setters;
  // Only "tower_k1" gets a table entry below. The second setter still receives the baked copy,
  // because its key is the same text, "tower_k12".
  for (auto [templateId, rendererId] : {std::pair{"tower_k1", 2}, std::pair{"tower_k", 12}}) {
    auto* setter = Setter(root, templateId, rendererId);
    setter->drawLightmapUVInToMesh = true;
    setter->gameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(source);
    setters.push_back(setter);
  }
  data::LightmapDataStorage storage;
  storage.lightmapDataMap.emplace();
  storage.lightmapDataMap->try_emplace(
      "tower_k1", LightmapGameData::MakeTemplate("tower_k1", {data::RendererLightmapData{2, {0.5f, 0.5f, 0.25f, 0.25f}}}));
  const LightmapGameData table(std::move(storage));
  // Three rounds show that a repeat reuses the copy. Scaling it again would move u = 1 from 0.75
  // to 0.25 + 0.5 × 0.75 = 0.625.
  for (int application = 0; application < 3; ++application) {
    LightmapUtil::SetLightmaps(root, &table);
    const auto baked = RendererLightmapSetter::BakedMesh("tower_k12");
    ASSERT_NE(baked, nullptr);
    for (auto* setter : setters) {
      EXPECT_EQ(setter->GetComponent<engine::MeshFilter>()->sharedMesh(), baked) << "application " << application;
    }
    // (0.25 + 0.5 u, 0.25 + 0.5 v), never (0.25 + 0.5 (0.25 + 0.5 u), ...).
    ASSERT_EQ(baked->uv2.size(), 2u);
    EXPECT_EQ(baked->uv2[0].x, 0.25f) << "application " << application;
    EXPECT_EQ(baked->uv2[1].x, 0.75f) << "application " << application;
    EXPECT_EQ(baked->uv2[1].y, 0.75f) << "application " << application;
  }
}

// Forty setters are more than the shared list may keep. It must come back empty with exactly its
// fixed capacity, so one large object does not leave the memory held.
TEST_F(LightmapUtilTest, TheScratchListIsHeldToItsCapacityAfterALargeApplication) {
  auto* root = GameObject::Create("city");
  for (int i = 0; i < 40; ++i) Setter(root, "tower_a", 3);
  auto table = Table();
  LightmapUtil::SetLightmaps(root, table.get());
  EXPECT_TRUE(LightmapUtil::AuxiliarList().empty());
  EXPECT_EQ(LightmapUtil::AuxiliarList().capacity(), LightmapUtil::LIGHTMAP_SETTER_LIST_CAPACITY);
  // The true argument includes inactive objects. This confirms that the list was trimmed only
  // after all forty setters had been served.
  for (auto* setter : root->GetComponentsInChildren<RendererLightmapSetter>(true)) {
    EXPECT_EQ(setter->GetComponent<engine::Renderer>()->lightmapIndex(), 0);
  }
}

}  // namespace
}  // namespace vyk::quillon
