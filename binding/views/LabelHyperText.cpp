/*
 * Splits a marked-up text into the plain text the label shows and pairs of visible text and
 * reference, then asks HyperText to make each visible text clickable. The HyperText is made by
 * Init on first need, so a label that only gets plain texts through Set never has one. Set drives
 * the whole path: parse, format, show, link.
 */
#include "binding/views/LabelHyperText.h"

#include "app/runtime/GameContainer.h"
#include "core/Regex.h"

namespace vyk::quillon {

namespace {
constexpr std::string_view kLinkPrefix = "<hyperlink:";

// The mark-up's three patterns. The visible-text pattern is written with capture groups (group
// 2) instead of a variable-length look-behind, which gives the same first match.
const library::Regex& WholeLink() {
  // The lazy groups stop at the nearest closing tag, so two links in one text give two matches.
  static const library::Regex pattern("<hyperlink:(.*?)>(.*?)<\\/hyperlink>", library::Regex::Caseless);
  return pattern;
}
const library::Regex& VisibleText() {
  static const library::Regex pattern("<hyperlink:(.*?)>(.*?)(?=<\\/hyperlink>)");
  return pattern;
}
const library::Regex& Reference() {
  static const library::Regex pattern("(?<=<hyperlink:)(.*?)(?=>)");
  return pattern;
}
}  // namespace

LabelHyperText::LabelHyperText(engine::Text* pText) : text(pText) {}

LabelHyperText::~LabelHyperText() = default;

void LabelHyperText::Init() {
  if (hyperText) return;
  if (!utility) utility = library::GameContainer::Resolve<library::IMainLoopUtility>();
  if (!gameFunctionMap) gameFunctionMap = library::GameContainer::Resolve<IGameFunctionMap>();
  hyperText = std::make_unique<HyperText>(text.Get(), utility);
}

std::string LabelHyperText::Proccess(const std::string& pText) {
  linkPairs.clear();
  return WholeLink().Replace(pText, [this](const library::Regex::Match& pMatch, std::string_view pSource) {
    const std::string_view link = pMatch.Group(pSource, 0);
    std::string visible;
    if (auto found = VisibleText().Find(link)) visible = std::string(found->Group(link, 2));
    std::string reference;
    if (auto found = Reference().Find(link)) reference = std::string(found->Group(link, 0));
    // An existing key is left alone: two links showing "Farm" with references A and B keep A.
    linkPairs.try_emplace(visible, std::move(reference));
    return visible;
  });
}

void LabelHyperText::Set(const std::string& pText, const Format& pFormat) {
  LastSetText = pText;
  engine::Text* label = text.Get();
  if (pText.empty() || pText.find(kLinkPrefix) == std::string::npos) {
    const std::string shown = pFormat ? pFormat(pText) : pText;
    if (label != nullptr) label->SetText(shown);
    // The hitboxes of an earlier linked text would stay live over this one.
    if (hyperText) hyperText->Clear();
    return;
  }
  Init();
  std::string parsed = Proccess(pText);
  // The format runs after parsing, so it never sees the tags.
  if (pFormat) parsed = pFormat(parsed);
  // Must come before the link requests below, because SetText drops those made earlier.
  hyperText->SetText(parsed);
  for (const auto& [visible, reference] : linkPairs) {
    // The label holds formatted text, so the search needs the same format: with an upper-casing
    // one, "Farm" is looked up as "FARM".
    const std::string search = pFormat ? pFormat(visible) : visible;
    // The hitboxes may outlive this adapter: the action holds what it needs.
    HyperText::Callback click = [map = gameFunctionMap, reference = reference] {
      // If Init found no map, it is looked up again at each tap.
      std::shared_ptr<IGameFunctionMap> target = map ? map : library::GameContainer::Resolve<IGameFunctionMap>();
      if (target) target->Call(reference);
    };
    hyperText->HyperLinkSubString(search, std::move(click));
  }
}

std::string LabelHyperText::GetRawSetText() const {
  // An empty text that was set still counts as set and is returned as "", without falling back to
  // the label.
  if (LastSetText) return *LastSetText;
  if (engine::Text* label = text.Get()) return label->text();
  return {};
}

void LabelHyperText::HyperLinkSubString(const std::string& pSubString, HyperText::Callback pCallback) {
  // This may be the first call on the label, before any linked text made the HyperText.
  Init();
  hyperText->HyperLinkSubString(pSubString, std::move(pCallback));
}

void LabelHyperText::Dispose() {
  // The object is kept, so a later Init does not make another.
  if (hyperText) hyperText->Dispose();
}

}  // namespace vyk::quillon
