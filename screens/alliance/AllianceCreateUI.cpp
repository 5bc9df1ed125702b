/*
 * Runs the alliance creation window: it builds the scene in code, collects name, tag, description,
 * language, banner and join type, and sends the creation request. Setup finds the parts by name,
 * wires the controls and fills in starting choices; later edits of name, tag, language or banner
 * pass through CheckIfValidInput, which publishes "CanCreate" for the create button's look. The
 * language chooser and the banner editor take the place of the create panel while open and report
 * back through callbacks. Success is not handled at the request: the window waits for the shared
 * alliance record to hold an alliance and then gives way to the profile window.
 */
#include "screens/alliance/AllianceCreateUI.h"

#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "core/BadWordFilter.h"
#include "core/Regex.h"
#include "data/core/AllianceGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "economy/inventory/TransactionUtil.h"
#include "log/Debug.h"
#include "net/NetErrorCodes.h"
#include "net/ServerErrorException.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceBannerEditorParts.h"
#include "screens/alliance/AllianceLanguageChooserParts.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "screens/armies/SceneRows.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceNotifications.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;

namespace {

constexpr std::string_view LOG_FILTER = "Alliance";

// By the installed sprite changer; without one the name is set as it stands.
void ChangeSprite(const engine::Ref<engine::Image>& pImage, const std::optional<std::string>& pName) {
  engine::Image* image = pImage.Get();
  if (image != nullptr && !UIUtils::ChangeImageSprite(image, pName.value_or(""))) image->SetSprite(pName.value_or(""));
}

// The compiled pattern of a game variable; none for a missing or uncompilable one, logged once
// per process and pattern text.
const library::Regex* PatternOf(const IGameData* pGameData, const char* pVariable) {
  // The cache is keyed by the pattern's text, not the variable's name, so a variable whose value
  // changes is compiled anew. Entries are never removed, which keeps the returned raw pointer
  // valid.
  static std::map<std::string, std::shared_ptr<const library::Regex>> compiled;
  static std::set<std::string> reported;
  const auto variables = pGameData ? pGameData->GameVariables() : nullptr;
  const std::string pattern = variables ? variables->FetchVariable(pVariable) : std::string();
  if (!variables || pattern == GameVariablesGameData::INVALID_VARIABLE) {
    // The insert succeeds for a new name alone, so validating on each keystroke does not fill the
    // log.
    if (reported.insert(std::string("missing:") + pVariable).second) {
      Debug::LogError(LOG_FILTER, fmt::format("The game variable {} is missing: every text counts as invalid", pVariable));
    }
    return nullptr;
  }
  const auto found = compiled.find(pattern);
  if (found != compiled.end()) return found->second.get();
  std::shared_ptr<const library::Regex> regex;
  try {
    regex = std::make_shared<const library::Regex>(pattern);
  } catch (const library::RegexError& error) {
    Debug::LogError(LOG_FILTER, fmt::format("The game variable {} is no valid pattern ({}): every text counts as invalid",
                                            pVariable, error.what()));
  }
  // A failed compile is stored too, as a null entry; the next call returns it from the lookup
  // without compiling or logging again.
  compiled.emplace(pattern, regex);
  return regex.get();
}

// White marks a valid text and red an invalid one. The colour goes on the "Text" child that Input
// creates, so an input without that child is left as it is.
void SetInputColour(const engine::Ref<engine::InputField>& pInput, bool pValid) {
  engine::InputField* input = pInput.Get();
  if (input == nullptr) return;
  auto* text = Part<engine::Text>(input->transform(), "Text");
  if (text != nullptr) text->SetColor(pValid ? engine::Vector4{1, 1, 1, 1} : engine::Vector4{1, 0, 0, 1});
}

std::string TextOf(const engine::Ref<engine::InputField>& pInput) {
  const engine::InputField* input = pInput.Get();
  return input ? input->text() : std::string();
}

}  // namespace

// --- language item and chooser ------------------------------------------------------------------

void AllianceCreateLanguageItem::SetData(const GameText::LanguageData& pLanguage, Callback pCallback) {
  data = pLanguage;
  callback = std::move(pCallback);
  ChangeSprite(FlagIcon, pLanguage.Image);
  SetText(LanguageNameLabel, pLanguage.Text.value_or(""));
}

void AllianceCreateLanguageItem::SetSelected(int32_t pLanguageId) {
  // An item without data is never highlighted, whatever id is asked for.
  SetActive(SelectedBacking, data && data->LanguageID == pLanguageId);
}

void AllianceCreateLanguageItem::OnBodyClicked() {
  if (callback && data) callback(*data);
}

// Builds one item per known language from the template and starts with nothing shown as selected.
// It has to run before SetCurrent, which highlights items that exist only after this call.
void AllianceLanguageWidget::Init(Callback pCallback) {
  engine::GameObject* root = LanguagesItemRoot.Get();
  languageCollection = std::make_shared<UICollection<AllianceCreateLanguageItem>>(
      AllianceCreateLanguageItemTemplate.Get(), root ? root->transform() : nullptr);
  languageCollection->MapData<GameText::LanguageData>(
      GameText::GetLanguageData(),
      [this](AllianceCreateLanguageItem* pItem, const GameText::LanguageData& pLanguage, int32_t) {
        MapLanguage(pItem, pLanguage);
      });
  if (engine::Image* icon = SelectedIcon.Get()) icon->gameObject()->SetActive(false);
  SetText(SelectedNameLabel, "");
  callback = std::move(pCallback);
}

// Prepares an item of the collection: its parts are found by name, its data set and its button
// wired. The item reports a click to OnSelected, which changes the highlight but does not tell the
// window; that waits for OnConfirm.
void AllianceLanguageWidget::MapLanguage(AllianceCreateLanguageItem* pItem, const GameText::LanguageData& pLanguage) {
  if (pItem == nullptr) return;
  pItem->SelectedBacking = PartObject(pItem->transform(), "SelectedBacking");
  pItem->FlagIcon = Part<engine::Image>(pItem->transform(), "FlagIcon");
  pItem->LanguageNameLabel = Part<engine::Text>(pItem->transform(), "LanguageNameLabel");
  pItem->SetData(pLanguage, [this](const GameText::LanguageData& pChosen) { OnSelected(pChosen); });
  if (auto* button = pItem->gameObject()->GetComponent<engine::Button>()) {
    // Clearing first keeps an item that is mapped again from answering one click twice.
    button->onClick.RemoveAllListeners();
    // The listener keeps a Ref and looks the item up at click time, so a click after the item is
    // gone does nothing.
    engine::Ref<AllianceCreateLanguageItem> item(pItem);
    button->onClick.AddListener([item] {
      if (AllianceCreateLanguageItem* live = item.Get()) live->OnBodyClicked();
    });
  }
  pItem->gameObject()->SetActive(true);
}

// currentLanguage is the confirmed choice and selected the highlighted one; this sets the first
// and brings the second into line when the id is known.
void AllianceLanguageWidget::SetCurrent(int32_t pLanguageId) {
  currentLanguage = GameText::GetLanguageData(pLanguageId);
  ResetSelected();
}

void AllianceLanguageWidget::ResetSelected() {
  if (currentLanguage) {
    OnSelected(*currentLanguage);
    return;
  }
  if (engine::Image* icon = SelectedIcon.Get()) icon->gameObject()->SetActive(false);
  // INT32_MIN stands for no language here, so the highlights go off.
  for (AllianceCreateLanguageItem* item : Items()) item->SetSelected(INT32_MIN);
}

// Moves the highlight and the preview to the given language without calling the callback. The
// window can therefore call SetCurrent from inside its own callback without starting a loop.
void AllianceLanguageWidget::OnSelected(const GameText::LanguageData& pLanguage) {
  selected = pLanguage;
  ChangeSprite(SelectedIcon, pLanguage.Image);
  if (engine::Image* icon = SelectedIcon.Get()) icon->gameObject()->SetActive(true);
  SetText(SelectedNameLabel, pLanguage.Text.value_or(""));
  for (AllianceCreateLanguageItem* item : Items()) item->SetSelected(pLanguage.LanguageID);
}

void AllianceLanguageWidget::OnConfirm() {
  if (!callback || !selected) return;
  // Confirming the language that is already current is no change, so the callback is not called.
  if (currentLanguage && currentLanguage->LanguageID == selected->LanguageID) return;
  // The callback gets a pointer to this local copy because the window answers with SetCurrent,
  // which writes both currentLanguage and selected during the call. The pointer is good only until
  // the callback returns.
  const GameText::LanguageData chosen = *selected;
  currentLanguage = chosen;
  callback(&chosen);
}

void AllianceLanguageWidget::Show() {
  // With a confirmed language, opening returns the highlight to it, so a pick left unconfirmed
  // last time is dropped.
  ResetSelected();
  SetActive(LanguagesRoot, true);
}

void AllianceLanguageWidget::Hide() { SetActive(LanguagesRoot, false); }

bool AllianceLanguageWidget::isShowing() const { return LanguagesRoot.Get() != nullptr && LanguagesRoot->activeSelf(); }

// Skips items that no longer exist and gives an empty list before Init, so callers can loop
// without checks.
std::vector<AllianceCreateLanguageItem*> AllianceLanguageWidget::Items() const {
  std::vector<AllianceCreateLanguageItem*> items;
  if (!languageCollection) return items;
  for (const auto& item : languageCollection->ItemList) {
    if (item.Get() != nullptr) items.push_back(item.Get());
  }
  return items;
}

// --- scene ------------------------------------------------------------------------------------------

namespace {

// The "Text" child's name is what SetInputColour searches for; renaming it would stop the red
// marking.
engine::GameObject* Input(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* input = Child(pParent, pName);
  input->AddComponent<engine::InputField>();
  Label(input, "Text");
  return input;
}

// The four layer names are repeated in BindBannerView and have to stay the same in both.
engine::GameObject* BannerView(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* view = Child(pParent, pName);
  view->AddComponent<AllianceCompositeBannerWidget>();
  for (const char* layer : {"Flag", "Background", "Midground", "Foreground"}) Child(view, layer)->AddComponent<UIIndirectImage>();
  return view;
}

void BindBannerView(AllianceCompositeBannerWidget* pView) {
  if (pView == nullptr) return;
  pView->BannerFlag = Part<UIIndirectImage>(pView->transform(), "Flag");
  pView->BannerBackground = Part<UIIndirectImage>(pView->transform(), "Background");
  pView->BannerMidground = Part<UIIndirectImage>(pView->transform(), "Midground");
  pView->BannerForeground = Part<UIIndirectImage>(pView->transform(), "Foreground");
}

}  // namespace

// Builds the object tree that BindParts and Setup later search by name. A renamed part causes no
// error here; the field or button that depends on it just stays unset.
void AllianceCreateUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<AllianceCreateUI>();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  engine::GameObject* create = Child(pRoot, "CreateRoot");
  Input(create, "AllianceNameInput");
  Input(create, "AllianceTagInput");
  Input(create, "AllianceDescriptionInput");
  // The chosen language's flag is a picture: taps pass through it to the controls beneath.
  Child(create, "LanguageIcon")->AddComponent<engine::Image>()->SetRaycastTarget(false);
  buttonwiring::AddButton(Child(create, "SelectLanguageButton"));
  BannerView(create, "CompositeBannerImage");
  buttonwiring::AddButton(Child(create, "SelectBannerButton"));
  buttonwiring::AddButton(Child(create, "SelectColorButton"));
  for (const char* choice : {"PublicButton", "PrivateButton", "InviteButton"}) {
    engine::GameObject* button = Child(create, choice);
    buttonwiring::AddButton(button);
    Child(button, "Off");
  }
  // The create control wears its "Off" look while the inputs do not allow a creation
  // ("CanCreate"), and the creation's price stands beside it: the cost's name and amount.
  engine::GameObject* createButton = Child(create, "CreateButton");
  buttonwiring::AddButton(createButton);
  auto* offLook = createButton->AddComponent<UIModelActiveView>();
  offLook->Key = "CanCreate";
  offLook->Invert = true;
  offLook->Target = Child(createButton, "Off");
  engine::GameObject* cost = Child(create, "CreationCost");
  // These label paths read the two records that Setup writes into the model context,
  // "CreationCostDisplay" for the name and "CreationCost" for the amount.
  scenerows::AddLabel(cost, "Name", "CreationCostDisplay/LocNameReference");
  scenerows::AddLabel(cost, "Amount", "CreationCost/Amount");

  BuildLanguageChooser(pRoot);

  BuildBannerEditor(pRoot);
}

void AllianceCreateUI::RegisterScene() {
  // Registers a builder under the scene's name; the tree is made when the scene manager runs it,
  // not at registration.
  engine::SceneManager::RegisterScene(AllianceCreateUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceCreateUIData::SCENE_NAME));
  });
}

// Fills the scene fields from the tree made by BuildTemplate. Parts not found become null Refs,
// and the code that uses them checks for that.
void AllianceCreateUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  CreateRoot = PartObject(root, "CreateRoot");
  AllianceNameInput = Part<engine::InputField>(root, "AllianceNameInput");
  AllianceTagInput = Part<engine::InputField>(root, "AllianceTagInput");
  AllianceDescriptionInput = Part<engine::InputField>(root, "AllianceDescriptionInput");
  LanguageIcon = Part<engine::Image>(root, "LanguageIcon");
  CompositeBannerImage = Part<AllianceCompositeBannerWidget>(root, "CompositeBannerImage");
  BindBannerView(CompositeBannerImage.Get());
  // Several buttons have a child named "Off", so it is looked up below its own button; a search
  // from the root could not tell them apart.
  if (engine::Transform* button = FindDeep(root, "PublicButton")) PublicAllianceOffRoot = PartObject(button, "Off");
  if (engine::Transform* button = FindDeep(root, "PrivateButton")) PrivateAllianceOffRoot = PartObject(button, "Off");
  if (engine::Transform* button = FindDeep(root, "InviteButton")) InviteAllianceOffRoot = PartObject(button, "Off");
  ModelContext = gameObject()->GetComponent<UIModelContextBase>();
  LanguageWidget = BindLanguageChooser(root);
  BannerSelector = BindBannerEditor(root);
}

// --- window -------------------------------------------------------------------------------------

void AllianceCreateUI::SelfInject() {
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  // Without a container the manager and the prompts stay as they were; later calls check both for
  // null.
  if (container == nullptr) return;
  allianceManager = container->TryResolve<AllianceManager>();
  prompts = container->TryResolve<IGamePrompts>();
}

// Puts the window into its starting state and can be run again on the same window. The order
// matters: parts are bound before they are wired, the cost is set before the first CanCreate, and
// the chooser and the editor are initialised before they receive a starting choice.
void AllianceCreateUI::Setup(AllianceCreateUIData& pData) {
  Unsubscribe();
  BindParts();
  engine::Transform* root = transform();
  Wire(root, "SelectLanguageButton", [this] { OnSelectLanguageClicked(); });
  Wire(root, "SelectBannerButton", [this] { OnSelectBannerClicked(); });
  Wire(root, "SelectColorButton", [this] { OnSelectColorClicked(); });
  WireBannerEditorModes(root);
  Wire(root, "PublicButton", [this] { SetAlliancePublic(); });
  Wire(root, "PrivateButton", [this] { SetAlliancePrivate(); });
  Wire(root, "InviteButton", [this] { SetAllianceInvitationOnly(); });
  Wire(root, "CreateButton", [this] { OnCreateClicked(); });
  Wire(root, "LanguageConfirmButton", [this] {
    if (LanguageWidget.Get()) LanguageWidget->OnConfirm();
  });
  Wire(root, "BannerConfirmButton", [this] {
    if (BannerSelector.Get()) BannerSelector->OnConfirm();
  });
  const std::pair<engine::InputField*, void (AllianceCreateUI::*)()> inputs[] = {
      {AllianceNameInput.Get(), &AllianceCreateUI::OnNameInputChanged}, {AllianceTagInput.Get(), &AllianceCreateUI::OnTagInputChanged}};
  for (const auto& [field, handler] : inputs) {
    if (field == nullptr) continue;
    // The field is emptied without a notification, so no validation runs while the window is still
    // half set up.
    field->SetTextWithoutNotify("");
    // Listeners of an earlier Setup are removed; otherwise one keystroke would call the handler
    // once per Setup.
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener([this, changed = handler](const std::string&) { (this->*changed)(); });
  }
  if (engine::InputField* tag = AllianceTagInput.Get()) {
    tag->onEndEdit.RemoveAllListeners();
    tag->onEndEdit.AddListener([this](const std::string&) { OnTagInputSubmit(); });
  }
  if (engine::InputField* description = AllianceDescriptionInput.Get()) description->SetTextWithoutNotify("");
  // Title and cost.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("CREATE_ALLIANCE_TITLE_TEXT"), [this] { CloseWindow(); });
  const auto globalTypes = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  // The cost is a resource found by its type name, with id 0 when the tables are absent. It is set
  // this early because OnLanguageSelected below already leads to CanCreate, which tests it.
  hardCodedCreationCost = data::Obtainable{TransactionUtil::RESOURCE_TYPE,
                                           globalTypes ? globalTypes->GetResourceIdFromTypeName("Gold") : 0, 0};
  if (UIModelContextBase* context = ModelContext.Get()) {
    context->SetValue("CreationCost",
                      Value(UIModelContextBase::ToDisplayableType(Value::Record(std::make_shared<data::Obtainable>(hardCodedCreationCost)))));
    context->SetValue("CreationCostDisplay",
                      UIModelContextBase::RawContents(ObtainableExtensions::GetDisplayPackage(hardCodedCreationCost, gameData().get())));
  }
  // Language, banner, policy.
  if (AllianceLanguageWidget* languages = LanguageWidget.Get()) {
    // Init creates the items and has to come before OnLanguageSelected, which passes the default
    // language back to the chooser.
    languages->Init([this](const GameText::LanguageData* pLanguage) { OnLanguageSelected(pLanguage); });
    languages->Hide();
  }
  const std::optional<GameText::LanguageData> first = GameText::GetDefaultLanguage();
  // Without a default language the null pointer leads to id -1 and a hidden flag.
  OnLanguageSelected(first ? &*first : nullptr);
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  if (AllianceBannerWidget* banners = BannerSelector.Get()) {
    banners->Init(alliance, [this](int32_t pBanner, int32_t pColor) { OnBannerSelected(pBanner, pColor); });
    banners->Hide();
  }
  if (AllianceCompositeBannerWidget* view = CompositeBannerImage.Get()) view->Init(alliance);
  // This follows both Init calls because it pushes the random banner into the editor and into the
  // view.
  RandomizeBanner();
  OnSetAllianceJoinType(RecruitType::Public);
  // The checks ran several times during the steps above; this last run publishes "CanCreate" for
  // the finished starting state.
  CheckIfValidInput();
  if (dataCenter()) {
    dataCenter()->RegisterOnDataChanged<AllianceSharedData>(
        AllianceSharedData::KEY,
        library::DataContainer<AllianceSharedData>::Callback::From(this, &AllianceCreateUI::OnAllianceSharedDataChanged));
    // The flag pairs this subscription with a single removal, whether Unsubscribe is called by
    // TearDown or by the next Setup.
    subscribed = true;
  }
  AshveldUI::Setup(pData);
}

void AllianceCreateUI::Unsubscribe() {
  if (!subscribed || !dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY,
      library::DataContainer<AllianceSharedData>::Callback::From(this, &AllianceCreateUI::OnAllianceSharedDataChanged));
  subscribed = false;
}

void AllianceCreateUI::TearDown() {
  Unsubscribe();
  AshveldUI::TearDown();
}

// Picks a random banner and colour and gives them to the editor as its current choice. The
// window's own view is drawn only when the game data holds a banner list; the two ids are stored
// either way.
void AllianceCreateUI::RandomizeBanner() {
  bannerID = AllianceCompositeBannerWidget::GetRandomCompositeBanner();
  bannerColor = AllianceBannerConverter::randomColorThatHasHue();
  if (AllianceBannerWidget* banners = BannerSelector.Get()) banners->SetCurrent(bannerID, bannerColor);
  const auto alliance = gameData() ? gameData()->Alliance() : nullptr;
  if (alliance && !alliance->GetBannerList().empty()) {
    OnBannerSelected(bannerID, bannerColor);
    UpdateBanner();
  }
}

void AllianceCreateUI::UpdateBanner() {
  if (AllianceCompositeBannerWidget* view = CompositeBannerImage.Get()) view->RefreshBannerVisuals();
}

// Takes the editor's confirmed banner, and also the random one at Setup. Storing both ids before
// CheckIfValidInput matters, because CanCreate refuses a banner or colour of 0.
void AllianceCreateUI::OnBannerSelected(int32_t pBannerId, int32_t pColorId) {
  bannerID = pBannerId;
  bannerColor = pColorId;
  if (AllianceCompositeBannerWidget* view = CompositeBannerImage.Get()) {
    view->SetColorFromInt(pColorId);
    view->UpdateBannerElements(pBannerId);
  }
  SetActive(CreateRoot, true);
  CheckIfValidInput();
}

// Takes the default language at Setup and the chooser's confirmed one later; null means no
// language.
void AllianceCreateUI::OnLanguageSelected(const GameText::LanguageData* pLanguage) {
  if (pLanguage != nullptr) {
    allianceLanguageID = pLanguage->LanguageID;
    ChangeSprite(LanguageIcon, pLanguage->Image);
    if (engine::Image* icon = LanguageIcon.Get()) icon->gameObject()->SetActive(true);
    // Keeps the chooser's current language equal to the window's. When the chooser itself made
    // this call, the update ends there, since SetCurrent does not call back.
    if (AllianceLanguageWidget* languages = LanguageWidget.Get()) languages->SetCurrent(allianceLanguageID);
  } else {
    allianceLanguageID = -1;
    if (engine::Image* icon = LanguageIcon.Get()) icon->gameObject()->SetActive(false);
  }
  SetActive(CreateRoot, true);
  CheckIfValidInput();
}

void AllianceCreateUI::OnSelectLanguageClicked() {
  if (AllianceLanguageWidget* languages = LanguageWidget.Get()) {
    languages->Show();
    languages->ResetSelected();
  }
  // The create panel stays hidden until a language is confirmed or CloseWindow steps back to it.
  SetActive(CreateRoot, false);
}

void AllianceCreateUI::OnSelectBannerClicked() {
  if (AllianceBannerWidget* banners = BannerSelector.Get()) {
    // The editor is loaded with the window's stored banner before it opens, so edits left
    // unconfirmed earlier do not return.
    banners->SetCurrent(bannerID, bannerColor);
    banners->Show();
  }
  SetActive(CreateRoot, false);
}

// An "Off" picture is shown on the choices not taken: for Private, the public and invite pictures
// are on and the private one is off. No validity check follows, as CanCreate does not look at the
// join type.
void AllianceCreateUI::OnSetAllianceJoinType(RecruitType pType) {
  allianceRecruitType = pType;
  SetActive(PublicAllianceOffRoot, pType != RecruitType::Public);
  SetActive(PrivateAllianceOffRoot, pType != RecruitType::Private);
  SetActive(InviteAllianceOffRoot, pType != RecruitType::Invitational);
}

// A text is valid when the variable's pattern finds a match in it. Without a usable pattern it is
// invalid, even if empty, and the input turns red. The colour is set on each call, so a corrected
// text turns white again.
bool AllianceCreateUI::Validate(const engine::Ref<engine::InputField>& pInput, const char* pVariable) {
  const library::Regex* pattern = PatternOf(gameData().get(), pVariable);
  const bool valid = pattern != nullptr && pattern->Find(TextOf(pInput)).has_value();
  SetInputColour(pInput, valid);
  return valid;
}

bool AllianceCreateUI::ValidateAllianceName() { return Validate(AllianceNameInput, NAME_PATTERN_VARIABLE); }

bool AllianceCreateUI::ValidateAllianceTag() { return Validate(AllianceTagInput, TAG_PATTERN_VARIABLE); }

// Decides whether the choices allow a creation, and recolours the name and tag inputs as a side
// effect.
bool AllianceCreateUI::CanCreate() {
  // All three checks run (each marks its input).
  const bool name = ValidateAllianceName();
  const bool tag = ValidateAllianceTag();
  const bool language = GameText::IsLanguageSupported(allianceLanguageID);
  // An id of 0 counts as no banner or no colour. The cost is tested last, so no transaction is
  // tried for inputs that already fail.
  if (bannerID == 0 || bannerColor == 0 || !name || !tag || !language) return false;
  TransactionServices services;
  services.dataCenter = dataCenter().get();
  services.gameData = gameData().get();
  return TransactionUtil::TestTransaction(std::vector<data::Obtainable>{hardCodedCreationCost}, true, services);
}

// Has to be called after a change to anything CanCreate reads, or the create button keeps its old
// look.
void AllianceCreateUI::CheckIfValidInput() {
  const bool can = CanCreate();
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue("CanCreate", Value(can));
}

void AllianceCreateUI::OpenPrompt(const std::string& pTitle, const std::string& pText) {
  if (prompts) prompts->OpenPrompt(pTitle, pText, {});
}

void AllianceCreateUI::OnCreateClicked() {
  const std::string name = TextOf(AllianceNameInput);
  const std::string tag = TextOf(AllianceTagInput);
  // The word check comes before CanCreate, so a bad word gets its prompt even when the inputs
  // would fail for another reason.
  if (library::BadWordFilter::ContainsBadWords(name) || library::BadWordFilter::ContainsBadWords(tag)) {
    OpenPrompt(GameText::Get("ALLIANCE_TAG_CONTAINS_BAD_WORD_TITLE"), GameText::Get("ALLIANCE_CONTAINS_BAD_WORD_TEXT"));
    return;
  }
  // The model key changes only how the button looks, so a press can arrive while creation is not
  // allowed. Asking again also catches a balance that changed since the last edit.
  if (!CanCreate()) return;
  auto info = std::make_shared<AllianceInfo>();
  info->Tag = tag;
  info->Name = name;
  info->Description = TextOf(AllianceDescriptionInput);
  info->BannerId = bannerID;
  info->ColorId = bannerColor;
  info->StyleId = 0;
  info->RecruitType = allianceRecruitType;
  info->LanguageID = allianceLanguageID;
  info->Level = 1;
  // Observers receive the same object whose contents are then sent, and they receive it before the
  // request goes out.
  if (notificationCenter()) notificationCenter()->Notify(AllianceNotifications::CREATE_ALLIANCE_REQUEST, info);
  if (!allianceManager) return;
  // The answer can come after the window has gone, so the handler holds a Ref and does nothing
  // when it is empty.
  engine::Ref<AllianceCreateUI> self(this);
  allianceManager->TryCreateAlliance(*info)->RecoverInMainThreadWith([self](std::exception_ptr pError) {
    if (AllianceCreateUI* live = self.Get()) live->OnCreateFailed(pError);
  });
  // The created alliance reaches this window through the alliance record.
}

// Rethrowing is how the stored exception's type is recovered, so that the handlers below can tell
// a server error from the rest.
void AllianceCreateUI::OnCreateFailed(std::exception_ptr pError) {
  try {
    std::rethrow_exception(pError);
  } catch (const ServerErrorException& error) {
    // This id is answered with the prompt that the tag is taken; the window stays open with its
    // inputs, ready for another try.
    if (error.ErrorId() == static_cast<int32_t>(network::servermessages::NetErrorCodes::CREATE_ALLIANCE_DATA_FAILED)) {
      OpenPrompt(GameText::Get("ALLIANCE_TAG_ALREADY_TAKEN_TITLE"), GameText::Get("ALLIANCE_TAG_ALREADY_TAKEN_TEXT"));
    }
  } catch (...) {
    // A time-out or a lost connection: the connection's own handling shows it.
  }
}

void AllianceCreateUI::OnAllianceSharedDataChanged(const std::shared_ptr<AllianceSharedData>& pRecord) {
  // A record without an alliance is not the result being waited for. Any record that has one moves
  // the player on, whether or not it came from this window's request.
  if (!pRecord || !pRecord->MyAllianceInfo() || !windowUIManager()) return;
  WindowUIStack* stack = windowUIManager()->CurrentStack();
  // The record can change again while the window is closing; without this test it would be closed
  // or replaced a second time.
  if (stack == nullptr || stack->IsClosing(this)) return;
  // With a profile window already in the stack, closing this one is enough and avoids a second
  // profile.
  if (WindowUIStackHelper::FindWindow(AllianceProfileUIData::SCENE_NAME, stack->GetStackLayers()) != nullptr) {
    stack->CloseWindow(this);
    return;
  }
  stack->ShuffleReplace(this, std::make_shared<AllianceProfileUIData>(pRecord->MyAllianceInfo()->AllianceId));
}

// Works as a step back: with the chooser or the editor open it returns to the create panel, and a
// further call closes the window. Unconfirmed picks are lost, because the window's language and
// banner fields change only through the callbacks.
void AllianceCreateUI::CloseWindow() {
  const bool languagesOpen = LanguageWidget.Get() && LanguageWidget->isShowing();
  const bool bannersOpen = BannerSelector.Get() && BannerSelector->isShowing();
  if (!languagesOpen && !bannersOpen) {
    AshveldUI::CloseWindow();
    return;
  }
  UnblockGestures();
  if (LanguageWidget.Get()) LanguageWidget->Hide();
  if (BannerSelector.Get()) BannerSelector->Hide();
  SetActive(CreateRoot, true);
}

}  // namespace vyk::quillon
