// The map entity forms of the radial menu: the common header (location and allegiance), the panel
// of each kind of entity, and the owner and alliance details that arrive with their look-ups.
// Replies are taken only by the set-up that asked for them.
#include <algorithm>

#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/StaticTerrainGameData.h"
#include "data/text/GameText.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapStaticTerrain.h"
#include "player/IUserProfileManager.h"
#include "screens/radial/RadialMenuUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon::radial {

namespace {
// A null target and a target of another kind both give null here, since dynamic_cast of a null
// pointer is null, so callers have a single case to test.
map::MapEntityPtr EntityOf(const IRadialMenuTarget* pTarget) {
  const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(pTarget);
  return wrapped != nullptr ? wrapped->Entity() : nullptr;
}

// A text a player wrote (a name, a tag), as the menu shows it: literal, its tags escaped, so it
// reads as written and no mark-up or link of it is live.
library::Value Plain(std::string_view pText) { return library::Value::Literal(library::TextMarkup::EscapeTags(pText)); }

// Works in two steps: the package maps the key to a text id, and GameText turns that id into the
// words shown. A package without the key gives an empty string, and GameText is not asked.
std::string Localised(const data::DisplayPackageData& pPackage, std::string_view pKey) {
  std::string id;
  return pPackage.TryGet(pKey, id) ? GameText::Get(id) : std::string();
}

}  // namespace

// A missing container and an unregistered service both come back as null, so RequestData needs one
// test for either.
std::shared_ptr<IAllianceDataLookup> IAllianceDataLookup::Resolve(di::Container* pContainer) {
  return pContainer != nullptr ? pContainer->TryResolve<IAllianceDataLookup>() : nullptr;
}

// Adapts the manager's two-argument reply to the one-argument Callback by dropping the second
// argument. The manager is resolved on each call and not kept by the look-up.
void AllianceManagerLookup::GetAllianceData(int64_t pAllianceId, Callback pCallback) {
  di::Container* container = library::GameContainer::Container();
  const auto manager = container != nullptr ? container->TryResolve<AllianceManager>() : nullptr;
  // Without the alliance service the look-up never answers, as a dropped request would not.
  if (!manager) return;
  // The callback is captured by copy, because the reply may come after this method has returned
  // and its parameter is gone.
  manager->GetAllianceData(pAllianceId, [pCallback](std::shared_ptr<AllianceInfo> pInfo, const auto&) { pCallback(std::move(pInfo)); });
}

// Clears the old form, writes the header, fills the panel of the entity's kind and sets up the
// buttons last. MainContext is tested here once; the panel methods below use it without a test of
// their own. A null target still clears the menu, sets the context to "Map" and reaches the button
// set-up.
void RadialMenuUI::SetForMapEntity(const std::shared_ptr<IRadialMenuTarget>& pEntity) {
  if (!MainContext) return;
  const bool self = IsSelf(pEntity.get());
  const bool ally = IsAlly(pEntity.get());
  const bool ownerless = IsOwnerless(pEntity.get());
  ClearOptionalInfoPanelParts();
  ClearButtons();
  if (itemCollection) itemCollection->Clear();
  MainContext->SetValue(CONTEXT_KEY, library::Value("Map"));
  if (pEntity) {
    MainContext->SetValue("Location", library::Value(CellText(pEntity->Location())));
    // The header has to be written before the panel: the static terrain and teleport panels
    // replace this text with the "none" text, and the reverse order would undo that.
    MainContext->SetValue("Allegiance", library::Value(GetAllegianceText(self, ally, ownerless)));
    MainContext->SetValue("AllegianceColor", library::Value(GetAllegianceColor(self, ally, ownerless)));
    const map::MapEntityPtr entity = EntityOf(pEntity.get());
    // An entity without an id gets the header only.
    if (entity && entity->Id().Id != -1) {
      // The target's IdType picks the panel and the cast then checks that the entity really has
      // that interface. If the two disagree, the cast is null and the form keeps the header alone.
      switch (pEntity->IdType()) {
        case RadialTargetType::PlayerBase:
          if (auto base = std::dynamic_pointer_cast<map::IMapBaseEntity>(entity)) SetForPlayerBase(*base);
          break;
        case RadialTargetType::MarchingArmy:
          if (auto march = std::dynamic_pointer_cast<map::IMapMarchingArmyEntity>(entity)) SetForMarchingArmy(*march);
          break;
        case RadialTargetType::StationaryArmy:
          if (auto army = std::dynamic_pointer_cast<map::IMapStationaryArmyEntity>(entity)) SetForStationaryArmy(*army);
          break;
        case RadialTargetType::Resource:
          if (auto resource = std::dynamic_pointer_cast<const map::IMapResourceEntity>(entity)) SetForResource(resource, self, ally);
          break;
        case RadialTargetType::NeutralArmyCamp:
          if (auto camp = std::dynamic_pointer_cast<map::IMapNeutralArmyCampEntity>(entity)) SetForNeutralArmyCamp(*camp);
          break;
        case RadialTargetType::StaticTerrain:
          SetForStaticTerrain(*entity);
          break;
        case RadialTargetType::TeleportPlacement:
          // Passes the target itself and not the entity, because the panel keeps it in
          // teleportEntity.
          SetForTeleportPlacement(pEntity);
          break;
        case RadialTargetType::RelicCity:
          if (auto city = std::dynamic_pointer_cast<map::IMapRelicCityEntity>(entity)) SetForRelicCities(city);
          break;
      }
    }
  }
  // Runs for every target, null included, and after the panel, so the values the panel wrote to
  // MainContext are already there.
  SetupButtonsFromData();
}

// The shared location name is the player's name, preceded by the formatted alliance tag and a
// space if the base has an alliance. Without game data for the base's level the type is left empty
// and the rest is still filled in.
void RadialMenuUI::SetForPlayerBase(const map::IMapBaseEntity& pBase) {
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto tile = tiles ? tiles->GetBaseTileData(pBase.BaseLevel()) : nullptr;
  const auto alliance = pBase.AllianceDisplayData();
  shareLocationName = alliance ? GameText::FormatGet("SQUAREBRACKETS_SYMBOL", alliance->Tag().value_or("")) + " " + pBase.PlayerName()
                               : pBase.PlayerName();
  MainContext->SetValue(TARGET_KEY, library::Value("PlayerBase"));
  MainContext->SetValue("Type", library::Value(tile ? GameText::Get(tile->NameTextID.value_or("")) : std::string()));
  // A null pointer is a valid argument and means "no alliance"; SetAllianceDetails then writes its
  // markers for that case.
  SetAllianceDetails(alliance.get());
  SetOwnerDetails(pBase.PlayerId());
}

// One name from the game data serves as both the type shown and the shared location name, so
// without the tile data both are empty. The owner and alliance do not depend on it.
void RadialMenuUI::SetForMarchingArmy(const map::IMapMarchingArmyEntity& pMarch) {
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto tile = tiles ? tiles->GetMarchingArmyData() : nullptr;
  const std::string name = tile ? GameText::Get(tile->NameTextID.value_or("")) : std::string();
  MainContext->SetValue(TARGET_KEY, library::Value("MarchingArmy"));
  MainContext->SetValue("Type", library::Value(name));
  shareLocationName = name;
  SetAllianceDetails(pMarch.AllianceDisplayData().get());
  SetOwnerDetails(pMarch.PlayerId());
}

void RadialMenuUI::SetForStationaryArmy(const map::IMapStationaryArmyEntity& pArmy) {
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto tile = tiles ? tiles->GetStationaryArmyData() : nullptr;
  const std::string name = tile ? GameText::Get(tile->NameTextID.value_or("")) : std::string();
  // The target value for a stationary army is "Encampment", not the name of its type; anything
  // that reads TARGET_KEY has to compare with this string.
  MainContext->SetValue(TARGET_KEY, library::Value("Encampment"));
  MainContext->SetValue("Type", library::Value(name));
  shareLocationName = name;
  SetAllianceDetails(pArmy.AllianceDisplayData().get());
  SetOwnerDetails(pArmy.PlayerId());
}

// Takes the shared pointer, where the other panels take a reference, because the slider's label
// goes on reading the tile after this method returns and needs a weak pointer to it.
void RadialMenuUI::SetForResource(const std::shared_ptr<const map::IMapResourceEntity>& pResourceEntity, bool pSelf, bool pAlly) {
  if (!pResourceEntity) return;
  const map::IMapResourceEntity& pResource = *pResourceEntity;
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto tile = tiles ? tiles->GetResourceTileData(pResource.ResourceType(), pResource.Level()) : nullptr;
  const std::string name = tile ? GameText::Get(tile->NameTextID.value_or("")) : std::string();
  const auto army = pResource.OccupyingArmyInfo();
  // The flag and the army are read separately, and the army may be null. It is used only where
  // both hold; otherwise the tile is shown as unoccupied.
  const bool occupied = pResource.IsOccupied();
  // The occupier's name goes into the game's text with its tags escaped; the text's own stay live.
  const std::string owner = occupied && army ? GameText::GetOwnerStringOf(library::TextMarkup::EscapeTags(army->PlayerName()),
                                                                          pSelf, pAlly, true, false)
                                             : GameText::Get("MAPTILE_UNOCCUPIED_TEXT");
  MainContext->SetValue(TARGET_KEY, library::Value("Resource"));
  MainContext->SetValue("Type", library::Value(name));
  MainContext->SetValue("OwnerName", library::Value::Literal(owner));
  MainContext->SetValue("ResourceAmount", library::Value(GameText::GetAmountStringOf(pResource.CurrentResourceAmount())));
  if (const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr) {
    // The display package depends on the resource type alone, while the tile name above depends on
    // type and level.
    MainContext->SetValue(DISPLAY_KEY, packages->GetFromObtainable(1, pResource.ResourceType()).ContentsView());
  }
  // The limit is inclusive: with a limit of 3, a level 3 node gives true and a level 4 node false.
  // Without game or player data the limit is 0, so a level 1 node gives false.
  const int64_t limit = dataCenter() && gameData() ? PlayerVariableUtil::GetValue("ResourceNodeLevelLimit", *gameData(), *dataCenter()) : 0;
  MainContext->SetValue("PlayerCanAttack", library::Value(limit >= pResource.Level()));
  shareLocationName = name;
  if (occupied && army) {
    SetAllianceDetails(pResource.AllianceDisplayData().get());
    // SetOwnerDetails writes "OwnerName" again over the text set above: at once for the local
    // player, and with the profile reply for another player.
    SetOwnerDetails(army->PlayerId());
  }
  // The context values are complete by now, so a missing row costs the form only its timer and
  // slider.
  RadialMenuProgressItem* item = Item(0);
  if (item == nullptr) return;
  item->SetAllianceState(pSelf, pAlly);
  if (occupied && army) {
    // The cast drops the fraction, so 59.9 remaining is shown as 59.
    item->SetInfo("", "", RadialMenuProgressItem::TimeLabelFormat([](float, float pRemaining) {
                    return GameText::GetTimeStringFrom(static_cast<int32_t>(pRemaining));
                  }));
    // Read from the tile each time: its army's amounts change, and the army may leave.
    const std::weak_ptr<const map::IMapResourceEntity> watched = pResourceEntity;
    // The weak pointer keeps the row from prolonging the tile's life. Once the tile is gone or has
    // no army, the label is empty.
    item->SetSlider(true, RadialMenuProgressItem::TimeLabelFormat([watched](float, float) {
                      const auto resource = watched.lock();
                      const auto looted = resource ? resource->OccupyingArmyInfo() : nullptr;
                      if (!looted) return std::string();
                      return GameText::FormatGet("RESOURCE_CAPACITY", GameText::GetAmountStringOf(static_cast<double>(looted->CurrentLootedAmount())),
                                                 GameText::GetAmountStringOf(static_cast<double>(looted->ExpectedLootedAmount())));
                    }));
    // The first argument is a point in real time, not a duration: at time 100 with 30 remaining it
    // is 130. The second is the length of the whole occupation, so a row opened midway still has
    // the full span to measure against.
    item->StartTimer(library::Time::Default().RealTime() + army->RemainingOccupationTime(), army->TotalOccupationTime());
  } else {
    item->SetInfo("", "", std::string());
    item->HideSlider();
  }
  ShowItem(item);
  // This panel fills only the row at index 0, so the list is cut to one.
  itemCollection->TrimItemList(1);
}

// The camp's names and icon come from its display package, so this panel asks for no player
// profile or alliance and nothing arrives later.
void RadialMenuUI::SetForNeutralArmyCamp(const map::IMapNeutralArmyCampEntity& pCamp) {
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  const auto first = tiles ? tiles->GetArmyCampTileData(1) : nullptr;
  shareLocationName = getFakeRaiderNameUntilThisIsDrivenProperly(first ? first->Level : 1, pCamp.Location());
  const int64_t limit = dataCenter() && gameData() ? PlayerVariableUtil::GetValue("RaiderCampLevelLimit", *gameData(), *dataCenter()) : 0;
  // Same inclusive rule as for resources: a limit of 5 admits level 5 and not level 6, and missing
  // data counts as a limit of 0.
  MainContext->SetValue("PlayerCanAttack", library::Value(limit >= pCamp.NpcLevel()));
  MainContext->SetValue(TARGET_KEY, library::Value("RaiderCamp"));
  if (const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr) {
    // Packages are found by name, and a camp's name is its army type id in decimal: id 12 looks up
    // "12".
    const data::DisplayPackageData& package = packages->GetFromName(std::to_string(pCamp.ArmyTypeId()));
    MainContext->SetValue("displayPackage", package.ContentsView());
    // The addresses are compared, so package must stay a reference; a copy would never equal the
    // shared empty package. For that empty package the type, owner name and icon are not written
    // here.
    if (&package != &packages->EmptyPackage()) {
      MainContext->SetValue("Type", library::Value(Localised(package, "LocCampName")));
      MainContext->SetValue("OwnerName", library::Value(Localised(package, "LocNameReference")));
      MainContext->SetValue("RaiderIcon", library::Value(package.Get("Headshot")));
    }
  }
  MainContext->SetValue("RaiderLevel", library::Value(pCamp.NpcLevel()));
  MainContext->SetValue("Health", library::Value(pCamp.Health()));
}

void RadialMenuUI::SetForStaticTerrain(const map::IMapEntity& pTerrain) {
  const auto terrains = gameData() ? gameData()->StaticTerrain() : nullptr;
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  // The group comes with the piece's kind; the package is the piece's own within it.
  const auto* piece = dynamic_cast<const map::IMapStaticTerrainEntity*>(&pTerrain);
  // An entity that is not a terrain piece has no terrain data, so its own id, narrowed to 32 bits,
  // is taken as the kind.
  const int32_t kind = piece != nullptr ? piece->Data().TerrainId : static_cast<int32_t>(pTerrain.Id().Id);
  const StaticTerrainDataGrid* grid = terrains ? terrains->GetDataGrid() : nullptr;
  // Index 0 is used if the entity is no terrain piece or the grid is absent, which selects by the
  // group alone.
  const int32_t index = piece != nullptr && grid != nullptr ? grid->GetUniqueTerrainId(piece->Data()) : 0;
  // Worked out apart from the packages because the timer bars at the end need the group too, even
  // if no packages are available.
  const std::string group = terrains ? terrains->GetDisplayPackageGroupReference(kind) : std::string();
  MainContext->SetValue(TARGET_KEY, library::Value("StaticTerrain"));
  if (packages) {
    const data::DisplayPackageData& package = packages->GetFromGroupNameThenIndex(group, index);
    MainContext->SetValue("Type", library::Value(Localised(package, "LocTypeReference")));
    MainContext->SetValue("OwnerName", library::Value(Localised(package, "LocNameReference")));
    shareLocationName = Localised(package, "LocTypeReference");
  }
  // Replaces only the header's text; the allegiance colour stays as SetForMapEntity set it.
  MainContext->SetValue("Allegiance", library::Value(GameText::Get("NONE_TEXT")));
  SetTimerBarsForStaticTerrain(group);
}

// The owner shown is the current user, read straight from the shared data, so no profile is
// requested. Without that data the owner's values are not written, but the target, type and shared
// name are.
void RadialMenuUI::SetForTeleportPlacement(const std::shared_ptr<IRadialMenuTarget>& pPlacement) {
  teleportEntity = pPlacement;
  MainContext->SetValue(TARGET_KEY, library::Value("Teleport"));
  MainContext->SetValue("Type", library::Value(GameText::Get("MENU_TELEPORT")));
  MainContext->SetValue("Allegiance", library::Value(GameText::Get("NONE_TEXT")));
  if (const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr) {
    MainContext->SetValue("OwnerName", Plain(user->Name()));
    MainContext->SetValue("PlayerID", library::Value(user->Id()));
    const auto commanders = gameData() ? gameData()->Commander() : nullptr;
    MainContext->SetValue("Avatar", library::Value(commanders ? commanders->GetHeadShotIconNameForCommander(user->Avatar()) : ""));
    MainContext->SetValue("Power", library::Value(userSharedData->CurrentUserPower()));
  }
  shareLocationName = GameText::Get("MENU_TELEPORT");
}

// Rewrites the location alone, leaving the panel and buttons untouched. It is not reached through
// SetForMapEntity, so it tests MainContext itself.
void RadialMenuUI::UpdateTeleportPos(const IRadialMenuTarget& pPlacement) {
  if (MainContext) MainContext->SetValue("Location", library::Value(CellText(pPlacement.Location())));
}

// Fills the owner in two stages. The local player's name, power and avatar are written at once
// from the shared data; rank and level, and everything about another player, wait for the profile.
// Without a current user only the id is written and no profile is requested.
void RadialMenuUI::SetOwnerDetails(int64_t pPlayerId) {
  MainContext->SetValue("PlayerID", library::Value(pPlayerId));
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  if (!user) return;
  const bool local = user->Id() == pPlayerId;
  const auto commanders = gameData() ? gameData()->Commander() : nullptr;
  if (local) {
    MainContext->SetValue("OwnerName", Plain(user->Name()));
    MainContext->SetValue("Power", library::Value(userSharedData->CurrentUserPower()));
    MainContext->SetValue("Avatar", library::Value(commanders ? commanders->GetHeadShotIconNameForCommander(user->Avatar()) : ""));
  }
  // One request per set-up and owner: the menu's refreshes read the answer it already asked for.
  if (!ownerProfile || ownerProfileAskedIn != generation || ownerProfileFor != pPlayerId) {
    di::Container* container = library::GameContainer::Container();
    const auto profiles = container != nullptr ? container->TryResolve<IUserProfileManager>() : nullptr;
    ownerProfile = profiles ? profiles->GetPlayerProfile(pPlayerId, false) : nullptr;
    ownerProfileFor = pPlayerId;
    ownerProfileAskedIn = generation;
  }
  // The continuation is attached on every call, also to a task already held, so a refresh gets the
  // profile's values written again.
  const auto task = ownerProfile;
  if (!task) return;
  const uint64_t askedFor = generation;
  // Lifetime guards the menu object and askedFor the set-up within it. The lifetime has to be
  // tested first in the reply, since reading generation goes through this.
  const auto life = std::weak_ptr<int>(Lifetime());
  task->ThenRunInMainThread([this, life, askedFor, local, pPlayerId, commanders](const std::optional<PlayerProfileData>& pProfile) {
    // A reply for an earlier set-up (or a menu gone) is dropped.
    if (life.expired() || askedFor != generation || !MainContext) return;
    MainContext->SetValue("VIPRank", library::Value(pProfile ? pProfile->VipRank : 0));
    MainContext->SetValue("PlayerLevel", library::Value(pProfile ? pProfile->Level : 0));
    // The local player's name, power and avatar were written above from the shared data and must
    // not be replaced by the profile's, or blanked when there is no profile.
    if (local) return;
    MainContext->SetValue("OwnerName", Plain(pProfile ? pProfile->Name : std::string()));
    MainContext->SetValue("Power", library::Value(pProfile ? pProfile->Power : int64_t{0}));
    const int32_t avatar = pProfile ? pProfile->Avatar : 0;
    MainContext->SetValue("Avatar", library::Value(commanders ? commanders->GetHeadShotIconNameForCommander(avatar) : ""));
    (void)pPlayerId;
  });
}

// Without an alliance the name is cleared, the ids become -1 and no look-up is started. Otherwise
// the values at hand are written at once, and the language image follows with the reply to
// RequestData.
void RadialMenuUI::SetAllianceDetails(const map::IAllianceDisplayData* pAlliance) {
  if (pAlliance == nullptr) {
    MainContext->ClearValue("AllianceName");
    MainContext->SetValue("AllianceID", library::Value(int32_t{-1}));
    MainContext->SetValue("BannerID", library::Value(int32_t{-1}));
    MainContext->SetValue("BannerColor", library::Value(int32_t{-1}));
    return;
  }
  // Only the player's text is escaped; the brackets are added around the result, so "ABC" is shown
  // as "[ABC]".
  MainContext->SetValue("AllianceTag", library::Value::Literal("[" + library::TextMarkup::EscapeTags(pAlliance->Tag().value_or("")) + "]"));
  MainContext->SetValue("AllianceName", Plain(pAlliance->Name().value_or("")));
  MainContext->SetValue("AllianceID", library::Value(pAlliance->Id()));
  MainContext->SetValue("BannerID", library::Value(pAlliance->BannerId()));
  MainContext->SetValue("BannerColor", library::Value(pAlliance->ColorId()));
  RequestData(pAlliance->Id());
}

// Lets one request run at a time: a call made while isRequesting is set is dropped, not queued.
// ownsRequest records that this menu set the flag, so that SetData releases only its own.
void RadialMenuUI::RequestData(int64_t pAllianceId) {
  if (isRequesting) return;
  const auto lookup = IAllianceDataLookup::Resolve(library::GameContainer::Container());
  if (!lookup) return;
  // Both flags are set before the call, because a reply given during the call would clear them in
  // SetData; set afterwards, they would stay on. They come after the look-up test, so a missing
  // service leaves them untouched.
  isRequesting = true;
  ownsRequest = true;
  const uint64_t askedFor = generation;
  const auto life = std::weak_ptr<int>(Lifetime());
  lookup->GetAllianceData(pAllianceId, [this, life, askedFor](std::shared_ptr<AllianceInfo> pInfo) {
    // A late reply leaves without touching the flags, which may by then stand for a newer request.
    // The lifetime is tested first because this may be gone.
    if (life.expired() || askedFor != generation) {
      // The menu that asked was torn down; it gave the flag back then.
      return;
    }
    SetData(pInfo);
  });
}

// Releases the request before looking at the data, so an empty reply still lets the next request
// through.
void RadialMenuUI::SetData(const std::shared_ptr<AllianceInfo>& pInfo) {
  if (ownsRequest) {
    isRequesting = false;
    ownsRequest = false;
  }
  if (!pInfo || !MainContext) return;
  // The first language with the alliance's id wins. If none matches, the image value is left as it
  // was; a match without an image writes an empty string.
  for (const auto& language : GameText::GetLanguageData()) {
    if (language.LanguageID == pInfo->LanguageID) {
      MainContext->SetValue("AllianceLanguageImage", library::Value(language.Image.value_or("")));
      break;
    }
  }
}

}  // namespace vyk::quillon::radial
