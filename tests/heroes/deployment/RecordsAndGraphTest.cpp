// The mercenary records' constructors, and the radar chart's layout and growth.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "binding/context/SceneModelContext.h"
#include "heroes/deployment/RadarGraph.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Value;
namespace msg = network::servermessages;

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
  const msg::MercenaryServerDataDEPRECATED bare(8, progress, library::OrderedMap<int32_t, int64_t>{}, std::nullopt, 0);
  EXPECT_TRUE(bare.Gear->empty()) << "no gear: an empty map";
}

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
    fill->transform()->SetLocalScale(engine::Vector3(0, 0, 1));
    slice->RealFillRectTransform = fill->GetComponent<engine::RectTransform>();
    engine::GameObject* icon = engine::GameObject::CreateUI("Icon");
    icon->transform()->SetParent(sliceObject->transform(), false);
    slice->IconTransform = icon->transform();
    chart->SliceTemplate = slice;
  }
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
  static float ZAngle(engine::Transform* pTransform) {
    const engine::Vector3 right = pTransform->localRotation() * engine::Vector3::right();
    float degrees = std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
    return degrees < -0.01f ? degrees + 360 : degrees;
  }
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
  chart->SetupGraph(Slices({1, 1}));
  EXPECT_TRUE(chart->loadedSliceList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(chart->loadedSliceList[2]->gameObject()->activeSelf()) << "extra slices are hidden";
  EXPECT_FALSE(chart->SliceTemplate->gameObject()->activeSelf());
}

TEST_F(RadarGraphTest, SlicesGrowInHalfASecondAndASliceWithoutValueStaysEmpty) {
  library::ValueList list = Slices({0.25});
  list.front().AsDictionary()->erase("SliderValue");
  list.push_back(Slices({1}).front());
  chart->SetupGraph(list);
  RadarGraphSlice* missing = chart->loadedSliceList[0].Get();
  RadarGraphSlice* full = chart->loadedSliceList[1].Get();
  EXPECT_EQ(missing->FillValue, 0);
  EXPECT_FLOAT_EQ(full->RealFillRectTransform->localScale().x, 0) << "the growth starts from the current scale";
  Frames(2);
  const float midway = full->RealFillRectTransform->localScale().x;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  Frames(8);
  EXPECT_FLOAT_EQ(full->RealFillRectTransform->localScale().x, 1);
  EXPECT_FLOAT_EQ(missing->RealFillRectTransform->localScale().x, 0);
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest
