// The bookmark window on its built scene: the labels of an empty cell and of a resource tile,
// the notification it raises with the note as submitted, and the close button that raises none.

#include <gtest/gtest.h>

#include "tests/ui/windows/WindowTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "core/UserSharedData.h"
#include "map/armies/BookmarkManager.h"
#include "player/UserInfo.h"
#include "map/model/MapEntityRadialTarget.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "screens/armies/BookmarkCreateUI.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// An occupying army of which the tests vary just the player id. The name is held apart from the
// expected text PLAYER 1001, so a label built from the name instead of the id would fail the
// comparison.
class Occupant final : public map::IMapResourceArmyInfo {
 public:
  explicit Occupant(int64_t pPlayer) : player(pPlayer) {}
  int64_t ArmyId() const override { return 7001; }
  int64_t PlayerId() const override { return player; }
  const std::string& PlayerName() const override { return name; }
  float LootingPercentage() const override { return 0; }
  float CurrentLootedAmount() const override { return 0; }
  float ExpectedLootedAmount() const override { return 0; }
  float RemainingOccupationTime() const override { return 0; }
  float TotalOccupationTime() const override { return 0; }
  int64_t player;
  std::string name = "Real Name";
};

// One tile at cell (5, 42) with entity number 4242. The tests reuse it for other kinds of entity
// by changing type, while the number, the cell and the level stay the same.
class ResourceTile final : public map::IMapResourceEntity {
 public:
  // The id is put together on each call, so a type set after construction still shows in it. It
  // has to be set before the window is opened.
  map::MapEntityId Id() const override { return {4242, type}; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return {5, 42}; }
  engine::Vector2 Focus() const override { return {5, 42}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell.x == 5 && pCell.y == 42; }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int32_t ResourceType() const override { return 0; }
  int32_t Level() const override { return 1; }
  int64_t CurrentResourceAmount() const override { return 0; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::shared_ptr<const map::IMapResourceArmyInfo> OccupyingArmyInfo() const override { return occupant; }
  bool IsOccupied() const override { return occupant != nullptr; }
  // Null means nobody holds the tile. IsOccupied and OccupyingArmyInfo both read this pointer, so
  // the two answers cannot disagree.
  std::shared_ptr<const map::IMapResourceArmyInfo> occupant;
  map::MapEntityType type = map::MapEntityType::Resource;
};

// The signed-in user. Its id decides whether an occupant is shown in the self or in the other
// wording, and the blocked player calls give empty answers.
class CurrentUser final : public UserSharedData {
 public:
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override { return user; }
  int64_t CurrentUserPower() const override { return 0; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
  std::shared_ptr<IUserInfo> user;
};

// Keeps the two bookmark notifications in two separate lists, so that a test can check which one
// was raised and also that the other was not.
class BookmarkCreateUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // Runs before a test body does, so a test that wants different starting labels can register
    // the same scene name again before it calls Open.
    BookmarkCreateUI::RegisterScene();
    // The made-up tags around {0} make the chosen colour text visible in the label: an occupant
    // with the user's own id 1001 reads "<self>PLAYER 1001</self>", while 2002 comes out between
    // the other tags.
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"},
                       {"EMPTY_MAPTILE", "Empty land"},
                       {"MAPTILE_UNOCCUPIED_TEXT", "Unoccupied"},
                       {"MAPTILE_OCCUPIED_BY_TEXT", "Held by {0}"},
                       {"MAPTILE_OWNER_SELF_COLOR", "<self>{0}</self>"},
                       {"MAPTILE_OWNER_ALLY_COLOR", "<ally>{0}</ally>"},
                       {"MAPTILE_OWNER_OTHER_COLOR", "<other>{0}</other>"}});
    auto users = std::make_shared<CurrentUser>();
    users->user = std::make_shared<UserInfo>(1001, "Me", 1);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(users));
    // Both listeners capture the fixture and append to its vectors, in the order the notifications
    // arrive. The first carries an entity number and the note.
    h.bus->AddListener(BookmarkNotifications::CREATE_BOOKMARK,
                       library::NotifyDelegate<int64_t, std::string>([this](int64_t pId, const std::string& pNote) {
                         entities.emplace_back(pId, pNote);
                       }));
    // An empty cell has no entity number, so its notification carries the cell itself.
    h.bus->AddListener(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK,
                       library::NotifyDelegate<library::Point2D, std::string>(
                           [this](library::Point2D pCell, const std::string& pNote) { cells.emplace_back(pCell, pNote); }));
  }
  // The texts are reached through static calls and would outlast this fixture, so they are cleared
  // here and each test starts from those set in SetUp.
  void TearDown() override {
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Returns the top window of the bookmark layer once the opening has settled, or null when there
  // is none of this type. Callers check for null before they read a label.
  BookmarkCreateUI* Open(std::shared_ptr<BookmarkCreateUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    return Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME);
  }
  // An ASSERT needs a function that returns void and leaves just that function, so after a failed
  // press the test body still goes on to its own checks.
  static void Press(BookmarkCreateUI* pWindow, const char* pButton) {
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*pWindow->gameObject(), pButton)) << pButton;
  }

  std::vector<std::pair<int64_t, std::string>> entities;
  std::vector<std::pair<library::Point2D, std::string>> cells;
};

// Cell (5, 42) is padded to three digits on each axis, and the bookmark goes out with the plain
// numbers 5 and 42, not with the padded text.
TEST_F(BookmarkCreateUITest, AnEmptyCellShowsItsPaddedCellAndSendsAnEmptyNoteWhenNoneWasGiven) {
  BookmarkCreateUI* window = Open(std::make_shared<BookmarkCreateUIData>(library::Point2D{5, 42}));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->NameLabel->text(), "Empty land");
  EXPECT_EQ(window->OccupiedLabel->text(), "Unoccupied");
  EXPECT_EQ(window->PosLabel->text(), "X:005 Y:042");
  // No onEndEdit is raised before this press, so the window sends the note it started with.
  Press(window, "CreateButton");
  Settle();
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(cells[0].first.x, 5);
  EXPECT_EQ(cells[0].first.y, 42);
  EXPECT_EQ(cells[0].second, "") << "never submitted: the empty note";
  EXPECT_TRUE(entities.empty());
  EXPECT_EQ(Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME), nullptr) << "the window closed itself";
}

// Runs the user's own id, a foreign id and an unoccupied tile through the same steps. The
// fixture's lists are not cleared between cases, so the bookmarks add up.
TEST_F(BookmarkCreateUITest, AnOccupiedResourceNamesItsPlayerByIdAndTheNoteGoesAsSubmitted) {
  struct Case {
    int64_t occupant;
    std::string owner;
  };
  const Case cases[] = {{1001, "Held by <self>PLAYER 1001</self>"}, {2002, "Held by <other>PLAYER 2002</other>"}, {0, "Unoccupied"}};
  for (const Case& c : cases) {
    auto tile = std::make_shared<ResourceTile>();
    // Occupant 0 stands for no army at all, not for a player numbered 0: the pointer stays null
    // and the label must read "Unoccupied".
    if (c.occupant != 0) tile->occupant = std::make_shared<Occupant>(c.occupant);
    BookmarkCreateUI* window =
        Open(std::make_shared<BookmarkCreateUIData>(std::make_shared<map::MapEntityRadialTarget>(tile)));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->OccupiedLabel->text(), c.owner);
    EXPECT_EQ(window->PosLabel->text(), "X:005 Y:042");
    // Raises the input's event directly in place of typing. The spaces on both sides would reveal
    // any trimming on the way to the notification.
    window->NoteInput->onEndEdit.Invoke(std::string("  gold  "));
    Press(window, "CreateButton");
    Settle();
  }
  // Three cases with one press each give three entries. The size is asserted before the first
  // entry is read, because indexing an empty vector is undefined.
  ASSERT_EQ(entities.size(), 3U);
  EXPECT_EQ(entities[0].first, 4242);
  EXPECT_EQ(entities[0].second, "  gold  ") << "no trimming";
  EXPECT_TRUE(cells.empty());
}

// The window is a copy of its scene: the labels a player sees are filled, and the note typed in
// the input a player sees goes with the bookmark.
TEST_F(BookmarkCreateUITest, TheShownLabelsAreFilledAndTheNoteTypedInTheShownInputIsSent) {
  BookmarkCreateUI* window = Open(std::make_shared<BookmarkCreateUIData>(library::Point2D{5, 42}));
  ASSERT_NE(window, nullptr);
  // Finds objects by their name beneath the window and not through the window's fields, so a field
  // bound to some other object cannot hide an unfilled label.
  const auto shown = [&](const char* pName) { return window->transform()->Find(pName)->gameObject(); };
  EXPECT_EQ(shown("NameLabel")->GetComponent<engine::Text>()->text(), "Empty land");
  EXPECT_EQ(shown("PosLabel")->GetComponent<engine::Text>()->text(), "X:005 Y:042");
  EXPECT_TRUE(IsOwnPart(window->OccupiedLabel.Get(), window));
  // Compares pointers: the field must refer to the very object found beneath this window, not to
  // one that merely looks the same.
  EXPECT_EQ(window->LocationMeshUI.Get(), shown("LocationMeshUI"));
  // Goes through the input found by name, so the note arrives as "camp" just when the window
  // listens to that input.
  shown("NoteInput")->GetComponent<engine::InputField>()->onEndEdit.Invoke(std::string("camp"));
  Press(window, "CreateButton");
  Settle();
  ASSERT_EQ(cells.size(), 1U);
  EXPECT_EQ(cells[0].second, "camp");
}

TEST_F(BookmarkCreateUITest, AKindOfPlaceWithoutWordingIsLoggedKeepsTheLabelsAndCanStillBeBookmarked) {
  auto place = std::make_shared<ResourceTile>();
  // The kind reported by the tile is what the window has no wording for. Its number, 6, is the one
  // expected in the logged message below.
  place->type = map::MapEntityType::TeleportPlacement;
  // Has to exist before Open, because the message is logged while the window fills its labels.
  testing::LogCapture log;
  BookmarkCreateUI* window = Open(std::make_shared<BookmarkCreateUIData>(std::make_shared<map::MapEntityRadialTarget>(place)));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(log.CountContaining("no labels for map entity type 6"), 1U);
  EXPECT_EQ(window->NameLabel->text(), "") << "the labels stay as they were";
  EXPECT_EQ(window->OccupiedLabel->text(), "");
  Press(window, "CreateButton");
  Settle();
  ASSERT_EQ(entities.size(), 1U) << "the bookmark is still made";
  EXPECT_EQ(entities[0].first, 4242);
}

// Checks both lists, since a bookmark could leave by either notification, and then that the window
// is gone from its layer.
TEST_F(BookmarkCreateUITest, TheCloseButtonRaisesNothing) {
  BookmarkCreateUI* window = Open(std::make_shared<BookmarkCreateUIData>(library::Point2D{1, 2}));
  ASSERT_NE(window, nullptr);
  Press(window, "CloseButton");
  Settle();
  EXPECT_TRUE(cells.empty());
  EXPECT_TRUE(entities.empty());
  EXPECT_EQ(Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The window's scene with labels that already hold texts: a march leaves them as they are and is
// still bookmarked by its entity id; another place in the same scene has all three written.
TEST_F(BookmarkCreateUITest, AMarchKeepsTheLabelsTheWindowHeldAndIsStillBookmarkedByItsEntityId) {
  // Uses the scene name that SetUp registered, so the windows opened below start from these texts.
  // An untouched label can then be told from one that was written with an empty text.
  engine::SceneManager::RegisterScene(BookmarkCreateUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI(BookmarkCreateUIData::SCENE_NAME);
    // BuildTemplate comes first because the window component and its labels are read from the root
    // right after it.
    BookmarkCreateUI::BuildTemplate(root);
    auto* shown = root->GetComponent<BookmarkCreateUI>();
    shown->NameLabel->SetText("shown name");
    shown->OccupiedLabel->SetText("shown owner");
    shown->PosLabel->SetText("shown cell");
  });
  auto march = std::make_shared<ResourceTile>();
  // The object is still a resource tile in code. The reported type alone makes the window treat it
  // as a march.
  march->type = map::MapEntityType::MarchingArmy;
  BookmarkCreateUI* window = Open(std::make_shared<BookmarkCreateUIData>(std::make_shared<map::MapEntityRadialTarget>(march)));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->NameLabel->text(), "shown name");
  EXPECT_EQ(window->OccupiedLabel->text(), "shown owner");
  EXPECT_EQ(window->PosLabel->text(), "shown cell");
  Press(window, "CreateButton");
  Settle();
  ASSERT_EQ(entities.size(), 1U);
  EXPECT_EQ(entities[0].first, 4242);

  struct Case {
    library::Point2D cell;
    const char* shown;
  };
  // The padding counts digits and leaves the sign out: -5 becomes "-005", four characters, while
  // 767 already has three digits and gets no zeros.
  const Case cases[] = {{{-5, 42}, "X:-005 Y:042"}, {{0, -1}, "X:000 Y:-001"}, {{767, 7}, "X:767 Y:007"}};
  for (const Case& c : cases) {
    window = Open(std::make_shared<BookmarkCreateUIData>(c.cell));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NameLabel->text(), "Empty land");
    EXPECT_EQ(window->OccupiedLabel->text(), "Unoccupied");
    EXPECT_EQ(window->PosLabel->text(), c.shown);
    // Closing before the next case keeps the windows from piling up on the layer, so the next Open
    // returns the window of its own cell.
    Press(window, "CloseButton");
    Settle();
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
