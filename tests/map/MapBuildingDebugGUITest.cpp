// The map's selected-base developer panel: its labels and where it stands.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <algorithm>
#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "map/model/MapBase.h"
#include "map/model/MapSelectionSharedData.h"
#include "platform/di/Container.h"
#include "map/tools/MapDebugMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon::map {
namespace {

// The panel follows the map selection record: a selected base is shown (at the screen's origin
// while no map camera is published), any other selection hides it.
TEST(MapBuildingDebugGUITest, ASelectedBaseIsShownNearItsScreenPositionUntilDeselected) {
  // The engine loop is declared before the other locals, so it is destroyed after them.
  engine::Engine loop;
  // The resolution is fixed because the expected panel positions below are worked out for 1280 x
  // 720.
  engine::Screen::SetResolution(1280, 720);
  di::Container container;
  auto center = std::make_shared<library::DataCenter>();
  container.BindInstance<library::IDataCenter>(center);
  // This stores a raw pointer to a local container, which is why the test sets it back to null
  // before it returns.
  library::GameContainer::SetDiContainer(&container);
  // The test keeps the concrete type for its setters and hands the same object to the data center
  // as MapSelectionSharedData. A change made here is announced with NotifyChange and then needs a
  // loop step before the labels are read.
  auto selection = std::make_shared<MapSelectionShareDataInternal>();
  auto record = center->CreateDataContainer<MapSelectionSharedData>(MapSelectionSharedData::KEY,
                                                                   std::shared_ptr<MapSelectionSharedData>(selection));
  auto* panel = engine::GameObject::Create("Debug")->AddComponent<MapBuildingDebugGUI>();
  auto base = std::make_shared<MapBase>(41, 0, 77, "a", 3, nullptr, library::Point2D(2, 5), nullptr);
  // The lookup wants the whole label text and reads the last GUI pass, so a result is current only
  // after a Step.
  auto drew = [](const std::string& pText) {
    const auto& labels = engine::GUI::LastPassLabels();
    return std::find(labels.begin(), labels.end(), pText) != labels.end();
  };
  loop.Step(0.1F);
  EXPECT_FALSE(drew("Map Building")) << "nothing without a base";
  selection->SetSelectedEntity(base);
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_TRUE(drew("Id: 41"));
  EXPECT_TRUE(drew("PlayerId: 77"));
  EXPECT_TRUE(drew("Coord: " + library::Point2D(2, 5).ToString()));
  EXPECT_EQ(panel->LastPanelPosition(), engine::Vector2(0, 600)) << "the origin on 1280 x 720";
  // Together the two positions show a flipped vertical axis and a result held on screen: y 0 gives
  // 600 and y 700 gives 0, while x 1275 is pulled back to 1130, which is 150 short of the width.
  EXPECT_EQ(MapBuildingDebugGUI::PanelPosition(engine::Vector2(1275, 700), 1280, 720), engine::Vector2(1130, 0));
  // Another kind of entity selected: the panel goes.
  auto other = std::make_shared<MapBase>(42, 0, 78, "b", 1, nullptr, library::Point2D(3, 5), nullptr);
  // Choosing a ground cell also drops the selected entity, so the panel has no base left to
  // describe.
  selection->SetSelectedGroundCell(library::Point2D(9, 9));
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_FALSE(drew("Id: 41")) << "the ground selection hides the panel";
  selection->SetSelectedEntity(other);
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_TRUE(drew("Id: 42")) << "another base selected";
  selection->Reset();
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_FALSE(drew("Id: 42"));
  // The panel is destroyed while the container is still registered; the pointer is cleared after
  // that, before the container goes out of scope.
  engine::DestroyImmediate(panel->gameObject());
  library::GameContainer::SetDiContainer(nullptr);
}

TEST(MapMarchCreationDebugGUITest, TheGroundSelectionOffersThePanelWhoseSendOnlyClosesIt) {
  engine::Engine loop;
  di::Container container;
  auto center = std::make_shared<library::DataCenter>();
  container.BindInstance<library::IDataCenter>(center);
  library::GameContainer::SetDiContainer(&container);
  auto selection = std::make_shared<MapSelectionShareDataInternal>();
  auto record = center->CreateDataContainer<MapSelectionSharedData>(MapSelectionSharedData::KEY,
                                                                   std::shared_ptr<MapSelectionSharedData>(selection));
  auto* panel = engine::GameObject::Create("Troops")->AddComponent<MapMarchCreationDebugGUI>();
  // The search covers all drawn elements and not just the labels, because the text looked for
  // belongs to a button.
  auto drew = [](const std::string& pText) {
    for (const auto& element : engine::GUI::LastPassElements()) {
      if (element.text == pText) return true;
    }
    return false;
  };
  loop.Step(0.1F);
  EXPECT_FALSE(drew(MapMarchCreationDebugGUI::OPEN_BUTTON)) << "no ground selected";
  selection->SetSelectedGroundCell(library::Point2D(3, 4));
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_TRUE(drew(MapMarchCreationDebugGUI::OPEN_BUTTON));
  // A scripted press is taken up by the next GUI pass, so the flag is checked after another Step.
  engine::GUI::ScriptPress(MapMarchCreationDebugGUI::OPEN_BUTTON);
  loop.Step(0.1F);
  EXPECT_TRUE(panel->isShowingWindow);
  // Sliders are addressed by index: 0 sets the bikes and 1 the cars. The values are chosen to show
  // the conversion: 57.9 becomes 57 and 500 is held at 200.
  engine::GUI::ScriptSlide(0, 57.9F);
  engine::GUI::ScriptSlide(1, 500.0F);
  // The ground selection ends in the same step that applies the sliders, which shows that the open
  // window keeps working from its own flag and not from the selection.
  selection->Reset();
  record->NotifyChange();
  loop.Step(0.1F);
  EXPECT_EQ(panel->bikeQuantity, 57) << "truncated";
  EXPECT_EQ(panel->carQuantity, 200) << "within 0 to 200";
  EXPECT_TRUE(panel->isShowingWindow) << "it stays after the ground selection ends";
  engine::GUI::ScriptPress("Send");
  loop.Step(0.1F);
  EXPECT_FALSE(panel->isShowingWindow);
  engine::DestroyImmediate(panel->gameObject());
  library::GameContainer::SetDiContainer(nullptr);
}

}  // namespace
}  // namespace vyk::quillon::map

#endif  // VYK_DEBUG
