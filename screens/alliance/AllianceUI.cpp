/*
 * Runs the alliance search window, from building its scene to showing a page of results. Setup
 * binds and wires the controls, then sends a first request. OnSearchClicked rebuilds searchForm
 * from the controls, while paging sends the form again as it was last left, so edits in the fields
 * count only after a search. RequestPage numbers each request in latestRequest, and
 * ReceiveAllianceList accepts only the reply with that number. The reply fills the list and sets
 * page and pageMax, the bounds that GoToPage clamps to.
 */
#include "screens/alliance/AllianceUI.h"
#include "ui/windows/widgets/SpriteCollections.h"

#include <charconv>

#include "app/runtime/GameContainer.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelTextView.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "core/TextMarkup.h"
#include "data/text/GameText.h"
#include "net/NetErrorCodes.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/SceneManager.h"
#include "screens/alliance/AllianceSceneParts.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "ui/game/ButtonWiring.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

using namespace alliancescene;
using library::Value;
using network::servermessages::NetErrorCodes;

namespace {

constexpr const char* ANY_TEXT = "ANY_TEXT";

// True only when the whole text is one number that fits T. "12a" fails because from_chars stops
// before the end, and "3000000000" fails for int32_t as out of range but passes for int64_t.
// Leading blanks and a leading "+" are refused too, as from_chars skips neither.
template <class T>
bool Parses(const std::string& pText) {
  if (pText.empty()) return false;
  T value{};
  const char* end = pText.data() + pText.size();
  const auto [ptr, error] = std::from_chars(pText.data(), end, value);
  return error == std::errc() && ptr == end;
}

// Gives 0 for a text that does not parse and 12 for "12a", so callers check Parses with the same T
// first.
template <class T>
T Parsed(const std::string& pText) {
  T value{};
  std::from_chars(pText.data(), pText.data() + pText.size(), value);
  return value;
}

// A missing field reads as an empty text, which Parses refuses, so an absent range field simply
// adds no parameter to the search.
std::string TextOf(const engine::Ref<engine::InputField>& pInput) {
  const engine::InputField* input = pInput.Get();
  return input ? input->text() : std::string();
}

void ClearField(const engine::Ref<engine::InputField>& pInput) {
  if (engine::InputField* input = pInput.Get()) {
    // Set without notifying, so that clearing one end of a range does not start OrderRange halfway
    // through a reset. The label is then refreshed by hand, because no change event does it.
    input->SetTextWithoutNotify("");
    ShowTypedText(input);
  }
}

// Text another player wrote, shown as it stands (no live mark-up).
std::string Plain(std::string_view pText) { return library::TextMarkup::EscapeTags(pText); }

// Removes every "-" from both fields; then a maximum below the minimum becomes the minimum.
template <class T>
void OrderRange(const engine::Ref<engine::InputField>& pMin, const engine::Ref<engine::InputField>& pMax) {
  engine::InputField* min = pMin.Get();
  engine::InputField* max = pMax.Get();
  // Both ends are needed to order them; with one missing, neither text is touched.
  if (min == nullptr || max == nullptr) return;
  // Dropping every "-" keeps the ranges from going negative: "-5" becomes "5". The field is
  // written only when its text really changed. The silent setter matters here, since this code
  // runs from the fields' own change listeners and would otherwise call itself again.
  for (engine::InputField* field : {min, max}) {
    std::string text = field->text();
    std::erase(text, '-');
    if (text != field->text()) {
      field->SetTextWithoutNotify(text);
      ShowTypedText(field);
    }
  }
  const std::string& low = min->text();
  const std::string& high = max->text();
  // An empty end leaves the range open on that side, so there is nothing to order. Texts that do
  // not fit T are left as typed; OnSearchClicked leaves them out later.
  if (low.empty() || high.empty() || low == high || !Parses<T>(low) || !Parses<T>(high)) return;
  // Compared as numbers, not as texts: with minimum "9" and maximum "10" nothing changes, although
  // "10" sorts before "9" as text. With minimum "50" and maximum "5" the maximum becomes "50".
  if (Parsed<T>(high) < Parsed<T>(low)) {
    max->SetTextWithoutNotify(low);
    ShowTypedText(max);
  }
}

}  // namespace

void AllianceUI::SearchForm::ClearParameters() {
  parameters.clear();
  // The search text is put back as an empty value, so the form holds the key "idTagName" even when
  // nothing is searched for.
  parameters.insert_or_assign("idTagName", "");
}

void AllianceUI::SearchForm::ClearAdvancedParameters() {
  const auto found = parameters.find("idTagName");
  // Copied before the map is cleared, because clear() invalidates the iterator and the string it
  // points to.
  const std::string search = found != parameters.end() ? found->second : std::string();
  parameters.clear();
  parameters.insert_or_assign("idTagName", search);
}

// --- scene ------------------------------------------------------------------------------------------

void AllianceUI::BuildTemplate(engine::GameObject* pRoot) {
  // The language options' flags, from the built-in resources.
  pRoot->AddComponent<AllianceUI>()->FlagCollection = BuiltInSpriteCollections::LanguageFlags();
  pRoot->AddComponent<SceneModelContext>();
  TitleBar::BuildInto(Child(pRoot, "TitleBar"));
  // Builds an input field together with the "Text" label that shows what is typed in it.
  auto input = [pRoot](const char* pName) {
    engine::GameObject* field = Child(pRoot, pName);
    field->AddComponent<engine::InputField>();
    Label(field, "Text");
  };
  input("SearchInput");
  for (const char* name : {"LanguageDropDown", "RecruitTypeDropDown"}) {
    engine::GameObject* dropdown = Child(pRoot, name);
    dropdown->AddComponent<engine::Dropdown>();
    // The caption keeps within its drop-down: beside it stand other controls (the title bar's).
    CoverParent(Label(dropdown, "Caption")->gameObject());
    CoverParent(Child(dropdown, "CaptionImage"))->AddComponent<engine::Image>();
  }
  for (const char* name : {"MembersMinInput", "MembersMaxInput", "PowerReqMinInput", "PowerReqMaxInput"}) input(name);
  Child(pRoot, "OnlyJoinableToggle")->AddComponent<engine::Toggle>();
  for (const char* name : {"SearchButton", "PreviousButton", "NextButton", "ClearButton", "ClearAdvancedButton"}) {
    buttonwiring::AddButton(Child(pRoot, name));
  }
  // The page shown of how many ("PageText"), and how many alliances the search found.
  for (const char* key : {"PageText", "TotalMatches"}) {
    // One string serves as the object's name and as the context key its label reads.
    // SetSearchValues writes these same keys, so a new name has to be changed in both places.
    engine::GameObject* holder = Child(pRoot, key);
    auto* label = holder->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->TextComponent = holder->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
  }
  // A page typed in the page field, gone to by its button.
  input("PageInput");
  buttonwiring::AddButton(Child(pRoot, "GoToPageButton"));
  engine::GameObject* list = Child(pRoot, "AllianceArray");
  engine::GameObject* item = Child(list, "AllianceItem");
  // The entry template is hidden, so that it does not show as a result of its own.
  item->SetActive(false);
  item->AddComponent<SceneModelContext>();
  buttonwiring::AddButton(item);
  BoundBanner(item, "AllianceBanner");
  // What an entry shows of its alliance, as its context holds it.
  for (const char* key : {"AllianceTag", "AllianceName", "AllianceLeaderName", "AllianceMemberText"}) {
    engine::GameObject* holder = Child(item, key);
    auto* label = holder->AddComponent<UIModelLabelView>();
    label->Key = key;
    label->TextComponent = holder->AddComponent<engine::Text>();
  }
  // Its level, power and power requirement (as amounts), and its language's flag.
  for (const auto& [key, format] : {std::pair{"AllianceLevel", ""}, std::pair{"Power", "{#0}"}, std::pair{"PowerRequirement", "{#0}"}}) {
    engine::GameObject* holder = Child(item, key);
    auto* label = holder->AddComponent<UIModelLabelView>();
    label->Key = key;
    // MapAllianceData stores plain numbers under these keys; how they are written is decided here,
    // by the label's format.
    label->TextFormat = format;
    label->TextComponent = holder->AddComponent<engine::Text>();
    label->TextComponent->SetRaycastTarget(false);
  }
  engine::GameObject* flag = Child(item, "AllianceLanguageIcon");
  auto* flagView = flag->AddComponent<UIModelSpriteView>();
  flagView->Key = "AllianceLanguageIcon";
  flagView->ImageComponent = flag->AddComponent<engine::Image>();
  flagView->ImageComponent->SetRaycastTarget(false);
  list->AddComponent<UIArray>();
}

// Registers a builder instead of a finished object tree. The lambda captures nothing, so it
// depends on no window that happens to be open.
void AllianceUI::RegisterScene() {
  engine::SceneManager::RegisterScene(AllianceUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(AllianceUIData::SCENE_NAME));
  });
}

// Finds the parts by the names BuildTemplate gave them, so the two functions must agree on each
// name. The code using these references checks them for null, so a part that is not found disables
// its own feature and leaves the rest of the window working.
void AllianceUI::BindParts() {
  engine::Transform* root = transform();
  Title = Part<TitleBar>(root, "TitleBar");
  ModelContext = gameObject()->GetComponent<UIModelContextBase>();
  AllianceArray = Part<UIArray>(root, "AllianceArray");
  SearchInput = Part<engine::InputField>(root, "SearchInput");
  LanguageDropDown = Part<engine::Dropdown>(root, "LanguageDropDown");
  RecruitTypeDropDown = Part<engine::Dropdown>(root, "RecruitTypeDropDown");
  // The drop-downs learn here which label and picture show their choice. This has to happen before
  // Setup calls SelectFirst, whose RefreshShownValue writes to the caption.
  for (engine::Dropdown* dropdown : {LanguageDropDown.Get(), RecruitTypeDropDown.Get()}) {
    if (dropdown == nullptr) continue;
    dropdown->captionText = Part<engine::Text>(dropdown->transform(), "Caption");
    dropdown->captionImage = Part<engine::Image>(dropdown->transform(), "CaptionImage");
  }
  MembersMinInput = Part<engine::InputField>(root, "MembersMinInput");
  MembersMaxInput = Part<engine::InputField>(root, "MembersMaxInput");
  PowerReqMinInput = Part<engine::InputField>(root, "PowerReqMinInput");
  PowerReqMaxInput = Part<engine::InputField>(root, "PowerReqMaxInput");
  OnlyJoinableToggle = Part<engine::Toggle>(root, "OnlyJoinableToggle");
}

// --- window -------------------------------------------------------------------------------------

void AllianceUI::SelfInject() {
  // The base class injects its own services first. Without a container, or without a registered
  // manager, allianceManager stays null, and RequestPage then sends only if getAllianceList is
  // set.
  AshveldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container != nullptr) allianceManager = container->TryResolve<AllianceManager>();
}

void AllianceUI::Setup(AllianceUIData& pData) {
  // Setup may run again without a TearDown between; dropping the old error callback first keeps it
  // from being registered twice.
  Unregister();
  BindParts();
  engine::Transform* root = transform();
  Wire(root, "SearchButton", [this] { OnSearchClicked(); });
  Wire(root, "PreviousButton", [this] { PreviousPage(); });
  Wire(root, "NextButton", [this] { NextPage(); });
  Wire(root, "ClearButton", [this] { ClearSearch(); });
  Wire(root, "ClearAdvancedButton", [this] { ClearAdvancedSearch(); });
  Wire(root, "GoToPageButton", [this] {
    const auto* field = Part<engine::InputField>(transform(), "PageInput");
    const std::string typed = field ? field->text() : std::string();
    // "7" asks for page 7, which GoToPage clamps to the known page count; "0" leads to page 1. An
    // empty text or "7x" does not parse and is ignored.
    if (Parses<int32_t>(typed)) GoToPage(Parsed<int32_t>(typed));
  });
  for (const auto* field : {&MembersMinInput, &MembersMaxInput}) {
    if (engine::InputField* input = field->Get()) {
      // Old listeners go first, so that a repeated Setup does not make each keystroke run the
      // range check several times.
      input->onValueChanged.RemoveAllListeners();
      input->onValueChanged.AddListener([this](const std::string&) { OnMembersOptionValueChanged(); });
    }
  }
  for (const auto* field : {&PowerReqMinInput, &PowerReqMaxInput}) {
    if (engine::InputField* input = field->Get()) {
      input->onValueChanged.RemoveAllListeners();
      input->onValueChanged.AddListener([this](const std::string&) { OnPowerRequirementOptionValueChanged(); });
    }
  }
  // Each field's label shows what it holds, as typed.
  for (const auto* field : {&SearchInput, &MembersMinInput, &MembersMaxInput, &PowerReqMinInput, &PowerReqMaxInput}) {
    // Comes after the RemoveAllListeners calls above, which would otherwise drop a listener added
    // here.
    ShowTypedTextFromNowOn(field->Get());
  }
  ShowTypedTextFromNowOn(Part<engine::InputField>(transform(), "PageInput"));
  ClearField(SearchInput);
  // 1.-2. The throttle, the form and the first request.
  interactionThrottle = std::make_shared<InteractionThrottle>(THROTTLE_SECONDS);
  searchForm = SearchForm();
  // The value maps are filled with emplace, which never overwrites. Without clearing them, a
  // second Setup would keep the entries of the first, even if the texts had changed since.
  LanguageValueMap.clear();
  RecruitTypeValueMap.clear();
  // With both at 0, paging is idle until the first reply: GoToPage(1) clamps its target to pageMax
  // 0, finds it equal to page 0 and returns.
  page = 0;
  pageMax = 0;
  searchForm.SetParameter("idTagName", "");
  searchForm.SetParameter("onlyJoinable", "yes");
  // RequestPage copies the form, so the ClearAdvancedSearch call further down takes "onlyJoinable"
  // out of the form without touching this request.
  RequestPage(1);
  // 3.-4. Title, error callback, page keys.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get("ALLIANCE_SEARCH"), [this] { CloseWindow(); });
  if (errorResponseManager()) {
    errorResponseManager()->RegisterCallback(IErrorResponseManager::Callback::From(this, &AllianceUI::OnAllianceServerError));
    registered = true;
  }
  // Gives the labels something to show while the request is under way: no matches, page 1 of 1.
  // Only the texts are set here; page and pageMax stay 0 until a reply comes.
  SetSearchValues(0, 1, 1);
  // 5.-6. The two drop-downs.
  if (engine::Dropdown* languages = LanguageDropDown.Get()) {
    languages->ClearOptions();
    // The "any" option must stay first: OnSearchClicked reads index 0 as no filter and looks up
    // only higher indices.
    std::vector<engine::Dropdown::OptionData> options{{GameText::Get(ANY_TEXT), std::nullopt}};
    for (const GameText::LanguageData& language : GameText::GetLanguageData()) AddLanguageOption(language, options);
    languages->AddOptions(std::move(options));
    SelectFirst(languages);
  }
  if (engine::Dropdown* types = RecruitTypeDropDown.Get()) {
    types->ClearOptions();
    std::vector<engine::Dropdown::OptionData> options{{GameText::Get(ANY_TEXT), std::nullopt}};
    AddRecruitOption(RecruitType::Public, "ALLIANCE_PUBLIC_TEXT", options);
    AddRecruitOption(RecruitType::Private, "ALLIANCE_PRIVATE_TEXT", options);
    AddRecruitOption(RecruitType::Invitational, "ALLIANCE_INVITATION_TEXT", options);
    types->AddOptions(std::move(options));
    SelectFirst(types);
  }
  // 7. The advanced fields start empty (the first request has been made already).
  ClearAdvancedSearch();
  AshveldUI::Setup(pData);
}

// Sets the choice without notifying, so the shown caption has to be refreshed by hand. The option
// list must already be filled, or there is no first option to show.
void AllianceUI::SelectFirst(engine::Dropdown* pDropdown) {
  pDropdown->SetValueWithoutNotify(0);
  pDropdown->RefreshShownValue();
}

void AllianceUI::AddLanguageOption(const GameText::LanguageData& pLanguage,
                                   std::vector<engine::Dropdown::OptionData>& pOptions) {
  const std::string text = pLanguage.Text.value_or("");
  std::optional<std::string> flag = pLanguage.Image;
  // The language's image name is exchanged for a sprite of the flag collection. Without a
  // collection the plain image name is kept, and a language without an image gets no flag.
  if (FlagCollection && pLanguage.Image) flag = FlagCollection->GetSprite(*pLanguage.Image, true);
  pOptions.push_back({text, flag});
  LanguageValueMap.emplace(text, pLanguage.LanguageID);  // a repeated text keeps its first language
}

// The map is keyed by the translated text, because OnSearchClicked finds the type by the text of
// the chosen option. If two types had the same translation, the first one added would win.
void AllianceUI::AddRecruitOption(RecruitType pType, const char* pTextId,
                                  std::vector<engine::Dropdown::OptionData>& pOptions) {
  const std::string text = GameText::Get(pTextId);
  pOptions.push_back({text, std::nullopt});
  RecruitTypeValueMap.emplace(text, pType);
}

void AllianceUI::Unregister() {
  // The flag pairs each registration with one removal, so calling this before any Setup, or twice
  // in a row, does nothing the second time.
  if (!registered || !errorResponseManager()) return;
  errorResponseManager()->UnregisterCallback(IErrorResponseManager::Callback::From(this, &AllianceUI::OnAllianceServerError));
  registered = false;
}

void AllianceUI::TearDown() {
  Unregister();
  ++latestRequest;  // a reply still on its way finds a closed window
  AshveldUI::TearDown();
}

void AllianceUI::RequestPage(int32_t pPage) {
  // Each request takes the next number and so outdates the ones before it. If request 4 is still
  // open when 5 is sent, the reply to 4 carries 4, differs from latestRequest 5 and is dropped, in
  // whichever order the replies come.
  const uint64_t request = ++latestRequest;
  // The reply may come after the window is destroyed, so the callback holds a reference it can
  // test instead of a plain pointer.
  engine::Ref<AllianceUI> self(this);
  ListCallback callback = [self, request](std::vector<std::shared_ptr<AllianceInfo>> pAlliances, int32_t pTotal,
                                          int32_t pPage, int32_t pPageCount) {
    if (AllianceUI* live = self.Get()) live->ReceiveAllianceList(request, std::move(pAlliances), pTotal, pPage, pPageCount);
  };
  // The request carries the form as it stands now.
  const Parameters parameters = searchForm.GetParameters();
  // The hook, when set, takes the place of the alliance service. With neither there is no request,
  // yet latestRequest has moved on, so replies to earlier requests are dropped all the same.
  if (getAllianceList) {
    getAllianceList(parameters, pPage, std::move(callback));
  } else if (allianceManager) {
    allianceManager->GetAllianceList(parameters, pPage, callback);
  }
}

void AllianceUI::OnSearchClicked() {
  // Search, previous and next share this one throttle, so a search also holds back a page change
  // that follows too quickly, and the other way round.
  if (!interactionThrottle || !interactionThrottle->CanRun()) return;
  // The form is rebuilt from nothing, so a filter that has been taken back since the last search
  // does not linger in it.
  searchForm.ClearParameters();
  searchForm.SetParameter("idTagName", TextOf(SearchInput));
  if (engine::Dropdown* languages = LanguageDropDown.Get(); languages != nullptr && languages->value() > 0) {
    // The option's text leads back to the language ID. A text that is not in the map adds no
    // filter, and the search still goes out.
    const auto found = LanguageValueMap.find(languages->options()[static_cast<size_t>(languages->value())].text);
    if (found != LanguageValueMap.end()) searchForm.SetParameter("language", std::to_string(found->second));
  }
  if (engine::Dropdown* types = RecruitTypeDropDown.Get(); types != nullptr && types->value() > 0) {
    const auto found = RecruitTypeValueMap.find(types->options()[static_cast<size_t>(types->value())].text);
    if (found != RecruitTypeValueMap.end()) {
      searchForm.SetParameter("alliancetype", std::to_string(static_cast<int32_t>(found->second)));
    }
  }
  // Adds a bound only when its text parses, and sends it as typed. The width must suit the field:
  // "3000000000" is accepted as a power requirement, but left out as a member count.
  const auto range = [this](const char* pKey, const engine::Ref<engine::InputField>& pField, bool pWide) {
    const std::string text = TextOf(pField);
    if (pWide ? Parses<int64_t>(text) : Parses<int32_t>(text)) searchForm.SetParameter(pKey, text);
  };
  range("membersMin", MembersMinInput, false);
  range("membersMax", MembersMaxInput, false);
  range("powerreqMin", PowerReqMinInput, true);
  range("powerreqMax", PowerReqMaxInput, true);
  // An unticked toggle leaves the key out altogether; no "no" is sent.
  if (engine::Toggle* toggle = OnlyJoinableToggle.Get(); toggle != nullptr && toggle->isOn()) {
    searchForm.SetParameter("onlyJoinable", "yes");
  }
  // Goes straight to RequestPage, because GoToPage would return without sending when page 1 is
  // already shown, although the filters may have changed.
  RequestPage(1);
}

void AllianceUI::PreviousPage() {
  if (!interactionThrottle || !interactionThrottle->CanRun()) return;
  // On page 1 this asks for page 0, which GoToPage raises to 1, finds already shown and drops.
  GoToPage(page - 1);
}

void AllianceUI::NextPage() {
  if (!interactionThrottle || !interactionThrottle->CanRun()) return;
  GoToPage(page + 1);
}

void AllianceUI::GoToPage(int32_t pPage) {
  int32_t target = pPage < 1 ? 1 : pPage;
  // With pageMax 5 and page 5 shown, "next" asks for 6, which becomes 5, equals the current page
  // and sends nothing.
  if (target > pageMax) target = pageMax;
  if (target == page) return;
  // The page moves on before the reply, so a second press counts from the new page. The reply then
  // sets page again, to what the server actually returned.
  page = target;
  RequestPage(page);
}

// The order matters: ClearAdvancedSearch keeps the form's old search text, and the ClearParameters
// call after it removes that too. The list and page numbers stay as they are, but the next page
// change is requested with the emptied form.
void AllianceUI::ClearSearch() {
  ClearField(SearchInput);
  ClearAdvancedSearch();
  searchForm.ClearParameters();
}

void AllianceUI::ClearAdvancedSearch() {
  for (engine::Dropdown* dropdown : {LanguageDropDown.Get(), RecruitTypeDropDown.Get()}) {
    if (dropdown != nullptr) SelectFirst(dropdown);
  }
  for (const auto* field : {&MembersMinInput, &MembersMaxInput, &PowerReqMinInput, &PowerReqMaxInput}) ClearField(*field);
  if (engine::Toggle* toggle = OnlyJoinableToggle.Get()) toggle->SetIsOn(false);
  searchForm.ClearAdvancedParameters();
}

// The number widths here and in the power handler match those OnSearchClicked uses for the same
// fields, so a bound is ordered by the same rule that later decides whether it is sent.
void AllianceUI::OnMembersOptionValueChanged() { OrderRange<int32_t>(MembersMinInput, MembersMaxInput); }

void AllianceUI::OnPowerRequirementOptionValueChanged() { OrderRange<int64_t>(PowerReqMinInput, PowerReqMaxInput); }

void AllianceUI::ReceiveAllianceList(uint64_t pRequest, std::vector<std::shared_ptr<AllianceInfo>> pAlliances,
                                     int32_t pTotal, int32_t pPage, int32_t pPageCount) {
  if (pRequest != latestRequest) return;  // a newer request is on its way
  if (UIArray* list = AllianceArray.Get()) {
    std::vector<std::shared_ptr<AllianceInfo>> shown;
    // Empty entries are dropped, because the mapping below dereferences each one.
    for (auto& alliance : pAlliances) {
      if (alliance) shown.push_back(std::move(alliance));
    }
    list->MapData<std::shared_ptr<AllianceInfo>, UIModelContextBase>(
        shown, [this](UIModelContextBase* pItem, const std::shared_ptr<AllianceInfo>& pAlliance, int32_t pIndex) {
          MapAllianceData(pItem, *pAlliance, pIndex);
        });
  }
  // The server's page replaces the one GoToPage assumed. Bounds of at least 1 mean that an empty
  // result with page count 0 reads as page 1 of 1, and paging then stays put.
  page = pPage < 1 ? 1 : pPage;
  pageMax = pPageCount < 1 ? 1 : pPageCount;
  SetSearchValues(pTotal, page, pageMax);
}

void AllianceUI::MapAllianceData(UIModelContextBase* pItemContext, const AllianceInfo& pAlliance, int32_t) {
  if (pItemContext == nullptr) return;
  const auto language = GameText::GetLanguageData(pAlliance.LanguageID);
  pItemContext->SetValue("AllianceId", Value(pAlliance.AllianceId));
  pItemContext->SetValue("AllianceTag", Value::Literal(Plain(pAlliance.Tag)));
  pItemContext->SetValue("AllianceName", Value::Literal(Plain(pAlliance.Name)));
  pItemContext->SetValue("AllianceLevel", Value(pAlliance.Level));
  // An unknown language, or one without an image, gives an empty icon name.
  pItemContext->SetValue("AllianceLanguageIcon", Value(language ? language->Image.value_or("") : std::string()));
  pItemContext->SetValue("AllianceLeaderId", Value(pAlliance.LeaderId));
  pItemContext->SetValue("AllianceLeaderName", Value::Literal(Plain(pAlliance.LeaderName)));
  pItemContext->SetValue("AllianceMemberCount", Value(pAlliance.MemberCount));
  pItemContext->SetValue("AllianceMemberMax", Value(pAlliance.MaxPlayerCapacity));
  pItemContext->SetValue("AllianceMemberText",
                         Value(GameText::FormatGet("DIVIDE_SYMBOL", pAlliance.MemberCount, pAlliance.MaxPlayerCapacity)));
  pItemContext->SetValue("Power", Value(pAlliance.AlliancePower));
  pItemContext->SetValue("PowerRequirement", Value(pAlliance.PowerRequired));
  pItemContext->SetValue("BannerId", Value(pAlliance.BannerId));
  pItemContext->SetValue("BannerColorId", Value(pAlliance.ColorId));
  if (auto* button = pItemContext->gameObject()->GetComponent<engine::Button>()) {
    // An entry may be mapped again for another page; without this, one tap would open the profile
    // once for each earlier mapping.
    button->onClick.RemoveAllListeners();
    engine::Ref<UIModelContextBase> item(pItemContext);
    // Only the entry's context is held, not the alliance. The ID is read at the tap, so the
    // profile opened is that of the alliance the entry shows by then.
    button->onClick.AddListener([this, item] { OnSeeAlliance(item.Get()); });
  }
}

void AllianceUI::SetSearchValues(int32_t pTotal, int32_t pPage, int32_t pPageCount) {
  UIModelContextBase* context = ModelContext.Get();
  if (context == nullptr) return;
  context->SetValue("Page", Value(pPage));
  context->SetValue("PageCount", Value(pPageCount));
  context->SetValue("TotalMatches", Value(pTotal));
  context->SetValue("PageText", Value(GameText::FormatGet("DIVIDE_SYMBOL", pPage, pPageCount)));
}

void AllianceUI::OnSeeAlliance(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr || !windowUIManager()) return;
  int64_t id = 0;
  // An entry whose context holds no alliance ID opens nothing.
  if (!pItemContext->SearchWithKey("AllianceId", id, false)) return;
  if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->ShuffleOpen(std::make_shared<AllianceProfileUIData>(id));
}

void AllianceUI::OnAllianceServerError(const ErrorResponse& pError) {
  // Only these two errors reset the search; others leave the form and the fields alone.
  if (pError.ErrorCode == static_cast<int32_t>(NetErrorCodes::JOIN_ALLIANCE_MEMBER_FAILED) ||
      pError.ErrorCode == static_cast<int32_t>(NetErrorCodes::GET_ALLIANCE_DATA_FAILED)) {
    ClearSearch();
  }
}

}  // namespace vyk::quillon
