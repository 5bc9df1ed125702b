// The search tracker on a panel of its own: the go-to inputs, the map gestures while it is open,
// the opened notice, and closing when another tracker opens.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/InputField.h"
#include "screens/armies/SearchTracker.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class SearchTrackerTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    panel = engine::GameObject::CreateUI("SearchTracker");
    panel->SetActive(false);
    auto* context = panel->AddComponent<SceneModelContext>();
    tracker = panel->AddComponent<SearchTracker>();
    tracker->modelContextBase = context;
    xInput = engine::GameObject::CreateUI("X");
    yInput = engine::GameObject::CreateUI("Y");
    tracker->XLocationInput = xInput->AddComponent<engine::InputField>();
    tracker->YLocationInput = yInput->AddComponent<engine::InputField>();
    tracker->gestures = mapGestures;
    h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
    bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
    tracker->bookmarkManager = bookmarks;
    panel->SetActive(true);
    // The record is read off the main thread: a bounded wait for it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, moved);
    h.bus->AddListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, opened);
  }
  void TearDown() override {
    h.bus->RemoveListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, moved);
    h.bus->RemoveListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, opened);
    engine::DestroyImmediate(xInput);
    engine::DestroyImmediate(yInput);
    engine::DestroyImmediate(panel);
    bookmarks->Dispose();
    GameWindowFixture::TearDown();
  }
  struct Seen {
    void Moved(library::Point2D pCell) { cells.push_back(pCell); }
    void Opened() { ++opens; }
    std::vector<library::Point2D> cells;
    int opens = 0;
  };
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  library::NotifyDelegate<library::Point2D> moved = library::NotifyDelegate<library::Point2D>::From(seen, &Seen::Moved);
  library::NotifyDelegate<> opened = library::NotifyDelegate<>::From(seen, &Seen::Opened);
  engine::GameObject* panel = nullptr;
  std::shared_ptr<BookmarkManager> bookmarks;
  engine::GameObject* xInput = nullptr;
  engine::GameObject* yInput = nullptr;
  SearchTracker* tracker = nullptr;
};

TEST_F(SearchTrackerTest, GoToClampsToTheMapAndIgnoresTextThatIsNoNumber) {
  struct Case {
    std::string x, y;
    bool moves;
    library::Point2D cell;
    std::string shownX, shownY;
  };
  const Case cases[] = {
      {"900", "-5", true, {767, 0}, "767", "0"},
      {"12", "34", true, {12, 34}, "12", "34"},
      {"a", "34", false, {}, "a", "34"},
      {"12", "", false, {}, "12", ""},
  };
  for (const Case& row : cases) {
    seen->cells.clear();
    tracker->XLocationInput->SetText(row.x);
    tracker->YLocationInput->SetText(row.y);
    tracker->OnGoToLocationClicked();
    EXPECT_EQ(tracker->XLocationInput->text(), row.shownX);
    EXPECT_EQ(tracker->YLocationInput->text(), row.shownY);
    if (row.moves) {
      ASSERT_EQ(seen->cells.size(), 1U) << row.x << "," << row.y;
      EXPECT_EQ(seen->cells[0], row.cell);
    } else {
      EXPECT_TRUE(seen->cells.empty()) << row.x << "," << row.y;
    }
  }
}

TEST_F(SearchTrackerTest, OpeningDisablesTheMapGesturesOnceAndAnotherTrackerOpeningClosesIt) {
  ASSERT_TRUE(tracker->IsInitialized()) << "the save record loads";
  EXPECT_TRUE(tracker->IsHidden());
  EXPECT_TRUE(mapGestures->IsEnabled());
  tracker->TriggerMenuSlideTween();
  EXPECT_EQ(seen->opens, 1);
  EXPECT_FALSE(tracker->IsHidden());
  EXPECT_TRUE(tracker->GesturesDisabled());
  EXPECT_FALSE(mapGestures->IsEnabled());
  tracker->TriggerMenuSlideTweenIfHidden();  // shown: nothing
  EXPECT_EQ(seen->opens, 1);
  h.bus->Notify(TrackerNotifications::ON_WARTRACKER_OPENED);
  EXPECT_TRUE(tracker->IsHidden());
  EXPECT_TRUE(tracker->IsMoving());
  engine::DestroyImmediate(panel);
  panel = engine::GameObject::CreateUI("Replacement");
  EXPECT_TRUE(mapGestures->IsEnabled()) << "a destroyed panel gives the gestures back";
}

}  // namespace
}  // namespace vyk::quillon::gametest
