#pragma once
// AllianceUI: the alliance search window (AllianceUIData, scene "AllianceUI", layer "HUD"). It
// lists one page of the alliances the server finds for the search form and opens an alliance's
// profile when an entry is picked.
//
//   - Opening sends one request: page 1 with "idTagName" "" and "onlyJoinable" "yes"; the
//     advanced fields are then cleared (the toggle shows off).
//   - Search (throttled with paging, 1 s of real time): the search text, the language and recruit
//     type when an option other than "any" is chosen, the member and power ranges whose texts
//     parse (32-bit and 64-bit), "onlyJoinable" when the toggle is on; page 1.
//   - Paging clamps to 1..page count and sends nothing for the page already shown; a page may
//     also be typed ("PageInput") and gone to ("GoToPageButton"; a text that is no number does
//     nothing).
//   - Only the reply to the latest request is shown: a late reply to an earlier one is dropped.
//     A reply's page and page count below 1 read as 1.
//   - Error 17008 or 17001 clears the search (form, fields, drop-downs, toggle); nothing is sent.
//   - Other players' tags and names are shown as text (mark-up escaped).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/IErrorResponseManager.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/OrderedMap.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "platform/engine/Toggle.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/InteractionThrottle.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {

class AllianceInfo;
class AllianceManager;

class AllianceUI final : public engine::Cloneable<AllianceUI, AshveldUI<AllianceUIData>> {
 public:
  static constexpr float THROTTLE_SECONDS = 1.0F;
  using Parameters = library::OrderedMap<std::string, std::string>;
  using ListCallback = std::function<void(std::vector<std::shared_ptr<AllianceInfo>>, int32_t, int32_t, int32_t)>;

  class SearchForm {
   public:
    void SetParameter(const std::string& pKey, const std::string& pValue) { parameters.insert_or_assign(pKey, pValue); }
    const Parameters& GetParameters() const { return parameters; }
    void ClearParameters();
    void ClearAdvancedParameters();

   private:
    Parameters parameters;
  };

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AllianceUIData& pData) override;
  void TearDown() override;

  void OnSearchClicked();
  void PreviousPage();
  void NextPage();
  void GoToPage(int32_t pPage);
  void ClearSearch();
  void ClearAdvancedSearch();
  void OnMembersOptionValueChanged();
  void OnPowerRequirementOptionValueChanged();
  void OnSeeAlliance(UIModelContextBase* pItemContext);
  void OnAllianceServerError(const ErrorResponse& pError);

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<UIModelContextBase> ModelContext;
  std::shared_ptr<SpriteCollection> FlagCollection;
  engine::Ref<UIArray> AllianceArray;
  engine::Ref<engine::InputField> SearchInput;
  engine::Ref<engine::Dropdown> LanguageDropDown;
  engine::Ref<engine::Dropdown> RecruitTypeDropDown;
  engine::Ref<engine::InputField> MembersMinInput;
  engine::Ref<engine::InputField> MembersMaxInput;
  engine::Ref<engine::InputField> PowerReqMinInput;
  engine::Ref<engine::InputField> PowerReqMaxInput;
  engine::Ref<engine::Toggle> OnlyJoinableToggle;

  // Sends a list request (parameters, page, callback); the alliance service's when not set.
  std::function<void(const Parameters&, int32_t, ListCallback)> getAllianceList;

  const SearchForm& Form() const { return searchForm; }
  int32_t Page() const { return page; }
  int32_t PageMax() const { return pageMax; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void RequestPage(int32_t pPage);
  void ReceiveAllianceList(uint64_t pRequest, std::vector<std::shared_ptr<AllianceInfo>> pAlliances, int32_t pTotal,
                           int32_t pPage, int32_t pPageCount);
  void MapAllianceData(UIModelContextBase* pItemContext, const AllianceInfo& pAlliance, int32_t pIndex);
  void SetSearchValues(int32_t pTotal, int32_t pPage, int32_t pPageCount);
  void AddLanguageOption(const GameText::LanguageData& pLanguage, std::vector<engine::Dropdown::OptionData>& pOptions);
  void AddRecruitOption(RecruitType pType, const char* pTextId, std::vector<engine::Dropdown::OptionData>& pOptions);
  static void SelectFirst(engine::Dropdown* pDropdown);
  void Unregister();

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<InteractionThrottle> interactionThrottle;
  std::map<std::string, int32_t> LanguageValueMap;
  std::map<std::string, RecruitType> RecruitTypeValueMap;
  SearchForm searchForm;
  int32_t page = 0;
  int32_t pageMax = 0;
  uint64_t latestRequest = 0;
  bool registered = false;
};

}  // namespace vyk::quillon
