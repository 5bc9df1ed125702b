// The mercenary records' constructors, the radar chart's layout and growth, and the chart of a
// mercenary described by ids.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "binding/context/SceneModelContext.h"
#include "binding/converters/ICombatCategoryRatios.h"
#include "heroes/deployment/RadarGraph.h"
#include "tests/heroes/deployment/DeploymentTestSupport.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
namespace msg = network::servermessages;

// Level, amount and status are all plain numbers, so swapped arguments would compile. Distinct
// values for id, level, experience and status make a mix-up show.
TEST(MercenaryRecords, TheDeprecatedRecordTakesItsStatusLast) {
  const auto progress = std::make_shared<msg::LevelProgressData>(12, 3400);
  EXPECT_EQ(progress->Level, 12);
  EXPECT_EQ(progress->Xp, 3400);
  library::OrderedMap<int32_t, int64_t> gear;
  gear.insert_or_assign(0, int64_t{9001});
  library::OrderedMap<int32_t, int32_t> skills;
  skills.insert_or_assign(5, 3);
  const msg::MercenaryServerDataDEPRECATED record(7, progress, gear, skills, 2);
  EXPECT_EQ(record.MercId, 7);
  EXPECT_EQ(record.State, 2) << "Marching, although the constructor takes it last";
  EXPECT_EQ(record.Progress->Xp, 3400);
  EXPECT_EQ(record.Gear->at(0), 9001);
  EXPECT_EQ(record.SkillLevels->at(5), 3);
  // Here the skills are left out with nullopt while the gear is an empty map. The gear must still
  // be present in the record, since the check below dereferences it.
  const msg::MercenaryServerDataDEPRECATED bare(8, progress, library::OrderedMap<int32_t, int64_t>{}, std::nullopt, 0);
  EXPECT_TRUE(bare.Gear->empty()) << "no gear: an empty map";
}

// Builds the slice template by hand in place of a scene: a slice with a fill and an icon under the
// chart. The engine is a member, so it exists before SetUp creates the first object.
class RadarGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chartObject = engine::GameObject::CreateUI("Chart");
    chart = chartObject->AddComponent<RadarGraph>();
    engine::GameObject* sliceObject = engine::GameObject::CreateUI("Slice");
    sliceObject->transform()->SetParent(chartObject->transform(), false);
    auto* slice = sliceObject->AddComponent<RadarGraphSlice>();
    slice->contextBase = sliceObject->AddComponent<SceneModelContext>();
    engine::GameObject* fill = engine::GameObject::CreateUI("Fill");
    fill->transform()->SetParent(sliceObject->transform(), false);
    slice->FillArea = fill->transform();
    // The growth starts from the scale found here, so x and y begin at 0 and an ungrown slice
    // reads as 0.
    fill->transform()->SetLocalScale(engine::Vector3(0, 0, 1));
    // The same object as FillArea, so these tests read the fill's angle and its growth from one
    // transform.
    slice->RealFillRectTransform = fill->GetComponent<engine::RectTransform>();
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon");
    icon->transform()->SetParent(sliceObject->transform(), false);
    slice->IconTransform = icon->transform();
    chart->SliceTemplate = slice;
  }
  // SliderValue is the square root of the ratio because it is a radius and the area grows with its
  // square: 0.25 becomes 0.5. Both keys are written just as a chart list carries them.
  static library::ValueList Slices(std::initializer_list<double> pRatios) {
    library::ValueList list;
    for (double ratio : pRatios) {
      auto entry = std::make_shared<library::ValueDictionary>();
      entry->insert_or_assign("CategoryRatio", Value(ratio));
      entry->insert_or_assign("SliderValue", Value(static_cast<float>(std::sqrt(ratio))));
      list.push_back(Value(entry));
    }
    return list;
  }
  // Turns the local x axis by the rotation and measures where it points. atan2 answers from -180
  // to 180, so a slice at 270 comes out as -90 and is lifted by 360. The margin of 0.01 keeps a
  // rounding error just below 0 from turning into almost 360.
  static float ZAngle(engine::Transform* pTransform) {
    const engine::Vector3 right = pTransform->localRotation() * engine::Vector3::right();
    float degrees = std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
    return degrees < -0.01f ? degrees + 360 : degrees;
  }
  // A frame is 0.1 seconds, so five frames cover the half second of growth.
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(0.1f);
  }

  engine::Engine engine;
  engine::GameObject* chartObject = nullptr;
  RadarGraph* chart = nullptr;
};

TEST_F(RadarGraphTest, OneAndFourCategoriesAndAShorterList) {
  chart->SetupGraph(Slices({1}));
  ASSERT_EQ(chart->loadedSliceList.size(), 1u);
  RadarGraphSlice* only = chart->loadedSliceList[0].Get();
  EXPECT_FLOAT_EQ(only->MaskFill, 1) << "a full disc";
  EXPECT_NEAR(ZAngle(only->FillArea.Get()), 0, 1e-3);
  // Four categories share the disc: each mask is a quarter and slice i is turned by i times 90
  // degrees. The fill sits at 135 degrees inside its slice, against 0 for the single full disc.
  chart->SetupGraph(Slices({1, 0.25, 0, 0.5}));
  ASSERT_EQ(chart->loadedSliceList.size(), 4u);
  EXPECT_EQ(chart->loadedSliceList[0].Get(), only) << "created slices are reused";
  const float expected[] = {0, 90, 180, 270};
  for (size_t i = 0; i < 4; ++i) {
    RadarGraphSlice* slice = chart->loadedSliceList[i].Get();
    EXPECT_NEAR(ZAngle(slice->transform()), expected[i], 1e-2) << i;
    EXPECT_NEAR(ZAngle(slice->FillArea.Get()), 135, 1e-2);
    EXPECT_FLOAT_EQ(slice->MaskFill, 0.25f);
    EXPECT_EQ(slice->IconTransform->localPosition(), engine::Vector3(190, 0, 0));
  }
  EXPECT_FLOAT_EQ(chart->loadedSliceList[1]->FillValue, 0.5f) << "the square root of a quarter";
  // The shorter list does not shrink loadedSliceList, so index 2 can still be read; the slice
  // there is switched off and kept for a longer list.
  chart->SetupGraph(Slices({1, 1}));
  EXPECT_TRUE(chart->loadedSliceList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(chart->loadedSliceList[2]->gameObject()->activeSelf()) << "extra slices are hidden";
  EXPECT_FALSE(chart->SliceTemplate->gameObject()->activeSelf());
}

TEST_F(RadarGraphTest, SlicesGrowInHalfASecondAndASliceWithoutValueStaysEmpty) {
  library::ValueList list = Slices({0.25});
  // The list holds a shared dictionary, so erasing through the returned pointer changes the entry
  // inside the list. CategoryRatio stays, which shows that the fill depends on SliderValue.
  list.front().AsDictionary()->erase("SliderValue");
  list.push_back(Slices({1}).front());
  chart->SetupGraph(list);
  RadarGraphSlice* missing = chart->loadedSliceList[0].Get();
  RadarGraphSlice* full = chart->loadedSliceList[1].Get();
  EXPECT_EQ(missing->FillValue, 0);
  EXPECT_FLOAT_EQ(full->RealFillRectTransform->localScale().x, 0) << "the growth starts from the current scale";
  // 0.2 of 0.5 seconds. The checks ask for a value strictly between 0 and 1, which leaves the
  // shape of the growth curve open.
  Frames(2);
  const float midway = full->RealFillRectTransform->localScale().x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  // Ten frames in total, one second, well past the end: the scale has to stop at exactly 1 and not
  // run on.
  Frames(8);
  EXPECT_FLOAT_EQ(full->RealFillRectTransform->localScale().x, 1);
  EXPECT_FLOAT_EQ(missing->RealFillRectTransform->localScale().x, 0);
}

// Category points by skill: skill s of level l gives l points to category "cat<s>"; records the
// mercenaries it was asked about.
class SkillPoints final : public ICombatCategoryRatios {
 public:
  library::OrderedMap<std::string, double> PointRatios(const SimMercenary&, const IGameData&) const override { return {}; }
  // Skills 5 at level 4 and 7 at level 1 give cat5 = 4, cat7 = 1 and a highest value of 4. Skills
  // below level 1 add no category. When two mercenaries have the same skill the later level
  // replaces the earlier one, and `asked` keeps the latest call.
  std::optional<CombatCategoryPoints> ListPoints(const std::vector<SimMercenary>& pMercs, const IGameData&) const override {
    asked = pMercs;
    CombatCategoryPoints points;
    for (const SimMercenary& merc : pMercs) {
      for (const SimMercenarySkill& skill : merc.skills) {
        if (skill.level < 1) continue;
        points.pointsByCategory.insert_or_assign("cat" + std::to_string(skill.skillId), skill.level);
        points.highestPoints = std::max(points.highestPoints, static_cast<double>(skill.level));
      }
    }
    return points;
  }
  // Mutable because ListPoints is const and still has to note what it was asked.
  mutable std::vector<SimMercenary> asked;
};

class RadarGraphGeneratorTest : public SquadFixture {
 protected:
  void SetUp() override {
    SquadFixture::SetUp();
    container.BindInstance<ICombatCategoryRatios>(points);
    // Must run before a chart is generated: skills outside this table are dropped from the
    // description, and the tests rely on 99 being one of them.
    gameData->SetSkills({5, 6, 7});
    merc = MakeContext("Merc");
    target = MakeContext("Target");
  }
  // A missing argument leaves its key out altogether. The keys differ in case from the mercenary's
  // own, `level` here against `Level` in Describe.
  static Value Skill(std::optional<int32_t> pId, std::optional<int32_t> pLevel) {
    auto entry = std::make_shared<library::ValueDictionary>();
    if (pId) entry->insert_or_assign("ID", Value(*pId));
    if (pLevel) entry->insert_or_assign("level", Value(*pLevel));
    return Value(entry);
  }
  void Describe(int32_t pId, int32_t pLevel, library::ValueList pSkills) {
    merc->SetValue("ID", Value(pId));
    merc->SetValue("Level", Value(pLevel));
    merc->SetValue("Skills", Value(std::make_shared<library::ValueList>(std::move(pSkills))));
  }
  // Leaves out the named key but does not remove one set earlier, so it needs a fresh context. An
  // empty name leaves nothing out.
  void DescribeWithout(int32_t pId, const std::string& pMissing) {
    if (pMissing != "ID") merc->SetValue("ID", Value(pId));
    if (pMissing != "Level") merc->SetValue("Level", Value(5));
    if (pMissing != "Skills") merc->SetValue("Skills", Value(std::make_shared<library::ValueList>(library::ValueList{Skill(5, 2)})));
  }
  // A generator on a fresh object, enabled at once (GenerateOnEnable as given).
  RadarGraphGenerator* Enable(bool pOnEnable = true) {
    engine::GameObject* object = MakeUI("Generator");
    // Switched off before the component is added, so that enabling happens after its fields are
    // set. On an active object the generator could be enabled while its contexts are still null.
    object->SetActive(false);
    auto* generator = object->AddComponent<RadarGraphGenerator>();
    generator->MercContext = merc;
    generator->TargetContext = target;
    generator->TargetKey = "Chart";
    generator->GenerateOnEnable = pOnEnable;
    object->SetActive(true);
    return generator;
  }
  // Null when no chart was written, which differs from a chart with an empty list.
  library::ValueListPtr Chart() { return Read<library::ValueListPtr>(target, "Chart"); }

  std::shared_ptr<SkillPoints> points = std::make_shared<SkillPoints>();
  UIModelContextBase* merc = nullptr;
  UIModelContextBase* target = nullptr;
};

TEST_F(RadarGraphGeneratorTest, TheChartOfADescribedMercenaryIsRelativeToItsStrongestCategory) {
  // Two of the five entries survive: 6 has no level, the third has no id and 99 is not in the
  // skill table.
  Describe(3, 12, {Skill(5, 4), Skill(6, std::nullopt), Skill(std::nullopt, 2), Skill(99, 3), Skill(7, 1)});
  Enable();
  ASSERT_EQ(points->asked.size(), 1u);
  const SimMercenary& asked = points->asked.front();
  EXPECT_EQ(asked.mercenaryId, 3);
  EXPECT_EQ(asked.level, 12);
  // For id 3 the role is 4, since 3 % 4 picks the last array entry, and the unit is 104.
  EXPECT_EQ(asked.unit.unitId, UnitOfRole(RoleOf(3))) << "the vehicle of its role at its rarity's tier";
  EXPECT_EQ(asked.skills, (std::vector<SimMercenarySkill>{{5, 4}, {7, 1}}))
      << "only entries with both keys and a known skill, in list order";
  const auto chart = Chart();
  ASSERT_TRUE(chart);
  ASSERT_EQ(chart->size(), 2u);
  const auto strongest = (*chart)[0].AsDictionary();
  const auto weak = (*chart)[1].AsDictionary();
  EXPECT_DOUBLE_EQ(strongest->at("CategoryRatio").ToDouble(), 1.0);
  EXPECT_FLOAT_EQ(strongest->at("SliderValue").ToSingle(), 1.0f);
  // One point against the highest of four: 1 / 4 = 0.25, and its square root 0.5 is the slider
  // value.
  EXPECT_DOUBLE_EQ(weak->at("CategoryRatio").ToDouble(), 0.25);
  EXPECT_FLOAT_EQ(weak->at("SliderValue").ToSingle(), 0.5f) << "a quarter of the points: half the radius";
}

TEST_F(RadarGraphGeneratorTest, NothingIsWrittenForAnIncompleteDescription) {
  struct Case {
    const char* name;
    const char* removed;
    int32_t id;
  };
  // The first three cases lack one key each. The fourth is complete, but id 77 has no row, as the
  // table ends at 12.
  for (const Case& c : {Case{"no id", "ID", 3}, Case{"no level", "Level", 3}, Case{"no skills", "Skills", 3},
                        Case{"no table row", "", 77}}) {
    SCOPED_TRACE(c.name);
    // New contexts for each case, because keys written for the previous one would complete the
    // description. They replace the fixture's members, which Enable and DescribeWithout read.
    target = MakeContext("Target");
    merc = MakeContext("Merc");
    DescribeWithout(c.id, c.removed);
    Enable();
    EXPECT_FALSE(Has(target, "Chart"));
  }
  // Holds for all four cases together: an incomplete description is rejected before the points are
  // asked for.
  EXPECT_TRUE(points->asked.empty());
  // Writes over the context of the last case, so id 77 becomes 3 and the description is valid.
  Describe(3, 5, {Skill(5, 2)});
  RadarGraphGenerator* generator = Enable(false);
  EXPECT_FALSE(Has(target, "Chart")) << "GenerateOnEnable off";
  generator->GenerateChart();
  EXPECT_TRUE(Has(target, "Chart"));
  // The target already holds a chart from the call before, so the empty list found below also
  // shows that an old chart is overwritten and not left standing.
  Describe(4, 5, {Skill(5, 0)});
  generator->GenerateChart();
  ASSERT_TRUE(Chart());
  EXPECT_TRUE(Chart()->empty()) << "no skill of level 1 or more: an empty chart";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
