/*
 * Fills the alliance member window from asynchronous member lists. Setup binds the title bar and
 * panels by child name, requests the list and then subscribes to data changes; each change runs
 * the same request again. The answer passes from RequestData through SetData to SetLists, which
 * groups members by rank and hands each group to a panel, which fills one row per member. A
 * generation counter raised by Setup and TearDown ties an answer to the opening that asked for it.
 * The scene template at the top must use the same child names that Setup looks up.
 */
#include "screens/alliance/AllianceMemberUI.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "data/core/AllianceGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "data/text/TimeUtil.h"
#include "logic/actions/GameWindowUIData.h"
#include "map/armies/ArmySharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceMemberUINew.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {
using AllianceCallback = library::DataContainer<AllianceSharedData>::Callback;
using ArmyCallback = library::DataContainer<army::ArmySharedData>::Callback;

// Text for the time since a last login. The difference is computed in 64 bits and clamped before
// narrowing, because the text function is given 32 bits: 2147483648 seconds becomes 2147483647
// instead of wrapping to a negative number.
std::string TimeAgo(int64_t pUnixMs) {
  const TimeUtil::DateTime now = std::chrono::time_point_cast<std::chrono::milliseconds>(TimeUtil::Clock::now());
  const int64_t seconds = TimeUtil::GetTimePastBetweenInSeconds(pUnixMs, now);
  return GameText::GetTimeAgoStringOf(static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)));
}

// A label that was not found or no longer exists is skipped, so callers need no check of their
// own.
void Write(const engine::Ref<engine::Text>& pLabel, std::string pText) {
  if (engine::Text* label = pLabel.Get()) label->SetText(std::move(pText));
}
}  // namespace

// --- row ------------------------------------------------------------------------------------------

void AllianceMemberItem::SetData(const std::shared_ptr<AllianceMemberInfo>& pMember, const std::shared_ptr<IGameData>& pGameData,
                                 const std::shared_ptr<WindowUIManager>& pWindowUIManager) {
  // Stored before the null check, so a row given no member also ignores icon clicks; its texts
  // then stay as they were.
  member = pMember;
  windowUIManager = pWindowUIManager;
  if (!member) return;
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("Rank", Value(member->Rank));
  const auto commanders = pGameData ? pGameData->Commander() : nullptr;
  // The icon is a text component that receives the head shot's name, or an empty string when there
  // is no commander data.
  Write(PlayerIcon, commanders ? commanders->GetHeadShotIconNameForCommander(member->UserIconId) : std::string());
  Write(NameText, AllianceMemberUINew::NameHeader(member->UserName));
  Write(PowerText, GameText::GetAmountStringOf(member->UserPower));
  Write(LastLoginText, TimeAgo(member->UserLastLogin));
}

void AllianceMemberItem::OnPlayerIconClicked() {
  if (!member || !windowUIManager) return;
  if (WindowUIStack* stack = windowUIManager->CurrentStack()) stack->ShuffleOpen(std::make_shared<PlayerProfileUIData>(member->UserId));
}

// --- panels ---------------------------------------------------------------------------------------

void AllianceMemberUI::MemberRankList::Init() {
  // Runs at each Setup, but the collection is created only once. If the template or the root is
  // missing, Items stays null and Set fills the header without any rows.
  if (Items || !ItemTemplate.Get() || !ItemRoot.Get()) return;
  ItemTemplate->gameObject()->SetActive(false);
  Items = std::make_shared<UICollection<AllianceMemberItem>>(ItemTemplate.Get(), ItemRoot->transform());
}

void AllianceMemberUI::MemberRankList::Set(int32_t pRank, int32_t pRankStyle, MemberList pMembers,
                                           const std::shared_ptr<IGameData>& pGameData,
                                           const std::shared_ptr<WindowUIManager>& pWindowUIManager) {
  Rank = pRank;
  SetActive(HeaderRoot, true);
  SetActive(ItemRoot, true);
  const auto alliance = pGameData ? pGameData->Alliance() : nullptr;
  Write(HeaderText, alliance ? GameText::Get(alliance->GetRankTextID(pRankStyle, pRank)) : std::string());
  // pMembers is a by-value copy, so sorting leaves the caller's list alone. The comparison
  // dereferences both entries, so the list must hold no nulls, which GetMembersOfRank ensures.
  // Equal powers keep their incoming order: A 300, B 500, C 300 becomes B, A, C.
  std::stable_sort(pMembers.begin(), pMembers.end(), [](const auto& a, const auto& b) { return a->UserPower > b->UserPower; });
  if (!Items) return;
  Items->MapData<std::shared_ptr<AllianceMemberInfo>>(
      pMembers, [&](AllianceMemberItem* pItem, const std::shared_ptr<AllianceMemberInfo>& pMember, int32_t) {
        if (pItem == nullptr) return;
        // The template was switched off in Init, so the row is switched on explicitly.
        pItem->gameObject()->SetActive(true);
        pItem->SetData(pMember, pGameData, pWindowUIManager);
        // The click handler holds an engine reference and checks it on each click, rather than
        // keeping a raw pointer to a row that may be gone by then.
        engine::Ref<AllianceMemberItem> item(pItem);
        Wire(pItem->transform(), "PlayerIcon", [item] {
          if (AllianceMemberItem* live = item.Get()) live->OnPlayerIconClicked();
        });
      });
}

void AllianceMemberUI::MemberRankList::Hide() {
  SetActive(HeaderRoot, false);
  SetActive(ItemRoot, false);
}

// --- scene ------------------------------------------------------------------------------------------

void AllianceMemberUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AllianceMemberUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // Panel names count from 1, "PanelHeader1" to "PanelHeader5", and Setup builds the same names to
  // find them.
  for (int32_t i = 1; i <= PANEL_COUNT; ++i) {
    engine::GameObject* header = Child(pRoot, fmt::format("PanelHeader{}", i).c_str());
    Label(header, "HeaderText");
    engine::GameObject* items = Child(pRoot, fmt::format("PanelItems{}", i).c_str());
    engine::GameObject* row = Child(items, "MemberItem");
    row->AddComponent<SceneModelContext>();
    auto* item = row->AddComponent<AllianceMemberItem>();
    engine::GameObject* icon = Child(row, "PlayerIcon");
    buttonwiring::AddButton(icon);
    item->PlayerIcon = icon->AddComponent<engine::Text>();
    item->NameText = Label(row, "NameText");
    item->PowerText = Label(row, "PowerText");
    item->LastLoginText = Label(row, "LastLoginText");
    // Looked up by its base type, so the context component has to be on the row before this line.
    item->ModelContext = row->GetComponent<UIModelContextBase>();
    row->SetActive(false);
  }
}

void AllianceMemberUI::RegisterScene() {
  engine::SceneManager::RegisterScene(AllianceMemberUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceMemberUIData::SCENE_NAME));
  });
}

// --- window -------------------------------------------------------------------------------------

void AllianceMemberUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  allianceManager = container != nullptr ? container->TryResolve<AllianceManager>() : nullptr;
}

// Also drops null entries, which lets the panels dereference members freely.
AllianceMemberUI::MemberList AllianceMemberUI::GetMembersOfRank(const MemberList& pMembers, int32_t pRank) {
  MemberList out;
  for (const auto& member : pMembers) {
    if (member && member->Rank == pRank && !member->IsPending) out.push_back(member);
  }
  return out;
}

void AllianceMemberUI::Setup(AllianceMemberUIData& pData) {
  // Both fields are set before RequestData below, since it captures the generation and SetData
  // rejects answers while the torn-down flag is set.
  ++generation;
  hasBeenTornDown = false;
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ALLIANCE_MEMBER_TITLE"), [this] { CloseWindow(); });
  allianceID = pData.AllianceID;
  // Panels are bound on the first Setup only; a later opening reuses them with their row
  // collections.
  if (Panels.empty()) {
    for (int32_t i = 1; i <= PANEL_COUNT; ++i) {
      MemberRankList panel;
      panel.HeaderRoot = PartObject(root, fmt::format("PanelHeader{}", i));
      panel.HeaderText = panel.HeaderRoot.Get() ? Part<engine::Text>(panel.HeaderRoot->transform(), "HeaderText") : nullptr;
      panel.ItemRoot = PartObject(root, fmt::format("PanelItems{}", i));
      panel.ItemTemplate = panel.ItemRoot.Get() ? Part<AllianceMemberItem>(panel.ItemRoot->transform(), "MemberItem") : nullptr;
      Panels.push_back(std::move(panel));
    }
  }
  // Must come before the request, because Set needs the row collections to show members.
  for (auto& panel : Panels) panel.Init();
  RequestData(allianceID);
  Listen(true);
  AshveldUI::Setup(pData);
}

// The flag makes repeated calls harmless: a second Setup without a TearDown does not register
// twice. Both callbacks are rebuilt from the same object and method for either direction, so that
// unregistering can match what was registered.
void AllianceMemberUI::Listen(bool pOn) {
  if (!dataCenter() || listening == pOn) return;
  listening = pOn;
  const auto alliance = AllianceCallback::From(this, &AllianceMemberUI::OnAllianceDataChanged);
  const auto armies = ArmyCallback::From(this, &AllianceMemberUI::OnArmyDataChanged);
  if (pOn) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->RegisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armies);
  } else {
    dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter()->UnregisterOnDataChanged<army::ArmySharedData>(army::ArmySharedData::KEY, armies);
  }
}

void AllianceMemberUI::TearDown() {
  // Makes outstanding answers stale: a request sent at generation 1 finds 2 here and is dropped,
  // even if the window has been opened again by then, at 3.
  ++generation;
  hasBeenTornDown = true;
  Listen(false);
  AshveldUI::TearDown();
}

// The changed record itself is not read; the window reloads the alliance it was opened for.
void AllianceMemberUI::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>&) { RequestData(allianceID); }

void AllianceMemberUI::OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>&) { RequestData(allianceID); }

void AllianceMemberUI::RequestData(int64_t pAllianceId) {
  // Panels are hidden first, so old rows do not stay visible while the answer is pending or when
  // there is no manager to ask.
  SetEmpty();
  if (!allianceManager) return;
  engine::Ref<AllianceMemberUI> self(this);
  const uint64_t opening = generation;
  allianceManager->GetAllianceData(pAllianceId, [self, opening](std::shared_ptr<AllianceInfo> pInfo, std::shared_ptr<MemberList> pMembers) {
    AllianceMemberUI* live = self.Get();
    if (live != nullptr && live->generation == opening) live->SetData(pInfo, pMembers);
  });
}

void AllianceMemberUI::SetEmpty() {
  for (auto& panel : Panels) panel.Hide();
}

void AllianceMemberUI::SetData(const std::shared_ptr<AllianceInfo>& pInfo, const std::shared_ptr<MemberList>& pMembers) {
  if (hasBeenTornDown) return;
  if (!pInfo) {
    if (windowUIManager()) {
      if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<ChatUIData>(ChatUIData::ALLIANCE_CHAT));
    }
    return;
  }
  // A missing member list counts as an empty one and leaves every panel hidden.
  SetLists(pMembers ? *pMembers : MemberList{}, pInfo->StyleId);
}

// Groups are packed without gaps, so a panel's index is not its rank. Members of ranks 5, 3, 3 and
// 1 fill panel 0 with rank 5, panel 1 with both of rank 3 and panel 2 with rank 1, while panels 3
// and 4 are hidden. Five ranks are scanned, matching PANEL_COUNT, so no group lacks a panel once
// all are bound.
void AllianceMemberUI::SetLists(const MemberList& pMembers, int32_t pRankStyle) {
  std::vector<std::pair<int32_t, MemberList>> groups;
  for (int32_t rank = 5; rank >= 1; --rank) {
    auto group = GetMembersOfRank(pMembers, rank);
    if (!group.empty()) groups.emplace_back(rank, std::move(group));
  }
  for (size_t i = 0; i < Panels.size(); ++i) {
    if (i < groups.size()) {
      Panels[i].Set(groups[i].first, pRankStyle, groups[i].second, gameData(), windowUIManager());
    } else {
      Panels[i].Hide();
    }
  }
}

}  // namespace vyk::quillon
