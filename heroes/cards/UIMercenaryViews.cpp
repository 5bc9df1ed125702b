/*
 * Fills the texts, sliders, images and state objects of a mercenary card from its model context,
 * and does the same for level and experience displays that read a context by key. In the card
 * views, StartView and HandleContextChanged of the shared base both end in the concrete view's
 * Refresh, and call it only with a context that holds a record, so Refresh may dereference
 * Context() unchecked. The key-driven views override HandleContextChanged, run the base handler
 * first, then search their keys and reach the game tables through SharedGameData.
 * MercenaryReferenceToModelContext also writes to the context it listens to, so it remembers its
 * last output to avoid answering its own change.
 */
#include "heroes/cards/UIMercenaryViews.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "binding/converters/ModelContextExtensions.h"
#include "binding/views/ViewCopyBinding.h"
#include "core/StringFormat.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "data/text/GameText.h"
#include "heroes/MercenaryPower.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "heroes/deployment/CloneRefs.h"
#include "records/StringUtil.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {

// A fraction for a slider: clamped to [0, 1], 0 for a divisor of 0 (never infinity or NaN).
float Clamped(double pValue, double pDivisor) {
  if (pDivisor == 0.0) return 0.0F;
  const double fraction = pValue / pDivisor;
  // A NaN has to be caught before the clamp: every comparison with it is false, so std::clamp
  // would hand it back unchanged.
  if (!std::isfinite(fraction)) return 0.0F;
  // For example 30 of 120 gives 0.25, 150 of 120 gives 1 and a negative value gives 0.
  return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

// Works on its own copy of the text. The lambda takes an unsigned char because std::tolower is
// undefined for the negative values a plain char can have.
std::string Lower(std::string pText) {
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return pText;
}

// Used to turn a role name into a text key, so "VehicleHeavy" becomes "VEHICLEHEAVY".
std::string Upper(std::string pText) {
  std::transform(pText.begin(), pText.end(), pText.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return pText;
}

// Joins two finished texts through a format from the text table, so the separator is not fixed
// here. No arithmetic takes place.
std::string Divide(const std::string& pA, const std::string& pB) { return GameText::FormatGet("DIVIDE_SYMBOL", pA, pB); }

template <class T>
T* OwnComponent(engine::Component& pSelf) {
  return pSelf.GetComponent<T>();
}

// The mercenary level row of (id, level), null when the mercenary or the row is missing.
const data::MercenaryLevelData* MercenaryLevelRow(const IGameData* pGameData, int32_t pMercenaryId, int32_t pLevel) {
  const auto table = pGameData ? pGameData->Mercenaries() : nullptr;
  if (!table || !table->DoesMercenaryExist(pMercenaryId)) return nullptr;
  const data::MercenaryLevelData* row = nullptr;
  // The table can report a missing level by returning false or by throwing. Both become null, so
  // callers have one case to test.
  try {
    if (!table->GetLevelDataForMercenary(pMercenaryId, pLevel, row)) return nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
  return row;
}

// The result is a borrowed pointer, null when there are no game systems or they hold no game data.
// Each caller has to test it before asking for a table.
IGameData* SharedGameData() {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  return systems ? systems->GameData().get() : nullptr;
}

}  // namespace

// --- copies ----------------------------------------------------------------------------------

UIMercenaryLabelView::UIMercenaryLabelView(const UIMercenaryLabelView& pOther) : Cloneable(pOther), TextComponent(pOther.TextComponent), Type(pOther.Type), TextFormat(pOther.TextFormat) {
  BindCopyToCopiedContext(*this, pOther);
  // The initializer list has copied the reference as it is, so outside a clone operation the copy
  // shares the source's component. A component reference added to this class must be named both in
  // the initializer list and in this call: a hand-written copy constructor leaves unlisted members
  // at their defaults. The other copy constructors below follow the same pattern.
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, TextComponent);
}

UIMercenaryBarValueView::UIMercenaryBarValueView(const UIMercenaryBarValueView& pOther) : Cloneable(pOther), SliderComponent(pOther.SliderComponent), Type(pOther.Type) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, SliderComponent);
}

UIMercenaryCurrentStatusStateView::UIMercenaryCurrentStatusStateView(const UIMercenaryCurrentStatusStateView& pOther) : Cloneable(pOther), StateComponent(pOther.StateComponent) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, StateComponent);
}

UIMercenaryOwnedStateView::UIMercenaryOwnedStateView(const UIMercenaryOwnedStateView& pOther) : Cloneable(pOther), StateComponent(pOther.StateComponent) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, StateComponent);
}

UIMercenaryRarityColorView::UIMercenaryRarityColorView(const UIMercenaryRarityColorView& pOther) : Cloneable(pOther), GraphicComponent(pOther.GraphicComponent) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, GraphicComponent);
}

UIMercenarySpriteView::UIMercenarySpriteView(const UIMercenarySpriteView& pOther) : Cloneable(pOther), ImageComponent(pOther.ImageComponent), Type(pOther.Type) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, ImageComponent);
}

UIMercenaryStatusView::UIMercenaryStatusView(const UIMercenaryStatusView& pOther) : Cloneable(pOther), ImageComponent(pOther.ImageComponent), Type(pOther.Type) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, ImageComponent);
}

UIMercenaryTextureView::UIMercenaryTextureView(const UIMercenaryTextureView& pOther) : Cloneable(pOther), UITexture(pOther.UITexture) {
  BindCopyToCopiedContext(*this, pOther);
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, UITexture);
}

// These names are more than display text: UIMercenaryCurrentStatusStateView appends "State" to
// them to find a state, and UIMercenarySpriteView lowercases them into sprite names. Changing one
// means changing the matching states and sprites.
std::string MercenaryStatusName(MercenaryStatus pStatus) {
  switch (pStatus) {
    case MercenaryStatus::Idle:
      return "Idle";
    case MercenaryStatus::Defending:
      return "Defending";
    case MercenaryStatus::Marching:
      return "Marching";
    case MercenaryStatus::Captured:
      return "Captured";
    case MercenaryStatus::Rescued:
      return "Rescued";
    case MercenaryStatus::Hired:
      return "Hired";
  }
  // A value without a case becomes its decimal number, so the result is not empty and callers
  // simply look for a state or sprite of that name.
  return std::to_string(static_cast<int32_t>(pStatus));
}

// The result serves as the name of a display package and, in upper case, as a text key. The values
// are single bits and are compared whole, so a combination such as 3 (1 and 2) matches no case and
// gives the empty text.
std::string UnitRoleName(int32_t pRole) {
  switch (pRole) {
    case 1:
      return "VehicleAssault";
    case 2:
      return "VehicleRecon";
    case 4:
      return "VehicleStrike";
    case 8:
      return "VehicleHeavy";
    default:
      return "";
  }
}

void UIMercenaryView::StartView(bool pInvokedFromStart) {
  // Has to be read before the base call, which may bind the model. Only a view that gains its
  // model during this start is refreshed here; one bound earlier is left to HandleContextChanged.
  const bool wasBound = GetModel() != nullptr;
  UIModelView<UIMercenaryModelContext>::StartView(pInvokedFromStart);
  UIMercenaryModelContext* context = GetModel();
  if (!wasBound && context != nullptr && context->Context()) Refresh(*context);
}

void UIMercenaryView::HandleContextChanged() {
  UIModelView<UIMercenaryModelContext>::HandleContextChanged();
  UIMercenaryModelContext* context = GetModel();
  if (context == nullptr || !context->Context()) return;
  Refresh(*context);
}

// --- label -----------------------------------------------------------------------------------

void UIMercenaryLabelView::QuickSetup() {
  // A reference that is already set is kept, so a label can drive a Text on another object, and a
  // repeated call changes nothing once one is found.
  if (!TextComponent.Get()) TextComponent = OwnComponent<engine::Text>(*this);
}

// An empty text and nullopt mean different things to Refresh: the empty text is written to the
// label, nullopt skips the write. Most values that depend on the player's hero give the empty text
// without one.
std::optional<std::string> UIMercenaryLabelView::ValueText(UIMercenaryModelContext& pContext, LabelType pType) {
  // There is no null check, so a caller from outside the views must pass a context that holds a
  // record.
  const data::MercenaryData& record = *pContext.Context();
  // This only says that a hero object is there to dereference. IsOwned() is a separate question,
  // which other views ask in addition.
  const bool owned = pContext.PlayerHero() != nullptr;
  const auto& hero = pContext.PlayerHero();
  switch (pType) {
    case LabelType::Name:
      // Two lookups: the display value is itself a text key, which GameText then resolves.
      return GameText::Get(pContext.DisplayValue("LocNameReference"));
    case LabelType::Level:
      return owned ? GameText::GetLevelString(pContext.MercenaryInstanceLevel(), true) : std::string();
    case LabelType::IntelProgress:
      return Divide(std::to_string(pContext.IntelProgress()), std::to_string(pContext.RequiredIntel()));
    case LabelType::PowerRating: {
      // The held mercenary's power at its level with its strongest troops (the hero detail
      // window's maximum power), "?" when it cannot be calculated; nothing is shown for one the
      // player does not hold.
      if (!owned) return std::string();
      const double power = MercenaryPower::CurrentMax(*hero, pContext.Game(), pContext.Data());
      // Only a negative power means that there is no figure; a power of 0 is printed as a number.
      return GameText::Get("PLAYER_STRENGTH_TEXT") + " " + (power < 0 ? std::string("?") : GameText::GetAmountStringOf(power));
    }
    case LabelType::Experience:
      return owned ? GameText::GetAmountStringOf(hero->Experience()) + " " + GameText::Get("EXP_SYMBOL") : std::string();
    case LabelType::ExperienceProgress: {
      if (!owned) return std::string();
      const data::MercenaryLevelData* row = pContext.LevelRow();
      // Without a level row there is no requirement to divide by, so the label keeps its last
      // text.
      if (!row) return std::nullopt;
      return Divide(GameText::GetAmountStringOf(hero->Experience()), GameText::GetAmountStringOf(row->expForNextLevel));
    }
    case LabelType::LevelProgress:
      // At level 12 of 60 this is the short level text, a space, and "12" and "60" joined by
      // Divide.
      return owned ? GameText::Get("LEVEL_SHORT_TEXT") + " " +
                         Divide(std::to_string(pContext.MercenaryInstanceLevel()), std::to_string(pContext.MaxLevel()))
                   : std::string();
    case LabelType::TribeName:
      return GameText::Get(pContext.DisplayValue("LocTribeNameReference"));
    case LabelType::TribeDescription:
      return GameText::Get(pContext.DisplayValue("LocTribeDescriptionReference"));
    case LabelType::DeploymentStatus:
      return std::string();
    case LabelType::RoleUnitCapText:
      // The role passes through two keys: 8 gives "VehicleHeavy", then the key "VEHICLEHEAVY",
      // whose text is placed into the UNIT_CAP format.
      return GameText::FormatGet("UNIT_CAP", GameText::Get(Upper(UnitRoleName(record.VehicleRole))));
    case LabelType::RoleUnitCapValue:
      return GameText::GetAmountStringOf(pContext.MaxTroopLimit());
    case LabelType::PreferredPosition:
      // The position number is part of the key, so position 2 looks up "BATTLE_POSITION_2".
      return GameText::Get(library::StringFormat::Format("BATTLE_POSITION_{0}", record.PreferredPosition));
    case LabelType::TargetPosition:
      return GameText::Get(library::StringFormat::Format("BATTLE_POSITION_{0}", record.TargetPosition));
    case LabelType::LevelAmount:
      return std::to_string(pContext.MercenaryInstanceLevel());
    case LabelType::Tier:
      return GameText::Get(library::StringFormat::Format("{0}_RARITY_TEXT", record.Rarity));
  }
  // Reached only by a Type whose number is not in the enum, which its int32_t base allows.
  return std::string();
}

void UIMercenaryLabelView::Refresh(UIMercenaryModelContext& pContext) {
  engine::Text* label = TextComponent.Get();
  if (label == nullptr) return;
  // Only this type touches the enabled flag: the label is on while an owned mercenary is away from
  // Idle. Without a hero the flag stays as it was.
  if (Type == LabelType::DeploymentStatus && pContext.PlayerHero()) {
    label->SetEnabled(pContext.IsOwned() && pContext.DeploymentStatus() != MercenaryStatus::Idle);
  }
  const auto value = ValueText(pContext, Type);
  if (!value) return;
  // With the format "Lv {0}" and the value "12" the label reads "Lv 12". An empty value still goes
  // through the format, so its fixed parts remain visible.
  label->SetText(TextFormat.empty() ? *value : library::StringFormat::Format(TextFormat, *value));
}

// --- bar -------------------------------------------------------------------------------------

void UIMercenaryBarValueView::QuickSetup() {
  if (!SliderComponent.Get()) SliderComponent = OwnComponent<engine::Slider>(*this);
}

float UIMercenaryBarValueView::Fraction(UIMercenaryModelContext& pContext, ValueType pType) {
  const auto& hero = pContext.PlayerHero();
  // Without a hero every type shows an empty bar, and the dereferences below rely on this return.
  if (!hero) return 0.0F;
  switch (pType) {
    case ValueType::XPProgress: {
      const data::MercenaryLevelData* row = pContext.LevelRow();
      // A missing row empties the bar, while the ExperienceProgress label keeps its old text in
      // the same case.
      if (!row) return 0.0F;
      // Must come before Clamped, which answers 0 for a divisor of 0 and would show the last level
      // as empty instead of full.
      if (row->expForNextLevel == 0) return 1.0F;
      return Clamped(static_cast<double>(hero->Experience()), static_cast<double>(row->expForNextLevel));
    }
    case ValueType::IntelProgress:
      return Clamped(static_cast<double>(pContext.IntelProgress()), static_cast<double>(pContext.RequiredIntel()));
    case ValueType::LevelProgress:
      // Level 15 of 60 gives 0.25.
      return Clamped(static_cast<double>(hero->Level()), static_cast<double>(pContext.MaxLevel()));
    case ValueType::UnitCount:
      return Clamped(static_cast<double>(pContext.MinTroopLimit()), static_cast<double>(pContext.MaxTroopLimit()));
  }
  return 0.0F;
}

void UIMercenaryBarValueView::Refresh(UIMercenaryModelContext& pContext) {
  if (engine::Slider* slider = SliderComponent.Get()) slider->SetValue(Fraction(pContext, Type));
}

// --- states ----------------------------------------------------------------------------------

void UIMercenaryCurrentStatusStateView::QuickSetup() {
  if (!StateComponent.Get()) StateComponent = OwnComponent<StatefulObject>(*this);
}

void UIMercenaryCurrentStatusStateView::Refresh(UIMercenaryModelContext& pContext) {
  StatefulObject* states = StateComponent.Get();
  // The object keeps its state in these cases; the look of a mercenary that is not owned is chosen
  // by UIMercenaryOwnedStateView.
  if (states == nullptr || !pContext.PlayerHero() || !pContext.IsOwned()) return;
  // Marching, for example, selects "MarchingState".
  const std::string state = MercenaryStatusName(pContext.DeploymentStatus()) + "State";
  // An object need not define a state for every status; one it lacks falls back to the default
  // state.
  if (states->HasState(state)) {
    states->SetState(state);
  } else {
    states->SetToDefaultState();
  }
}

void UIMercenaryOwnedStateView::QuickSetup() {
  if (!StateComponent.Get()) StateComponent = OwnComponent<StatefulObject>(*this);
}

void UIMercenaryOwnedStateView::Refresh(UIMercenaryModelContext& pContext) {
  StatefulObject* states = StateComponent.Get();
  if (states == nullptr) return;
  const bool owned = pContext.IsOwned();
  // Tested before the general not-owned case, because a rescuable mercenary is also not owned. In
  // the other order an object with both states would never show "RescuableState".
  if (!owned && pContext.IsRescuable() && states->HasState("RescuableState")) {
    states->SetState("RescuableState");
  } else if (!owned && states->HasState("NotOwnedState")) {
    states->SetState("NotOwnedState");
  } else if (!states->HasState("OwnedState")) {
    states->SetToDefaultState();
  } else {
    // A level equal to or above the maximum counts as mastered: with a maximum of 60, level 60
    // gives "Mastered" and level 59 gives "OwnedState".
    states->SetState(pContext.MercenaryInstanceLevel() >= pContext.MaxLevel() ? "Mastered" : "OwnedState");
  }
}

// --- colour, sprites, texture ---------------------------------------------------------------

void UIMercenaryRarityColorView::QuickSetup() {
  if (!GraphicComponent.Get()) GraphicComponent = OwnComponent<engine::Graphic>(*this);
}

void UIMercenaryRarityColorView::Refresh(UIMercenaryModelContext& pContext) {
  if (engine::Graphic* graphic = GraphicComponent.Get()) {
    // The colour depends on the record alone, so a mercenary without a hero is tinted too.
    graphic->SetColor(HeroRarityColorDefinition::Instance()->GetTintForRarity(pContext.Context()->Rarity));
  }
}

void UIMercenarySpriteView::QuickSetup() {
  if (!ImageComponent.Get()) ImageComponent = OwnComponent<engine::Image>(*this);
}

void UIMercenarySpriteView::Refresh(UIMercenaryModelContext& pContext) {
  engine::Image* image = ImageComponent.Get();
  if (image == nullptr) return;
  switch (Type) {
    case SpriteType::Portrait:
      UIUtils::ChangeImageSprite(image, pContext.DisplayValue("TorsoImage"));
      break;
    case SpriteType::StarRank:
      break;
    case SpriteType::DeploymentStatus:
      if (!pContext.PlayerHero()) {
        image->SetEnabled(false);
      } else if (pContext.IsOwned() && pContext.DeploymentStatus() != MercenaryStatus::Idle) {
        // An earlier refresh without a hero may have disabled this image, so it is enabled again
        // before it gets a sprite.
        image->SetEnabled(true);
        // The sprite name is the status name in lower case, such as "marching".
        UIUtils::ChangeImageSprite(image, Lower(MercenaryStatusName(pContext.DeploymentStatus())));
      }
      break;
    case SpriteType::HeadShot:
      UIUtils::ChangeImageSprite(image, pContext.DisplayValue("Icon"));
      break;
    case SpriteType::UnitClass: {
      IGameData* game = pContext.Game();
      const auto packages = game ? game->DisplayPackages() : nullptr;
      if (packages) {
        // The role name picks the display package and its "Icon" entry names the sprite: role 4
        // reads the package "VehicleStrike". Without game data or packages the image stays as it
        // is.
        UIUtils::ChangeImageSprite(image, packages->GetFromName(UnitRoleName(pContext.Context()->VehicleRole)).Get("Icon"));
      }
      break;
    }
    case SpriteType::Border:
    case SpriteType::Background: {
      const std::string name = pContext.DisplayValue(Type == SpriteType::Border ? "Border" : "Background");
      // Border and background are optional here: an empty name keeps the sprite the image already
      // has.
      if (!name.empty()) UIUtils::ChangeImageSprite(image, name);
      break;
    }
    case SpriteType::SlimMerc:
      UIUtils::ChangeImageSprite(image, pContext.DisplayValue("SlimCrop"));
      break;
  }
}

void UIMercenaryStatusView::QuickSetup() {
  if (!ImageComponent.Get()) ImageComponent = OwnComponent<engine::Image>(*this);
}

void UIMercenaryStatusView::Refresh(UIMercenaryModelContext& pContext) {
  engine::Image* image = ImageComponent.Get();
  if (image != nullptr && pContext.PlayerHero() && Type == SpriteType::Portrat) image->SetSprite("");
}

void UIMercenaryTextureView::QuickSetup() {
  if (!UITexture.Get()) UITexture = OwnComponent<UIIndirectImage>(*this);
}

void UIMercenaryTextureView::Refresh(UIMercenaryModelContext& pContext) {
  if (UIIndirectImage* texture = UITexture.Get()) {
    // The display value fills the last part of the path, so "knight" gives
    // "Debug/Textures/Characters/knight".
    texture->SetTextureReferencePath(library::StringFormat::Format(TEXTURE_PATH, pContext.DisplayValue("FullBodyImage")));
  }
}

// --- views over any context ------------------------------------------------------------------

void UIModelExperienceBarView::QuickSetup() {
  if (!SliderComponent.Get()) SliderComponent = OwnComponent<engine::Slider>(*this);
}

void UIModelExperienceBarView::HandleContextChanged() {
  UIModelView<UIModelContextBase>::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  engine::Slider* slider = SliderComponent.Get();
  // An empty LevelKey switches the view off: nothing is searched and the slider is not touched.
  if (context == nullptr || slider == nullptr || LevelKey.empty()) return;
  int64_t level = 0;
  int64_t experience = 0;
  // Both numbers must be found, otherwise the slider keeps its value.
  if (!context->SearchWithKey(LevelKey, level, true) || !context->SearchWithKey(ExperienceKey, experience, true)) return;
  IGameData* game = SharedGameData();
  // Stays 0 when the table, the record or the level row is missing. Clamped then gives 0, so a
  // failed lookup empties the bar.
  int64_t divisor = 0;
  // The member and the enum share a name. The left side is the member, while a name before :: is
  // looked up among types and namespaces only and so finds the enum.
  if (ExperienceTarget == ExperienceTarget::Gear) {
    library::Value found;
    const auto table = game ? game->Gear() : nullptr;
    if (table && context->SearchWithKey("Context", found, true)) {
      // Gear is read from the record under "Context", not by id. A value of another kind gives
      // nothing here and leaves the divisor at 0.
      if (const auto row = found.AsRecordOfKind<const data::GearData>()) {
        if (const data::GearLevelData* levelRow = table->GetLevelData(*row, static_cast<int32_t>(level))) {
          divisor = levelRow->expForNextLevel;
        }
      }
    }
  } else {
    int32_t id = 0;
    if (context->SearchWithKey("id", id, true)) {
      if (const auto* row = MercenaryLevelRow(game, id, static_cast<int32_t>(level))) divisor = row->expForNextLevel;
    }
  }
  // With 250 experience and a requirement of 1000 the slider stands at 0.25.
  slider->SetValue(Clamped(static_cast<double>(experience), static_cast<double>(divisor)));
}

void UIModelExperienceLabelView::HandleContextChanged() {
  // Runs first, so that any text the base sets is replaced by the SetText calls below.
  UIModelLabelView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr || TextComponent.Get() == nullptr || LevelKey.empty()) return;
  int64_t level = 0;
  int64_t experience = 0;
  if (!context->SearchWithKey(LevelKey, level, true) || !context->SearchWithKey(ExperienceKey, experience, true)) return;
  IGameData* game = SharedGameData();
  // Both requirements stay 0 unless a row is found, and number() below turns 0 into an empty text.
  // A missing id or table therefore still shows the experience.
  int64_t previous = 0;
  int64_t next = 0;
  int32_t id = 0;
  if (context->SearchWithKey("id", id, true)) {
    if (ExperienceTarget == ExperienceTarget::Gear) {
      const auto table = game ? game->Gear() : nullptr;
      const auto row = table ? table->GetGearFromId(id) : nullptr;
      if (row) {
        if (const auto* current = table->GetLevelData(*row, static_cast<int32_t>(level))) next = current->expForNextLevel;
        // The previous requirement is that of the row one level down: level 5 reads rows 5 and 4.
        // The lowest level may have no row before it, which leaves previous at 0.
        if (const auto* before = table->GetLevelData(*row, static_cast<int32_t>(level - 1))) previous = before->expForNextLevel;
      }
    } else if (const auto* current = MercenaryLevelRow(game, id, static_cast<int32_t>(level))) {
      next = current->expForNextLevel;
      // For a mercenary the previous row is read only when the current one exists; for gear the
      // two lookups are independent.
      if (const auto* before = MercenaryLevelRow(game, id, static_cast<int32_t>(level - 1))) previous = before->expForNextLevel;
    }
  }
  if (TextFormat.empty()) {
    SetText(std::to_string(experience));
    return;
  }
  const auto number = [](int64_t pValue) { return pValue == 0 ? std::string() : std::to_string(pValue); };
  std::string text = TextFormat;
  // Replaces every occurrence. The search goes on behind the inserted text, so a replacement is
  // not scanned again and the loop ends even if it contained the placeholder.
  const auto replace = [&text](const std::string& pFrom, const std::string& pTo) {
    for (size_t at = text.find(pFrom); at != std::string::npos; at = text.find(pFrom, at + pTo.size())) {
      text.replace(at, pFrom.size(), pTo);
    }
  };
  // Converted directly, not through number(), so an experience of 0 shows as "0". With 250 and
  // 1000 the format "{currentXP}/{nextXP}" becomes "250/1000"; with no next requirement it becomes
  // "250/".
  replace("{currentXP}", std::to_string(experience));
  replace("{prevXP}", number(previous));
  replace("{nextXP}", number(next));
  SetText(text);
}

void UIModelLevelStateView::QuickSetup() {
  if (!StatefulObjectComponent.Get()) StatefulObjectComponent = OwnComponent<StatefulObject>(*this);
}

void UIModelLevelStateView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  StatefulObject* states = StatefulObjectComponent.Get();
  if (context == nullptr || states == nullptr || Key.empty()) return;
  int32_t level = 1;
  // Set again after a failed search, so the result does not depend on whether the search wrote to
  // the variable.
  if (!context->SearchWithKey(Key, level, true)) level = 1;
  // An offset of 1 asks about the next level: with a maximum of 10, level 9 becomes 10 and counts
  // as reached, while an offset of 0 leaves it below.
  level += LevelOffset;
  // Starting from the level itself makes every failed lookup end in the reached state, because the
  // level is then not below the maximum.
  int32_t maximum = level;
  IGameData* game = SharedGameData();
  int32_t id = 0;
  try {
    // The key is "Id" for skills and gear but "id" for mercenaries. Using the wrong spelling could
    // miss the id, and the view would then show the reached state.
    if (LevelTypeTarget == LevelTypeTarget::Skill && context->SearchWithKey("Id", id, true)) {
      const auto skills = game ? game->Skills() : nullptr;
      if (skills) maximum = skills->GetSkillMaximumLevel(id);
    } else if (LevelTypeTarget == LevelTypeTarget::Gear && context->SearchWithKey("Id", id, true)) {
      const auto gear = game ? game->Gear() : nullptr;
      if (gear) maximum = gear->GetMaxLevel(id);
    } else if (LevelTypeTarget == LevelTypeTarget::Mercenary && context->SearchWithKey("id", id, true)) {
      const auto mercenaries = game ? game->Mercenaries() : nullptr;
      if (mercenaries) maximum = mercenaries->GetMaxLevelFromMerc(id);
    }
  } catch (const std::exception&) {
    // An id the tables lack has no maximum of its own: the level counts as reached.
  }
  if (level < maximum) {
    states->SetToDefaultState();
  } else {
    states->SetState(ReachedMaxLevelStateName);
  }
}

void MercenaryReferenceToModelContext::HandleContextChanged() {
  UIModelView<UIModelContextBase>::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  if (context == nullptr || OutputKey.empty()) return;
  std::string reference;
  int32_t level = 1;
  // Both values must be present; otherwise the output is left alone.
  if (!context->SearchWithKey(ReferenceKey, reference, true) || !context->SearchWithKey(LevelKey, level, true)) return;
  // A reference that hashes to 0 names nothing (the empty text among them).
  const int32_t id = StringUtil::GetStringHash(reference);
  if (id == 0) return;
  IGameData* game = SharedGameData();
  const auto table = game ? game->Mercenaries() : nullptr;
  const data::MercenaryData* record = table ? table->GetMercenaryFromId(id, false) : nullptr;
  if (record == nullptr) return;
  // The same mercenary at the same level is already there (this view's own write is reported
  // back to it as a change of the context).
  library::Value current;
  // The null test covers the time before the first write. The output is compared as well as the
  // inputs, so a dictionary replaced by other code is built again even when reference and level
  // are the same.
  if (!written.IsNull() && reference == writtenReference && level == writtenLevel &&
      context->SearchWithKey(OutputKey, current, false) && current == written) {
    return;
  }
  try {
    // The game pointer cannot be null here, because the record came from a table reached through
    // it.
    SimMercenary mercenary(*record, level, *game, nullptr, false);
    ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
    // If building throws, this assignment and the two after it do not happen, so the remembered
    // reference and level still belong to the last dictionary that was built.
    written = library::Value(ModelContextExtensions::ToModelContext(mercenary, game,
                                                                    systems ? systems->DataCenter().get() : nullptr, nullptr, false));
    writtenReference = reference;
    writtenLevel = level;
    // Must stay after the three assignments above. Setting the value reports a change that can
    // call this handler again, and that call has to find the new reference, level and dictionary
    // to return early; with the old ones it would build and write again.
    context->SetValue(OutputKey, written);
  } catch (const std::exception&) {
    // A record the simulation cannot build writes nothing.
  }
}

}  // namespace vyk::quillon
