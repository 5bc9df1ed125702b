/*
 * Drives the timed boosts steps through a data center, a model context and a recorder of opened
 * windows, without a real panel. A test puts a boost record into the data center; the steps cache
 * its boosts and write a short list and a hidden count into the context, where the tests read them
 * back by key. The context has to be assigned before OnEnable, which fills it at once. A record
 * can arrive before or after enabling, and both orders are covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "core/DataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "screens/economy/boosts/TimedBoostsSteps.h"
#include "tests/app/FakeTime.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using boosts::TimedBoostsSteps;

class TimedBoostsStepsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
  }
  // Boosts with ids 1.. and these remaining seconds, in record order.
  void Publish(const std::vector<float>& pRemaining) {
    auto record = std::make_shared<BoostSharedData>();
    std::vector<TimedBoost> timed;
    int32_t id = 1;
    // Ids count up from 1 while the seconds are free, so {50, 10} gives boost 1 with 50 left and
    // boost 2 with 10. The clock is the fixture's, and no test advances it, so the remaining times
    // stay as given.
    for (float remaining : pRemaining) timed.emplace_back(data::Boost(id++, 0, 0.1F), library::ElapsedTime(100.0F, remaining, time));
    record->SetTimedBoosts(std::move(timed));
    center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, record);
  }
  static std::vector<int32_t> Ids(const std::vector<TimedBoost>& pBoosts) {
    std::vector<int32_t> ids;
    for (const auto& boost : pBoosts) ids.push_back(boost.Boost().id);
    return ids;
  }
  size_t Shown() {
    library::Value list;
    // 99 stands for a missing key or a value that is no list, so neither can pass for an empty
    // list.
    return context->SearchWithKey("timedBoosts", list, false) && list.AsList() ? list.AsList()->size() : 99;
  }
  int32_t Hidden() {
    // Starts at -1 so that a count never written differs from an expected 0.
    int32_t hidden = -1;
    context->SearchWithKey("HiddenTimedBoostCount", hidden, false);
    return hidden;
  }

  library::testing::FakeTime time;
  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  UIModelContextBase* context = nullptr;
};

TEST_F(TimedBoostsStepsTest, ThePanelShowsTheSoonestEndingAndCountsTheRest) {
  TimedBoostsSteps steps(center, std::make_shared<productiontest::ProductionGameData>(), windows);
  steps.Context = context;
  steps.OnEnable();
  EXPECT_EQ(Shown(), 0U) << "none published: an empty list at once";
  EXPECT_EQ(Hidden(), 0);

  Publish({50.0F, 10.0F, 30.0F, 10.0F, 70.0F});
  // Ids 1 to 5 have 50, 10, 30, 10 and 70 seconds left. Ids 2 and 4 tie at 10 and keep their
  // record order, which needs a stable sort. Three of the five are shown, leaving 2 hidden.
  EXPECT_EQ(Ids(steps.cachedBoosts), (std::vector<int32_t>{2, 4, 3, 1, 5})) << "soonest first, ties in record order";
  EXPECT_EQ(Shown(), 3U);
  EXPECT_EQ(Hidden(), 2);
  steps.OpenTimedBoosts();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->game.opened[0]);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->contentReference, "TimedBoostPopup");
  EXPECT_EQ(popup->layer, "Popup");
  EXPECT_EQ(popup->contentContext->at("timedBoosts").AsList()->size(), 5U) << "the popup lists all of them";
  const auto first = popup->contentContext->at("timedBoosts").AsList()->at(0).AsDictionary();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->at("elapsedTime").AsRecord<library::ElapsedTime>()->Remaining(), 10.0F);

  Publish({50.0F, 10.0F, 30.0F});
  // Nothing has to be hidden at three, so no sorting takes place: boost 2 ends first yet stays
  // second.
  EXPECT_EQ(Ids(steps.cachedBoosts), (std::vector<int32_t>{1, 2, 3})) << "three keep the record's order";
  EXPECT_EQ(Hidden(), 0);

  steps.OnDisable();
  Publish({});
  // The empty record would have brought the cache to 0; 3 is what the previous one left.
  EXPECT_EQ(steps.cachedBoosts.size(), 3U) << "a disabled panel no longer follows the record";
}

TEST_F(TimedBoostsStepsTest, ABoostShowsItsPackageAndItsDescriptionWithItsAmounts) {
  auto gameData = std::make_shared<productiontest::ProductionGameData>();
  data::DisplayPackageDataStorage storage;
  data::DisplayPackageData package;
  package.contents.insert_or_assign("LocDescriptionReference", "ATTACK_BOOST");
  package.contents.insert_or_assign("Icon", "attack.png");
  // Key 7 is the id of the boost below, which is how the boost finds its package.
  storage.boostPackages.insert_or_assign(7, package);
  gameData->packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  // The placeholder is filled from the boost itself: its amount of 25 turns the text into "Attack
  // +25".
  UseTexts({{"ATTACK_BOOST", "Attack +{Boost:Additive}"}});

  TimedBoostsSteps steps(center, gameData, windows);
  steps.Context = context;
  auto record = std::make_shared<BoostSharedData>();
  record->SetTimedBoosts({TimedBoost(data::Boost(7, 25, 0.0F), library::ElapsedTime(100.0F, 40.0F, time))});
  // Stored before OnEnable, so enabling has to pick up a record that already exists.
  center->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, record);
  steps.OnEnable();
  library::Value list;
  ASSERT_TRUE(context->SearchWithKey("timedBoosts", list, false));
  ASSERT_EQ(list.AsList()->size(), 1U);
  const auto entry = list.AsList()->at(0).AsDictionary();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->at("description").ToString(), "Attack +25");
  const library::Value& display = entry->at("display");
  ASSERT_TRUE(data::DisplayPackageData::TextsOf(display));
  EXPECT_EQ(testing::ContentsText(display, "Icon"), "attack.png");
  EXPECT_FLOAT_EQ(entry->at("elapsedTime").AsRecord<library::ElapsedTime>()->Remaining(), 40.0F);
}

}  // namespace
}  // namespace vyk::quillon
