/*
 * Fills and animates the nameplate of a map entity by writing keyed values into a model context
 * that the template's views read. Setup and each map data change lead to FillInformation, which
 * picks the fill for the entity's kind and clears the keys that kind lacks. A despawn notification
 * sets an animation key instead; the animation's end, or the lack of one, leads to
 * MapEntityFinishDespawning, which raises the despawn event. Nameplates are pooled, so whatever
 * one entity leaves in the context or in the fields must be gone before the next is shown.
 */
#include "screens/map/MapEntityWorldInfo.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "binding/context/SceneModelContext.h"
#include "binding/views/BoundStates.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelProgressViews.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "core/StringFormat.h"
#include "core/TextMarkup.h"
#include "core/Utf16.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/text/GameText.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapEntityRadialTarget.h"
#include "map/model/MapSharedData.h"
#include "map/scene/MapEntityTemplates.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "ui/windows/views/UIModelSpriteViews.h"

namespace vyk::quillon {

namespace {

using MapCallback = library::DataContainer<map::MapSharedData>::Callback;
// The resource obtainables' type: a field's display package is the one of (this, its resource type).
constexpr int32_t RESOURCE_OBTAINABLE_TYPE = 1;

// The keys every nameplate fills, shared: one fill at a time on the main thread.
library::ValueDictionary& Scratch() {
  static library::ValueDictionary values;
  return values;
}

// A text a player wrote (a name, an alliance tag) as the labels show it: as written, never looked
// up as a text id, and with none of its tags or links live.
library::Value PlayerWritten(std::string_view pText) { return library::Value::Literal(library::TextMarkup::EscapeTags(pText)); }

// Passing false keeps the child's local placement instead of preserving its world placement under
// the new parent.
engine::GameObject* UIChild(engine::GameObject* pParent, const std::string& pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Ends a disappearance animation: the nameplate above the animator announces the disappearance.
class FinishDespawningAtEnd final : public engine::StateMachineBehaviour {
 public:
  void OnStateExited(engine::Animator& pAnimator, const engine::AnimatorStateInfo&, int) override {
    // The nameplate is looked up from the animator because one behaviour object serves the three
    // animations and holds no nameplate of its own.
    if (auto* nameplate = pAnimator.gameObject()->GetComponentInParent<MapEntityWorldInfo>(true)) nameplate->MapEntityFinishDespawning();
  }
};

}  // namespace

// The keys that not every kind of entity writes. A key newly written by only some of the fills
// belongs here too, or a nameplate that changes entity goes on showing the old value.
const std::vector<std::string>& MapEntityWorldInfo::OptionalKeys() {
  static const std::vector<std::string> keys{NAME_KEY,          ALLIANCE_TAG_KEY, LEVEL_KEY,
                                             OFFSET_STATE_KEY,  RESOURCE_TYPE_KEY, IS_OCCUPIED_KEY,
                                             DISPLAY_KEY,       HEALTH_FULLNESS_KEY, HEALTH_STATE_KEY};
  return keys;
}

MapEntityWorldInfo::MapEntityWorldInfo(const MapEntityWorldInfo& pOther)
    : engine::Cloneable<MapEntityWorldInfo, AshveldWorldUI<map::MapEntityWorldInfoData>>(pOther),
      IDespawnAnimatedWindow(pOther),
      modelContext(pOther.modelContext),
      OnMapEntityDespawnEvent(pOther.OnMapEntityDespawnEvent) {
  // Outside a clone pass there is nothing to remap, and the copy keeps the same context. The event
  // channel is copied as it is and never remapped, so copies announce on the template's channel.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { modelContext = pMap.CopyOfAs(modelContext.Get()); });
}

MapEntityWorldInfo::~MapEntityWorldInfo() { Unsubscribe(); }

// Builds the object tree once, as a template. Views are tied to the fills by key alone, so a key
// or state name changed here must be changed in the Fill methods as well.
void MapEntityWorldInfo::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<MapEntityWorldInfo>();
  window->modelContext = context;
  window->OnMapEntityDespawnEvent = map::MapEntityTemplates::EntityDespawns();
  auto* canvas = pRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  window->WindowCanvas = canvas;
  window->SetWindowSize({240.0F, 90.0F});
  // The plate behind everything, tinted in the allegiance's colour.
  engine::GameObject* plate = UIChild(pRoot, PLATE_NAME);
  auto* plateView = plate->AddComponent<UIModelColorView>();
  plateView->Key = ALLEGIANCE_COLOR_KEY;
  plateView->GraphicTarget = plate->AddComponent<engine::Image>();
  // The texts, each bound to its key; the display's name is a text id.
  const std::pair<const char*, std::string> labels[] = {{NAME_KEY, "NameLabel"},
                                                        {ALLIANCE_TAG_KEY, "AllianceTagLabel"},
                                                        {LEVEL_KEY, "LevelLabel"},
                                                        {ALLEGIANCE_KEY, "AllegianceLabel"},
                                                        {DISPLAY_NAME_KEY, DISPLAY_NAME_LABEL}};
  for (const auto& [key, name] : labels) {
    engine::GameObject* label = UIChild(pRoot, name);
    auto* view = label->AddComponent<UIModelLabelView>();
    view->Key = key;
    view->TextComponent = label->AddComponent<engine::Text>();
  }
  // The display's pictures: a field's icon, a camp's headshot; hidden without one.
  for (const auto& [key, name] : {std::pair{DISPLAY_ICON_KEY, DISPLAY_ICON_NAME}, std::pair{DISPLAY_HEADSHOT_KEY, DISPLAY_HEADSHOT_NAME}}) {
    engine::GameObject* picture = UIChild(pRoot, name);
    auto* view = picture->AddComponent<UIModelSpriteView>();
    view->Key = key;
    view->ImageComponent = picture->AddComponent<engine::Image>();
  }
  // A camp's health bar, shown only while there is a health to show. (A view finds its context
  // above its own object, so the views sit on a holder below the window's root.)
  engine::GameObject* health = UIChild(pRoot, HEALTH_NAME);
  engine::GameObject* healthBar = UIChild(health, HEALTH_BAR_NAME);
  // Starts inactive, so no bar is visible before the view first evaluates its key.
  healthBar->SetActive(false);
  auto* healthShown = health->AddComponent<UIModelActiveView>();
  healthShown->Key = HEALTH_FULLNESS_KEY;
  // The bar follows the key's presence and not its value; it goes away when FillInformation clears
  // the key for an entity that is no camp.
  healthShown->KeyExistent = true;
  healthShown->Target = healthBar;
  auto* healthView = health->AddComponent<UIModelSliderView>();
  healthView->Key = HEALTH_FULLNESS_KEY;
  healthView->SliderComponent = healthBar->AddComponent<engine::Slider>();
  // What is known of the camp's health, and the field's resource, each a state object.
  AddBoundStates(pRoot, HEALTH_STATE_KEY, HEALTH_STATE_KEY, {NO_STATE, SCANNED});
  // A state is chosen by the text of the value, so resource type 3 shows the state named "3".
  AddBoundStates(pRoot, RESOURCE_TYPE_ICONS_NAME, RESOURCE_TYPE_KEY, {NO_STATE, "0", "1", "2", "3", "4", "5", "6", "7", "8"});
  // The kind's look and the name's offset, each a state object switched by its key.
  AddBoundStates(pRoot, ENTITY_TYPE_KEY, ENTITY_TYPE_KEY, {"PlayerBase", "StationaryArmy", "Resource", "RaiderCamp"});
  AddBoundStates(pRoot, OFFSET_STATE_KEY, OFFSET_STATE_KEY, {NORMAL, OFFSET});
  // The occupied field's marker.
  engine::GameObject* occupation = UIChild(pRoot, OCCUPATION_NAME);
  engine::GameObject* occupied = UIChild(occupation, OCCUPIED_MARKER_NAME);
  occupied->SetActive(false);
  // The view sits on the holder and switches the marker below it, so it stays active itself while
  // the marker is off.
  auto* occupiedView = occupation->AddComponent<UIModelActiveView>();
  occupiedView->Key = IS_OCCUPIED_KEY;
  occupiedView->Target = occupied;
  // The disappearances: each shown (and so played from its start) while its key is true; the end
  // of its one state announces the disappearance.
  engine::GameObject* animations = UIChild(pRoot, ANIMATIONS_NAME);
  const auto ending = std::make_shared<FinishDespawningAtEnd>();
  for (const char* key : {ANIMATION_TELEPORTED_KEY, ANIMATION_DEPLETED_KEY, ANIMATION_DESTROYED_KEY}) {
    engine::GameObject* animation = UIChild(animations, key);
    animation->SetActive(false);
    auto* animator = animation->AddComponent<engine::Animator>();
    // The key serves at once as object name, state name and context key, which ties the animation
    // to the value that MapEntityWorldInfoNotify sets.
    animator->AddState(key, DISAPPEARANCE_SECONDS);
    animator->AddBehaviour(key, ending);
    animator->defaultState = key;
    auto* view = animations->AddComponent<UIModelActiveView>();
    view->Key = key;
    view->Target = animation;
  }
}

void MapEntityWorldInfo::RegisterScene() {
  // Only the builder is registered here; the tree is made when the scene is loaded.
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

void MapEntityWorldInfo::Setup(map::MapEntityWorldInfoData& pData) {
  // A nameplate may be set up again without a teardown between; dropping the old registration
  // first keeps it from being registered twice.
  Unsubscribe();
  if (const auto& center = dataCenter()) {
    center->RegisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY, MapCallback::From(this, &MapEntityWorldInfo::OnMapDataChanged));
    // Remembers the centre that took the registration, so that Unsubscribe goes back to that one
    // whatever dataCenter() returns later.
    subscribedCenter = center;
  }
  SetLayer(WORLD_UI_LAYER);
  // Reads the entity from pData and not through Data(), since the base class's Setup has not run
  // yet.
  FillInformation(pData.entity);
  AshveldWorldUI::Setup(pData);
}

void MapEntityWorldInfo::TearDown() {
  // This also removes the animation keys. They are not among OptionalKeys, so FillInformation
  // would leave one set, and the next entity would start out with a disappearance playing.
  if (UIModelContextBase* context = modelContext.Get()) context->ClearValues();
  Unsubscribe();
  AshveldWorldUI::TearDown();
}

void MapEntityWorldInfo::OnReturnToWindowPool() {
  transform()->SetLocalPosition({0.0F, 0.0F, POOL_DEPTH});
  AshveldWorldUI::OnReturnToWindowPool();
}

void MapEntityWorldInfo::Unsubscribe() {
  // The member is emptied before the call, so a second call, as from TearDown and then the
  // destructor, finds nothing to do.
  const auto center = std::move(subscribedCenter);
  subscribedCenter.reset();
  if (!center) return;
  try {
    center->UnregisterOnDataChanged<map::MapSharedData>(map::MapSharedData::KEY,
                                                        MapCallback::From(this, &MapEntityWorldInfo::OnMapDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

void MapEntityWorldInfo::OnMapDataChanged(const std::shared_ptr<map::MapSharedData>&) {
  // A notification can still arrive when the object is gone or already destroyed, and then there
  // is nothing to fill.
  if (gameObject() == nullptr || gameObject()->IsDestroyed()) return;
  // The changed record itself is not read: the entity held by the window's data is filled again
  // from its current state.
  if (map::MapEntityWorldInfoData* data = Data()) FillInformation(data->entity);
}

std::string MapEntityWorldInfo::BracketedTag(const std::shared_ptr<const map::IAllianceDisplayData>& pAlliance) {
  const std::optional<std::string> tag = pAlliance ? pAlliance->Tag() : std::nullopt;
  // Without an alliance or a tag the result is an empty text, not a pair of empty brackets. It is
  // also kept in the member.
  allianceTag = tag ? library::StringFormat::Format(TAG_BRACKETS, *tag) : std::string();
  return allianceTag;
}

void MapEntityWorldInfo::FillBase(library::ValueDictionary& pValues) {
  const std::string& name = playerBase->PlayerName();
  const std::string tag = BracketedTag(playerBase->AllianceDisplayData());
  pValues.insert_or_assign(ENTITY_TYPE_KEY, library::Value("PlayerBase"));
  pValues.insert_or_assign(NAME_KEY, PlayerWritten(name));
  pValues.insert_or_assign(ALLIANCE_TAG_KEY, PlayerWritten(tag));
  pValues.insert_or_assign(LEVEL_KEY, library::Value(playerBase->BaseLevel()));
  // Counts UTF-16 units of the unescaped name plus the tag with its brackets, so the escaping done
  // for the label does not lengthen it, while a character outside the basic plane counts as two.
  const bool longName = library::Utf16Length(name) + library::Utf16Length(tag) >= static_cast<size_t>(OFFSET_NAME_LENGTH);
  // Only even columns shift: of two long names side by side at x = 10 and x = 11, the first is
  // offset and the second stays normal, so they do not share a line.
  const bool evenCell = playerBase->Location().x % 2 == 0;
  pValues.insert_or_assign(OFFSET_STATE_KEY, library::Value(longName && evenCell ? OFFSET : NORMAL));
}

// Writes neither level nor offset state; FillInformation then clears both from the context.
void MapEntityWorldInfo::FillStationaryArmy(library::ValueDictionary& pValues) {
  pValues.insert_or_assign(ENTITY_TYPE_KEY, library::Value("StationaryArmy"));
  pValues.insert_or_assign(NAME_KEY, PlayerWritten(stationaryArmy->PlayerName()));
  pValues.insert_or_assign(ALLIANCE_TAG_KEY, PlayerWritten(BracketedTag(stationaryArmy->AllianceDisplayData())));
}

void MapEntityWorldInfo::FillResource(library::ValueDictionary& pValues) {
  const auto tiles = gameData() ? gameData()->MapTiles() : nullptr;
  tileData = tiles ? tiles->GetResourceTileData(resource->ResourceType(), resource->Level()) : nullptr;
  pValues.insert_or_assign(ENTITY_TYPE_KEY, library::Value("Resource"));
  // The key is written even without tile data, as an empty text.
  pValues.insert_or_assign(NAME_KEY, library::Value(tileData && tileData->NameTextID ? GameText::Get(*tileData->NameTextID) : std::string()));
  pValues.insert_or_assign(LEVEL_KEY, library::Value(resource->Level()));
  pValues.insert_or_assign(RESOURCE_TYPE_KEY, library::Value(resource->ResourceType()));
  // Relies on isOwnerless, which FillInformation sets before it calls any fill.
  pValues.insert_or_assign(IS_OCCUPIED_KEY, library::Value(!isOwnerless));
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  if (packages) {
    pValues.insert_or_assign(DISPLAY_KEY,
                             UIModelContextBase::RawContents(packages->GetFromObtainable(RESOURCE_OBTAINABLE_TYPE, resource->ResourceType())));
  }
}

void MapEntityWorldInfo::FillCamp(library::ValueDictionary& pValues) {
  pValues.insert_or_assign(ENTITY_TYPE_KEY, library::Value("RaiderCamp"));
  const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
  // Camps are looked up by their type id in decimal, so id 12 asks for "12". The pointer refers
  // into the game data and owns nothing; each fill resets it before use.
  displayPackage = packages ? &packages->GetFromName(std::to_string(neutralArmyCamp->ArmyTypeId())) : nullptr;
  // Emptied first, so a failed lookup does not leave the previous camp's text id in the member.
  locCampName.clear();
  // Name and display go in together or not at all. When either the package or its name entry is
  // missing, both keys are cleared later.
  if (displayPackage != nullptr && displayPackage->TryGet(LOC_CAMP_NAME, locCampName)) {
    pValues.insert_or_assign(NAME_KEY, library::Value(GameText::Get(locCampName)));
    pValues.insert_or_assign(DISPLAY_KEY, UIModelContextBase::RawContents(*displayPackage));
  }
  pValues.insert_or_assign(LEVEL_KEY, library::Value(neutralArmyCamp->NpcLevel()));
  // Health is a percentage and the slider takes a fraction: 75 becomes 0.75. Dividing by a float
  // keeps the fraction.
  pValues.insert_or_assign(HEALTH_FULLNESS_KEY, library::Value(neutralArmyCamp->Health() / 100.0F));
  pValues.insert_or_assign(HEALTH_STATE_KEY, library::Value(SCANNED));
}

// Rebuilds the whole state from pEntity: the typed pointers are reset, the kind's fill writes its
// keys into the shared dictionary, and the context receives the result. A null entity writes no
// keys, which clears the optional ones.
void MapEntityWorldInfo::FillInformation(const std::shared_ptr<map::IMapEntity>& pEntity) {
  library::ValueDictionary& values = Scratch();
  values.clear();
  mapEntity = pEntity;
  playerBase.reset();
  stationaryArmy.reset();
  resource.reset();
  neutralArmyCamp.reset();
  tileData.reset();
  displayPackage = nullptr;
  if (pEntity) {
    const map::MapEntityRadialTarget target(pEntity);
    // These flags are set before the switch because the fills read them. The target lives only for
    // this block, so the helpers must not keep its address.
    isSelf = IsSelf(&target);
    isAlly = IsAlly(&target);
    isOwnerless = IsOwnerless(&target);
    values.insert_or_assign(LOCATION_KEY, library::Value::Box(pEntity->Location()));
    bool allegiance = true;
    switch (pEntity->Id().Type) {
      case map::MapEntityType::PlayerBase:
        if ((playerBase = std::dynamic_pointer_cast<map::IMapBaseEntity>(pEntity))) FillBase(values);
        break;
      case map::MapEntityType::StationaryArmy:
        if ((stationaryArmy = std::dynamic_pointer_cast<map::IMapStationaryArmyEntity>(pEntity))) FillStationaryArmy(values);
        break;
      case map::MapEntityType::Resource:
        if ((resource = std::dynamic_pointer_cast<map::IMapResourceEntity>(pEntity))) FillResource(values);
        break;
      case map::MapEntityType::NeutralArmyCamp:
        if ((neutralArmyCamp = std::dynamic_pointer_cast<map::IMapNeutralArmyCampEntity>(pEntity))) FillCamp(values);
        // A camp is always shown as an enemy.
        values.insert_or_assign(ALLEGIANCE_KEY, library::Value(GetAllegianceText(false, false, false)));
        values.insert_or_assign(ALLEGIANCE_COLOR_KEY, library::Value(GetAllegianceColor(false, false, false)));
        // Keeps the general rule below from overwriting the camp's fixed allegiance with the
        // computed one.
        allegiance = false;
        break;
      default:
        allegiance = false;
        break;
    }
    // The location is always in the dictionary by now, so a size of 1 means that the cast failed
    // and no fill ran; no allegiance is written then.
    if (allegiance && values.size() > 1) {
      values.insert_or_assign(ALLEGIANCE_KEY, library::Value(GetAllegianceText(isSelf, isAlly, isOwnerless)));
      values.insert_or_assign(ALLEGIANCE_COLOR_KEY, library::Value(GetAllegianceColor(isSelf, isAlly, isOwnerless)));
    }
  }
  UIModelContextBase* context = modelContext.Get();
  if (context == nullptr) return;
  context->SetValues(values);
  // Runs after SetValues, so a key that both the old and the new entity have goes straight from
  // one value to the other without being cleared between.
  for (const std::string& key : OptionalKeys()) {
    if (!values.contains(key)) context->ClearValue(key);
  }
}

void MapEntityWorldInfo::MapEntityWorldInfoNotify(MapEntityWorldInfoNotificationType pType) {
  if (pType != MapEntityWorldInfoNotificationType::DespawnAnimation) return;
  const char* key = nullptr;
  // Without an entity the marching army's type stands in, which has no case here and so ends with
  // no key.
  switch (mapEntity ? mapEntity->Id().Type : map::MapEntityType::MarchingArmy) {
    case map::MapEntityType::NeutralArmyCamp:
      key = ANIMATION_DESTROYED_KEY;
      break;
    case map::MapEntityType::Resource:
      key = ANIMATION_DEPLETED_KEY;
      break;
    case map::MapEntityType::PlayerBase:
      key = ANIMATION_TELEPORTED_KEY;
      break;
    default:
      break;
  }
  UIModelContextBase* context = modelContext.Get();
  // With no animation to play, no state exit would ever announce the end, so it is announced at
  // once.
  if (key == nullptr || context == nullptr) {
    MapEntityFinishDespawning();
    return;
  }
  // Setting the key activates the animation's object, which plays its one state; leaving that
  // state calls MapEntityFinishDespawning.
  context->SetValue(key, library::Value(true));
}

void MapEntityWorldInfo::MapEntityFinishDespawning() {
  // The entity and the channel are held in locals because a listener may tear down or refill this
  // nameplate during Invoke and so replace the members.
  const std::shared_ptr<map::IMapEntity> entity = mapEntity;
  if (!entity || !OnMapEntityDespawnEvent) return;
  const auto channel = OnMapEntityDespawnEvent;
  // Read before the event is raised, as a listener may part the entity from its scene object.
  engine::GameObject* target = entity->SceneObject();
  channel->Invoke(entity);
  channel->SetMetaData(gameObject(), target);
}

}  // namespace vyk::quillon
