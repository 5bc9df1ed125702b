// The scan window on its built scene: the action buttons by allegiance, the cell it shows, the
// bookmark it raises and what closes it.

#include <gtest/gtest.h>

#include "platform/engine/Button.h"

#include <memory>
#include <utility>
#include <string>

#include <nlohmann/json.hpp>

#include "app/services/IStoreGenericManager.h"
#include "binding/context/SceneModelContext.h"
#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/PlayerHoldings.h"
#include "log/Debug.h"
#include "map/armies/IScanManager.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapNotifications.h"
#include "screens/armies/BookmarkCreateUI.h"
#include "screens/armies/ScanUI.h"
#include "data/core/DisplayPackageGameData.h"
#include "records/CSVToJSONUtil.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/library/UIUtils.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// A player base of another player at (7, 45).
class EnemyBase final : public IRadialMenuTarget {
 public:
  RadialTargetType IdType() const override { return RadialTargetType::PlayerBase; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return location; }
  engine::Vector2 Focus() const override { return {static_cast<float>(location.x), static_cast<float>(location.y)}; }
  bool IsMovingEntity() const override { return false; }
  // The local user record made in SetUp has id 1, so the default owner 9 makes this another
  // player's base; a test that sets owner to 1 turns the same object into the player's own.
  std::optional<int64_t> PlayerId() const override { return owner; }
  std::optional<int64_t> ArmyId() const override { return std::nullopt; }
  std::optional<int64_t> RallyId() const override { return std::nullopt; }
  std::optional<library::Point2D> Origin() const override { return std::nullopt; }
  std::optional<library::Point2D> Destination() const override { return std::nullopt; }
  bool MarkForReturn() override { return false; }
  bool IsOccupied() const override { return false; }
  std::optional<Occupant> OccupyingArmy() const override { return std::nullopt; }
  std::optional<int32_t> RelicCityAllianceId() const override { return std::nullopt; }
  std::optional<bool> IsAvailableToTeleport() const override { return std::nullopt; }
  int64_t owner = 9;
  // Location and Focus both read this field, so moving the base before the window opens changes
  // the two together.
  library::Point2D location{7, 45};
};

// Shared ground for the scan window tests. SetUp binds the game data, the local user and the
// scene, Open puts a window on the stack and returns it, and the bookmark listener collects the
// cells the window announces. Derived fixtures change the tables through Tables() and add their
// own services after this SetUp has run.
class ScanUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // Tables() is virtual and SetUp runs on the fully built fixture, so a derived fixture's
    // override is the one called here. The same call made from a constructor would reach the base
    // version.
    container.BindInstance<IGameData>(Tables());
    UIModelContextBase::InitializeGameSystems();
    // Player 1 is the local user. Whether a target counts as the player's own or as an enemy
    // follows from comparing its owner with this id.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
    // The template holds plain placeholders without a width, so the zeros expected in "X:007
    // Y:045" have to be put there by the code under test.
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}});
    ScanUI::RegisterScene();
    h.bus->AddListener(map::MapNotifications::ADD_BOOKMARK, bookmarked);
  }
  // The bookmark listener is taken off the bus before the base fixture is torn down, and the same
  // stored delegate is handed over as in SetUp so the bus can match it.
  void TearDown() override {
    h.bus->RemoveListener(map::MapNotifications::ADD_BOOKMARK, bookmarked);
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // The game data the window reads (no tables here).
  virtual std::shared_ptr<IGameData> Tables() { return std::make_shared<testing::NullGameData>(); }
  // Opens a window without a radial menu, which is the last argument. Settle has to run before
  // Top, since the tests look for windows on the layer after pending work is done. The result is a
  // plain pointer that the caller does not own; callers assert it is not null and must not use it
  // after the window has closed.
  ScanUI* Open(std::shared_ptr<IRadialMenuTarget> pTarget) {
    Stack()->OpenWindow(std::make_shared<ScanUIData>(1, std::move(pTarget), std::nullopt, nullptr));
    Settle();
    return Top<ScanUI>(ScanUIData::LAYER_NAME);
  }
  struct Seen {
    // The text sent along with the cell is dropped, so the tests check where a bookmark points and
    // not how it is named.
    void Add(library::Point2D pCell, std::string) { cells.push_back(pCell); }
    std::vector<library::Point2D> cells;
  };
  // Must stay declared before the delegate below: members are initialised in declaration order,
  // and the delegate's initialiser already uses this object.
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  // Kept as a member because the same delegate is needed twice, once to add the listener and once
  // to remove it.
  library::NotifyDelegate<library::Point2D, std::string> bookmarked =
      library::NotifyDelegate<library::Point2D, std::string>::From(seen, &Seen::Add);
};

// A press on a control of the window, as a player's; false when there is none or it is hidden.
bool PressOn(ScanUI* pWindow, const char* pName) {
  // activeInHierarchy also covers hidden parents, which activeSelf would miss. The null test comes
  // first, so a missing control gives false and is not dereferenced.
  engine::Transform* control = pWindow->transform()->Find(pName);
  return control != nullptr && control->gameObject()->activeInHierarchy() && vyk::testing::UIProbe::Press(*pWindow->gameObject(), pName);
}

// With the default base, owner 9 at (7, 45), each coordinate is filled up to three digits: 7
// becomes 007 and 45 becomes 045. The model values are checked first, then the states really shown
// in the scene.
TEST_F(ScanUITest, AnEnemyBaseOffersAttackWithoutRallyOutsideAnAllianceAndShowsItsCellWithThreeDigits) {
  ScanUI* window = Open(std::make_shared<EnemyBase>());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->AttackButtonModelContext->gameObject()->activeSelf());
  EXPECT_EQ(Read<std::string>(window->AttackButtonModelContext.Get(), "ButtonState"), "DefaultState");
  EXPECT_TRUE(window->QuickSendButtonModelContext->gameObject()->activeSelf());
  EXPECT_FALSE(window->RallyButtonModelContext->gameObject()->activeSelf()) << "no alliance: no rally";
  EXPECT_EQ(Read<std::string>(window->InfoModelContext.Get(), "Coord"), "X:007 Y:045");
  EXPECT_EQ(Read<std::string>(window->CancelButtonModelContext.Get(), "ButtonState"), "DefaultState");
  // Each button looks as enabled as it is.
  for (const char* button : {"AttackButton", "QuickSendButton", "ScanButton", "CancelButton"}) {
    // ShownStates gives each visible state followed by a space, and an empty text when none is
    // visible. Comparing with "DefaultState " therefore also proves that no second state is shown
    // beside it.
    EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*window->transform()->Find(button), ScanUI::BUTTON_STATE), "DefaultState ") << button;
  }

  // The map selection's reset closes the window.
  ASSERT_NE(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr);
  // The window is closed by the bus message alone, with no control pressed; Settle lets the
  // closing finish before the layer is looked at again.
  h.bus->Notify(map::MapNotifications::RESET_SELECTION);
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr);
}

TEST_F(ScanUITest, TheWindowsControlsRunTheirHandlersFromPresses) {
  ScanUI* window = Open(std::make_shared<EnemyBase>());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressOn(window, ScanUI::BOOKMARK_BUTTON));
  // An assertion that stops the test, because the next line indexes the first cell and would read
  // past the end of an empty list.
  ASSERT_EQ(seen->cells.size(), 1U) << "the bookmark control bookmarks the scanned cell";
  // The extra parentheses keep the comma inside the braces from being read as a separator of macro
  // arguments.
  EXPECT_EQ(seen->cells[0], (library::Point2D{7, 45}));

  // A disabled action button does nothing.
  window->QuickSendButtonModelContext->SetValue("ButtonState", library::Value("DisabledState"));
  // The press itself still has to land on a visible control, so true is expected here even though
  // the button is disabled. That it has no effect is shown by the window staying open.
  ASSERT_TRUE(PressOn(window, "QuickSendButton"));
  Settle();
  // Comparing with the earlier pointer proves that this very window is still on top, not just that
  // some scan window is open.
  ASSERT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), window);
  ASSERT_TRUE(PressOn(window, "CancelButton"));
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr) << "the cancel control closes the window";
}

// The window is a copy of its scene: what it fills and reads are its own parts, the ones a player
// sees and presses.
TEST_F(ScanUITest, TheOpenedWindowFillsItsOwnInfoAndButtons) {
  ScanUI* window = Open(std::make_shared<EnemyBase>());
  ASSERT_NE(window, nullptr);
  // Pairs the name under which a player would find a part in the scene with the context the window
  // holds for it. The two are reached by different routes, so a reference to a part outside this
  // window would show up as a mismatch.
  const std::pair<const char*, UIModelContextBase*> parts[] = {
      {"Info", window->InfoModelContext.Get()},
      {"AttackButton", window->AttackButtonModelContext.Get()},
      {"QuickSendButton", window->QuickSendButtonModelContext.Get()},
      {"RallyButton", window->RallyButtonModelContext.Get()},
      {"ScanButton", window->ScanButtonModelContext.Get()},
      {"CancelButton", window->CancelButtonModelContext.Get()},
  };
  for (const auto& [name, part] : parts) {
    EXPECT_TRUE(IsOwnPart(part, window)) << name;
    engine::Transform* shown = window->transform()->Find(name);
    ASSERT_NE(shown, nullptr) << name;
    // Compares the component's address, not its contents: two contexts with equal values would
    // still fail here.
    EXPECT_EQ(shown->gameObject()->GetComponent<UIModelContextBase>(), part) << name;
  }
  EXPECT_TRUE(IsOwnPart(window->ScreenSpaceCanvas.Get(), window));
  // Reads the info through the scene path and not through InfoModelContext, so the text is proved
  // to be on the part that is displayed.
  auto* coord = window->transform()->Find("Info")->gameObject()->GetComponent<UIModelContextBase>();
  EXPECT_EQ(Read<std::string>(coord, "Coord"), "X:007 Y:045") << "the shown info holds the cell";
}

TEST_F(ScanUITest, ThePlayersOwnBaseHasItsReinforceButtonsDisabled) {
  auto own = std::make_shared<EnemyBase>();
  // 1 is the id of the local user record from SetUp, which makes this base the player's own. It
  // has to be set before Open, as the window takes the target from there.
  own->owner = 1;
  ScanUI* window = Open(own);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Read<std::string>(window->AttackButtonModelContext.Get(), "ButtonState"), "DisabledState");
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*window->transform()->Find("AttackButton"), ScanUI::BUTTON_STATE), "DisabledState ")
      << "the player's own base cannot be attacked, and the button looks it";
  // Disabled and hidden are separate things here: the attack button stays visible in its disabled
  // look, while the rally button is not shown at all.
  EXPECT_TRUE(window->AttackButtonModelContext->gameObject()->activeSelf());
  EXPECT_FALSE(window->RallyButtonModelContext->gameObject()->activeSelf()) << "not reinforcing: no return button";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// A tile scan whose blocks are JSON texts per key; the answer comes when the test gives it.
class ScanRecord final : public IScanData {
 public:
  // "BasicInfo" reads from the basic map and every other info key from the scanned one. An entry
  // that was not set gives nullopt. The lookup does not depend on answered; that is reported by
  // HasInfo and the timestamp instead.
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    const auto& block = pInfoKey == "BasicInfo" ? basic : scanned;
    const auto found = block.find(std::string(pData));
    if (found == block.end()) return std::nullopt;
    return found->second;
  }
  // Nothing is present before the answer. After it, the basic info counts as present even when its
  // map is empty, while any other block needs at least one entry in scanned. A test that wants the
  // scanned part shown must therefore fill in something, such as a power.
  bool HasInfo(const std::string& pInfoKey) const override { return answered && (pInfoKey == "BasicInfo" || !scanned.empty()); }
  float GetInfoScanTimestamp(const std::string&) const override { return answered ? 1.0F : -1.0F; }
  // Values are JSON texts, so a string needs its own quotes: the name Bob is stored as "\"Bob\"",
  // while a number such as 120 is stored bare.
  std::map<std::string, std::string> basic;
  std::map<std::string, std::string> scanned;
  bool answered = false;
};

// Stands in for the scan service with an answer that comes on demand. ScanMapTile notes each
// request and hands out the shared tile, WaitForScanData keeps the callback, and AnswerAll later
// marks the tile as answered and runs what was kept. A test can so look at the window both while
// it loads and afterwards.
class TileScans final : public IScanManager {
 public:
  std::shared_ptr<IScanData> ScanPlayer(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  struct Call {
    size_t keys;
    bool forced;
    bool authorised;
    std::string condition;
  };
  // Every request gets the same tile object, whatever the cell or keys. The test holds that object
  // too, so entries it writes there before AnswerAll are what the window reads. cells and calls
  // grow together, one element per request.
  std::shared_ptr<IScanData> ScanMapTile(int32_t, library::Point2D pCell, const std::vector<std::string>& pKeys, bool pForced,
                                         bool pAuthorised, const std::string& pCondition) override {
    cells.push_back(pCell);
    calls.push_back({pKeys.size(), pForced, pAuthorised, pCondition});
    return tile;
  }
  std::vector<Call> calls;
  // No costs come from here, so a price seen in the price tests has its source in the logistics
  // tables.
  std::vector<data::Obtainable> GetScanCosts(library::Point2D, library::Point2D, const IGameData*) override { return {}; }
  // The callback is stored and not run, even if the tile is already answered; without a call to
  // AnswerAll the window goes on waiting.
  void WaitForScanData(std::shared_ptr<IScanData> pScan, const std::vector<std::string>&, ScanCallback pCallback) override {
    waiting.push_back({std::move(pScan), std::move(pCallback)});
  }
  void AnswerAll() {
    tile->answered = true;
    // The list is moved out before the callbacks run, because a callback may ask to wait again and
    // would then add to the vector being looped over. Such a new request lands in the emptied list
    // and is served by the next AnswerAll.
    auto pending = std::move(waiting);
    waiting.clear();
    for (auto& [scan, callback] : pending) callback(scan);
  }
  std::vector<library::Point2D> cells;
  // May be replaced by a fresh record, but before the window opens: AnswerAll marks the tile held
  // at that moment, while each callback receives the scan it was registered with.
  std::shared_ptr<ScanRecord> tile = std::make_shared<ScanRecord>();
  std::vector<std::pair<std::shared_ptr<IScanData>, ScanCallback>> waiting;
};

// Another player's base on the map at (7, 45).
class MapBase final : public map::IMapBaseEntity {
 public:
  map::MapEntityId Id() const override { return {9, map::MapEntityType::PlayerBase}; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return {7, 45}; }
  // The middle of the one-cell base: half a cell on from (7, 45) in both directions.
  engine::Vector2 Focus() const override { return {7.5F, 45.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == Location(); }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int64_t PlayerId() const override { return 9; }
  // Returns a reference to the member below, so it is valid for as long as this entity lives.
  const std::string& PlayerName() const override { return name; }
  int32_t BaseLevel() const override { return 4; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::string name = "Bob";
};

// Tables of two resources, "Food" (1) and "Steel" (3), Steel's icon "icon_steel".
class SteelGameData final : public testing::NullGameData {
 public:
  // Fills two tables that must agree on their ids. The type table maps "Resource" to 1 and "Steel"
  // to 3, and the display packages are keyed by the same pair, 1 and then 3. A scan entry with
  // Type 1 and SubType 3 can so be traced to both the name Steel and its icon.
  SteelGameData() {
    data::GlobalTypeGameDataStorage types;
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Food", 1);
    types.resourceIdByType.insert_or_assign("Steel", 3);
    globalTypes = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData steel;
    steel.contents.insert_or_assign("Icon", std::optional<std::string>("icon_steel"));
    data::DisplayPackageDataStorage::Packages resources;
    resources.insert_or_assign(3, steel);
    storage.obtainablePackages.insert_or_assign(1, resources);
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  }
  // The type is written with its full namespace because the method of the same name hides it
  // inside this class.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class ScanResourcesTest : public ScanUITest {
 protected:
  std::shared_ptr<IGameData> Tables() override { return std::make_shared<SteelGameData>(); }
};

// The scanned owner's name and alliance tag are the players' own texts: shown as written, never
// looked up as a text id, their tags dead.
TEST_F(ScanResourcesTest, TheScannedOwnersNameAndTagAreShownAsWritten) {
  struct Case {
    const char* name;
    const char* tag;
    std::string shown;
  };
  // Placed right after the opening bracket of each tag, this character breaks the tag apart, so
  // the markup is shown as text and not applied.
  const std::string wj(library::TextMarkup::WORD_JOINER);
  auto scans = std::make_shared<TileScans>();
  container.BindInstance<IScanManager>(scans);
  // "COORD_TEXT" is a registered text on purpose. An owner of that name would appear as "X:{0}
  // Y:{1}" if the name were looked up, so the first case tells the two behaviours apart.
  testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"SQUAREBRACKETS_SYMBOL", "[{0}]"}});
  for (const Case& c : {Case{"COORD_TEXT", "", "COORD_TEXT"},
                        Case{"<color=red>Bob</color>", "<B>", "[<" + wj + "B>]<" + wj + "color=red>Bob<" + wj + "/color>"}}) {
    // dump() adds the quotes and escapes that a JSON string needs, so names with special
    // characters reach the window unchanged. The empty tag of the first case must leave no pair of
    // brackets in front of the name.
    scans->tile->basic = {{"OwnerName", nlohmann::json(c.name).dump()}, {"OwnerAllianceTag", nlohmann::json(c.tag).dump()}};
    // Without an entry here HasInfo would deny the scanned block even after the answer.
    scans->tile->scanned = {{"Power", "1"}};
    ScanUI* window = Open(std::make_shared<map::MapEntityRadialTarget>(std::make_shared<MapBase>()));
    ASSERT_NE(window, nullptr);
    scans->AnswerAll();
    Settle();
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), "Info/NameAndTag"), c.shown) << c.name;
  }
}

// An enemy base scanned: its owner's name and tag, its power and its unprotected resources by
// type; the window loads until the answer comes.
TEST_F(ScanResourcesTest, AScanAnswerShowsTheOwnerItsPowerAndItsResources) {
  auto scans = std::make_shared<TileScans>();
  container.BindInstance<IScanManager>(scans);
  testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"SQUAREBRACKETS_SYMBOL", "[{0}]"}, {"UnprotectedResources", "Unprotected"}});
  scans->tile->basic = {{"OwnerName", "\"Bob\""}, {"OwnerAllianceTag", "\"AB\""}};
  // One entry of 5000 with type 1 and sub-type 3, which SteelGameData names Steel. Food exists in
  // the tables too but is left out here, so its row must stay empty.
  scans->tile->scanned = {{"Power", "120"}, {"UnprotectedResources", R"([{"Type":1,"SubType":3,"Amount":5000}])"}};
  // Every sprite name is a sprite here.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    // True reports the swap as done; the sprite's name then serves as the sprite, which lets the
    // test compare the icon as plain text.
    return true;
  });
  ScanUI* window = Open(std::make_shared<map::MapEntityRadialTarget>(std::make_shared<MapBase>()));
  ASSERT_NE(window, nullptr);
  UIModelContextBase* info = window->InfoModelContext.Get();
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(scans->cells.empty());
  EXPECT_EQ(scans->cells.back(), (library::Point2D{7, 45}));
  // Nothing has been answered yet, so this and the scene checks below describe the loading phase.
  // They have to stay ahead of AnswerAll.
  EXPECT_EQ(Read<std::string>(info, "InfoState"), "Loading");
  const engine::Transform& shown = *window->transform();
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, "Info/InfoState"), "Loading ")
      << "the panel shows its loading state until the answer";
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, std::string("Info/") + ScanUI::SCAN_STATE), "Off ");
  ASSERT_FALSE(scans->waiting.empty()) << "the window waits for the answer";
  scans->AnswerAll();
  Settle();
  EXPECT_EQ(Read<std::string>(info, "InfoState"), "Normal");
  EXPECT_EQ(Read<std::string>(info, "ScanState"), "On");
  EXPECT_EQ(Read<std::string>(info, "Name"), "Bob");
  // The tag goes through the "[{0}]" text and stands in front of the name: "AB" and "Bob" give
  // "[AB]Bob".
  EXPECT_EQ(Read<std::string>(info, "NameAndTag"), "[AB]Bob");
  EXPECT_EQ(Read<int64_t>(info, "Power"), 120);
  // What the player sees of it.
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, "Info/InfoState"), "Normal ");
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, std::string("Info/") + ScanUI::SCAN_STATE), "On ");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "Info/NameAndTag"), "[AB]Bob");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "Info/Power"), "120");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "Info/Coord"), "X:007 Y:045");
  // The resources that can be taken: Steel's amount and icon under the heading; no Food row, and
  // nothing gathered at a base.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "Info/UnprotectedResources/Title"), "Unprotected");
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, "Info/UnprotectedResources/Steel"), "Value ");
  // The expected text comes from the game's own amount formatter, so the test does not fix how
  // 5000 is abbreviated or grouped.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "Info/UnprotectedResources/Steel/Value/Amount"),
            GameText::GetAmountStringOf(int64_t{5000}));
  const engine::Transform* steelIcon = shown.Find("Info/UnprotectedResources/Steel/Value/Icon");
  ASSERT_NE(steelIcon, nullptr);
  EXPECT_EQ(steelIcon->gameObject()->GetComponent<engine::Image>()->sprite(), "icon_steel");
  // The empty text means that no state of the Food row is visible, unlike Steel, which shows its
  // "Value" state.
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, "Info/UnprotectedResources/Food"), "") << "no food in the scan";
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(shown, "Info/GatheredResources/Steel"), "") << "nothing gathered at a base";
  // The swap is set on UIUtils itself and not on this window, so it would outlive the test if it
  // were not taken out.
  UIUtils::SetSpriteSwap(nullptr);

}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The sub-type of gold within resource type 1. The price table, the wallet and the expected price
// all use it and must agree.
constexpr int32_t GOLD = 2;

// Tables without mercenaries or units; the logistics bands "Near" (free, up to 10 cells) and
// "Far" (50 gold from 10 cells on), gold the resource 2.
class PricedGameData final : public testing::NullGameData {
 public:
  PricedGameData() {
    data::LogisticsGameDataStorage bands;
    // Adds one row under its name. Both limits are built with an empty list of boosts, so the
    // numbers passed in are the limits themselves. It writes to bands by reference and so must not
    // be called after bands has been moved from.
    auto band = [&](const std::string& pName, float pFrom, float pTo, std::vector<data::Obtainable> pCost) {
      data::LogisticsData row;
      row.Reference = pName;
      row.From = std::make_shared<data::BoostableFloat>(pFrom, std::vector<int32_t>{}, "Player");
      row.To = std::make_shared<data::BoostableFloat>(pTo, std::vector<int32_t>{}, "Player");
      row.ScanCost = std::move(pCost);
      bands.logisticsMap.emplace(pName, row);
    };
    band("Near", 0, 10, {});
    // A To of -1 leaves the band open at the top: a base 30 cells away falls into it and costs 50
    // of type 1, sub-type GOLD.
    band("Far", 10, -1, {{1, GOLD, 50}});
    logistics = std::make_shared<LogisticsGameData>(std::move(bands));
    data::GlobalTypeGameDataStorage types;
    types.idByType.insert_or_assign("Resource", 1);
    types.resourceIdByType.insert_or_assign("Gold", GOLD);
    globalTypes = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(types));
  }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return logistics; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
  std::shared_ptr<const LogisticsGameData> logistics;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
};

// The player's base at the origin.
class HomeAtOrigin final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override { return true; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return 1; }
  // With the home at (0, 0), a base at (x, 0) is exactly x cells away, so the tests choose a band
  // just by choosing x.
  std::optional<library::Point2D> GetPlayerBaseCell() const override { return library::Point2D{0, 0}; }
};

class Gold final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    // Only the pair of type 1 and GOLD has an amount; anything else the window asks for counts as
    // not owned.
    return pType == 1 && pSubType == GOLD ? gold : 0;
  }
  int64_t gold = 0;
};

class Store final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  // Notes the amount and answers true, after which the price test expects the prompt window on the
  // map stack. An empty list shows that no purchase was put to the player.
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override {
    asked.push_back(pCost);
    return true;
  }
  std::vector<int64_t> asked;
};

class ScanPriceTest : public ScanUITest {
 protected:
  std::shared_ptr<IGameData> Tables() override { return std::make_shared<PricedGameData>(); }
  // The base SetUp goes first, since it prepares the container and data centre used here and binds
  // the priced tables. The three services are members, so they already exist and stay reachable
  // for the test after they are bound.
  void SetUp() override {
    ScanUITest::SetUp();
    container.BindInstance<IScanManager>(scans);
    container.BindInstance<IStoreGenericManager>(store);
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<HomeAtOrigin>());
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, wallet);
  }
  // A base of player pOwner at (pX, 0).
  ScanUI* OpenAt(int32_t pX, int64_t pOwner) {
    auto base = std::make_shared<EnemyBase>();
    base->owner = pOwner;
    base->location = {pX, 0};
    return Open(base);
  }
  // Gives null when the scan button has no price, which is how the tests recognise a free scan.
  // The pointer must be checked before its entries are read.
  library::ValueDictionaryPtr Price(ScanUI* pWindow) {
    library::ValueDictionaryPtr price;
    pWindow->ScanButtonModelContext->SearchWithKey("ScanPrice", price, false);
    return price;
  }
  std::shared_ptr<TileScans> scans = std::make_shared<TileScans>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
  std::shared_ptr<Gold> wallet = std::make_shared<Gold>();
};

// An enemy base beyond the free band shows the band's price; the button is enabled when the
// player holds that much, and a gold price asks before a forced, paid scan of that band.
TEST_F(ScanPriceTest, AnEnemyBaseFarAwayShowsItsPriceAndAConfirmedGoldScanIsPaidForThatBand) {
  // 80 covers the price of 50, and it is set before the window opens so that the button is enabled
  // from the start.
  wallet->gold = 80;
  ScanUI* window = OpenAt(30, 9);
  ASSERT_NE(window, nullptr);
  const auto price = Price(window);
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->at("SubType"), library::Value(GOLD));
  EXPECT_EQ(price->at("Amount"), library::Value(int64_t{50}));
  EXPECT_EQ(Read<std::string>(window->ScanButtonModelContext.Get(), "ButtonState"), "DefaultState");

  // Opening the window may already have made requests, so the test measures the growth from here
  // and not an absolute count.
  const size_t before = scans->calls.size();
  ASSERT_TRUE(PressOn(window, "ScanButton"));
  EXPECT_EQ(store->asked, (std::vector<int64_t>{50})) << "the gold amount decides on the prompt";
  EXPECT_EQ(scans->calls.size(), before) << "nothing is scanned before the player confirms";
  Settle();
  // The prompt is looked up on the map stack and not through the fixture's Stack(), and only after
  // Settle.
  auto* prompt = dynamic_cast<IWindowUI*>(windows->MapStack()->GetTopWindow(PromptUIData::LAYER_NAME));
  ASSERT_NE(prompt, nullptr) << "the premium currency prompt on the map stack";
  const auto config = std::dynamic_pointer_cast<PromptUIData>(prompt->WindowData())->config;
  EXPECT_EQ(config->promptType, PromptType::PremiumCurrency);
  // The size is asserted first because the confirming button is taken by its index, 1.
  ASSERT_EQ(config->buttons.size(), 2U);
  EXPECT_EQ(config->buttons[1].type, PromptButtonType::Positive);
  // Runs the confirm action directly, without a press on the prompt. The scan request is expected
  // at once, with no Settle in between.
  config->buttons[1].action();
  ASSERT_EQ(scans->calls.size(), before + 1);
  EXPECT_TRUE(scans->calls.back().forced);
  EXPECT_TRUE(scans->calls.back().authorised) << "an enemy's scan is paid";
  // 30 cells is past the limit of 10, so the request has to carry the name of the "Far" band.
  EXPECT_EQ(scans->calls.back().condition, "Far");
  EXPECT_EQ(Read<std::string>(window->InfoModelContext.Get(), "InfoState"), "Loading");
}

TEST_F(ScanPriceTest, ThePriceAndTheScanButtonFollowTheDistanceTheOwnerAndTheWallet) {
  struct Case {
    const char* name;
    int32_t x;
    int64_t owner;
    int64_t gold;
    bool priced;
    std::string state;
  };
  // The first two rows sit on either side of the price of 50: exactly 50 gold is enough, 49 is
  // not. At 5 cells the "Near" band costs nothing, so an empty wallet does not matter, and the
  // player's own base has no price even at 30 cells.
  const Case cases[] = {
      {"enemy, far, enough gold", 30, 9, 50, true, "DefaultState"},
      {"enemy, far, too little gold", 30, 9, 49, true, "DisabledState"},
      {"enemy, near: the free band", 5, 9, 0, false, "DefaultState"},
      {"own base, far: never priced", 30, 1, 0, false, "DefaultState"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    wallet->gold = row.gold;
    ScanUI* window = OpenAt(row.x, row.owner);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Price(window) != nullptr, row.priced);
    EXPECT_EQ(Read<std::string>(window->ScanButtonModelContext.Get(), "ButtonState"), row.state);
    if (row.state == "DisabledState") {
      // Not affordable: the button leads to the store, not to a scan.
      const size_t before = scans->calls.size();
      // The press has to land, as the disabled scan button is still visible; what must not happen
      // is a new request or a premium prompt.
      ASSERT_TRUE(PressOn(window, "ScanButton"));
      EXPECT_EQ(scans->calls.size(), before);
      EXPECT_TRUE(store->asked.empty());
    }
    // Each row needs a clean layer, otherwise a window left from the row before could be the one
    // Top returns.
    Stack()->CloseAll(ScanUIData::LAYER_NAME);
    Settle();
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Without mercenary and unit tables an empty defender list and a reinforcing army without
// mercenaries still show the power sum; defenders the tables cannot show are left out of the
// list and logged, and the rest of the answer is shown.
TEST_F(ScanUITest, ScannedMercenariesTheTablesCannotShowLeaveThePowerAndTheRestOfTheAnswer) {
  // A reinforcing army of another player with a power of 30 and no mercenaries. Its power is added
  // to the scanned 120, which gives the 150 expected below for both rows.
  const std::string army = R"({"marchId":5,"OwnerId":7,"OwnerName":"Ally","AllianceId":0,"AllianceTag":"","Power":30,"Mercenaries":[]})";
  // A complete defender entry in its form, so what keeps it from being shown is that the tables
  // have nothing for it. It carries no power of its own.
  const std::string defender =
      R"({"Id":4,"TroopCount":300,"TroopType":12,"Slot":2,"MercenaryInfo":{"Id":4,"Level":6,"Skills":{},"Gear":{}}})";
  struct Case {
    const char* name;
    std::string defenders;
    size_t errors;
  };
  const Case cases[] = {
      {"an empty defender list", "[]", 0},
      {"a defender the tables lack", "[" + defender + "]", 1},
  };
  testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"SQUAREBRACKETS_SYMBOL", "[{0}]"}});
  auto scans = std::make_shared<TileScans>();
  container.BindInstance<IScanManager>(scans);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // A new record starts unanswered again. The old one was marked by the previous row's AnswerAll
    // and would let the window see its data straight away.
    scans->tile = std::make_shared<ScanRecord>();
    scans->tile->basic = {{"OwnerName", "\"Bob\""}};
    scans->tile->scanned = {{"Power", "120"}, {"Defenders", row.defenders}, {"Reinforcements", "[" + army + "]"}};
    ScanUI* window = Open(std::make_shared<map::MapEntityRadialTarget>(std::make_shared<MapBase>()));
    ASSERT_NE(window, nullptr);
    std::vector<std::string> errors;
    // Set after the window has opened, so the count covers errors from handling the answer and not
    // from opening. Lower log levels are ignored.
    auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    scans->AnswerAll();
    Settle();
    // The sink refers to the local errors list and must be put back before that list goes out of
    // scope at the end of the row.
    Debug::SetSink(oldSink);
    UIModelContextBase* info = window->InfoModelContext.Get();
    EXPECT_EQ(Read<std::string>(info, "InfoState"), "Normal");
    EXPECT_EQ(Read<std::string>(info, "Name"), "Bob");
    EXPECT_EQ(Read<int64_t>(info, "Power"), 150) << "the info's power and the army's";
    library::ValueListPtr mercenaries;
    ASSERT_TRUE(info->SearchWithKey("MercItemList", mercenaries, false));
    ASSERT_NE(mercenaries, nullptr);
    // Empty for both rows, but for different reasons: the first has no defenders at all, the
    // second has one that was left out. The number of logged errors tells them apart.
    EXPECT_TRUE(mercenaries->empty());
    EXPECT_EQ(errors.size(), row.errors);
    Stack()->CloseAll(ScanUIData::LAYER_NAME);
    Settle();
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// The radial menu the scan window was opened from: its data names the scanned target.
class OpeningMenu final : public RadialMenu {
 public:
  // The target is stored in the menu's data, which is where a radial action run with this menu as
  // context can find it.
  explicit OpeningMenu(std::shared_ptr<IRadialMenuTarget> pTarget) : data(std::make_shared<RadialMenuData>(std::move(pTarget))) {}
  std::shared_ptr<WindowUIData> WindowData() const override { return data; }
  bool IsDestroyed() const override { return false; }
  // Does nothing, because the test owns the menu and decides itself when it goes away.
  void CloseWindow() override {}
  std::shared_ptr<RadialMenuData> data;
};

// The attack button's display package names the radial menu's "Bookmark" action.
class ActionGameData final : public testing::NullGameData {
 public:
  ActionGameData() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData attack;
    attack.contents["Function"] = std::string("Bookmark");
    attack.contents["LocNameReference"] = std::string("Attack");
    // Packages are keyed by the hash of their name. Only "attack" gets one, so the quick-send
    // button has neither an action nor a name to show.
    storage.generalPackages[CSVToJSONUtil::GetStringHash("attack")] = attack;
    packages = std::make_shared<const DisplayPackageGameData>(storage);
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

class ScanActionTest : public ScanUITest {
 protected:
  std::shared_ptr<IGameData> Tables() override { return std::make_shared<ActionGameData>(); }
  void SetUp() override {
    ScanUITest::SetUp();
    // The bookmark action opens a second window, which needs its own scene registered before it
    // can appear.
    BookmarkCreateUI::RegisterScene();
  }
  // Like Open, but passes on the menu the window came from. The menu is a plain pointer and
  // ownership stays with the caller.
  ScanUI* OpenFrom(RadialMenu* pMenu, std::shared_ptr<IRadialMenuTarget> pTarget) {
    Stack()->OpenWindow(std::make_shared<ScanUIData>(1, std::move(pTarget), std::nullopt, pMenu));
    Settle();
    return Top<ScanUI>(ScanUIData::LAYER_NAME);
  }
};

// A press on an enabled action button closes the window and runs the action its display package
// names, with the radial menu the window came from as its context: here the menu's bookmark
// window for the menu's target. A menu gone meanwhile gives the action no context.
TEST_F(ScanActionTest, AnActionButtonRunsItsRadialActionWithTheMenuAsContext) {
  auto target = std::make_shared<EnemyBase>();
  // Held by a unique_ptr so that the test can destroy the menu at a chosen moment while a scan
  // window is still open.
  auto menu = std::make_unique<OpeningMenu>(target);
  ScanUI* window = OpenFrom(menu.get(), target);
  ASSERT_NE(window, nullptr);
  // The attack button names its action; the quick-send button's package has no name to show.
  const std::string attackName = std::string("AttackButton/") + ScanUI::ACTION_NAME + "/Text";
  const std::string quickName = std::string("QuickSendButton/") + ScanUI::ACTION_NAME + "/Text";
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*window->transform(), attackName), "Attack");
  EXPECT_TRUE(window->transform()->Find(attackName)->gameObject()->activeInHierarchy());
  // The label object exists even when it is hidden, so its visibility is asked through the whole
  // chain of parents.
  EXPECT_FALSE(window->transform()->Find(quickName)->gameObject()->activeInHierarchy());
  ASSERT_TRUE(PressOn(window, "AttackButton"));
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr) << "the window closes to run its action";
  auto* bookmark = Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME);
  ASSERT_NE(bookmark, nullptr) << "the menu's bookmark action ran";
  const auto opened = std::dynamic_pointer_cast<BookmarkCreateUIData>(bookmark->WindowData());
  ASSERT_NE(opened, nullptr);
  // The same object is expected, not an equal one: the target has travelled from the menu's data
  // into the bookmark window.
  EXPECT_EQ(opened->MapEntity, target) << "for the menu's target";
  EXPECT_EQ(bookmark->PosLabel->text(), "X:007 Y:045");
  // Clears the bookmark window, as the later checks take an empty bookmark layer as proof that no
  // action ran.
  Stack()->CloseAll(BookmarkCreateUIData::LAYER_NAME);
  Settle();

  // The quick-send slot's package names no action: the press closes nothing and runs nothing.
  window = OpenFrom(menu.get(), target);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressOn(window, "QuickSendButton"));
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), window);
  EXPECT_EQ(Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME), nullptr);
  Stack()->CloseAll(ScanUIData::LAYER_NAME);
  Settle();

  window = OpenFrom(menu.get(), target);
  ASSERT_NE(window, nullptr);
  // Destroyed between opening and pressing, so the window still holds the menu it was given but
  // the object is gone. The press must still close the window, yet no bookmark window may follow.
  menu.reset();
  ASSERT_TRUE(PressOn(window, "AttackButton"));
  Settle();
  EXPECT_EQ(Top<ScanUI>(ScanUIData::LAYER_NAME), nullptr);
  EXPECT_EQ(Top<BookmarkCreateUI>(BookmarkCreateUIData::LAYER_NAME), nullptr) << "without its menu the action has no target";
}

// The cell shown through "COORD_TEXT": three digits after the sign.
TEST_F(ScanUITest, TheShownCellHasThreeDigitsAfterTheSign) {
  // The sign does not count towards the three digits: -5 becomes -005 and -340 stays as it is.
  // Zero is written 000, and a longer number such as 1234 is not cut.
  const std::pair<library::Point2D, const char*> cases[] = {
      {{7, 45}, "X:007 Y:045"}, {{-5, 0}, "X:-005 Y:000"}, {{12, -340}, "X:012 Y:-340"}, {{1234, 5}, "X:1234 Y:005"}};
  for (const auto& [cell, shown] : cases) {
    auto base = std::make_shared<EnemyBase>();
    base->location = cell;
    ScanUI* window = Open(base);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Read<std::string>(window->InfoModelContext.Get(), "Coord"), shown);
    // Closed before the next cell, so that Top returns the window opened for that cell.
    Stack()->CloseAll(ScanUIData::LAYER_NAME);
    Settle();
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
