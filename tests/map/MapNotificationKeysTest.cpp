/*
 * Checks the text of the map's notification and shared-data keys against literals, so that a
 * renamed or mistyped key fails a test instead of leaving a listener silent. One test walks a
 * table that pairs each key's OriginalValue with its full text, then compares keys of a second
 * class, found one namespace up, with the map's own. The other covers the shared-data record keys
 * and the map size. Neither test changes any state, so they can run in either order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/flow/MapNotifications.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/MapSharedData.h"

namespace vyk::quillon::map {
namespace {

// Scripts, windows of other features and the lower layers' copies name these keys by their text,
// so every string is pinned here as it is written outside the client.
TEST(MapNotificationKeysTest, EveryKeyIsItsPublishedTextAndTheLowerLayersCopiesAreTheSameKeys) {
  // The two sides of a row come from separate places: actual is read from the key, expected is
  // typed out in full. If expected were built from PREFIX, a wrong prefix would change both sides
  // alike and still pass.
  struct Case {
    const std::string& actual;
    const char* expected;
  };
  // The rows are listed by hand, so a new key is checked only once it has a row here.
  const Case cases[] = {
      {MapNotifications::MAP_SCENE_LOADED.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_SCENE_LOADED"},
      {MapNotifications::MAP_CAMERA_MOVE_TO_CELL.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL"},
      {MapNotifications::MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE.OriginalValue(),
       "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_NO_SELECT_CHANGE"},
      {MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE.OriginalValue(),
       "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE"},
      {MapNotifications::MAP_CAMERA_MOVE_TO_HOME.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_HOME"},
      {MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION.OriginalValue(),
       "VYK.Quillon.MapNotifications.MAP_SHOW_TELEPORT_AT_POSITION"},
      {MapNotifications::MAP_TELEPORT_TO_POSITION.OriginalValue(),
       "VYK.Quillon.MapNotifications.MAP_TELEPORT_TO_POSITION"},
      {MapNotifications::MAP_ARMY_RETURN_HOME.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_ARMY_RETURN_HOME"},
      {MapNotifications::MAP_SELECT_GROUND.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_SELECT_GROUND"},
      {MapNotifications::RESET_SELECTION.OriginalValue(), "VYK.Quillon.MapNotifications.RESET_SELECTION"},
      {MapNotifications::SELECTION_MENU_SHOWN.OriginalValue(), "VYK.Quillon.MapNotifications.SELECTION_MENU_SHOWN"},
      {MapNotifications::SELECTION_MENU_CLOSED.OriginalValue(), "VYK.Quillon.MapNotifications.SELECTION_MENU_CLOSED"},
      {MapNotifications::MAP_SELECT_ENTITY.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_SELECT_ENTITY"},
      {MapNotifications::MAP_RANDOM_TELEPORTATION.OriginalValue(),
       "VYK.Quillon.MapNotifications.MAP_RANDOM_TELEPORTATION"},
      {MapNotifications::MAP_TELEPORT.OriginalValue(), "VYK.Quillon.MapNotifications.MAP_TELEPORT"},
      {MapNotifications::ADD_BOOKMARK.OriginalValue(), "VYK.Quillon.MapNotifications.ADD_BOOKMARK"},
      {MapNotifications::DELETE_BOOKMARK.OriginalValue(), "VYK.Quillon.MapNotifications.DELETE_BOOKMARK"},
      {MapNotifications::TOGGLE_BOOKMARK.OriginalValue(), "VYK.Quillon.MapNotifications.TOGGLE_BOOKMARK"},
      {MapNotifications::DEBUG_SPEED_UP_MARCH.OriginalValue(), "VYK.Quillon.MapNotifications.DEBUG_SPEED_UP_MARCH"},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every row that differs.
    EXPECT_EQ(c.actual, c.expected);
    // rfind with start position 0 can match only at index 0, so 0U means the text begins with
    // PREFIX; otherwise the result is npos.
    EXPECT_EQ(c.actual.rfind(MapNotifications::PREFIX, 0), 0U) << c.actual;
  }
  // The loop would also accept a shorter prefix, such as "VYK.", so the full prefix needs its own
  // check.
  EXPECT_STREQ(MapNotifications::PREFIX, "VYK.Quillon.MapNotifications.");

  // A window below the map raises these through its own copy; the map listens on its own keys.
  using Lower = quillon::MapNotifications;
  EXPECT_TRUE(Lower::MAP_CAMERA_MOVE_TO_CELL.Equals(MapNotifications::MAP_CAMERA_MOVE_TO_CELL));
  EXPECT_TRUE(Lower::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE.Equals(
      MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE));
  EXPECT_TRUE(Lower::RESET_SELECTION.Equals(MapNotifications::RESET_SELECTION));
  EXPECT_TRUE(Lower::MAP_SHOW_TELEPORT_AT_POSITION.Equals(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION));
  EXPECT_TRUE(Lower::MAP_TELEPORT_TO_POSITION.Equals(MapNotifications::MAP_TELEPORT_TO_POSITION));
  EXPECT_TRUE(Lower::MAP_RANDOM_TELEPORTATION.Equals(MapNotifications::MAP_RANDOM_TELEPORTATION));
}

TEST(MapNotificationKeysTest, TheRecordsKeysAndTheMapSize) {
  // STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(MapSharedData::KEY, "VYK.Quillon.MapSharedData");
  EXPECT_STREQ(MapPlayerSharedData::KEY, "VYK.Quillon.MapPlayerSharedData");
  EXPECT_STREQ(MapSelectionSharedData::KEY, "VYK.Quillon.MapSelectionShareData");  // "Share", as published
  EXPECT_EQ(MapSharedData::MAP_SIZE_IN_TILES, library::Point2D(768, 768));
}

}  // namespace
}  // namespace vyk::quillon::map
