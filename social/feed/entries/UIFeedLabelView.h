#pragma once
// UIFeedLabelView: the text label of a feed row. Its key's value (or, with UseKeyAsLocId, the
// key itself) is a text id whose placeholders are filled from the event's body in the row's
// model context: players ("{playerUserName}", "{donorAllianceTag}", ...), ranks, coordinates,
// mercenaries, levels, bundles, buildings, zones, technologies, units, resources, reward lists,
// alliance research, alliances, leaderboards and gift bars, searched in that fixed order for
// every text. A "playerId" given without a name is fetched from the profile service: the text
// shows the names empty first and again when the profile arrives.
//
// Guarantees:
//   - A raider camp (player id 0 or below) is named by "RaiderCamp", never by the body's name.
//   - Player names and alliance tags are wrapped in the colour "UserNameText"; texts written by
//     players pass TextMarkup::EscapeTags, so they never carry live links or mark-up.
//   - A profile answer that arrives after the label was given another value (or after it was
//     destroyed) is dropped.
//   - A game-data row the body names but the tables lack adds no placeholder; nothing throws.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "binding/views/UIModelTextView.h"
#include "binding/views/UITextGroup.h"
#include "core/Value.h"
#include "player/IUserProfileManager.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {
class IGameData;
class IUserProfileManager;
namespace data {
struct DisplayPackageData;
}
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class UIFeedLabelView : public engine::Cloneable<UIFeedLabelView, UIModelLabelView> {
 public:
  using Inputs = std::map<std::string, std::string>;
  static constexpr const char* USERNAME_TEXT_COLOR_ID = "UserNameText";
  static constexpr const char* REALM_COORD_POSITION_LOC_ID = "REALM_COORD_POSITION";

  engine::Ref<UITextGroup> TextGroupComponent;
  bool HideIfNoContent = false;
  bool UseKeyAsLocId = false;

  UIFeedLabelView() = default;
  // A copy (a list's copy of its row) keeps the settings and services, writes into the copied
  // text group and waits for no answer asked for by the original.
  UIFeedLabelView(const UIFeedLabelView& pOther)
      : Cloneable(pOther),
        TextGroupComponent(pOther.TextGroupComponent),
        HideIfNoContent(pOther.HideIfNoContent),
        UseKeyAsLocId(pOther.UseKeyAsLocId),
        gameData(pOther.gameData),
        profiles(pOther.profiles),
        dataCenter(pOther.dataCenter) {
    RemapOnCopy(this, [](UIFeedLabelView& pCopy, const engine::CloneRemap& pMap) {
      pCopy.TextGroupComponent = CopyOf(pCopy.TextGroupComponent, pMap);
    });
  }

  void Reset();
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  void SetText(const std::string& pContent) override;

  bool GetLocalizationOverrides(std::string& pOverrideLocId);
  void GenerateWildCardInputs(const std::string& pText, const std::shared_ptr<Inputs>& pInputs);
  void GeneratePlayerInputs(Inputs& pInputs, const std::string& pID);
  static void GenerateTargetSubjectInputs(Inputs& pInputs, const data::DisplayPackageData* pDisplayPackage);
  static std::string GenerateCoordinateText(const library::ValueDictionary& pCoordData);

  void SetServices(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IUserProfileManager> pProfiles,
                   std::shared_ptr<library::IDataCenter> pDataCenter);

 private:
  void ResolveServices();
  void FetchUserProfile(int64_t pUserID, const std::string& pID, const std::string& pText,
                        const std::shared_ptr<Inputs>& pInputs);
  void OnFetchUserProfile(const network::servermessages::PlayerProfileData& pResult, const std::string& pID,
                          const std::string& pText, const std::shared_ptr<Inputs>& pInputs);
  void LateUpdateText(const std::string& pText, const Inputs& pWildCardInputs);
  std::string ApplyFormat(std::string pText) const;
  library::ValueDictionaryPtr Dictionary(const std::string& pKey);
  std::optional<library::Value> Find(const std::string& pKey);

  // A fresh token per object (copies get their own): answers for a destroyed label expire.
  struct Life {
    std::shared_ptr<int> token = std::make_shared<int>(0);
    Life() = default;
    Life(const Life&) : token(std::make_shared<int>(0)) {}
    Life& operator=(const Life&) { return *this; }
  };

  bool isInMainWildCardGeneration = false;
  uint64_t generation = 0;
  Life life;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IUserProfileManager> profiles;
  std::shared_ptr<library::IDataCenter> dataCenter;
};

}  // namespace vyk::quillon::feed
