#pragma once
// JoinCreateAllianceUI: the small window offered to a player without an alliance (scene
// "JoinCreateAllianceUI", layer "HUD"). "JoinButton" opens the alliance search window and
// "CreateButton" the creation window, each once on the current game stack (ShuffleOpen). The
// window follows the alliance record and closes itself as soon as the record has alliance
// information; it makes no check when it opens.
//
// Main thread only.

#include <memory>

#include "logic/actions/ProfileUIData.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class JoinCreateAllianceUI final : public engine::Cloneable<JoinCreateAllianceUI, AshveldUI<JoinCreateAllianceUIData>> {
 public:
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(JoinCreateAllianceUIData& pData) override;
  void TearDown() override;

  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pData);
  void JoinClicked();
  void CreateClicked();

 private:
  void Unsubscribe();
  bool subscribed = false;
};

}  // namespace vyk::quillon
