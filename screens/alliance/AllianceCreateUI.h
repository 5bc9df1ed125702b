#pragma once
// AllianceCreateUI: the window in which a player without an alliance founds one
// (AllianceCreateUIData, scene "AllianceCreateUI", layer "HUD"): name, tag, description,
// language, banner and joining policy.
//
//   - Opens with a random banner and colour, the first supported language and the public
//     policy. Every change of name, tag, language or banner recomputes "CanCreate" in the model
//     context: a banner and a colour other than 0, a name and a tag that the game variables
//     "validAllianceNameRegex" / "validAllianceTagRegex" find a match in (searched, not
//     anchored: a pattern that must cover the text carries its own anchors), a supported
//     language, and the creation cost affordable. An input's text is white when valid, red when
//     not. A missing or uncompilable pattern makes its input invalid (logged once per process
//     and pattern); matching runs under the regular-expression engine's limits.
//   - Create: a name or tag with bad words opens the bad-word prompt first (nothing is sent);
//     otherwise, when "CanCreate" holds, raises CREATE_ALLIANCE_REQUEST and sends the creation
//     through the alliance service. Error 17000 opens the tag-taken prompt; other errors and
//     failures show nothing.
//   - When the alliance record shows an alliance: closes when an "AllianceProfileUI" is on the
//     current game stack, else replaces itself by the profile of the new alliance.
//   - The back action first closes an open chooser (language or banner), then the window.
//
// AllianceLanguageWidget with AllianceCreateLanguageItem: the language chooser (one item per
// supported language); a confirmation of the language already current calls nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/services/IGamePrompts.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollection.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "logic/actions/ProfileUIData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "records/Obtainable.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class AllianceManager;

class AllianceCreateLanguageItem final : public engine::Cloneable<AllianceCreateLanguageItem> {
 public:
  using Callback = std::function<void(const GameText::LanguageData&)>;
  engine::Ref<engine::GameObject> SelectedBacking;
  engine::Ref<engine::Image> FlagIcon;
  engine::Ref<engine::Text> LanguageNameLabel;

  void SetData(const GameText::LanguageData& pLanguage, Callback pCallback);
  void SetSelected(int32_t pLanguageId);
  void OnBodyClicked();
  const std::optional<GameText::LanguageData>& Data() const { return data; }

 private:
  std::optional<GameText::LanguageData> data;
  Callback callback;
};

class AllianceLanguageWidget final : public engine::Cloneable<AllianceLanguageWidget> {
 public:
  using Callback = std::function<void(const GameText::LanguageData*)>;
  engine::Ref<engine::Image> SelectedIcon;
  engine::Ref<engine::Text> SelectedNameLabel;
  engine::Ref<engine::GameObject> LanguagesRoot;
  engine::Ref<engine::GameObject> LanguagesItemRoot;
  engine::Ref<AllianceCreateLanguageItem> AllianceCreateLanguageItemTemplate;

  void Init(Callback pCallback);
  void SetCurrent(int32_t pLanguageId);
  void ResetSelected();
  void OnSelected(const GameText::LanguageData& pLanguage);
  void OnConfirm();
  void Show();
  void Hide();
  bool isShowing() const;

  std::vector<AllianceCreateLanguageItem*> Items() const;
  const std::optional<GameText::LanguageData>& Selected() const { return selected; }

 private:
  void MapLanguage(AllianceCreateLanguageItem* pItem, const GameText::LanguageData& pLanguage);

  std::shared_ptr<UICollection<AllianceCreateLanguageItem>> languageCollection;
  std::optional<GameText::LanguageData> currentLanguage;
  std::optional<GameText::LanguageData> selected;
  Callback callback;
};

class AllianceCreateUI final : public engine::Cloneable<AllianceCreateUI, AshveldUI<AllianceCreateUIData>> {
 public:
  static constexpr const char* NAME_PATTERN_VARIABLE = "validAllianceNameRegex";
  static constexpr const char* TAG_PATTERN_VARIABLE = "validAllianceTagRegex";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void Setup(AllianceCreateUIData& pData) override;
  void TearDown() override;
  void CloseWindow() override;

  void OnNameInputChanged() { CheckIfValidInput(); }
  void OnTagInputChanged() { CheckIfValidInput(); }
  void OnTagInputSubmit() {}
  void OnSelectColorClicked() {}
  void OnSelectLanguageClicked();
  void OnSelectBannerClicked();
  void SetAlliancePublic() { OnSetAllianceJoinType(RecruitType::Public); }
  void SetAlliancePrivate() { OnSetAllianceJoinType(RecruitType::Private); }
  void SetAllianceInvitationOnly() { OnSetAllianceJoinType(RecruitType::Invitational); }
  void OnCreateClicked();

  void OnLanguageSelected(const GameText::LanguageData* pLanguage);
  void OnBannerSelected(int32_t pBannerId, int32_t pColorId);
  void OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord);

  bool ValidateAllianceName();
  bool ValidateAllianceTag();
  bool CanCreate();
  void CheckIfValidInput();

  // Scene parts.
  engine::Ref<TitleBar> Title;
  engine::Ref<engine::GameObject> CreateRoot;
  engine::Ref<engine::InputField> AllianceNameInput;
  engine::Ref<engine::InputField> AllianceTagInput;
  engine::Ref<engine::InputField> AllianceDescriptionInput;
  engine::Ref<AllianceLanguageWidget> LanguageWidget;
  engine::Ref<AllianceBannerWidget> BannerSelector;
  engine::Ref<engine::Image> LanguageIcon;
  engine::Ref<AllianceCompositeBannerWidget> CompositeBannerImage;
  engine::Ref<engine::GameObject> PublicAllianceOffRoot;
  engine::Ref<engine::GameObject> PrivateAllianceOffRoot;
  engine::Ref<engine::GameObject> InviteAllianceOffRoot;
  engine::Ref<UIModelContextBase> ModelContext;

  int32_t AllianceLanguageID() const { return allianceLanguageID; }
  int32_t BannerID() const { return bannerID; }
  int32_t BannerColor() const { return bannerColor; }
  RecruitType AllianceRecruitType() const { return allianceRecruitType; }

 protected:
  void SelfInject() override;

 private:
  void BindParts();
  void OnSetAllianceJoinType(RecruitType pType);
  void RandomizeBanner();
  // Redraws the creation banner view.
  void UpdateBanner();
  bool Validate(const engine::Ref<engine::InputField>& pInput, const char* pVariable);
  void OpenPrompt(const std::string& pTitle, const std::string& pText);
  void OnCreateFailed(std::exception_ptr pError);
  void Unsubscribe();

  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<IGamePrompts> prompts;
  int32_t allianceLanguageID = -1;
  int32_t bannerID = 0;
  int32_t bannerColor = 0;
  RecruitType allianceRecruitType = RecruitType::Public;
  data::Obtainable hardCodedCreationCost;
  bool subscribed = false;
};

}  // namespace vyk::quillon
