// The quick send window on its built scene: the squad rows and deployment values, and the send's
// checks in their order, the armies it builds and the call it makes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "data/text/GameText.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Image.h"
#include "ui/windows/library/UIUtils.h"
#include "logic/actions/RadialMenu.h"
#include "data/core/IdleMarchSharedData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "log/Debug.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IArmyManager.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "screens/armies/QuickSendUI.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

namespace sm = network::servermessages;

// A mercenary with a fixed level of 1 and no gear. The status is a plain field, so a test can send
// it off to defend while it is already on the roster.
class Mercenary final : public IPlayerMercenary {
 public:
  Mercenary(int32_t pId, MercenaryStatus pStatus) : id(pId), status(pStatus) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return 0; }
  int32_t Level() const override { return 1; }
  MercenaryStatus Status() const override { return status; }
  bool HasGearAssignedToSlotIndex(int32_t) const override { return false; }
  int64_t GetGearIdAssignedToSlotIndex(int32_t) const override { return -1; }
  std::vector<int64_t> GetGearIDs() const override { return {}; }
  bool HasGearEquipped(int64_t) const override { return false; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return gear; }
  int32_t GetSlotIndexOfGear(int64_t) const override { return -1; }
  int64_t GetSkillLevel(int32_t) const override { return 0; }
  std::array<double, 2> GetPotentialStats() const override { return {0, 0}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}
  int32_t id;
  MercenaryStatus status;
  std::map<int32_t, int64_t> gear;
};

// A squad given by its id and its member ids. Being empty, its size and its membership are all
// worked out from the one list.
class Squad final : public IPlayerSquad {
 public:
  Squad(int32_t pId, std::vector<int32_t> pMembers) : id(pId), members(std::move(pMembers)) {}
  int32_t ID() const override { return id; }
  // The same icon number for each squad. The emblem test files its display package under this 3,
  // so both listed squads find it.
  int32_t GetSquadIcon() const override { return 3; }
  int32_t GetSquadSize() const override { return static_cast<int32_t>(members.size()); }
  bool IsEmpty() const override { return members.empty(); }
  bool HasMember(int32_t pId) const override { return std::find(members.begin(), members.end(), pId) != members.end(); }
  const std::vector<int32_t>& GetMemberMercIDs() const override { return members; }
  sm::HeroArmyPosition GetMercCurrentPosition(int32_t pId) const override {
    // Mirrors a lookup that insists on membership: an id outside the squad throws, and a member
    // gets the middle position.
    if (!HasMember(pId)) throw std::out_of_range("no member");
    return sm::HeroArmyPosition::Middle;
  }
  double GetSquadPotentialPower() const override { return 0; }
  int64_t GetSquadPotentialCapacity() const override { return 0; }
  void GetAllSquadMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>&, const ISquadRoster&) const override {}
  std::optional<std::string> GetSquadIconName(const IGameData*) const override { return std::nullopt; }
  int32_t id;
  std::vector<int32_t> members;
};

// Holds the mercenaries by id and the squads in list order. Tests edit the objects in place and
// then notify the container.
class Roster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return mercenaries.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    const auto found = mercenaries.find(pId);
    return found == mercenaries.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  // An unknown id counts as busy, although GetMercenaryInstance answers null for it. Of the known
  // ones just those with status Idle are free, so Defending is busy.
  bool IsMercBusy(int32_t pId) const override {
    const auto found = mercenaries.find(pId);
    return found == mercenaries.end() || found->second->status != MercenaryStatus::Idle;
  }
  std::shared_ptr<const IPlayerSquad> FindSquad(int32_t pId) const override {
    for (const auto& squad : squads) {
      if (squad->ID() == pId) return squad;
    }
    return nullptr;
  }
  void GetAllSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override {
    // Appends to the output and leaves what it already holds, so a caller who reuses a vector has
    // to clear it.
    pOutput.insert(pOutput.end(), squads.begin(), squads.end());
  }
  std::map<int32_t, std::shared_ptr<Mercenary>> mercenaries;
  std::vector<std::shared_ptr<Squad>> squads;
};

// The troop assignment: each mercenary gets the amount the test set for it (unit 12), in order.
class Assignment final : public ISharedScriptingManager {
 public:
  bool EvaluateCondition(const std::string&, const lua::LuaRef&) override { return false; }
  bool EvaluateCondition(const std::string&, ILuaContextInjector&) override { return false; }
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(const std::optional<std::vector<SimMercenary>>& pChosen,
                                                                 const std::optional<UnitCounts>&) override {
    // Counts before the early return, so a request that gets no answer is counted as well. The
    // busy check relies on this to show that nothing was asked.
    ++requests;
    // No answer comes either from the switch a test sets or from a call without chosen
    // mercenaries.
    if (!answers || !pChosen) return std::nullopt;
    // The copy keeps the order of the request, so this class does not cause the reversed order
    // seen in the sent armies.
    std::vector<SimMercenary> out = *pChosen;
    for (auto& mercenary : out) {
      mercenary.unit.unitId = 12;
      // A mercenary without an entry in amounts gets 0 troops, the same as one set to 0.
      mercenary.unit.amount = amounts.contains(mercenary.mercenaryId) ? amounts.at(mercenary.mercenaryId) : 0;
    }
    return out;
  }
  void RunTests() override {}
  // The co_return makes this a coroutine that ends without reloading anything.
  engine::Routine ReloadScripts(bool) override { co_return; }
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::string&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string&, const std::string&, double) override { return nullptr; }
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t,
                                              const library::ValueDictionaryPtr&) override {
    return std::nullopt;
  }
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>&) override { return std::nullopt; }
  std::optional<double> CalculatePlayerPower() override { return std::nullopt; }
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return nullptr; }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t) override { return std::nullopt; }
  bool answers = true;
  std::map<int32_t, int64_t> amounts;
  int requests = 0;
};

// Records what is sent.
class Armies final : public army::IArmyManager {
 public:
  const std::shared_ptr<library::DataContainer<army::ArmySharedData>>& SharedData() const override { return container; }
  army::MarchTask HandleDeploymentOnMapEntity(army::DeployReason pReason, const army::DeploymentTarget& pTarget, const Army& pArmy,
                                              int32_t, library::Point2D) override {
    // Reason, target and army are appended together, so the same index in the three lists belongs
    // to one call as long as no OccupyTile call came between.
    reasons.push_back(pReason);
    targets.push_back(pTarget);
    sent.push_back(pArmy);
    return nullptr;
  }
  army::MarchTask ReinforcePlayer(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackPlayer(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackRaider(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask GatherResources(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackRelicCity(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask ReinforceRelicCity(const Army&, int32_t, library::Point2D) override { return nullptr; }
  // No reason is passed to this call, so Encamp is written down for it. No target is recorded
  // either, which leaves targets shorter than sent after an encampment.
  army::MarchTask OccupyTile(const Army& pArmy, int32_t, library::Point2D) override {
    reasons.push_back(army::DeployReason::Encamp);
    sent.push_back(pArmy);
    return nullptr;
  }
  army::ArmyCommandTask ReturnArmy(int64_t) override { return nullptr; }
  army::ArmyCommandTask ReturnReinforcement(int64_t) override { return nullptr; }
  army::ArmyCommandTask InstantReturnArmy(int64_t) override { return nullptr; }
  army::MarchTask KickReinforcement(int64_t, int64_t) override { return nullptr; }
  army::ArmyCommandTask SpeedupArmy(int64_t, int32_t) override { return nullptr; }
  bool HasReinforcedLocation(library::Point2D) const override { return false; }
  bool IsAllianceMarch(int64_t) const override { return false; }
  // The same time for any army and any cell. The row's march time label is compared with the text
  // made from this 65.
  int32_t GetPlayerMarchTimeToLocation(const std::vector<const data::UnitData*>&, library::Point2D) const override { return 65; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> container;
  std::vector<army::DeployReason> reasons;
  std::vector<army::DeploymentTarget> targets;
  std::vector<Army> sent;
  ContextItems items;
};

// The tables start out null and a test fills those it needs. Without a mercenary table no troop
// capacity is known from here, which is the state most sends below run in.
class VariablesGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  // The leading :: is needed because the method has the same name as the type and hides it inside
  // this class.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const GameVariablesGameData> variables;
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const DisplayPackageGameData> packages;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

// The idle march as the tap sees it.
class IdleMarch final : public IdleMarchSharedData {
 public:
  bool IsPerformingIdleMarch() const override { return performing; }
  bool performing = false;
};

// A map target of a kind at (5, 42), owned by a player (-1: nobody).
class Target final : public IRadialMenuTarget {
 public:
  Target(RadialTargetType pType, int64_t pOwner) : type(pType), owner(pOwner) {}
  RadialTargetType IdType() const override { return type; }
  int32_t RealmId() const override { return 3; }
  library::Point2D Location() const override { return {5, 42}; }
  engine::Vector2 Focus() const override { return {5.0F, 42.0F}; }
  bool IsMovingEntity() const override { return false; }
  // An owner of -1 gives no value, while 0 and above count as a player id. This holds for relic
  // cities too, where the number is really an alliance.
  std::optional<int64_t> PlayerId() const override { return owner >= 0 ? std::optional<int64_t>(owner) : std::nullopt; }
  std::optional<int64_t> ArmyId() const override { return std::nullopt; }
  std::optional<int64_t> RallyId() const override { return std::nullopt; }
  std::optional<library::Point2D> Origin() const override { return std::nullopt; }
  std::optional<library::Point2D> Destination() const override { return std::nullopt; }
  bool MarkForReturn() override { return false; }
  bool IsOccupied() const override { return false; }
  std::optional<Occupant> OccupyingArmy() const override { return std::nullopt; }
  // A relic city's owner is its alliance.
  std::optional<int32_t> RelicCityAllianceId() const override {
    // Needs both the relic city kind and an owner: a relic city with owner 21 gives 21, one with
    // -1 gives nothing, and a base of player 9 gives nothing either.
    return type == RadialTargetType::RelicCity && owner >= 0 ? std::optional<int32_t>(static_cast<int32_t>(owner)) : std::nullopt;
  }
  std::optional<bool> IsAvailableToTeleport() const override { return std::nullopt; }
  RadialTargetType type;
  int64_t owner;
};

// One march of the player that is still under way and so takes up a deployment slot. Marches
// differ by id, so three of them fill the three slots.
army::DetailedArmyData OutgoingMarch(int64_t pId) {
  army::DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = army::MarchIntent::Gather;
  data.EndLocation = library::Point2D{4, 4};
  data.Status = army::ArmyJourneyStatus::InProgress;
  data.TimeToArrive = std::make_shared<sm::ElapsedTimeData>(10000, network::RelativeTime(5000));
  data.Owner = std::make_shared<GenericPlayerData>(1, "me", 1, 0, nullptr);
  data.March = std::make_shared<sm::MarchData>();
  // The intent stands in two places, on the army and on its march data, and both have to say
  // Gather to agree.
  data.March->Intent = army::MarchIntent::Gather;
  return data;
}

// The members are public because the test cases pass the fixture by reference into lambdas, which
// could not reach protected members through a base class reference.
class QuickSendUITest : public GameWindowFixture {
 public:
  void SetUp() override {
    GameWindowFixture::SetUp();
    data::GameVariablesDataStorage storage;
    // Sets the limit of marches to 3. The expected slot numbers and the case with every slot in
    // use both follow from this value.
    storage.PlayerVariableByName.insert_or_assign(
        "MaxMarches", data::PlayerVariable("MaxMarches", 1, std::make_shared<data::BoostableLong>(3, std::vector<int32_t>{}, "")));
    gameData->variables = std::make_shared<GameVariablesGameData>(std::move(storage));
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ISharedScriptingManager>(script);
    container.BindInstance<army::IArmyManager>(armies);
    UIModelContextBase::InitializeGameSystems();
    // The player is number 1, which is what makes a base owned by 1 the player's own in the target
    // test.
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
    h.dataCenter->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, marches);
    for (int32_t id : {1, 2, 3}) roster->mercenaries[id] = std::make_shared<Mercenary>(id, MercenaryStatus::Idle);
    // Squad 7 has all three mercenaries, 8 has none, and 9 shares mercenary 2 with 7. Two rows are
    // therefore expected, and a change to mercenary 2 concerns both.
    roster->squads = {std::make_shared<Squad>(7, std::vector<int32_t>{1, 2, 3}), std::make_shared<Squad>(8, std::vector<int32_t>{}),
                      std::make_shared<Squad>(9, std::vector<int32_t>{2})};
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
    h.dataCenter->CreateDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY, idle);
    // 1200 lies above the capacity of 500 that some tests set, while 100 and 50 lie below it, so a
    // cap shows on mercenary 2 alone.
    script->amounts = {{1, 100}, {2, 1200}, {3, 50}};
    // Each failure has its own text, so the prompt tells which check stopped the send. The text
    // for missing troops is the same as its key.
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}, {"QUICK_SEND_SQUAD_FAILED_DESCRIPTION3", "limit"}, {"DEPLOY_ERROR_NO_TROOPS", "DEPLOY_ERROR_NO_TROOPS"},
                       {"QUICK_SEND_SQUAD_FAILED_DESCRIPTION4", "idle march"}});
    QuickSendUI::RegisterScene();
  }
  // Undoes the static state of SetUp, the game systems and the texts, before the base fixture
  // takes down its own.
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Without a target the window is opened for the bare cell (5, 42). Tables and roster must be
  // arranged before this call, since the window fills its rows while it opens.
  QuickSendUI* Open(std::shared_ptr<IRadialMenuTarget> pTarget = nullptr) {
    Stack()->OpenWindow(std::make_shared<QuickSendUIData>(3, library::Point2D{5, 42}, std::move(pTarget)));
    Settle();
    // The window sits on the radial menu's layer. After a tap the tests look at that same layer,
    // and null there means the window has closed.
    return Top<QuickSendUI>(RadialMenuData::LAYER_NAME);
  }
  // The row of a squad.
  library::ValueDictionaryPtr Row(QuickSendUI* pWindow, int32_t pSquad) {
    library::ValueListPtr rows;
    // Gives null for a window without a list, just as for a list without this squad, so a test
    // that expects a row checks for null first.
    if (!pWindow->MainContext->SearchWithKey("SquadList", rows, false) || !rows) return nullptr;
    for (const auto& row : *rows) {
      // Reads the model and not the scene. An entry that is no dictionary is passed over before
      // its "Id" is compared.
      if (row.AsDictionary() && row.AsDictionary()->at("Id") == library::Value(pSquad)) return row.AsDictionary();
    }
    return nullptr;
  }
  // The shown rows of the window's squad list, in order.
  static std::vector<engine::GameObject*> ShownRows(QuickSendUI* pWindow) {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = pWindow->transform()->Find(QuickSendUI::SQUAD_LIST);
    // A window without the list object yields no rows, and a test then fails on the count it
    // expects.
    if (list == nullptr) return rows;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* child = list->GetChild(i);
      // With start position 0, rfind looks for the name at the very beginning, so this is a prefix
      // test. Inactive children are left out, because a player would not see them.
      if (child->gameObject()->activeSelf() && child->gameObject()->name().rfind(QuickSendUI::SQUAD_ROW, 0) == 0) {
        rows.push_back(child->gameObject());
      }
    }
    return rows;
  }
  // The shown row of a squad (nullptr: none shows it).
  static engine::GameObject* ShownRow(QuickSendUI* pWindow, int32_t pSquad) {
    for (engine::GameObject* row : ShownRows(pWindow)) {
      int32_t id = 0;
      // The id comes from the row's own context, so a row is found by what it is bound to and not
      // by its place in the list.
      if (row->GetComponent<UIModelContextBase>()->SearchWithKey("Id", id, false) && id == pSquad) return row;
    }
    return nullptr;
  }
  // Presses the shown row of a squad, as a player's tap does; false when no row shows it.
  bool Tap(QuickSendUI* pWindow, int32_t pSquad) {
    for (engine::GameObject* row : ShownRows(pWindow)) {
      int32_t id = 0;
      if (!row->GetComponent<UIModelContextBase>()->SearchWithKey("Id", id, false) || id != pSquad) continue;
      // The result is kept before Settle, since a tap can close the window, and the row is not
      // touched again after that.
      const bool pressed = vyk::testing::UIProbe::Press(*row, "");
      Settle();
      return pressed;
    }
    return false;
  }
  // The content of the prompt on top of the popup layer, empty for none.
  std::string Prompt() {
    auto* prompt = dynamic_cast<IWindowUI*>(Stack()->GetTopWindow(PromptUIData::LAYER_NAME));
    // Each step passes a null along: no window on the layer, or one with other data than a
    // prompt's, ends in the empty string.
    const auto data = prompt ? std::dynamic_pointer_cast<PromptUIData>(prompt->WindowData()) : nullptr;
    return data ? data->config->content : "";
  }

  std::shared_ptr<VariablesGameData> gameData = std::make_shared<VariablesGameData>();
  std::shared_ptr<Assignment> script = std::make_shared<Assignment>();
  std::shared_ptr<Armies> armies = std::make_shared<Armies>();
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<army::ArmySharedDataInternal> marches = std::make_shared<army::ArmySharedDataInternal>();
  std::shared_ptr<IdleMarch> idle = std::make_shared<IdleMarch>();
};

// Reads the same facts twice, once from the model and once from the labels and marks in the scene,
// so a value that is right but not shown is caught as well.
TEST_F(QuickSendUITest, EverySquadWithMembersHasARowAndTheCellShowsWithThreeDigits) {
  QuickSendUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Read<std::string>(window->MainContext.Get(), "Location"), "X:005 Y:042");
  EXPECT_NE(Row(window, 7), nullptr);
  EXPECT_EQ(Row(window, 8), nullptr) << "an empty squad has no row";
  ASSERT_NE(Row(window, 9), nullptr);
  // No march is out, so all 3 slots are open.
  EXPECT_EQ(Read<int32_t>(window->MainContext.Get(), "DeploymentsMax"), 3);
  EXPECT_EQ(Read<int32_t>(window->MainContext.Get(), "DeploymentsOpen"), 3);
  EXPECT_TRUE(Read<bool>(window->MainContext.Get(), "DeploymentAvailable"));
  const auto row = Row(window, 7);
  const std::vector<engine::GameObject*> rows = ShownRows(window);
  // Squads 7 and 9 are listed and 8 is left out. Asserting the size also guards the reads of
  // rows[0] that follow.
  ASSERT_EQ(rows.size(), 2U) << "the scene shows one row per listed squad";
  EXPECT_EQ(rows[0]->transform()->Find(QuickSendUI::MARCH_TIME_LABEL)->gameObject()->GetComponent<engine::Text>()->text(),
            GameText::GetTimeStringFrom(65));
  EXPECT_FALSE(rows[0]->transform()->Find("Busy/Mark")->gameObject()->activeSelf());
  // The slots the player reads: none in use of three, three open, one free now; a squad row shows
  // a member free to march and the free slot.
  const engine::Transform& shown = *window->transform();
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "DeploymentsUsed"), "0");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "DeploymentsMax"), "3");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(shown, "DeploymentsOpen"), "3");
  EXPECT_TRUE(shown.Find("DeploymentAvailable/Mark")->gameObject()->activeSelf());
  EXPECT_TRUE(rows[0]->transform()->Find("Available/Mark")->gameObject()->activeSelf());
  EXPECT_TRUE(rows[0]->transform()->Find("DeploymentAvailable/Mark")->gameObject()->activeSelf());
  EXPECT_EQ(row->at("HasBusyMerc"), library::Value(false));
  EXPECT_EQ(row->at("HasAvailableMerc"), library::Value(true));
  EXPECT_EQ(row->at("PotentialVehicles").AsList()->size(), 3U);

  // A member going off to defend marks the squad busy; a tap then stops before any assignment.
  roster->mercenaries[2]->status = MercenaryStatus::Defending;
  // The status was changed behind the container's back, so the window hears of it through this
  // call.
  h.dataCenter->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY)->NotifyChange();
  EXPECT_EQ(Row(window, 7)->at("HasBusyMerc"), library::Value(true));
  EXPECT_EQ(Row(window, 7)->at("HasAvailableMerc"), library::Value(true));
  // The model already holds the new values at this point. The mark in the scene is read after
  // settling.
  Settle();
  EXPECT_TRUE(ShownRows(window)[0]->transform()->Find("Busy/Mark")->gameObject()->activeSelf()) << "the row shows the busy mark";
  // The rows show vehicles with assigned troops, so assignments may have been asked for before the
  // tap. The test therefore compares with this count and not with zero.
  const int asked = script->requests;
  ASSERT_TRUE(Tap(window, 7));
  EXPECT_EQ(script->requests, asked) << "the busy check comes first";
  EXPECT_TRUE(armies->sent.empty());
  // The squad was not sent, yet the window must be gone from its layer.
  EXPECT_EQ(Top<QuickSendUI>(RadialMenuData::LAYER_NAME), nullptr) << "a failed check closes the window";
}

// Squad 7 lists its members as 1, 2, 3 and the armies must go out as 3, 2, 1, all in a single
// call.
TEST_F(QuickSendUITest, ASendGoesInTheAssignmentsReverseOrderAndAnEmptyCellIsAnEncampment) {
  QuickSendUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Tap(window, 7));
  ASSERT_EQ(armies->sent.size(), 1U);
  // Open got no target, so the expected reason is the one for occupying a tile. Comparing the
  // whole vector also rules out a second send.
  EXPECT_EQ(armies->reasons, (std::vector<army::DeployReason>{army::DeployReason::Encamp}));
  const auto& sent = armies->sent[0];
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(sent[0].HeroId, 3);
  EXPECT_EQ(sent[1].HeroId, 2);
  EXPECT_EQ(sent[2].HeroId, 1);
  EXPECT_EQ(Top<QuickSendUI>(RadialMenuData::LAYER_NAME), nullptr);
}

// Each case breaks one condition of a send that would otherwise succeed, taps squad 7 and reads
// which prompt comes up.
TEST_F(QuickSendUITest, TheChecksFailInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(QuickSendUITest&)> arrange;
    std::string prompt;
  };
  const Case cases[] = {
      {"no troops for one mercenary", [](QuickSendUITest& t) { t.script->amounts[2] = 0; }, "DEPLOY_ERROR_NO_TROOPS"},
      {"no assignment at all", [](QuickSendUITest& t) { t.script->answers = false; }, "DEPLOY_ERROR_NO_TROOPS"},
      {"every slot in use", [](QuickSendUITest& t) {
         // Three marches against a limit of three leave no slot. With two of them the send would
         // still find one.
         t.marches->UpdatePersonalArmies({OutgoingMarch(1), OutgoingMarch(2), OutgoingMarch(3)}, true, {0, 0});
       }, "limit"},
      {"an idle march running", [](QuickSendUITest& t) { t.idle->performing = true; }, "idle march"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // One fixture serves all cases, so the assignment, the marches, the idle march and the record
    // of sends are put back first. Doing this after arrange would undo the case's own change.
    script->answers = true;
    script->amounts = {{1, 100}, {2, 1200}, {3, 50}};
    marches->Clear();
    idle->performing = false;
    armies->sent.clear();
    // Comes before Open, so the window is filled from the state the case describes.
    row.arrange(*this);
    QuickSendUI* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window, 7));
    EXPECT_TRUE(armies->sent.empty());
    EXPECT_EQ(Prompt(), row.prompt);
    // The prompt has to go before the next case, or Prompt could read the message of the previous
    // one.
    Stack()->CloseAll(PromptUIData::LAYER_NAME);
    Settle();
  }
}

// Each kind of target is sent for its reason: the player's own base or an ally's is reinforced,
// another's attacked; a relic city of the player's alliance is reinforced, any other attacked; a
// resource is gathered, static terrain a rescue; any other entity a deployment.
TEST_F(QuickSendUITest, EachTargetIsSentForItsReason) {
  // The player (1) belongs to alliance 20 with player 5.
  constexpr int64_t ALLIANCE = 20;
  // A member of the alliance other than the player. This makes base owner 5 an ally and leaves
  // owner 9 a stranger.
  constexpr int64_t ALLY = 5;
  auto alliance = std::make_shared<AllianceSharedDataInternal>();
  alliance->ReceiveMyAllianceInfo(std::make_shared<AllianceInfo>(ALLIANCE, "TAG", "Alliance", "", 1, "me", 1, 0, 0, 0, RecruitType::Public,
                                                                 0, 1, 0, 2, 50, 0, 0, nullptr));
  // The player is entered as a member along with the ally, after the alliance itself has been
  // received.
  for (int64_t member : {int64_t{1}, ALLY}) {
    alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(member, "m", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
  }
  // The data is complete when the container is made, so no change has to be announced before the
  // first window opens.
  h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
  struct Case {
    const char* name;
    RadialTargetType type;
    // A player id for a base but an alliance id for a relic city, and -1 for nobody. That is why
    // 20 and 21 stand beside 1, 5 and 9.
    int64_t owner;
    army::DeployReason reason;
  };
  const Case cases[] = {
      {"own base", RadialTargetType::PlayerBase, 1, army::DeployReason::Reinforce},
      {"an ally's base", RadialTargetType::PlayerBase, ALLY, army::DeployReason::Reinforce},
      {"another player's base", RadialTargetType::PlayerBase, 9, army::DeployReason::Deploy},
      {"a relic city of the player's alliance", RadialTargetType::RelicCity, ALLIANCE, army::DeployReason::Reinforce},
      {"a relic city of another alliance", RadialTargetType::RelicCity, 21, army::DeployReason::Deploy},
      {"a relic city held by no alliance", RadialTargetType::RelicCity, -1, army::DeployReason::Deploy},
      {"a resource", RadialTargetType::Resource, -1, army::DeployReason::Collect},
      {"static terrain", RadialTargetType::StaticTerrain, -1, army::DeployReason::Rescue},
      {"a neutral camp", RadialTargetType::NeutralArmyCamp, -1, army::DeployReason::Deploy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three records are emptied, so the counts of one below speak for the current case alone.
    armies->reasons.clear();
    armies->targets.clear();
    armies->sent.clear();
    QuickSendUI* window = Open(std::make_shared<Target>(c.type, c.owner));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window, 7));
    // Compares the whole list, so a wrong reason, a missing send and a double send each fail here.
    ASSERT_EQ(armies->reasons, (std::vector<army::DeployReason>{c.reason}));
    // A recorded target shows that the send went through HandleDeploymentOnMapEntity, because
    // OccupyTile writes none.
    ASSERT_EQ(armies->targets.size(), 1U);
    // The target's kind travels as a plain number, so the expected enum value is cast before the
    // comparison.
    EXPECT_EQ(armies->targets[0].EntityType, static_cast<int32_t>(c.type));
    EXPECT_EQ(armies->targets[0].Location, (library::Point2D{5, 42}));
    ASSERT_EQ(armies->sent.size(), 1U);
    EXPECT_EQ(armies->sent[0].size(), 3U);
    EXPECT_EQ(Top<QuickSendUI>(RadialMenuData::LAYER_NAME), nullptr) << "the window closes once the squad is sent";
  }
}

// A squad row shows the squad's emblem: the "Icon" of its squad representation's display package.
TEST_F(QuickSendUITest, ASquadRowShowsItsEmblem) {
  data::GlobalTypeGameDataStorage types;
  // First step of the lookup: the type name leads to 40, the packages under 40 are searched for
  // the squad's icon number 3, and that package's "Icon" is Emblem_Wolf.
  types.idByType["SquadRepresentation"] = 40;
  gameData->types = std::make_shared<const GlobalTypeGameData>(types);
  data::DisplayPackageDataStorage packages;
  data::DisplayPackageDataStorage::Packages emblems;
  data::DisplayPackageData wolf;
  wolf.contents["Icon"] = "Emblem_Wolf";
  // The key is the value of Squad::GetSquadIcon. With another number here the rows would find no
  // package.
  emblems.try_emplace(3, wolf);
  packages.obtainablePackages.try_emplace(40, emblems);
  gameData->packages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
  // The sprites the client's collections hold.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    if (pName != "Emblem_Wolf") return false;
    pImage->SetSprite(pName);
    return true;
  });
  QuickSendUI* window = Open();
  ASSERT_NE(window, nullptr);
  const std::vector<engine::GameObject*> rows = ShownRows(window);
  ASSERT_EQ(rows.size(), 2U);
  // Both listed squads report the same icon number, so both rows must show the same sprite.
  for (engine::GameObject* row : rows) {
    engine::Transform* icon = row->transform()->Find(QuickSendUI::SQUAD_ICON);
    ASSERT_NE(icon, nullptr);
    const auto* image = icon->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite(), "Emblem_Wolf");
    EXPECT_TRUE(image->enabled());
  }
  // The swap is set through a static call and would go on serving later tests, so it is taken out
  // again.
  UIUtils::SetSpriteSwap(nullptr);
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Mercenaries 1 to 3 share a progression whose level 1 leads at most 500 troops; the assignment
// gives them 100, 1200 and 50.
TEST_F(QuickSendUITest, EachArmyIsCappedAtItsMercenarysCapacityForItsLevel) {
  data::MercenariesData table;
  for (int32_t id : {1, 2, 3}) {
    data::MercenaryData row;
    row.Id = id;
    // The 5 ties the mercenary to the level table entered below under the same number. Without
    // that entry its capacity could not be looked up.
    row.ProgressionId = 5;
    table.mercenaries.push_back(row);
  }
  data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
  // The key is the level, and Mercenary reports level 1 for each of the three, so all of them are
  // held to 500.
  levels.insert_or_assign(1, data::MercenaryLevelData{0, 500, {}});
  table.levelDataByProgressionId.insert_or_assign(5, levels);
  // The table is moved into the game data before Open, so the window has it for the rows as well
  // as for the send.
  gameData->mercenaries = std::make_shared<MercenariesGameData>(std::move(table));
  QuickSendUI* window = Open();
  ASSERT_NE(window, nullptr);
  // What the player reads on the squad's row: each member with its level.
  engine::GameObject* shownRow = ShownRow(window, 7);
  ASSERT_NE(shownRow, nullptr);
  std::vector<std::string> memberLevels;
  for (engine::GameObject* member :
       vyk::testing::UIProbe::ShownChildren(*shownRow->transform()->Find(QuickSendUI::MEMBERS_LIST))) {
    memberLevels.push_back(vyk::testing::UIProbe::LabelText(*member->transform(), QuickSendUI::MEMBER_LEVEL));
  }
  EXPECT_EQ(memberLevels, (std::vector<std::string>{"1", "1", "1"})) << "one entry per member";
  ASSERT_TRUE(Tap(window, 7));
  ASSERT_EQ(armies->sent.size(), 1U);
  const auto& sent = armies->sent[0];
  ASSERT_EQ(sent.size(), 3U);
  // Collects the troops by mercenary id, which keeps this check independent of the order in which
  // the armies are sent.
  std::map<int32_t, int64_t> troops;
  for (const auto& army : sent) {
    // The troops are optional, so their presence and their number are asserted before the first
    // entry is read.
    ASSERT_TRUE(army.Troops.has_value());
    ASSERT_EQ(army.Troops->size(), 1U);
    troops[army.HeroId] = (*army.Troops)[0].Quantity;
  }
  EXPECT_EQ(troops, (std::map<int32_t, int64_t>{{1, 100}, {2, 500}, {3, 50}})) << "only the one above capacity is cut";
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// Mercenary 3 is missing from the mercenary table: its vehicle shows empty, and a tap sends
// nothing, says why and logs the missing row (instead of throwing out of the tap).
TEST_F(QuickSendUITest, AMercenaryTheTableLacksShowsAnEmptyVehicleAndStopsTheSend) {
  // The roster still has mercenary 3 and squad 7 still lists it. Just its row in this table is
  // left out.
  data::MercenariesData table;
  for (int32_t id : {1, 2}) {
    data::MercenaryData row;
    row.Id = id;
    row.ProgressionId = 5;
    table.mercenaries.push_back(row);
  }
  data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
  levels.insert_or_assign(1, data::MercenaryLevelData{0, 500, {}});
  table.levelDataByProgressionId.insert_or_assign(5, levels);
  gameData->mercenaries = std::make_shared<MercenariesGameData>(std::move(table));
  std::vector<std::string> errors;
  // Gathers the texts of error messages and lets the other levels drop. The previous sink is kept
  // so that it can be put back.
  auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  QuickSendUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto row = Row(window, 7);
  ASSERT_NE(row, nullptr) << "the squad is still listed";
  const auto vehicles = row->at("PotentialVehicles").AsList();
  ASSERT_EQ(vehicles->size(), 3U);
  // Index 0 is mercenary 1, with 100 troops against a capacity of 500, which is 0.2. The expected
  // value is a float like the stored one.
  EXPECT_EQ(vehicles->at(0).AsDictionary()->at("fullness"), library::Value(0.2F)) << "100 of 500";
  // Index 2 is mercenary 3. It has 50 troops assigned, but with no capacity to set them against,
  // the fullness is 0.
  EXPECT_EQ(vehicles->at(2).AsDictionary()->at("fullness"), library::Value(0.0F)) << "no capacity known";
  // What the player reads on the squad's row: how full each vehicle would march.
  engine::GameObject* shownRow = ShownRow(window, 7);
  ASSERT_NE(shownRow, nullptr);
  std::vector<std::string> fullness;
  for (engine::GameObject* vehicle :
       vyk::testing::UIProbe::ShownChildren(*shownRow->transform()->Find(QuickSendUI::VEHICLES_LIST))) {
    fullness.push_back(vyk::testing::UIProbe::LabelText(*vehicle->transform(), QuickSendUI::VEHICLE_FULLNESS));
  }
  // 1200 of 500 is 2.4 and reads as 240%, so the shown fullness is not cut at 100. The expected
  // texts use the same formatter, so rounding cannot make them differ.
  EXPECT_EQ(fullness, (std::vector<std::string>{GameText::GetAmountStringOf(0.2F * 100.0) + "%",
                                                 GameText::GetAmountStringOf(2.4F * 100.0) + "%", "0%"}))
      << "100 and 1200 of 500, and a vehicle of no known capacity";
  // Drops whatever was logged while the window opened, so the count below belongs to the tap
  // alone.
  errors.clear();
  ASSERT_TRUE(Tap(window, 7));
  // The sink writes into the local errors vector, so the previous one is back in place before the
  // test can end.
  Debug::SetSink(oldSink);
  // One mercenary without a row stops the whole squad: the armies of 1 and 2 are not sent without
  // it.
  EXPECT_TRUE(armies->sent.empty());
  EXPECT_EQ(Prompt(), "DEPLOY_ERROR_NO_TROOPS");
  EXPECT_EQ(Top<QuickSendUI>(RadialMenuData::LAYER_NAME), nullptr);
  // One tap logs one error, and the size is asserted before its text is read.
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("mercenary 3"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace vyk::quillon::gametest
