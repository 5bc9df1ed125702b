// The rally details window over the real window stacks: opened as the progress tracker opens it
// (the generic content window on "StackablePopup" with the rally's id), with the rally service,
// the scans and the player loads answered by hand. Its sides and leaders, the membership states
// and the controls each state shows, the scans (free, paid, of the local player's side) and the
// join, leave, disband and kick presses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "data/core/GameUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/LogisticsGameData.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/RallyData.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/armies/RallyDetailsPopup.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/VariableContentAsset.h"
#include "ui/game/VariableContentUI.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon::gametest {
namespace {

using library::Point2D;
using library::Value;

constexpr int64_t ME = 1;
constexpr int64_t FRIEND = 2;
constexpr int64_t ENEMY = 3;
// A member whose player id does not fit 32 bits.
constexpr int64_t BIG_MEMBER = 5'000'000'000;
constexpr int64_t RALLY = 900;
constexpr int32_t REALM = 6;
constexpr int32_t FOOD = 0;
constexpr int32_t GOLD = 2;
constexpr Point2D HOME{100, 100};
// A target 4 cells from the base (a free scan), one 20 cells away (50 gold) and one 80 cells away,
// beyond every band (no scan cost: free).
constexpr Point2D NEAR{104, 100};
constexpr Point2D FAR{120, 100};
constexpr Point2D BEYOND{180, 100};

class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// The local player's alliance: FRIEND and BIG_MEMBER are in it.
class Alliance final : public AllianceSharedData {
 public:
  int64_t MyAllianceId() const override { return 50; }
  std::shared_ptr<AllianceInfo> MyAllianceInfo() const override { return std::make_shared<AllianceInfo>(); }
  const MemberMap& MyAllianceMemberInfo() const override { return members; }
  std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter&) const override { return nullptr; }
  std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t) const override { return nullptr; }
  bool IsUserAnAlly(int64_t pId) const override { return pId == ME || pId == FRIEND || pId == BIG_MEMBER; }
  AllianceMemberRank GetMyRank(library::IDataCenter&) const override { return {}; }
  AllianceMemberRank GetMemberRank(int64_t) const override { return {}; }
  std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const override { return {}; }
  std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t) const override { return nullptr; }
  MemberMap members;
};

// "WithdrawFromRally" costs 7 food; scans up to 10 cells from the base are free ("near"), up to 50
// cost 50 gold ("far"); no band covers farther ones.
class RallyGameData final : public quillon::testing::NullGameData {
 public:
  RallyGameData() {
    data::CostsGenericGameDataStorage costs;
    costs.costsByName.insert_or_assign("WithdrawFromRally", std::vector<data::Obtainable>{{1, FOOD, 7}});
    costTable = std::make_shared<CostsGenericGameData>(std::move(costs));
    data::LogisticsGameDataStorage bands;
    const auto band = [&](const std::string& pName, float pFrom, float pTo, std::vector<data::Obtainable> pCost) {
      data::LogisticsData row;
      row.Reference = pName;
      row.From = std::make_shared<data::BoostableFloat>(pFrom, std::vector<int32_t>{}, "Player");
      row.To = std::make_shared<data::BoostableFloat>(pTo, std::vector<int32_t>{}, "Player");
      row.ScanCost = std::move(pCost);
      bands.logisticsMap.emplace(pName, row);
    };
    band("near", 0, 10, {{1, FOOD, 0}});
    band("far", 10, 50, {{1, GOLD, 50}});
    logisticsTable = std::make_shared<LogisticsGameData>(std::move(bands));
  }
  std::shared_ptr<const CostsGenericGameData> CostsGeneric() const override { return costTable; }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return logisticsTable; }
  std::shared_ptr<const CostsGenericGameData> costTable;
  std::shared_ptr<const LogisticsGameData> logisticsTable;
};

std::shared_ptr<IRallyPlayerData> Player(int64_t pId, Point2D pCell = {0, 0}) {
  return std::make_shared<rally::RallyPlayerData>(pId, library::SerializablePoint2D(pCell.x, pCell.y), nullptr,
                                                  "P" + std::to_string(pId));
}

std::shared_ptr<IRallyDetailedArmyData> Army(int64_t pArmyId, int64_t pOwner, int64_t pPower = 100) {
  return std::make_shared<rally::RallyDetailedArmyData>(pArmyId, Player(pOwner), library::ElapsedTime(10.0F, 4.0F),
                                                        IRallyDetailedArmyData::Mercenaries{}, library::SerializablePoint2D(1, 1),
                                                        library::SerializablePoint2D(2, 2), pPower);
}

// A rally whose every part a case sets. Its player load completes at once unless the case holds
// it (holdLoad) and then completes it by hand.
class HandRally final : public IRallyData {
 public:
  HandRally(int64_t pLeader, int64_t pTarget, Point2D pTargetCell, library::ITaskRunner& pRunner)
      : leader(Player(pLeader, {50, 50})), targetId(pTarget), runner(pRunner) {
    coord.Coord = library::SerializablePoint2D(pTargetCell.x, pTargetCell.y);
    if (pTarget > 0) targetPlayer = Player(pTarget, pTargetCell);
  }
  int64_t RallyId() const override { return id; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return attacking; }
  int64_t TargetID() const override { return targetId; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return targetPlayer; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return targetRaider; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return own; }
  const Armies& EnemyArmies() const override { return enemy; }
  int32_t rallyMercCount() const override { return 0; }
  int32_t enemyMercCount() const override { return 0; }
  int64_t power() const override { return 0; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t pRealm) override {
    ++loads;
    loadRealm = pRealm;
    load = runner.CreateDummyTask<void>();
    if (!holdLoad) load->Done();
    return load;
  }

  int64_t id = RALLY;
  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> attacking;
  int64_t targetId;
  network::servermessages::MarchCoord coord;
  std::shared_ptr<IRallyPlayerData> targetPlayer;
  std::shared_ptr<IRallyPlayerData> targetRaider;
  library::ElapsedTime start{100.0F, 50.0F};
  std::optional<library::ElapsedTime> attack;
  Armies own;
  Armies enemy;
  bool holdLoad = false;
  int loads = 0;
  int32_t loadRealm = -1;
  std::shared_ptr<library::IDummyTask<void>> load;

 private:
  library::ITaskRunner& runner;
};

// The published rallies.
class RallyStore final : public RallySharedData {
 public:
  void GetRallies(std::vector<std::shared_ptr<IRallyData>>& pRallies) const override {
    for (const auto& [id, record] : rallies) pRallies.push_back(record);
  }
  std::shared_ptr<IRallyData> GetRally(int64_t pId) const override {
    const auto found = rallies.find(pId);
    return found != rallies.end() ? found->second : nullptr;
  }
  std::map<int64_t, std::shared_ptr<IRallyData>> rallies;
};

// The rally service: the store's rallies, membership as the case sets it, commands recorded.
class Rallies final : public IRallyManager {
 public:
  explicit Rallies(std::shared_ptr<RallyStore> pStore) : store(std::move(pStore)) {}
  const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const override { return container; }
  std::shared_ptr<IdTask> JoinRally(int64_t, const Army&) override { return nullptr; }
  bool IsLeaderOf(int64_t pRallyId) const override { return led.contains(pRallyId); }
  std::shared_ptr<CommandTask> WithdrawRally(int64_t pRallyId) override {
    withdrawn.push_back(pRallyId);
    return nullptr;
  }
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t, int64_t) override { return nullptr; }
  std::shared_ptr<IdTask> CreateRally(int32_t, Point2D, const Army&, bool, int32_t, bool) override { return nullptr; }
  std::shared_ptr<CommandTask> KickRallyMember(int32_t, int64_t pMemberID, int64_t pRallyID) override {
    kicked.emplace_back(pMemberID, pRallyID);
    return nullptr;
  }
  void FetchAllRalliesFromServer() override {}
  bool IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const override {
    return pPlayerId == ME && joined.contains(pRallyId);
  }
  bool IsMemberInAnyRally(int64_t) const override { return false; }
  void SetMapManager(std::shared_ptr<map::IMapManager>) override {}
  void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>&, int64_t) const override {}
  std::shared_ptr<IRallyData> GetRallyByID(int64_t pId) const override { return store->GetRally(pId); }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }

  std::shared_ptr<RallyStore> store;
  std::shared_ptr<library::DataContainer<RallySharedData>> container;
  std::set<int64_t> led;
  std::set<int64_t> joined;
  std::vector<int64_t> withdrawn;
  std::vector<std::pair<int64_t, int64_t>> kicked;
  ContextItems items;
};

// A scan record whose "ScannedInfo" entries are JSON texts.
class HandScan final : public IScanData {
 public:
  std::optional<std::string> GetEntryJson(std::string_view pInfoKey, std::string_view pData) const override {
    if (pInfoKey != "ScannedInfo" || !loaded) return std::nullopt;
    const auto found = scanned.find(std::string(pData));
    if (found == scanned.end()) return std::nullopt;
    return found->second;
  }
  bool HasInfo(const std::string& pInfoKey) const override { return pInfoKey == "ScannedInfo" && loaded; }
  bool HasInfoLoaded(const std::string& pInfoKey) const override { return HasInfo(pInfoKey); }
  bool HasInfoExpired(const std::string&) const override { return expired; }
  std::map<std::string, std::string> scanned;
  bool loaded = false;
  bool expired = false;
};

// The scan service: one tile record, one march record, requests recorded, waits answered by hand.
class HandScans final : public IScanManager {
 public:
  struct TileScan {
    Point2D cell;
    std::vector<std::string> keys;
    bool forced;
    bool authorized;
    std::string condition;
  };
  std::shared_ptr<IScanData> ScanPlayer(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanAlliance(int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<IScanData> ScanMarch(int64_t, int64_t, const std::vector<std::string>&, bool, bool, const std::string&) override {
    return march;
  }
  std::shared_ptr<IScanData> ScanMapTile(int32_t, Point2D pCell, const std::vector<std::string>& pKeys, bool pForce, bool pAuthorize,
                                         const std::string& pCondition) override {
    if (!pKeys.empty()) requests.push_back({pCell, pKeys, pForce, pAuthorize, pCondition});
    return tile;
  }
  std::vector<data::Obtainable> GetScanCosts(Point2D, Point2D, const IGameData*) override { return costs; }
  void WaitForScanData(std::shared_ptr<IScanData> pScan, const std::vector<std::string>&, ScanCallback pCallback) override {
    waiting.emplace_back(std::move(pScan), std::move(pCallback));
  }
  // The tile's scan answered with these entries: every waiting request is called back.
  void Answer(std::map<std::string, std::string> pEntries) {
    tile->scanned = std::move(pEntries);
    tile->loaded = true;
    const auto answered = std::move(waiting);
    waiting.clear();
    for (const auto& [scan, callback] : answered) callback(scan);
  }
  size_t Forced() const {
    size_t count = 0;
    for (const TileScan& request : requests) count += request.forced && request.authorized ? 1 : 0;
    return count;
  }
  std::shared_ptr<HandScan> tile = std::make_shared<HandScan>();
  std::shared_ptr<HandScan> march;
  std::vector<data::Obtainable> costs{{1, FOOD, 0}, {1, GOLD, 50}};
  std::vector<TileScan> requests;
  std::vector<std::pair<std::shared_ptr<IScanData>, ScanCallback>> waiting;
};

// One scanned defender (mercenary 5 at level 3) and its power.
std::map<std::string, std::string> Defenders(int64_t pPower) {
  return {{"Defenders", R"([{"Id":5,"TroopCount":10,"TroopType":1,"Slot":0,"MercenaryInfo":{"Id":5,"Level":3}}])"},
          {"Power", std::to_string(pPower)}};
}

// The scene object's path from its root, as UIProbe reads paths.
std::string PathOf(const engine::GameObject* pObject) {
  std::string path = pObject->name();
  for (engine::Transform* parent = pObject->transform()->parent(); parent != nullptr; parent = parent->parent()) {
    path = parent->gameObject()->name() + "/" + path;
  }
  return path;
}

class RallyDetailsPopupTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"WARNING_TEXT", "Warning"}, {"DISBAND_CONFIRM_CONTENTS", "Disband?"}, {"CONFIRM_TEXT", "OK"}});
    engine::SceneManager::RegisterScene(NewDeploymentUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(NewDeploymentUIData::SCENE_NAME)->AddComponent<StubWindow>();
    });
    container.BindInstance<library::ITaskRunner>(h.taskRunner);
    container.BindInstance<IScanManager>(scans);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IRallyManager>(rallies);
    UIModelContextBase::InitializeGameSystems();
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<quillon::testing::LocalUserRecord>(ME));
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::make_shared<Alliance>());
    auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
    player->SetPlayerBaseCell(HOME);
    player->playerCurrentRealm = REALM;
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
    published = h.dataCenter->CreateDataContainer<RallySharedData>(RallySharedData::KEY, std::shared_ptr<RallySharedData>(store));
    rallies->container = published;
    RallyDetailsPopup::RegisterScene();
  }
  void TearDown() override {
    // The windows close while the data centre they listen to is still there.
    windows->CurrentGameStack()->CloseAll("StackablePopup");
    Settle();
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }

  std::shared_ptr<HandRally> Add(int64_t pLeader, int64_t pTarget, Point2D pTargetCell = FAR, int64_t pId = RALLY) {
    auto made = std::make_shared<HandRally>(pLeader, pTarget, pTargetCell, *h.taskRunner);
    made->id = pId;
    store->rallies[pId] = made;
    return made;
  }
  // Opens the window as the progress tracker does; the popup shown, null for none.
  RallyDetailsPopup* Open(std::optional<int64_t> pId = RALLY) {
    auto context = std::make_shared<library::ValueDictionary>();
    if (pId) (*context)["ID"] = Value(*pId);
    windows->CurrentGameStack()->ShuffleOpen(
        std::make_shared<VariableContentUIData>("StackablePopup", true, RallyDetailsPopup::TEMPLATE_NAME, context));
    Settle();
    VariableContentUI* window = Shown();
    VariableContentAsset* content = window != nullptr ? window->Contents() : nullptr;
    popup = content != nullptr ? content->GetComponent<RallyDetailsPopup>() : nullptr;
    return popup.Get();
  }
  VariableContentUI* Shown() const {
    auto* stack = dynamic_cast<WindowUIStack*>(windows->CurrentGameStack());
    const LayerData* layer =
        stack ? WindowUIStackHelper::FindLayer("StackablePopup", stack->GetStackLayerIndexMap(), stack->GetStackLayers()) : nullptr;
    if (layer == nullptr || layer->windows.empty()) return nullptr;
    return dynamic_cast<VariableContentUI*>(layer->windows.back().Get());
  }
  UIModelContextBase* Main() const { return popup ? popup->MainContext.Get() : nullptr; }
  template <class T>
  T Key(const char* pKey) const {
    return Read<T>(Main(), pKey);
  }
  std::string State() const { return Key<std::string>("MembershipState"); }
  // The player ids of the owners of a list's army dictionaries.
  std::vector<int64_t> Owners(const char* pList) const {
    std::vector<int64_t> owners;
    library::ValueListPtr list;
    if (Main() == nullptr || !Main()->SearchWithKey(pList, list, false) || !list) return {-99};
    for (const Value& army : *list) {
      int64_t id = -1;
      if (const auto& dictionary = army.AsDictionary()) {
        if (const Value* owner = dictionary->TryGet("OwnerID")) {
          id = owner->TryToInt64().value_or(-1);
        } else if (const Value* entry = dictionary->TryGet("Owner"); entry != nullptr && entry->AsDictionary()) {
          id = entry->AsDictionary()->at("ID").TryToInt64().value_or(-1);
        }
      }
      owners.push_back(id);
    }
    return owners;
  }
  // Presses the popup's control at pPath, as a player's tap does; false (and no press) when it
  // is hidden: a tap never reaches a hidden control.
  bool Press(const std::string& pPath) const {
    return Visible(pPath) && ::vyk::testing::UIProbe::Press(PathOf(popup->gameObject()) + "/" + pPath);
  }
  bool Visible(const std::string& pPath) const {
    engine::Transform* found = popup ? popup->transform()->Find(pPath) : nullptr;
    return found != nullptr && found->gameObject()->activeInHierarchy();
  }
  // The controls of the membership panel that show.
  std::vector<std::string> MembershipControls() const {
    std::vector<std::string> shown;
    for (const char* control : {RallyDetailsPopup::JOIN_BUTTON, RallyDetailsPopup::REINFORCE_BUTTON, RallyDetailsPopup::LEAVE_BUTTON,
                                RallyDetailsPopup::DISBAND_BUTTON}) {
      if (Visible(std::string(RallyDetailsPopup::MEMBERSHIP_PANEL) + "/" + control)) shown.emplace_back(control);
    }
    return shown;
  }
  // The shown rows of one of the army lists.
  std::vector<engine::GameObject*> Rows(const char* pList) const {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = popup ? popup->transform()->Find(pList) : nullptr;
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      if (row->activeSelf()) rows.push_back(row);
    }
    return rows;
  }
  // Presses the shown control pControl of a row; false (and no press) when it is hidden.
  static bool PressIn(engine::GameObject* pRow, const char* pControl) {
    engine::Transform* found = pRow->transform()->Find(pControl);
    return found != nullptr && found->gameObject()->activeInHierarchy() && ::vyk::testing::UIProbe::Press(*pRow, pControl);
  }
  PromptUI* Prompt() const {
    for (WindowUIStack* stack : {windows->PlayerBaseStack(), windows->MapStack()}) {
      const LayerData* layer =
          WindowUIStackHelper::FindLayer(PromptUIData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
      if (layer != nullptr && !layer->windows.empty()) return dynamic_cast<PromptUI*>(layer->windows.back().Get());
    }
    return nullptr;
  }
  std::shared_ptr<NewDeploymentUIData> Deployment() const {
    return gametest::ShownWindowData<NewDeploymentUIData>({windows->PlayerBaseStack(), windows->MapStack()});
  }
  void Publish() { published->NotifyChange(); }
  void CloseShown() {
    if (VariableContentUI* window = Shown()) window->Contents()->CloseWindow();
    Settle();
  }

  std::shared_ptr<HandScans> scans = std::make_shared<HandScans>();
  std::shared_ptr<RallyGameData> gameData = std::make_shared<RallyGameData>();
  std::shared_ptr<RallyStore> store = std::make_shared<RallyStore>();
  std::shared_ptr<Rallies> rallies = std::make_shared<Rallies>(store);
  std::shared_ptr<library::DataContainer<RallySharedData>> published;
  engine::Ref<RallyDetailsPopup> popup;
};

// An ally's rally the player is not in: its own armies are the allies, its target's the enemies
// until a scan replaces them; join is the one membership control, and it opens the deployment
// window on joining the rally in place of the stacked popups.
TEST_F(RallyDetailsPopupTest, AnAllysRallyShowsItsArmiesAsAlliesAndItsTargetsAsEnemiesUntilAScanReplacesThem) {
  auto shown = Add(FRIEND, ENEMY, FAR);
  shown->own = {Army(11, FRIEND, 400)};
  shown->enemy = {Army(21, ENEMY, 900)};
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(shown->loads, 1);
  EXPECT_EQ(shown->loadRealm, REALM);
  EXPECT_EQ(State(), "IsNotAttackingMember");
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{FRIEND}));
  EXPECT_EQ(Owners("EnemyArmies"), (std::vector<int64_t>{ENEMY}));
  EXPECT_FALSE(Key<bool>("IsScanned"));
  EXPECT_EQ(Rows("AllyArmies").size(), 1u);
  EXPECT_EQ(Rows("EnemyArmies").size(), 1u);
  EXPECT_EQ(MembershipControls(), (std::vector<std::string>{RallyDetailsPopup::JOIN_BUTTON}));
  EXPECT_TRUE(Key<bool>("IsFriendly")) << "the converter's keys reach the window";
  EXPECT_FALSE(Key<bool>("LocalPlayerIsLeader"));

  // The scan control scans the target's tile; its defenders replace the enemies.
  ASSERT_TRUE(Press("Scan/Controls/ScanButton"));
  ASSERT_EQ(scans->requests.size(), 1u);
  EXPECT_EQ(scans->requests[0].cell, FAR);
  EXPECT_TRUE(scans->requests[0].forced && scans->requests[0].authorized) << "the scan's cost is authorised";
  EXPECT_EQ(scans->requests[0].condition, "far");
  scans->Answer(Defenders(700));
  Settle();
  EXPECT_TRUE(popup->HasScanned());
  EXPECT_TRUE(Key<bool>("IsScanned"));
  EXPECT_EQ(Owners("EnemyArmies"), (std::vector<int64_t>{ENEMY}));
  EXPECT_EQ(Key<int64_t>("ScannedPower"), 700);
  EXPECT_FALSE(Visible("Scan/Controls/ScanButton")) << "a scanned side needs no scan";
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{FRIEND}));

  // Join: the stacked popups close and the deployment window opens on joining this rally.
  ASSERT_TRUE(Press("Membership/JoinButton"));
  Settle();
  const auto deployment = Deployment();
  ASSERT_NE(deployment, nullptr) << "join opens the deployment window";
  EXPECT_EQ(deployment->DeployReason, DeployReason::RallyJoin);
  EXPECT_EQ(deployment->RallyId, RALLY);
  EXPECT_EQ(deployment->RealmId, REALM);
  EXPECT_EQ(Shown(), nullptr) << "the stacked popups closed";
}

// A rally against the local player: the target's side (the player's) is the allies, it counts as
// scanned without a scan, and no membership control applies.
TEST_F(RallyDetailsPopupTest, ARallyAgainstTheLocalPlayerIsTheTargetsWithItsSideAsAlliesAndScanned) {
  auto shown = Add(ENEMY, ME, NEAR);
  shown->own = {Army(31, ENEMY)};
  shown->enemy = {Army(41, ME)};
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(State(), "IsTarget");
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{ME}));
  EXPECT_EQ(Owners("EnemyArmies"), (std::vector<int64_t>{ENEMY}));
  EXPECT_TRUE(Key<bool>("IsScanned")) << "no scan record at all";
  EXPECT_FALSE(Visible("Scan/Controls"));
  EXPECT_TRUE(MembershipControls().empty());
  EXPECT_FALSE(Main()->Blackboard().contains("LocalPlayerIsLeader")) << "friendly rallies only";
}

// A free scan of the target runs by itself once the rally has loaded; a paid one waits for the
// scan control, and the costs shown are the positive ones.
TEST_F(RallyDetailsPopupTest, AFreeScanRunsByItselfAndAPaidOneOnlyFromTheControl) {
  struct Case {
    const char* what;
    Point2D target;
    size_t scansAtOnce;
    const char* condition;
  };
  const Case cases[] = {{"beyond every band: free", BEYOND, 1, ""}, {"near: free", NEAR, 1, "near"}, {"far: 50 gold", FAR, 0, "far"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    scans->requests.clear();
    Add(FRIEND, ENEMY, row.target);
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(scans->Forced(), row.scansAtOnce) << scans->requests.size() << " requests; friendly "
                                                << Key<bool>("IsFriendly") << "; state " << State();
    library::ValueListPtr costs;
    ASSERT_TRUE(Main()->SearchWithKey("ScanCosts", costs, false) && costs) << "the scan is not done yet";
    ASSERT_EQ(costs->size(), 1u) << "the free food is left out";
    EXPECT_EQ(costs->front().AsDictionary()->at("SubType"), Value(GOLD));
    if (row.scansAtOnce == 0) {
      ASSERT_TRUE(Press("Scan/Controls/ScanButton"));
      EXPECT_EQ(scans->Forced(), 1u);
    }
    EXPECT_EQ(scans->requests.back().condition, row.condition);
    scans->Answer(Defenders(10));
    Settle();
    EXPECT_TRUE(Key<bool>("IsScanned"));
    CloseShown();
    scans->tile = std::make_shared<HandScan>();
  }
}

// The local player's place in the rally, and the one control it shows. A hostile rally's target
// is scanned at every refresh: a scanned army of the player there makes them a defender.
TEST_F(RallyDetailsPopupTest, TheMembershipStateFollowsTheRallyAndShowsItsControl) {
  struct Case {
    const char* what;
    int64_t leader;
    int64_t target;
    bool led;
    bool joined;
    const char* scannedOwner;  // the owner of an army the target's scan lists, none when null
    std::string state;
    std::vector<std::string> controls;
  };
  const Case cases[] = {
      {"the player leads it", ME, ENEMY, true, false, nullptr, "IsLeader", {RallyDetailsPopup::DISBAND_BUTTON}},
      {"it is against the player", ENEMY, ME, false, false, nullptr, "IsTarget", {}},
      {"the player is in an ally's", FRIEND, ENEMY, false, true, nullptr, "IsAttackingMember", {RallyDetailsPopup::LEAVE_BUTTON}},
      {"the player is in a hostile one", ENEMY, FRIEND, false, true, nullptr, "IsDefendingMember", {}},
      {"the player reinforces its target", ENEMY, FRIEND, false, false, "1", "IsDefendingMember", {}},
      {"another reinforces its target", ENEMY, FRIEND, false, false, "2", "IsNotDefendingMember", {RallyDetailsPopup::REINFORCE_BUTTON}},
      {"an ally's, without the player", FRIEND, ENEMY, false, false, nullptr, "IsNotAttackingMember", {RallyDetailsPopup::JOIN_BUTTON}},
      {"a hostile one, without the player", ENEMY, FRIEND, false, false, nullptr, "IsNotDefendingMember",
       {RallyDetailsPopup::REINFORCE_BUTTON}},
  };
  int64_t id = RALLY;
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    ++id;
    Add(row.leader, row.target, FAR, id);
    rallies->led.clear();
    rallies->joined.clear();
    if (row.led) rallies->led.insert(id);
    if (row.joined) rallies->joined.insert(id);
    scans->tile = std::make_shared<HandScan>();
    scans->waiting.clear();
    ASSERT_NE(Open(id), nullptr);
    if (row.scannedOwner != nullptr) {
      scans->Answer({{"Reinforcements", std::string(R"([{"marchId":7,"OwnerId":)") + row.scannedOwner +
                                            R"(,"OwnerName":"X","Power":5,"Mercenaries":[{"Id":5}]}])"}});
      Settle();
    }
    EXPECT_EQ(State(), row.state);
    EXPECT_EQ(MembershipControls(), row.controls);
    if (row.state == "IsAttackingMember") {
      library::ValueListPtr costs;
      ASSERT_TRUE(Main()->SearchWithKey("WithdrawCost", costs, false) && costs && costs->size() == 1u);
      EXPECT_EQ(costs->front().AsDictionary()->at("Amount"), Value(int64_t{7}));
    }
    CloseShown();
  }
}

// The leader's kick control on a member's row sends that member's whole 64-bit id; a player who
// does not lead the rally sees no kick control.
TEST_F(RallyDetailsPopupTest, KickingAMemberSendsTheirWholeIdAndOnlyTheLeaderSeesTheControl) {
  auto shown = Add(ME, ENEMY, FAR);
  shown->own = {Army(11, ME), Army(12, BIG_MEMBER)};
  rallies->led.insert(RALLY);
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(Key<bool>("LocalPlayerIsLeader"));
  const auto rows = Rows("AllyArmies");
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(PressIn(rows[1], RallyDetailsPopup::KICK_BUTTON)) << "the leader's kick control shows";
  ASSERT_EQ(rallies->kicked.size(), 1u);
  EXPECT_EQ(rallies->kicked[0].first, BIG_MEMBER);
  EXPECT_EQ(rallies->kicked[0].second, RALLY);
  CloseShown();

  rallies->led.clear();
  rallies->joined.insert(RALLY);
  ASSERT_NE(Open(), nullptr);
  const auto memberRows = Rows("AllyArmies");
  ASSERT_EQ(memberRows.size(), 2u);
  EXPECT_FALSE(PressIn(memberRows[1], RallyDetailsPopup::KICK_BUTTON)) << "a member has no kick control";
  EXPECT_EQ(rallies->kicked.size(), 1u);
}

// An ally's rally without a target player or raider and without target armies: the enemy
// leader's context holds nothing but the rally's friendliness; the player's side holds the leader.
TEST_F(RallyDetailsPopupTest, AFriendlyRallyWithoutATargetShowsAnEnemyLeaderOfOnlyItsFriendliness) {
  Add(FRIEND, 0, FAR);
  ASSERT_NE(Open(), nullptr);
  UIModelContextBase* enemy = popup->EnemyLeaderContext.Get();
  ASSERT_NE(enemy, nullptr);
  std::vector<std::string> keys;
  for (const auto& [key, value] : enemy->Blackboard()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"RallyIsFriendly"}));
  EXPECT_EQ(Read<bool>(enemy, "RallyIsFriendly"), true);
  EXPECT_EQ(Read<std::string>(popup->PlayerLeaderContext.Get(), "FullName"), "P2");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(PathOf(popup->gameObject()) + "/PlayerLeader/Name"), "P2");
}

// The leader's panel and the armies' rows show the players' names as they wrote them: never the
// game's text of a text id a name is spelled like, and none of their mark-up or links live.
TEST_F(RallyDetailsPopupTest, TheLeaderAndTheArmyOwnersShowTheirNamesAsWrittenWithNothingOfThemLive) {
  const ::vyk::testing::WrittenNameTexts texts;
  for (const ::vyk::testing::PlayerWrittenText& c : ::vyk::testing::PlayerWrittenTexts()) {
    SCOPED_TRACE(c.what);
    auto shown = Add(FRIEND, 0, FAR);
    shown->leader = std::make_shared<rally::RallyPlayerData>(FRIEND, library::SerializablePoint2D(50, 50), nullptr, c.written);
    shown->own = {std::make_shared<rally::RallyDetailedArmyData>(
        11, shown->leader, library::ElapsedTime(10.0F, 4.0F), IRallyDetailedArmyData::Mercenaries{},
        library::SerializablePoint2D(1, 1), library::SerializablePoint2D(2, 2), 400)};
    ASSERT_NE(Open(), nullptr);
    Settle(3);
    engine::Transform* name = popup->transform()->Find(std::string(RallyDetailsPopup::PLAYER_LEADER) + "/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(name->gameObject()->GetComponent<engine::Text>(), c.written)) << "the leader";
    const auto rows = Rows("AllyArmies");
    ASSERT_EQ(rows.size(), 1u);
    engine::Transform* owner = rows[0]->transform()->Find("Owner");
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(owner->gameObject()->GetComponent<engine::Text>(), c.written)) << "the army's owner";
    CloseShown();
  }
}

// The target's cell label is a control: a tap goes to that cell on the map and closes the HUD
// layer's windows down to the HUD.
struct OverHudData final : WindowUIData {
  OverHudData() {
    sceneName = "OverHud";
    layer = "HUD";
  }
};

TEST_F(RallyDetailsPopupTest, ATapOnTheTargetsCellGoesThereOnTheMapAndClosesTheWindowsDownToTheHud) {
  for (const char* scene : {MainHUDData::SCENE_NAME, "OverHud"}) {
    engine::SceneManager::RegisterScene(scene, [scene](engine::Scene) { engine::GameObject::CreateUI(scene)->AddComponent<StubWindow>(); });
  }
  windows->CurrentGameStack()->OpenWindow(std::make_shared<MainHUDData>());
  Settle();
  windows->CurrentGameStack()->OpenWindow(std::make_shared<OverHudData>());
  Settle();
  ASSERT_EQ(Layer<StubWindow>("HUD").size(), 2U);
  Add(FRIEND, ENEMY, FAR);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(::vyk::testing::UIProbe::LabelText(PathOf(popup->gameObject()) + "/TargetCoord"), FAR.ToString());
  GameUtil::GoToMapCoordinates(HOME);
  ASSERT_TRUE(Press("TargetCoord"));
  Settle();
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), FAR);
  EXPECT_EQ(Layer<StubWindow>("HUD").size(), 1U) << "the windows over the HUD close";
}

// Leaving withdraws and keeps the window, which follows the rally: the server's rebuilt record
// has its players loaded before it is shown, and the player is then no member.
TEST_F(RallyDetailsPopupTest, LeavingKeepsTheWindowOpenAndItFollowsTheRebuiltRally) {
  Add(FRIEND, ENEMY, FAR)->own = {Army(11, FRIEND), Army(12, ME)};
  rallies->joined.insert(RALLY);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(State(), "IsAttackingMember");
  ASSERT_TRUE(Press("Membership/LeaveButton"));
  EXPECT_EQ(rallies->withdrawn, (std::vector<int64_t>{RALLY}));
  Settle();
  EXPECT_NE(Shown(), nullptr) << "leaving keeps the window";

  rallies->joined.clear();
  auto rebuilt = Add(FRIEND, ENEMY, FAR);
  rebuilt->own = {Army(11, FRIEND)};
  rebuilt->holdLoad = true;
  Publish();
  Settle();
  ASSERT_EQ(rebuilt->loads, 1) << "the new record's players are loaded";
  EXPECT_EQ(State(), "IsAttackingMember") << "shown once they have loaded";
  rebuilt->load->Done();
  Settle();
  EXPECT_EQ(State(), "IsNotAttackingMember");
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{FRIEND}));
  EXPECT_EQ(MembershipControls(), (std::vector<std::string>{RallyDetailsPopup::JOIN_BUTTON}));
}

// Disbanding asks first; the confirmation withdraws the rally and closes the window. Only the
// rally's own leader gets the question.
TEST_F(RallyDetailsPopupTest, DisbandingAsksThenWithdrawsAndClosesAndIsTheLeadersOnly) {
  // The service counts the player as a leader of a rally its record gives another leader: the
  // control shows, the press does nothing.
  Add(FRIEND, ENEMY, FAR);
  rallies->led.insert(RALLY);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Press("Membership/DisbandButton"));
  Settle();
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(rallies->withdrawn.empty());
  CloseShown();

  Add(ME, ENEMY, FAR);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Press("Membership/DisbandButton"));
  Settle();
  PromptUI* prompt = Prompt();
  ASSERT_NE(prompt, nullptr) << "the disband asks first";
  EXPECT_EQ(prompt->TitleText(), "Warning");
  EXPECT_EQ(prompt->ContentText(), "Disband?");
  EXPECT_TRUE(rallies->withdrawn.empty()) << "nothing before the confirmation";
  int positive = 0;
  for (PromptButton* button : prompt->Buttons()) {
    if (button->Type() != PromptButtonType::Positive) continue;
    ++positive;
    EXPECT_EQ(button->Label(), "OK");
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*button->gameObject(), ""));
  }
  EXPECT_EQ(positive, 1);
  Settle();
  EXPECT_EQ(rallies->withdrawn, (std::vector<int64_t>{RALLY}));
  EXPECT_EQ(Shown(), nullptr) << "the window closed";
}

// The rally's disappearance closes the window; the target's scan answering afterwards changes
// nothing.
TEST_F(RallyDetailsPopupTest, TheRallysDisappearanceClosesTheWindowAndLateAnswersAreDropped) {
  Add(ENEMY, FRIEND, FAR);
  ASSERT_NE(Open(), nullptr);
  ASSERT_FALSE(scans->waiting.empty()) << "a hostile rally's target is being scanned";
  store->rallies.clear();
  Publish();
  Settle();
  EXPECT_EQ(Shown(), nullptr);
  scans->Answer(Defenders(10));
  Settle();
  EXPECT_FALSE(popup && popup->IsInitialized());
}

// Without an id, or with the id of no rally, the window shows nothing and listens to nothing.
TEST_F(RallyDetailsPopupTest, WithoutAnIdOrARallyTheWindowShowsNothingAndListensToNothing) {
  for (const std::optional<int64_t>& id : {std::optional<int64_t>(), std::optional<int64_t>(RALLY + 50)}) {
    SCOPED_TRACE(id ? "unknown rally" : "no id");
    ASSERT_NE(Open(id), nullptr);
    EXPECT_FALSE(popup->IsInitialized());
    EXPECT_FALSE(Main()->Blackboard().contains("MembershipState"));
    Publish();
    Settle();
    EXPECT_NE(Shown(), nullptr) << "no rally to lose";
    CloseShown();
  }
  EXPECT_TRUE(scans->requests.empty());
}

// A player load that fails leaves the window without its refresh (and without its scan).
TEST_F(RallyDetailsPopupTest, AFailedPlayerLoadLeavesTheWindowUnrefreshed) {
  auto shown = Add(FRIEND, ENEMY, NEAR);
  shown->holdLoad = true;
  ASSERT_NE(Open(), nullptr);
  shown->load->Done(std::make_exception_ptr(std::runtime_error("no profile")));
  Settle();
  EXPECT_FALSE(Main()->Blackboard().contains("MembershipState"));
  EXPECT_FALSE(Main()->Blackboard().contains("AllyArmies"));
  EXPECT_TRUE(scans->requests.empty()) << "no free scan either";
}

// A hostile rally: the target's tile is the player's side. Its scan fills the allies (with their
// power) and leaves the attackers as the enemies, also where a scan of the target would be free.
TEST_F(RallyDetailsPopupTest, AHostileRallysTargetScanFillsTheAlliesAndLeavesTheAttackers) {
  auto shown = Add(ENEMY, FRIEND, NEAR);
  shown->own = {Army(31, ENEMY, 800)};
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(scans->Forced(), 1u) << "one forced scan of the target per refresh";
  EXPECT_EQ(scans->requests[0].condition, "near") << "the band of the target's own cell";
  ASSERT_TRUE(Rows("AllyArmies").empty()) << "the service's record knows no defenders";
  scans->Answer(Defenders(600));
  EXPECT_EQ(Rows("AllyArmies").size(), 1u) << "the scanned lists are re-read at once";
  Settle();
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{FRIEND}));
  EXPECT_EQ(Owners("EnemyArmies"), (std::vector<int64_t>{ENEMY})) << "the attackers stay the enemies";
  EXPECT_EQ(Key<int64_t>("ScannedPower"), 600);
  EXPECT_EQ(Rows("AllyArmies").size(), 1u);
  EXPECT_EQ(State(), "IsNotDefendingMember");

  // An expired scan, or one without defenders and reinforcements, lists no army.
  scans->tile->expired = true;
  Publish();
  Settle();
  scans->Answer(Defenders(600));
  Settle();
  EXPECT_EQ(Owners("AllyArmies"), (std::vector<int64_t>{}));
  EXPECT_EQ(Key<int64_t>("ScannedPower"), 0);
}

// Players named like one of the game's texts, whose text holds a live link: the leader panels
// and the army rows show the names as written, never the game's text with its link.
TEST_F(RallyDetailsPopupTest, PlayersNamedLikeATextIdAreShownByTheirNames) {
  testing::UseTexts({{"WARNING_TEXT", "Warning"},
                     {"SKIP_TUTORIAL_LINK", "<hyperlink:SkipCurrentTutorial>Join</hyperlink>"},
                     {"SQUAREBRACKETS_SYMBOL", "[{0}]"}});
  const auto named = [](int64_t pId, const char* pName) {
    return std::make_shared<rally::RallyPlayerData>(pId, library::SerializablePoint2D(50, 50), nullptr, pName);
  };
  auto shown = Add(FRIEND, ENEMY, FAR);
  shown->leader = named(FRIEND, "SKIP_TUTORIAL_LINK");
  shown->targetPlayer = named(ENEMY, "WARNING_TEXT");
  shown->own = {std::make_shared<rally::RallyDetailedArmyData>(
      11, named(FRIEND, "SKIP_TUTORIAL_LINK"), library::ElapsedTime(10.0F, 4.0F), IRallyDetailedArmyData::Mercenaries{},
      library::SerializablePoint2D(1, 1), library::SerializablePoint2D(2, 2), 400)};
  ASSERT_NE(Open(), nullptr);
  const std::string root = PathOf(popup->gameObject());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root + "/PlayerLeader/Name"), "SKIP_TUTORIAL_LINK");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(root + "/EnemyLeader/Name"), "WARNING_TEXT");
  const auto rows = Rows("AllyArmies");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(PathOf(rows[0]) + "/Owner"), "SKIP_TUTORIAL_LINK");
}

}  // namespace
}  // namespace vyk::quillon::gametest
