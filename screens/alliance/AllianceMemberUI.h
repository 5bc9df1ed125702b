#pragma once
// AllianceMemberUI: the rank-panel member window (AllianceMemberUIData, scene "AllianceMemberUI",
// layer "HUD"): up to five panels, the highest rank present first, each a header with the rank's
// name and the rank's members by power, highest first; pending members and rank 0 are left out.
// Every change of the alliance or army record hides the panels and loads the list again; an
// answer after tear-down is dropped; no alliance in the answer opens the alliance chat instead.
//
// AllianceMemberItem: one row ("Rank" on its context; icon, name, power and last-login texts);
// its icon opens the member's player profile.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Text.h"
#include "social/alliance/AllianceInfo.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceManager;
class AllianceSharedData;
namespace army {
class ArmySharedData;
}

class AllianceMemberItem final : public engine::Cloneable<AllianceMemberItem> {
 public:
  AllianceMemberItem() = default;
  AllianceMemberItem(const AllianceMemberItem& pOther)
      : Cloneable(pOther), ModelContext(pOther.ModelContext), PlayerIcon(pOther.PlayerIcon), NameText(pOther.NameText),
        PowerText(pOther.PowerText), LastLoginText(pOther.LastLoginText) {}

  engine::Ref<UIModelContextBase> ModelContext;
  engine::Ref<engine::Text> PlayerIcon;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> PowerText;
  engine::Ref<engine::Text> LastLoginText;

  void SetData(const std::shared_ptr<AllianceMemberInfo>& pMember, const std::shared_ptr<IGameData>& pGameData,
               const std::shared_ptr<WindowUIManager>& pWindowUIManager);
  void OnPlayerIconClicked();
  const std::shared_ptr<AllianceMemberInfo>& Member() const { return member; }

 private:
  std::shared_ptr<AllianceMemberInfo> member;
  std::shared_ptr<WindowUIManager> windowUIManager;
};

class AllianceMemberUI final : public engine::Cloneable<AllianceMemberUI, AshveldUI<AllianceMemberUIData>> {
 public:
  using MemberList = std::vector<std::shared_ptr<AllianceMemberInfo>>;
  static constexpr int32_t PANEL_COUNT = 5;

  struct MemberRankList {
    engine::Ref<engine::GameObject> HeaderRoot;
    engine::Ref<engine::Text> HeaderText;
    engine::Ref<engine::GameObject> ItemRoot;
    engine::Ref<AllianceMemberItem> ItemTemplate;
    std::shared_ptr<UICollection<AllianceMemberItem>> Items;
    int32_t Rank = 0;

    void Init();
    void Set(int32_t pRank, int32_t pRankStyle, MemberList pMembers, const std::shared_ptr<IGameData>& pGameData,
             const std::shared_ptr<WindowUIManager>& pWindowUIManager);
    void Hide();
  };

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  static MemberList GetMembersOfRank(const MemberList& pMembers, int32_t pRank);

  void Setup(AllianceMemberUIData& pData) override;
  void TearDown() override;
  void RequestData(int64_t pAllianceId);
  void SetEmpty();
  void SetData(const std::shared_ptr<AllianceInfo>& pInfo, const std::shared_ptr<MemberList>& pMembers);
  void SetLists(const MemberList& pMembers, int32_t pRankStyle);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);

  engine::Ref<TitleBar> Title;
  std::vector<MemberRankList> Panels;

 protected:
  void SelfInject() override;

 private:
  void Listen(bool pOn);

  std::shared_ptr<AllianceManager> allianceManager;
  int64_t allianceID = 0;
  bool hasBeenTornDown = false;
  bool listening = false;
  uint64_t generation = 0;
};

}  // namespace vyk::quillon
