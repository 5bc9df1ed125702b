// The warning of a speed-up that would waste its time, in the client started against the local
// server's sample world: the player opens the speed-up window from the tracker's entry of the
// farm's upgrade and presses the use control of the five-minute speed-up they hold. The sample
// tables hold no level past the farm's second, so the window counts no time left, and with no
// time left the client always asks first, in a prompt with the sample world's texts; only its
// positive button sends the speed-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICarousel.h"
#include "app/runtime/ElapsedTime.h"
#include "core/Value.h"
#include "core/IDataCenter.h"
#include "data/core/GameUtil.h"
#include "logic/actions/IBuildingCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/ItemGameDataStorage.h"
#include "records/StringUtil.h"
#include "screens/economy/production/SpeedUpsCarouselUI.h"
#include "screens/map/ProgressTracker.h"
#include "screens/map/ProgressTrackerHUD.h"
#include "tests/client/installer/BundleClientFixture.h"
#include "tests/support/UIProbe.h"
#include "ui/game/PromptUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {
namespace {

using ::vyk::testing::UIProbe;

// The fixture adds two probes to the base client test, one for what the player sees and one for
// what the server gets, so the test can show that a prompt is open while no request has gone out.
class SpeedUpWarningInstallerTest : public testing::BundleClientTest {
 protected:
  SpeedUpWarningInstallerTest() : BundleClientTest("vyk-speed-up-warning") {}

  // Goes through the layers in the stack's order and returns the first window that casts to T, so
  // the caller needs no layer name. Null means either no stack yet or no such window, which lets a
  // wait poll it while the client is still starting.
  template <class T>
  T* Anywhere() const {
    WindowUIStack* stack = Stack();
    if (stack == nullptr) return nullptr;
    for (const LayerData& layer : stack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        if (auto* typed = dynamic_cast<T*>(window.Get())) return typed;
      }
    }
    return nullptr;
  }

  // Counts the whole list the server holds for the class, not what came since the last call; the
  // test therefore compares it with 0 before the answer and 1 after it.
  size_t Sent(const char* pClass) const { return server->protocol.Received(pClass).size(); }
};

TEST_F(SpeedUpWarningInstallerTest, UsingASpeedUpWithNoTimeLeftAsksFirstAndOnlyContinueSendsIt) {
  ASSERT_NO_FATAL_FAILURE(StartSampleWorldClientUpToTheHud());
  const auto game = container->Resolve<IGameData>();
  const auto center = container->Resolve<library::IDataCenter>();
  ProgressTrackerHUD* tracker = nullptr;
  // The predicate stores the window it finds, so once this wait succeeds the tracker is set and
  // the lookups below use it without a null check.
  ASSERT_TRUE(RunUntil([&] {
    tracker = Anywhere<ProgressTrackerHUD>();
    return tracker != nullptr;
  }, 600)) << "the base opens the tracker's HUD";
  // Takes the first shown row whose name starts with ENTRY; rfind from position 0 tests the prefix
  // alone, so a name with a suffix still matches. The row is looked up again on each call, so a
  // poll sees the list as it stands.
  const auto constructionEntry = [&]() -> engine::GameObject* {
    engine::Transform* list =
        tracker->transform()->Find(std::string(ProgressTrackerHUD::ENTRY_LISTS) + "/" + ProgressTracker::BASE_SLOTS_KEY);
    if (list == nullptr) return nullptr;
    for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
      if (row->name().rfind(ProgressTrackerHUD::ENTRY, 0) == 0) return row;
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return constructionEntry() != nullptr && GameUtil::IsConstructionQueueFree(game.get(), center.get()); },
                       3000))
      << "the construction entry shows and the builder is free";
  auto upgrade = container->Resolve<IBuildingCommands>()->UpgradeBuilding(14, false);
  // A control that exists but is hidden counts as absent, so a wait on this ends only when the
  // player could press it.
  const auto speedUpControl = [&]() -> engine::GameObject* {
    engine::GameObject* row = constructionEntry();
    engine::Transform* control = row != nullptr ? row->transform()->Find(ProgressTrackerHUD::SPEED_UP_BUTTON) : nullptr;
    return control != nullptr && control->gameObject()->activeInHierarchy() ? control->gameObject() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return upgrade->IsFinished() && speedUpControl() != nullptr; }, 600)) << "the entry offers the speed-up";
  ASSERT_TRUE(UIProbe::Press(*constructionEntry(), ProgressTrackerHUD::SPEED_UP_BUTTON));

  // The item's id is the hash of its reference name; it picks the entry in the window and is
  // looked for again in the request sent.
  const int32_t itemId = StringUtil::GetStringHash("Item_Speedup_5m");
  // An entry counts only if it is shown, carries a player item record with the wanted id and has
  // its own use control visible. Null also covers a window that is not open yet.
  const auto entry = [&]() -> UIModelContextBase* {
    SpeedUpsCarouselUI* window = OnLayer<SpeedUpsCarouselUI>(SpeedUpsCarouselUIData::LAYER_NAME);
    UIArray* items = window != nullptr ? window->SpeedupItemsArray() : nullptr;
    if (items == nullptr) return nullptr;
    for (UIModelContextBase* item : items->GetItems<UIModelContextBase>()) {
      const auto data = item->GetContextData().AsRecordOfKind<const data::PlayerItemData>();
      engine::Transform* use = item->transform()->Find(SpeedUpsCarouselUI::USE_BUTTON_NAME);
      if (item->gameObject()->activeInHierarchy() && data && data->ItemId == itemId && use != nullptr &&
          use->gameObject()->activeInHierarchy()) {
        return item;
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return entry() != nullptr; }, 600)) << "the speed-up window lists the held five-minute speed-up";
  // What the main display's countdown has left, in seconds.
  const auto shownLeft = [&] {
    SpeedUpsCarouselUI* window = OnLayer<SpeedUpsCarouselUI>(SpeedUpsCarouselUIData::LAYER_NAME);
    UIModelContextBase* main = window != nullptr && window->Carousel() != nullptr ? window->Carousel()->GetMainDisplay() : nullptr;
    library::Value left;
    if (main == nullptr || !main->SearchWithKey("TimeRemaining", left, true)) return -1.0F;
    const auto countdown = left.AsRecordOfKind<const library::ElapsedTime>();
    return countdown ? countdown->Remaining() : -1.0F;
  };
  // The sample tables hold no third level of the farm, so its upgrade has no duration and the
  // window counts nothing left: a speed-up of any size is more than is left.
  EXPECT_EQ(shownLeft(), 0.0F);
  ASSERT_TRUE(UIProbe::Press(*entry()->gameObject(), SpeedUpsCarouselUI::USE_BUTTON_NAME));

  PromptUI* prompt = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    prompt = OnLayer<PromptUI>(PromptUIData::LAYER_NAME);
    return prompt != nullptr;
  }, 600)) << "the use asks first";
  EXPECT_EQ(UIProbe::LabelText(*prompt->transform(), "Title"), "Use item");
  const std::string content = UIProbe::LabelText(*prompt->transform(), "Contents");
  EXPECT_NE(content.find("5-minute speed-up"), std::string::npos) << content;
  const std::string asked = " gives more time than is left. Use it anyway?";
  // Guards the subtraction below: the sizes are unsigned, so a text shorter than the 45 characters
  // of the ending would wrap to a huge offset and substr would throw. A text of 62 characters is
  // compared from offset 17.
  ASSERT_GE(content.size(), asked.size()) << content;
  EXPECT_EQ(content.substr(content.size() - asked.size()), asked) << content;
  const auto buttons = prompt->Buttons();
  std::vector<std::string> shown;
  for (PromptButton* button : buttons) {
    // Hidden labels are searched too, and a button without one adds a placeholder, so it shows up
    // as a mismatch in the list instead of a null access.
    const engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    shown.push_back(label != nullptr ? label->text() : std::string("(no label)"));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Cancel", "Continue"}));
  // The predicate never holds, so the wait runs to its limit of 10 and gives a request sent too
  // early the chance to arrive before the count is checked.
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(Sent("SpeedupBuildingNetRequest"), 0U) << "nothing is sent before the answer";

  // The tap below takes the last button, which must exist and, by the order compared above, is
  // "Continue".
  ASSERT_EQ(buttons.size(), 2U);
  ASSERT_NE(UIProbe::Tap(*buttons.back()->gameObject()), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Sent("SpeedupBuildingNetRequest") == 1U; }, 600)) << "continue sends the speed-up";
  // The id is searched as decimal text in the whole dumped request, so the check does not depend
  // on the name of the field that holds it.
  EXPECT_EQ(server->protocol.Received("SpeedupBuildingNetRequest").back().dump().find(std::to_string(itemId)) != std::string::npos, true)
      << server->protocol.Received("SpeedupBuildingNetRequest").back().dump();
}

}  // namespace
}  // namespace vyk::quillon
