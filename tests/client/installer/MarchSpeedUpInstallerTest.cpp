// The speed-up window on the sample world's march, in the client started against the local
// server's sample world: the player's march is under way when the window opens, its use control
// spends one of the two march speed-ups the player holds and the server's push of the march's new
// time halves what is left; with none left the entry offers buying one for gold, and that control
// buys it and speeds the march up again.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "core/Value.h"
#include "records/ItemGameDataStorage.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IArmyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

class MarchSpeedUpInstallerTest : public testing::BundleClientTest {
 protected:
  MarchSpeedUpInstallerTest() : BundleClientTest("vyk-march-speed-up") {}

  size_t Sent(const char* pClass) const { return server->protocol.Received(pClass).size(); }
};

TEST_F(MarchSpeedUpInstallerTest, TheUseControlHalvesTheMarchsTimeAndBuyAndUseBuysTheNextSpeedUpForGold) {
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  const auto armies = container->Resolve<army::IArmyManager>();
  const auto march = [&] { return armies->SharedData()->Data()->GetArmyData<army::IArmyData>(localserver::SAMPLE_MARCH_ID); };
  ASSERT_TRUE(RunUntil([&] { return march() != nullptr; }, 600)) << "the sample march is recorded";
  const float setOut = march()->ElapsedTime().Remaining();
  EXPECT_GT(setOut, 1000.0F) << "twenty minutes left when the client asks";

  Stack()->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>("", SpeedUpsCarouselUIData::SpeedUpTargetTypes::March,
                                                               localserver::SAMPLE_MARCH_ID));
  SpeedUpsCarouselUI* window = nullptr;
  const int32_t itemId = StringUtil::GetStringHash(localserver::SAMPLE_MARCH_SPEED_UP);
  // The window's one item entry, the march speed-up (the only march item of the sample tables).
  const auto entry = [&]() -> UIModelContextBase* {
    window = OnLayer<SpeedUpsCarouselUI>(SpeedUpsCarouselUIData::LAYER_NAME);
    UIArray* items = window != nullptr ? window->SpeedupItemsArray() : nullptr;
    if (items == nullptr) return nullptr;
    for (UIModelContextBase* item : items->GetItems<UIModelContextBase>()) {
      const auto data = item->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
      if (item->gameObject()->activeInHierarchy() && data && data->ItemId == itemId) return item;
    }
    return nullptr;
  };
  // What the main display's countdown has left, in seconds.
  const auto shownLeft = [&] {
    UIModelContextBase* main = window != nullptr && window->Carousel() != nullptr ? window->Carousel()->GetMainDisplay() : nullptr;
    library::Value left;
    if (main == nullptr || !main->SearchWithKey("TimeRemaining", left, true)) return -1.0F;
    const auto countdown = left.AsRecordOfKind<const library::ElapsedTime>();
    return countdown ? countdown->Remaining() : -1.0F;
  };
  // The control the entry shows for its state, pressable.
  const auto shows = [&](const char* pControl) {
    UIModelContextBase* item = entry();
    engine::Transform* control = item != nullptr ? item->transform()->Find(pControl) : nullptr;
    return control != nullptr && control->gameObject()->activeInHierarchy();
  };
  ASSERT_TRUE(RunUntil([&] { return shows(SpeedUpsCarouselUI::USE_BUTTON_NAME) && shownLeft() > 0.0F; }, 300))
      << "the window lists the march under way with the speed-up the player holds";

  // Each press of the use control spends one of the two held: the server halves the time left.
  float before = shownLeft();
  for (int use = 1; use <= 2; ++use) {
    SCOPED_TRACE("use " + std::to_string(use));
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*entry()->gameObject(), SpeedUpsCarouselUI::USE_BUTTON_NAME));
    ASSERT_TRUE(RunUntil([&] { return Sent("SpeedUpArmyNetRequest") == static_cast<size_t>(use); }, 600)) << [&] {
      UIModelContextBase* main = window->Carousel() != nullptr ? window->Carousel()->GetMainDisplay() : nullptr;
      library::Value kind;
      library::Value instance;
      const bool hasKind = main != nullptr && main->SearchWithKey("QueueBusyType", kind, true);
      const bool hasInstance = main != nullptr && main->SearchWithKey("ContextInstance", instance, true);
      const auto item = entry()->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
      return std::string("main ") + (main ? "yes" : "no") + " kind " + (hasKind ? kind.ToString() : "-") + " instance " +
             (hasInstance ? "yes" : "-") + " item " + (item ? std::to_string(item->ItemId) + " use " + std::to_string(static_cast<int>(item->UseCase())) : "-");
    }();
    EXPECT_EQ(server->protocol.Received("SpeedUpArmyNetRequest").back()["itemId"], itemId);
    ASSERT_TRUE(RunUntil([&] { return shownLeft() > 0.0F && shownLeft() < before * 0.6F; }, 300))
        << "the window shows " << shownLeft() << " s left, " << before << " s before";
    EXPECT_GT(shownLeft(), before * 0.4F);
    before = shownLeft();
  }
  EXPECT_LT(march()->ElapsedTime().Remaining(), setOut * 0.3F) << "the march's record has the server's new time";

  // None left: the entry offers one for gold; its control buys it (through any gold confirmation)
  // and uses it on the march.
  ASSERT_TRUE(RunUntil([&] { return shows(SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME); }, 300))
      << "with the two spent the entry offers buying one";
  // The control shows the gold it costs: the sample store's 30 for the march speed-up.
  EXPECT_TRUE(RunUntil([&] { return ::vyk::testing::UIProbe::LabelText(*entry()->transform(), SpeedUpsCarouselUI::BUY_AND_USE_PRICE_NAME) == "30"; }, 60))
      << ::vyk::testing::UIProbe::LabelText(*entry()->transform(), SpeedUpsCarouselUI::BUY_AND_USE_PRICE_NAME);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*entry()->gameObject(), SpeedUpsCarouselUI::BUY_AND_USE_BUTTON_NAME));
  ASSERT_TRUE(RunUntil([&] {
    if (Sent("BuyItemNetRequest") > 0) return true;
    auto* prompt = dynamic_cast<PromptUI*>(Stack()->GetTopWindow(PromptUIData::LAYER_NAME));
    if (prompt != nullptr && !prompt->Buttons().empty() && prompt->Buttons().back() != nullptr) {
      ::vyk::testing::UIProbe::Press(*prompt->Buttons().back()->gameObject(), "");
    }
    return false;
  }, 300)) << "no purchase was sent";
  EXPECT_EQ(server->protocol.Received("BuyItemNetRequest").back()["itemId"], itemId);
  ASSERT_TRUE(RunUntil([&] { return Sent("SpeedUpArmyNetRequest") == 3u; }, 300)) << "the bought speed-up was not used";
  EXPECT_TRUE(RunUntil([&] { return shownLeft() > 0.0F && shownLeft() < before * 0.6F; }, 300))
      << "the window shows " << shownLeft() << " s left, " << before << " s before";
}

}  // namespace
}  // namespace vyk::quillon
