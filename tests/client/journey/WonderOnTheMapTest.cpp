// The central wonder of the sample world's static terrain under the player's finger: the whole
// client against the local server's sample world, from the base's HUD to the map by the navigation
// bar. A tap on one of the wonder's cells opens the radial menu on the piece, which names its kind
// and place from the wonder's display package group and shows the wonder's countdown bar: the time
// left to the wonder's fixed opening on the client's clock, over the localised start label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "app/runtime/Time.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "screens/map/RadialMenuProgressItem.h"
#include "screens/radial/RadialMenuUI.h"
#include "tests/client/journey/WholeClientSession.h"

namespace vyk::quillon::journey {
namespace {

// The wonder covers (7, 8) to (8, 9), south-west of the base at (10, 12).
constexpr library::Point2D WONDER_CELL{8, 9};
// The client-clock second at which the wonder's countdown ends.
constexpr float WONDER_OPENS_AT = 4446000.0F;

class WonderOnTheMap : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("WonderOnTheMap", "wonder-on-the-map"); }
  void TearDown() override { EndSession(30); }
};

std::string Shown(UIModelContextBase* pContext, const char* pKey) {
  std::string value;
  if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
  return value;
}

TEST_F(WonderOnTheMap, ATapOnTheWonderShowsItsPlaceAndItsCountdown) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(EnterTheMapFromTheBaseHud());

  ASSERT_TRUE(client->TapMapCell(WONDER_CELL)) << "the map's ground cannot be tapped";
  radial::RadialMenuUI* menu = nullptr;
  ASSERT_TRUE(client->RunUntil([&] {
    menu = client->Find<radial::RadialMenuUI>("RadialMenu");
    return menu != nullptr && Shown(menu->MainContext.Get(), radial::RadialMenuUI::TARGET_KEY) == "StaticTerrain";
  }, 600)) << "the tap on the wonder opened no radial menu on it; " << client->WindowStacks();
  UIModelContextBase* shown = menu->MainContext.Get();
  EXPECT_EQ(Shown(shown, "Type"), "Central Wonder");
  EXPECT_EQ(Shown(shown, "OwnerName"), "The Old Spire");

  ASSERT_NE(menu->Items(), nullptr);
  RadialMenuProgressItem* bar = nullptr;
  std::string left;
  ASSERT_TRUE(client->RunUntil([&] {
    const auto& items = menu->Items()->ItemList;
    bar = items.empty() ? nullptr : items[0].Get();
    left = bar != nullptr && bar->ProgressLabel ? bar->ProgressLabel->text() : std::string();
    return bar != nullptr && bar->gameObject()->activeInHierarchy() && !left.empty();
  }, 600)) << "the wonder's menu shows no countdown";
  const float now = library::Time::Default().RealTime();
  const auto leftAt = [](float pNow) { return GameText::GetTimeStringFrom(static_cast<int32_t>(std::max(0.0F, WONDER_OPENS_AT - pNow))); };
  EXPECT_TRUE(left == leftAt(now) || left == leftAt(now - 1.0F)) << "the countdown reads " << left << ", not " << leftAt(now);
  ASSERT_TRUE(bar->SliderLabel);
  EXPECT_EQ(bar->SliderLabel->text(), "Starts in ");
  EXPECT_EQ(ErrorCount(), 0U) << (ErrorCount() > 0 ? ErrorsSince(0).front() : std::string());
}

}  // namespace
}  // namespace vyk::quillon::journey
