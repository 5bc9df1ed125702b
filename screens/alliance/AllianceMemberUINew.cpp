/*
 * Lists one alliance's members by rank and lets the player manage those of their own alliance.
 * BuildTemplate lays out the scene and binds its controls to named values; Setup finds those
 * parts, wires the buttons and asks for the alliance. SetData sorts the members into sections and
 * MapData writes a member's values into its row, where both the bound views and the click handlers
 * read them. Later changes of the shared alliance record are queued by OnNewAllianceData, and
 * Update passes the newest to OnAllianceDataChanged, which leads back to SetData. Rows show rights
 * by the rank cached in allianceRank, while the actions look the rank up again before they act.
 */
#include "screens/alliance/AllianceMemberUINew.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/runtime/Time.h"
#include "app/services/IGamePrompts.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "core/StringFormat.h"
#include "core/Regex.h"
#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/CellText.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "data/text/TimeUtil.h"
#include "log/Debug.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "screens/alliance/AllianceAppInvite.h"
#include "screens/alliance/AllianceMemberPopup.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/alliance/UIModelCommanderHeadshotView.h"
#include "screens/armies/SceneRows.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {
using SharedCallback = library::DataContainer<AllianceSharedData>::Callback;
// The label of a rank section's header that names the rank.
constexpr const char* RANK_NAME_LABEL = "RankName";

// pRank is used twice: it picks the text id within the style, and it fills the text's placeholder
// if it has one. Without game data or its alliance part the name is empty.
std::string RankName(const IGameData* pGameData, int32_t pStyle, int32_t pRank) {
  auto alliance = pGameData ? pGameData->Alliance() : nullptr;
  return alliance ? GameText::FormatGet(alliance->GetRankTextID(pStyle, pRank), pRank) : std::string();
}

// pObject shows while the boolean pKey holds in its context (pContext when given).
UIModelActiveView* ShownWhile(engine::GameObject* pObject, const char* pKey, UIModelContextBase* pContext = nullptr) {
  auto* view = pObject->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  if (pContext != nullptr) view->SetModelOverride(pContext);
  view->Target = engine::Ref<engine::GameObject>(pObject);
  return view;
}

// The head shot of the commander named by "Icon" (the member's icon id) of pParent's context.
void HeadShot(engine::GameObject* pParent) {
  engine::GameObject* icon = Child(pParent, AllianceMemberUINew::HEAD_SHOT_IMAGE);
  auto* headshot = icon->AddComponent<UIModelCommanderHeadshotView>();
  headshot->Key = "Icon";
  headshot->ImageComponent = icon->AddComponent<engine::Image>();
  // The picture takes no pointer hits, so it does not catch presses meant for a control it
  // overlaps.
  headshot->ImageComponent->SetRaycastTarget(false);
}

// The age is worked out in 64 bits and clamped before the cast, so a far-off time stops at the
// int32_t limit (2147483647 seconds, about 68 years) instead of wrapping to a wrong sign.
int32_t SecondsAgo(int64_t pUnixMs) {
  const TimeUtil::DateTime now = std::chrono::time_point_cast<std::chrono::milliseconds>(TimeUtil::Clock::now());
  const int64_t seconds = TimeUtil::GetTimePastBetweenInSeconds(pUnixMs, now);
  return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}
}  // namespace

// Escaping comes before the header is built: the header's own mark-up stays live while tags inside
// the name show as plain characters.
std::string AllianceMemberUINew::NameHeader(std::string_view pName) {
  return GameText::ConstructHeader({{static_cast<int32_t>(HeaderElement::NAME), library::TextMarkup::EscapeTags(pName)}});
}

std::string AllianceMemberUINew::ProccessWildcardLoc(const std::string& pText) {
  // "{LocID:" then at most one character (greedy, as the pattern reads), then "}".
  static const library::Regex reference("\\{LocID:(.?)\\}");
  // "{LocID:7}" becomes the text stored under "7", and the text around it is kept. "{LocID:12}"
  // does not match, because the pattern wants the closing brace after one character, so it stays
  // as written.
  return reference.Replace(pText, [](const library::Regex::Match& pMatch, std::string_view pWhole) {
    return GameText::Get(std::string(pMatch.Group(pWhole, 1)));
  });
}

// --- scene ------------------------------------------------------------------------------------------

void AllianceMemberUINew::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AllianceMemberUINew>();
  // Kept in a variable because the rows' management controls further down must be bound to this
  // context and not to their row's own.
  auto* mainContext = pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // The management mode ("manageState"), offered only on the player's own alliance's list
  // ("canManage"). Out of it the mode shows the control that starts managing, in it the control
  // that ends it.
  StatefulObject* mode = AddBoundStates(pRoot, MANAGE_MODE, "manageState", {"False", "True"});
  ShownWhile(mode->gameObject(), "canManage");
  buttonwiring::AddButton(Child(PartObject(mode->transform(), "False"), MANAGE_BUTTON));
  engine::GameObject* managing = PartObject(mode->transform(), "True");
  // The control that ends managing takes the place of the one that starts it (Setup puts it
  // there): one toggle, shown in the look of the mode it leaves.
  buttonwiring::AddButton(CoverParent(Child(managing, END_MANAGE_BUTTON)));
  buttonwiring::AddButton(Child(pRoot, APPLICATIONS_BUTTON));
  engine::GameObject* panel = Child(pRoot, "ChangeRankObject");
  // The panel has a context of its own, so OpenChangeRankPanel can empty it and fill it with a
  // row's values without touching the window's values.
  panel->AddComponent<SceneModelContext>();
  // Each control is offered while the rank rules allow it for the panel's member and the rank it
  // leads to is one the player may give (above none, below the player's own), as the row it was
  // opened from holds them.
  for (const auto& [button, rule] : {std::pair{PROMOTE_BUTTON, "canPromoteOneRank"}, std::pair{DEMOTE_BUTTON, "canDemoteOneRank"}}) {
    engine::GameObject* control = Child(panel, button);
    buttonwiring::AddButton(control);
    ShownWhile(control, rule);
  }
  // The member the panel acts on, by name and commander's head shot, as the row it was opened from
  // holds it.
  scenerows::AddLabel(panel, "PlayerName", "PlayerName");
  HeadShot(panel);
  // Hidden until OpenChangeRankPanel has copied a member into its context.
  panel->SetActive(false);
  for (int32_t rank = 1; rank <= RANK_COUNT; ++rank) {
    // The section's header names its rank as the listed alliance's style names it.
    const std::string rankKey = fmt::format("AllianceRank{}", rank);
    scenerows::AddLabel(Child(pRoot, fmt::format("RankHeader{}", rank).c_str()), RANK_NAME_LABEL, rankKey.c_str());
    engine::GameObject* list = Child(pRoot, fmt::format("RankList{}", rank).c_str());
    engine::GameObject* row = Child(list, "MemberRow");
    row->SetActive(false);
    auto* rowContext = row->AddComponent<SceneModelContext>();
    // The row's management controls, shown while the window manages (the main context's
    // "manageState"); within them each control is offered while the row's own rank rules allow
    // it: the kick by "canKick", the change-rank panel by "canPromote" or "canDemote".
    engine::GameObject* controls = Child(row, MANAGE_CONTROLS);
    // MapData never writes "manageState" into a row, so this view is pointed at the main context.
    // The buttons inside get no such override and follow the row's own rights.
    ShownWhile(controls, "manageState", mainContext);
    // The transfer of leadership, offered on another member's row while the player's rank may
    // hand it over ("canTransfer").
    engine::GameObject* transfer = Child(controls, TRANSFER_BUTTON);
    buttonwiring::AddButton(transfer);
    ShownWhile(transfer, "canTransfer");
    engine::GameObject* kick = Child(controls, KICK_BUTTON);
    buttonwiring::AddButton(kick);
    ShownWhile(kick, "canKick");
    engine::GameObject* changeRank = Child(controls, CHANGE_RANK_BUTTON);
    buttonwiring::AddButton(changeRank);
    {
      // Kept by the row itself, which shows whenever the row does, so that the control follows
      // the row's values also while the management controls are hidden.
      auto* offered = row->AddComponent<UIModelActiveMultiValueView>();
      offered->SetModelOverride(rowContext);
      offered->Target = engine::Ref<engine::GameObject>(changeRank);
      // One allowed direction is enough to offer the panel. With the player at rank 3, a member at
      // rank 2 cannot go up one, as 3 is not below 3, but the button still shows if the member may
      // go down.
      offered->EvalGroup.EvaluateType = KeyValueEvalGroup::GroupType::Or;
      for (const char* rule : {"canPromoteOneRank", "canDemoteOneRank"}) {
        KeyValueEval allowed;
        allowed.EvaluationName = rule;
        allowed.Key = rule;
        allowed.Values = {"True"};
        // A row that has not been mapped yet has neither key, and counts as not allowed.
        allowed.IfKeyDoesntExistThen = KeyValueEval::DefaultType::False;
        offered->EvalGroup.Evaluations.push_back(allowed);
      }
    }
    buttonwiring::AddButton(Child(row, MEMBER_BUTTON));
    // The member's name, power, place, last login and VIP rank as the row holds them, and its level.
    for (const char* key : {"PlayerName", "Power", "Location", "LastLogin", "VIP"}) scenerows::AddLabel(row, key, key);
    // The head shot of the member's commander.
    HeadShot(row);
    engine::GameObject* level = Child(row, "Level");
    // MapData stores the level as a bare number, unlike the power, which it stores as finished
    // text, so the level gets a view of its own in place of the plain label.
    auto* levelLabel = level->AddComponent<UIModelLevelLabelView>();
    levelLabel->Key = "Level";
    levelLabel->TextComponent = level->AddComponent<engine::Text>();
    list->AddComponent<UIArray>();
  }
}

// Registration only stores the builder; the objects are created when the scene manager calls it.
// The root object carries the scene's name.
void AllianceMemberUINew::RegisterScene() {
  engine::SceneManager::RegisterScene(AllianceMemberUINewData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceMemberUINewData::SCENE_NAME));
  });
}

// --- window -------------------------------------------------------------------------------------

void AllianceMemberUINew::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  // A service that cannot be resolved stays null, and the code that uses it checks first. Without
  // the manager no alliance is requested, without the evaluator the rank rules answer no, and
  // without prompts kick and transfer stop before asking.
  allianceManager = container->TryResolve<AllianceManager>();
  conditionEvaluator = container->TryResolve<ILevelConditionEvaluator>();
  prompts = container->TryResolve<IGamePrompts>();
}

// The container is looked up before its data is asked for, so null means that no alliance record
// exists yet. Callers must check for it.
std::shared_ptr<AllianceSharedData> AllianceMemberUINew::SharedData() const {
  if (!dataCenter() || !dataCenter()->FindContainer(AllianceSharedData::KEY)) return nullptr;
  return dataCenter()->GetData<AllianceSharedData>(AllianceSharedData::KEY);
}

// Matching ids are not enough: the record must also hold alliance information, so a player without
// an alliance never passes as the owner of the listed one.
bool AllianceMemberUINew::ListsOwnAlliance() const {
  auto shared = SharedData();
  return shared != nullptr && shared->MyAllianceInfo() != nullptr && shared->MyAllianceId() == allianceID;
}

// Reads the rank as it is now. allianceRank is the copy SetData took for the rows and may lag
// behind, so checks made at the moment of an action start from this method.
AllianceMemberRank AllianceMemberUINew::MyRank() const {
  auto shared = SharedData();
  return shared && dataCenter() ? shared->GetMyRank(*dataCenter()) : AllianceMemberRank::None;
}

void AllianceMemberUINew::Setup(AllianceMemberUINewData& pData) {
  // Raised before the alliance is requested, so that the new request carries the new number and
  // answers to earlier requests no longer match.
  ++generation;
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  MainContext = gameObject()->GetComponent<UIModelContextBase>();
  ChangeRankObject = PartObject(root, "ChangeRankObject");
  TargetContext = Part<UIModelContextBase>(root, "ChangeRankObject");
  // Setup can run again on the same window, so the old entries go first. The loop then adds one
  // entry per rank whether or not the part is found, which keeps index and rank in step: SetData
  // reads rank v at v - 1.
  uiArrays.clear();
  rankHeaders.clear();
  for (int32_t rank = 1; rank <= RANK_COUNT; ++rank) {
    uiArrays.emplace_back(Part<UIArray>(root, fmt::format("RankList{}", rank)));
    rankHeaders.emplace_back(PartObject(root, fmt::format("RankHeader{}", rank)));
  }
  Wire(root, MANAGE_BUTTON, [this] { OnManageButtonPressed(); });
  Wire(root, END_MANAGE_BUTTON, [this] { OnManageButtonPressed(); });
  if (engine::GameObject* start = PartObject(root, MANAGE_BUTTON)) {
    if (engine::GameObject* end = PartObject(root, END_MANAGE_BUTTON)) end->transform()->SetPosition(start->transform()->position());
  }
  Wire(root, PROMOTE_BUTTON, [this] {
    // The rank is read when the button is pressed, not when it is wired, so it follows whatever
    // the panel holds by then: a member shown at rank 2 is asked up to 3. With no member in the
    // panel the press does nothing.
    if (const auto rank = TargetRank()) OnPromoteClicked(*rank + 1);
  });
  Wire(root, APPLICATIONS_BUTTON, [this] { OpenApplicationsAndInvitations(); });
  Wire(root, DEMOTE_BUTTON, [this] {
    if (const auto rank = TargetRank()) OnDemoteClicked(*rank - 1);
  });
  // These resets must stay ahead of GetAllianceData. When the window data already carries the
  // alliance, SetData runs inside that call and sets rankStyle, which a later reset would wipe.
  manage = false;
  rankStyle = 0;
  pendingSnapshots.clear();
  spacingEnds.clear();
  canUpdate = true;
  lastPlayerLookedAtId = 0;
  // 1.-2.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ALLIANCE_MEMBER_TITLE"), [this] { CloseWindow(); });
  auto shared = SharedData();
  // Set before the data is fetched, because MapData writes this id into the rows and may run
  // within the next call.
  allianceID = pData.AllianceID;
  // 3.-4.
  GetAllianceData(allianceID);
  // The flag keeps a second Setup without a TearDown between from registering the callback twice,
  // which would queue each change twice.
  if (dataCenter() && !listening) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY,
                                                            SharedCallback::From(this, &AllianceMemberUINew::OnNewAllianceData));
    listening = true;
  }
  // 5.-6.
  if (UIModelContextBase* context = MainContext.Get()) {
    context->SetValue("canManage", Value(shared != nullptr && pData.AllianceID == shared->MyAllianceId()));
    context->SetValue("manageState", Value(manage));
    // Runs from no rank up to leader, one name per key. It comes after GetAllianceData so that an
    // alliance handed over with the window has already set rankStyle.
    for (int32_t v = 0; v <= static_cast<int32_t>(AllianceMemberRank::Leader); ++v) {
      context->SetValue("AllianceRank" + std::to_string(v), Value(RankName(gameData().get(), rankStyle, v)));
    }
  }
  // 7.
  waitTime = gameData() && dataCenter()
                 ? static_cast<float>(PlayerVariableUtil::GetValue(PlayerVariableUtil::ALLIANCE_MEMBER_REFRESH_RATE,
                                                                   *gameData(), *dataCenter()))
                 : 0.0F;
  AshveldUI::Setup(pData);
}

void AllianceMemberUINew::TearDown() {
  // From here on, an answer still under way finds a different number and is dropped.
  ++generation;
  if (listening && dataCenter()) {
    // The callback is built from the same object and method as at registration, which is how the
    // data center can tell which one to remove.
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY,
                                                              SharedCallback::From(this, &AllianceMemberUINew::OnNewAllianceData));
  }
  listening = false;
  pendingSnapshots.clear();
  spacingEnds.clear();
  AshveldUI::TearDown();
}

void AllianceMemberUINew::GetAllianceData(int64_t pAllianceId) {
  const AllianceMemberUINewData* windowData = Data();
  // Both parts must be there to skip the request; information without members, or the reverse,
  // goes to the manager.
  if (windowData != nullptr && windowData->allianceInfo && windowData->allianceMembers) {
    SetData(std::const_pointer_cast<AllianceInfo>(windowData->allianceInfo),
            std::make_shared<MemberList>(*windowData->allianceMembers));
    return;
  }
  if (!allianceManager) return;
  // The answer may come after the window is gone or has been reused, and these two captures cover
  // one case each. If a request leaves at generation 1, TearDown raises it to 2 and the next Setup
  // to 3, so the old answer carrying 1 is ignored even though the window is alive.
  engine::Ref<AllianceMemberUINew> self(this);
  const uint64_t opening = generation;
  allianceManager->GetAllianceData(pAllianceId, [self, opening](std::shared_ptr<AllianceInfo> pInfo,
                                                                std::shared_ptr<MemberList> pMembers) {
    AllianceMemberUINew* live = self.Get();
    if (live != nullptr && live->generation == opening) live->SetData(pInfo, pMembers);
  });
}

// Fills the window from one answer or snapshot. It is used both at opening and for refreshes, so
// it must work on sections that already hold rows.
void AllianceMemberUINew::SetData(const std::shared_ptr<AllianceInfo>& pInfo, const std::shared_ptr<MemberList>& pMembers) {
  if (!pInfo) {
    if (windowUIManager()) {
      if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT));
    }
    return;
  }
  // Style and own rank are stored before any row is mapped, since MapData uses both for the rank
  // names and the rights.
  rankStyle = pInfo->StyleId;
  allianceRank = MyRank();
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue("yourRank", Value(static_cast<int32_t>(allianceRank)));
  MemberList members;
  if (pMembers) {
    for (const auto& member : *pMembers) {
      // Null entries are dropped here, so the sorting and mapping below can dereference members
      // freely.
      if (member) members.push_back(member);
    }
  }
  // The sort is stable, so members of equal rank keep the order they came in.
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->Rank > b->Rank; });
  for (int32_t v = 1; v <= RANK_COUNT; ++v) {
    MemberList ofRank;
    for (const auto& member : members) {
      // Ranks of 1, 4, 4 and 0 give two rows in section 4 and one in section 1; the headers of 2,
      // 3 and 5 are hidden, and the member of rank 0 appears nowhere.
      if (member->Rank == v) ofRank.push_back(member);
    }
    const auto slot = static_cast<size_t>(v - 1);
    if (ofRank.empty()) {
      SetActive(rankHeaders[slot], false);
      continue;
    }
    SetActive(rankHeaders[slot], true);
    if (UIArray* list = uiArrays[slot].Get()) {
      list->MapData<std::shared_ptr<AllianceMemberInfo>, UIModelContextBase>(
          ofRank, [this](UIModelContextBase* pRow, const std::shared_ptr<AllianceMemberInfo>& pMember, int32_t pIndex) {
            MapData(pRow, *pMember, pIndex);
          });
    }
  }
}

// Returns 0 when the user container, the user record or its current user is missing.
int64_t AllianceMemberUINew::LocalUserId() const {
  if (!dataCenter() || !dataCenter()->FindContainer(UserSharedData::KEY)) return 0;
  auto user = dataCenter()->GetData<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

// Works from the cached rank, for showing controls; ChangeRank repeats the test with the current
// one. With the player at rank 4, a member at 3 cannot be raised, as 4 is not below 4.
bool AllianceMemberUINew::GivableRank(int32_t pRank) const {
  return pRank >= static_cast<int32_t>(AllianceMemberRank::Member) && pRank < static_cast<int32_t>(allianceRank);
}

// The rank is a parameter so that rows can pass the cached one and the confirmed transfer the
// current one. Without the evaluator or game data the answer is no.
bool AllianceMemberUINew::MayTransfer(AllianceMemberRank pMine) const {
  return conditionEvaluator && gameData() &&
         AllianceGameData::HasPermission(pMine, AlliancePrivileges::TRANSFER_LEADERSHIP, *conditionEvaluator, *gameData());
}

// Runs one of the promote, demote or kick rules behind a shared guard: when the evaluator or the
// game data is missing, nothing is allowed.
bool AllianceMemberUINew::RankRule(AllianceMemberRank pMine, int32_t pTarget,
                                   bool (*pRule)(AllianceMemberRank, AllianceMemberRank, ILevelConditionEvaluator&,
                                                 const IGameData&)) const {
  if (!conditionEvaluator || !gameData()) return false;
  return pRule(pMine, static_cast<AllianceMemberRank>(pTarget), *conditionEvaluator, *gameData());
}

void AllianceMemberUINew::MapData(UIModelContextBase* pRow, const AllianceMemberInfo& pMember, int32_t) {
  if (pRow == nullptr) return;
  // The row keeps its own copy of the record, so later changes to the source do not reach it until
  // the next mapping. OnMemberClicked reads this copy back.
  pRow->SetContextData(Value::Record(std::make_shared<AllianceMemberInfo>(pMember)));
  pRow->SetValue("UserID", Value(pMember.UserId));
  pRow->SetValue("PlayerID", Value(pMember.UserId));
  pRow->SetValue("AllianceID", Value(allianceID));
  pRow->SetValue("VIP", Value(pMember.UserVip));
  pRow->SetValue("Power", Value(GameText::GetAmountStringOf(pMember.UserPower)));
  pRow->SetValue("Level", Value(pMember.UserLevel));
  pRow->SetValue("AllianceRank", Value(RankName(gameData().get(), rankStyle, pMember.Rank)));
  pRow->SetValue("Rank", Value(pMember.Rank));
  // OnTransferClicked takes this value for its prompt, so the name there is already escaped and
  // must not be escaped again.
  pRow->SetValue("PlayerName", Value::Literal(NameHeader(pMember.UserName)));
  pRow->SetValue("Location", Value(cells::CellText(pMember.UserLocation.x, pMember.UserLocation.y)));
  // The age is fixed when the row is mapped and does not count on by itself; the next refresh
  // renews it.
  pRow->SetValue("LastLogin", Value(GameText::GetTimeAgoStringOf(SecondsAgo(pMember.UserLastLogin))));
  pRow->SetValue("Icon", Value(pMember.UserIconId));
  pRow->SetValue("yourRank", Value(static_cast<int32_t>(allianceRank)));
  pRow->SetValue("canPromote", Value(RankRule(allianceRank, pMember.Rank, &AllianceGameData::CanPromoteTarget)));
  pRow->SetValue("canDemote", Value(RankRule(allianceRank, pMember.Rank, &AllianceGameData::CanDemoteTarget)));
  pRow->SetValue("canKick", Value(RankRule(allianceRank, pMember.Rank, &AllianceGameData::CanKickTarget)));
  // The panel's controls move the member one rank: to a rank the player may give.
  pRow->SetValue("canPromoteOneRank", Value(GivableRank(pMember.Rank + 1) &&
                                                RankRule(allianceRank, pMember.Rank, &AllianceGameData::CanPromoteTarget)));
  pRow->SetValue("canDemoteOneRank", Value(GivableRank(pMember.Rank - 1) &&
                                               RankRule(allianceRank, pMember.Rank, &AllianceGameData::CanDemoteTarget)));
  pRow->SetValue("canTransfer", Value(pMember.UserId != LocalUserId() && MayTransfer(allianceRank)));
  // The buttons hold a reference that can turn null instead of a bare pointer, and the handlers
  // accept a null row and then do nothing.
  engine::Ref<UIModelContextBase> row(pRow);
  Wire(pRow->transform(), TRANSFER_BUTTON, [this, row] { OnTransferClicked(row.Get()); });
  Wire(pRow->transform(), KICK_BUTTON, [this, row] { OnKickClicked(row.Get()); });
  Wire(pRow->transform(), CHANGE_RANK_BUTTON, [this, row] {
    // The member's id is noted before the panel opens, so that later mappings can tell which row
    // the panel belongs to.
    LastTransferClicked(row.Get());
    OpenChangeRankPanel(row.Get());
  });
  Wire(pRow->transform(), MEMBER_BUTTON, [this, row] { OnMemberClicked(row.Get()); });
  // The open change-rank panel follows its member.
  engine::GameObject* panel = ChangeRankObject.Get();
  UIModelContextBase* target = TargetContext.Get();
  // This stands at the end of the mapping because it copies the row's values, which must be
  // complete by then. A hidden panel is left alone.
  if (panel != nullptr && target != nullptr && panel->activeSelf() && pMember.UserId == lastPlayerLookedAtId) {
    target->ClearValues();
    target->CopyBlackboardFrom(pRow->GetBlackboardObject());
    // If the player has meanwhile dropped to rank 2 and the panel shows a member of rank 3, the
    // panel closes; at equal ranks it stays open.
    if (static_cast<int32_t>(MyRank()) < pMember.Rank) panel->SetActive(false);
  }
}

// Nothing is redrawn here: the change waits for Update. The timer started along with it makes sure
// a closed gate opens again for this change.
void AllianceMemberUINew::OnNewAllianceData(const std::shared_ptr<AllianceSharedData>& pData) {
  pendingSnapshots.push_back(pData);
  SomeTimer();
}

// Stores an end time, not a remaining time. With a waitTime of 0 the end is already reached at the
// next Update, so refreshes are then held back by a frame at most.
void AllianceMemberUINew::SomeTimer() { spacingEnds.push_back(library::Time::Default().Time() + waitTime); }

void AllianceMemberUINew::Update() {
  AshveldUI::Update();
  const float now = library::Time::Default().Time();
  const auto before = spacingEnds.size();
  // Several timers can run at once, and the first to end opens the gate. With a waitTime of 5, a
  // change at second 100 is applied in the next frame and shuts the gate; another at 103 waits
  // until the timer from 100 ends at 105, not until its own ends at 108.
  std::erase_if(spacingEnds, [now](float pEnd) { return now >= pEnd; });
  if (spacingEnds.size() != before) canUpdate = true;
  while (pendingSnapshots.size() > 1) pendingSnapshots.pop_front();
  if (pendingSnapshots.size() == 1 && canUpdate) {
    canUpdate = false;
    // The snapshot is held locally and taken off the queue before it is applied, because applying
    // it can close this window and TearDown empties the queue.
    auto snapshot = pendingSnapshots.front();
    pendingSnapshots.pop_front();
    OnAllianceDataChanged(snapshot);
    SomeTimer();
  }
}

// Reached from Update at the spaced pace, and directly from ChangeRank once a rank request is
// done, which skips the spacing.
void AllianceMemberUINew::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData) {
  if (pData && pData->MyAllianceInfo()) {
    // Only the player's own alliance is refreshed from its record: another alliance's list
    // keeps its own members.
    if (pData->MyAllianceId() != allianceID) return;
    auto members = std::make_shared<MemberList>();
    for (const auto& [id, member] : pData->MyAllianceMemberInfo()) members->push_back(member);
    SetData(pData->MyAllianceInfo(), members);
    return;
  }
  // Reached when the snapshot is null or holds no alliance. This applies whichever alliance is
  // listed, so the window also closes over another alliance's list.
  if (windowUIManager()) {
    if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->CloseAll("StackablePopup");
  }
  CloseWindow();
}

void AllianceMemberUINew::OnManageButtonPressed() {
  manage = !manage;
  if (UIModelContextBase* context = MainContext.Get()) context->SetValue("manageState", Value(manage));
  // The change-rank panel is management's: it closes with it.
  if (!manage) SetActive(ChangeRankObject, false);
}

// Called for the change-rank button, despite the name. If the row is gone or has no id, the id
// noted before is kept.
void AllianceMemberUINew::LastTransferClicked(UIModelContextBase* pRow) {
  int64_t id = 0;
  if (pRow != nullptr && pRow->SearchWithKey("PlayerID", id, false)) lastPlayerLookedAtId = id;
}

void AllianceMemberUINew::OpenApplicationsAndInvitations() {
  WindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentStack() : nullptr;
  if (stack == nullptr) return;
  // Opened under the same window name that OnAllianceDataChanged closes, so it goes away too when
  // the player loses the alliance.
  stack->OpenWindow(std::make_shared<VariableContentUIData>("StackablePopup", true, AllianceAppInvite::CONTENT_NAME,
                                                            std::make_shared<library::ValueDictionary>()));
}

void AllianceMemberUINew::OpenChangeRankPanel(UIModelContextBase* pRow) {
  engine::GameObject* panel = ChangeRankObject.Get();
  UIModelContextBase* target = TargetContext.Get();
  if (pRow == nullptr || panel == nullptr || target == nullptr) return;
  // Cleared first so that no value of the member shown before survives under a key the new row
  // lacks. The panel then holds its own copy of the values.
  target->ClearValues();
  target->CopyBlackboardFrom(pRow->GetBlackboardObject());
  panel->SetActive(true);
}

// Empty when the panel has no context or no member has been copied into it yet, which is different
// from a rank of 0.
std::optional<int32_t> AllianceMemberUINew::TargetRank() const {
  UIModelContextBase* target = TargetContext.Get();
  int32_t rank = 0;
  if (target == nullptr || !target->SearchWithKey("Rank", rank, false)) return std::nullopt;
  return rank;
}

void AllianceMemberUINew::OnTransferClicked(UIModelContextBase* pRow) {
  std::string name;
  if (pRow == nullptr || !pRow->SearchWithKey("PlayerName", name, false) || !prompts || !ListsOwnAlliance()) return;
  engine::Ref<UIModelContextBase> row(pRow);
  std::vector<GamePromptButton> buttons;
  buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this, row] {
    UIModelContextBase* live = row.Get();
    int64_t id = 0;
    if (live == nullptr || !live->SearchWithKey("UserID", id, false)) return;
    // The alliance may have changed while the prompt was open; the leadership goes to another
    // member only.
    if (!ListsOwnAlliance() || id == LocalUserId()) return;
    // The right is tested again with the current rank, because the player may have lost it while
    // the prompt was open; the row's "canTransfer" reflects only the last mapping.
    if (MayTransfer(MyRank()) && allianceManager) {
      allianceManager->TransferAllianceLeadership(allianceID, id);
    }
  });
  buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
  prompts->OpenPrompt(GameText::Get("WARNING_TEXT"), GameText::FormatGet("TRANSFER_LEADER_CONFIRM_TEXT", name), std::move(buttons));
}

void AllianceMemberUINew::OnPromoteClicked(int32_t pRank) { ChangeRank(pRank, true); }

void AllianceMemberUINew::OnDemoteClicked(int32_t pRank) { ChangeRank(pRank, false); }

// The panel supplies only the member's id and the wished rank. The member, its present rank and
// the player's own rank come from the shared record, so a panel that lags behind cannot get a
// change through on old values.
void AllianceMemberUINew::ChangeRank(int32_t pRank, bool pPromote) {
  UIModelContextBase* target = TargetContext.Get();
  int64_t id = 0;
  if (target == nullptr || !target->SearchWithKey("UserID", id, false) || !ListsOwnAlliance()) return;
  auto shared = SharedData();
  auto member = shared ? shared->GetMemberInfo(id) : nullptr;
  if (!member) {
    Debug::LogWarning("Alliance", "No member " + std::to_string(id) + " in the alliance: the rank stays.");
    return;
  }
  const auto mine = MyRank();
  // The new rank is one the player may give: above none and below the player's own.
  if (pRank < static_cast<int32_t>(AllianceMemberRank::Member) || pRank >= static_cast<int32_t>(mine)) {
    Debug::LogWarning("Alliance", "Rank " + std::to_string(pRank) + " is not the player's to give: the rank stays.");
    return;
  }
  const bool allowed = pPromote ? RankRule(mine, member->Rank, &AllianceGameData::CanPromoteTarget)
                                : RankRule(mine, member->Rank, &AllianceGameData::CanDemoteTarget);
  if (!allowed || !allianceManager) return;
  // The follow-up runs later on the main thread, so it is guarded like the answer in
  // GetAllianceData: a window closed or opened anew in the meantime is not refreshed.
  engine::Ref<AllianceMemberUINew> self(this);
  const uint64_t opening = generation;
  allianceManager->ChangeMemberRank(allianceID, member->UserId, pRank)->ThenRunInMainThread([self, opening, shared] {
    AllianceMemberUINew* live = self.Get();
    if (live != nullptr && live->generation == opening) live->OnAllianceDataChanged(shared);
  });
}

void AllianceMemberUINew::OnMemberClicked(UIModelContextBase* pRow) {
  auto member = pRow != nullptr ? pRow->GetContextData<std::shared_ptr<AllianceMemberInfo>>() : nullptr;
  WindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentStack() : nullptr;
  // The popup gets the record kept by MapData and the listed alliance's id, so it opens for
  // members of other alliances as well. Without a record or a window stack the press does nothing.
  if (member && stack != nullptr) AllianceMemberPopup::Open(*stack, *member, allianceID);
}

void AllianceMemberUINew::OnKickClicked(UIModelContextBase* pRow) {
  int64_t id = 0;
  if (pRow == nullptr || !pRow->SearchWithKey("UserID", id, false) || !ListsOwnAlliance()) return;
  auto shared = SharedData();
  auto member = shared ? shared->GetMemberInfo(id) : nullptr;
  if (!member) {
    Debug::LogWarning("Alliance", "No member " + std::to_string(id) + " in the alliance: nobody is kicked.");
    return;
  }
  // The rule is checked against the member's rank in the shared record, not the one the row shows.
  if (!RankRule(MyRank(), member->Rank, &AllianceGameData::CanKickTarget) || !prompts) return;
  const std::string title = ProccessWildcardLoc(GameText::Get("KICK_CONFIRM_TITLE"));
  // References are replaced before the name goes in, so a player named "{LocID:7}" is shown as
  // such and not turned into a game text.
  const std::string content =
      library::StringFormat::Format(ProccessWildcardLoc(GameText::Get("KICK_CONFIRM_TEXT")), NameHeader(member->UserName));
  // Both ids are taken by value now, so the confirmation does not depend on the row, which may
  // show someone else by then.
  const int64_t memberId = member->UserId;
  const int64_t allianceId = shared->MyAllianceId();
  std::vector<GamePromptButton> buttons;
  buttons.emplace_back(GamePromptButtonType::Negative, GameText::Get("CANCEL_TEXT"));
  buttons.emplace_back(GamePromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"),
                       [this, memberId, allianceId] { OnKickConfirm(memberId, allianceId); });
  prompts->OpenPrompt(title, content, std::move(buttons));
}

void AllianceMemberUINew::OnKickConfirm(int64_t pMemberId, int64_t pAllianceId) {
  auto shared = SharedData();
  // The current alliance id is preferred; the one noted when the prompt opened serves only if the
  // shared record is gone.
  const int64_t alliance = shared ? shared->MyAllianceId() : pAllianceId;
  // This only raises the request with alliance id first and member id second; the list changes
  // when the shared record does. Without a notification center nothing is sent.
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::REMOVE_ALLIANCE_MEMBER_REQUEST, alliance, pMemberId);
}

}  // namespace vyk::quillon
