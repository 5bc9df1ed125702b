/*
 * Runs one fighter of the battle replay as a group of vehicles whose size follows the fighter's
 * health. CreateTemplate builds the inactive original, a copy finds its own parts through the
 * clone map and a stored child path, and Setup makes the vehicles, wires their movement and fills
 * the display. From then on a new mercenary state goes to the display first, and the health share
 * read back from it decides whether vehicles die or are revived. The first entry of
 * vehicleInstances is the main vehicle; Setup puts the others in livingVehicles, and a revival
 * moves a vehicle there through pendingForRevival. The last registered hit is shared state: it
 * shapes the explosions and can hold them back until its projectile lands, so it has to be
 * registered before the health drops.
 */
#include "combat/battlefield/BattlefieldEntity.h"

#include "app/runtime/FrameRoutines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "assets/bundles/IndirectVFX.h"
#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattleReplayHeadlight.h"
#include "combat/battlefield/BattlefieldMarkers.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/Projectile.h"
#include "combat/replay/FaceVirtualCamera.h"
#include "combat/replay/FollowTarget.h"
#include "combat/replay/WorldEntity.h"
#include "ui/game/animation/SequenceDelay.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "ui/game/animation/SequenceSceneObjectActive.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "assets/bundles/IndirectVFX.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "records/EnumerationNames.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "combat/battlefield/Flocking.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/replay/BattleReplayController.h"
#include "core/ActionSet.h"
#include "data/core/BattleGameData.h"
#include "data/core/UnitGameData.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "core/SaturatingCast.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

// The sibling indices from pRoot down to pNode (empty when pNode is not below pRoot).
std::vector<int> PathBelow(const engine::Transform* pRoot, engine::Transform* pNode) {
  // The walk goes upwards by parents, so every index is put at the front to read from the top
  // down: the third child of the root's first child gives {0, 2}. The root itself gives an empty
  // path too, so callers can't tell it from a node elsewhere.
  std::vector<int> path;
  for (engine::Transform* at = pNode; at; at = at->parent()) {
    if (at == pRoot) return path;
    path.insert(path.begin(), at->GetSiblingIndex());
  }
  return {};
}

const data::UnitData* UnitOf(const SimMercenary& pMercenary, const std::shared_ptr<const IGameData>& pGameData) {
  if (!pGameData) return nullptr;
  const auto units = pGameData->Unit();
  return units ? units->GetUnitDataById(pMercenary.unit.unitId) : nullptr;
}

// The mercenary's record as the portrait list shows it (nothing selected); empty without it.
std::vector<library::ValueDictionaryPtr> PortraitsOf(const SimMercenary& pMercenary, const std::shared_ptr<const IGameData>& pGameData) {
  std::vector<library::ValueDictionaryPtr> portraits;
  if (!pGameData) return portraits;
  const auto mercenaries = pGameData->Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.mercenaryId) : nullptr;
  if (row == nullptr) return portraits;
  // The aliasing shared_ptr points at the row but shares ownership of the whole table, so the row
  // stays valid while the list is in use and nothing tries to delete it on its own.
  const std::vector<std::shared_ptr<const data::MercenaryData>> rows{std::shared_ptr<const data::MercenaryData>(mercenaries, row)};
  if (library::ValueListPtr list = UIModelViewUtils::ToDisplayableType(rows, pGameData.get(), -1)) {
    for (const library::Value& entry : *list) {
      if (entry.AsDictionary()) portraits.push_back(entry.AsDictionary());
    }
  }
  return portraits;
}

}  // namespace

// Only the scene references and the vehicle count are taken over. Vehicles, statuses, the last hit
// and the director subscription start fresh in the copy, so a copy has to go through its own Setup
// before it can fight.
BattlefieldEntity::BattlefieldEntity(const BattlefieldEntity& pOther)
    : Cloneable(pOther),
      IBoid(),
      PathFollower(pOther.PathFollower),
      WorldCanvas(pOther.WorldCanvas),
      PortraitAnchor(pOther.PortraitAnchor),
      VehicleCount(pOther.VehicleCount),
      VehicleTemplate(pOther.VehicleTemplate) {
  // The copy's own display: it sits on the copy's object, found when it is set up.
  // The template's vehicle sits below the template: a copy uses the vehicle at the same place
  // below itself, found when it is set up.
  if (pOther.gameObject() && VehicleTemplate.Get()) {
    // A path of child positions is stored because the pointer still leads to the original's
    // vehicle. The same positions lead to the matching child below the copy; for an entity from
    // CreateTemplate the vehicle is the first child, so the path is {0}. OwnVehicleTemplate walks
    // it later.
    vehicleTemplatePath = PathBelow(pOther.transform(), VehicleTemplate->transform());
  }
  // The interface parts inside the copied template are the copy's own.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup runs later than this constructor and captures a bare this, so the life token is
    // tested first: a copy destroyed in between must not be written to.
    if (self.expired()) return;
    PathFollower = pMap.CopyOfAs(PathFollower.Get());
    WorldCanvas = pMap.CopyOf(WorldCanvas.Get());
    if (engine::Transform* anchor = PortraitAnchor.Get()) PortraitAnchor = pMap.CopyOfAs(anchor);
  });
}

BattlefieldEntity* BattlefieldEntity::CreateTemplate(engine::Transform* pParent) {
  // The object is switched off before any component is added, and the vehicle below it likewise.
  // The vehicle serves just as a pattern: Setup switches on the instances made from it, not the
  // pattern itself.
  engine::GameObject* object = engine::GameObject::Create("BattlefieldEntityTemplate");
  object->SetActive(false);
  if (pParent) object->transform()->SetParent(pParent, false);
  auto* entity = object->AddComponent<BattlefieldEntity>();
  engine::GameObject* vehicle = engine::GameObject::Create("Vehicle");
  vehicle->SetActive(false);
  // The vehicle is attached before the flare, the sequence and the canvas, which makes it child 0.
  // Copies look it up by child position, so moving children around between the building of the
  // template and the first Setup of a copy would lead them to another object.
  vehicle->transform()->SetParent(object->transform(), false);
  vehicle->AddComponent<VehicleModelController>();
  vehicle->AddComponent<ChangePropPerObjectExp>();
  // The vehicle's body and collision sphere set off interactibles and trigger volumes; on the
  // ray-ignoring layer they stay out of the ground probes and taps.
  vehicle->SetLayer(VEHICLE_LAYER);
  vehicle->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  vehicle->AddComponent<engine::SphereCollider>()->SetRadius(1.0f);
  vehicle->AddComponent<BattlefieldCollisionSender>();
  vehicle->AddComponent<BattlefieldVehicle>();
  // The vehicles of a fighter keep apart, hold together and drive the same way (the steering
  // rules the movement placed at spawn collects).
  auto* apart = vehicle->AddComponent<Seperation>();
  apart->seperationMinDist = SEPARATION_DISTANCE;
  auto* together = vehicle->AddComponent<Cohesion>();
  together->cohesionMinDist = FLOCK_NEAR;
  together->cohesionMaxDist = static_cast<int32_t>(FLOCK_FAR);
  together->cohesionScaler = COHESION_SCALE;
  auto* along = vehicle->AddComponent<Alignment>();
  along->alignmentMinDist = FLOCK_NEAR;
  along->alignmentMaxDist = FLOCK_FAR;
  along->alignmentScaler = ALIGNMENT_SCALE;
  // The model's effect anchors: the muzzle in front, the exhaust behind.
  for (const auto& [name, at] : {std::pair{MUZZLE_MARKER, engine::Vector3{0.0f, 1.0f, 1.0f}},
                                 std::pair{EXHAUST_MARKER, engine::Vector3{0.0f, 0.5f, -1.0f}}}) {
    engine::GameObject* marker = engine::GameObject::Create(name);
    marker->transform()->SetParent(vehicle->transform(), false);
    marker->transform()->SetLocalPosition(at);
  }
  // The dust a driving vehicle raises rides with its exhaust, and its tracks trail behind it.
  if (engine::Transform* exhaust = vehicle->transform()->Find(EXHAUST_MARKER)) {
    auto* dust = exhaust->gameObject()->AddComponent<IndirectVFX>();
    dust->Template.Setup(DUST_EFFECT);
    dust->Parent = true;
    exhaust->gameObject()->AddComponent<engine::TrailRenderer>();
  }
  // Two headlights ahead (lit at night by the weather choice) and the light they throw on the
  // ground, shown while the vehicle is on the ground.
  auto* headlight = vehicle->AddComponent<BattleReplayHeadlight>();
  for (const float side : {-0.5f, 0.5f}) {
    engine::GameObject* light = engine::GameObject::Create(BattleReplayHeadlight::HEADLIGHT_NAME);
    light->transform()->SetParent(vehicle->transform(), false);
    light->transform()->SetLocalPosition({side, 0.5f, 1.0f});
    headlight->headlights.emplace_back(light);
  }
  engine::GameObject* floorPlane = engine::GameObject::Create(BattleReplayHeadlight::FLOOR_PLANE_NAME);
  floorPlane->transform()->SetParent(vehicle->transform(), false);
  floorPlane->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
  headlight->headlightFloorPlane = floorPlane;
  // The scan for marker names comes after the muzzle and exhaust objects have been attached, since
  // it can find only children that are already there. New markers belong above this point.
  ModelManifestRules markers;
  markers.MarkerNamePrefix = {MARKER_PREFIX};
  vehicle->AddComponent<ModelManifest>()->ScanForKeyBones(markers);
  entity->VehicleTemplate = vehicle;
  entity->WorldEntityComponent = object->AddComponent<WorldEntity>();
  // The named sequences: at the combat start the fighter's flare goes up for a moment.
  engine::GameObject* flare = engine::GameObject::Create(START_FLARE);
  flare->transform()->SetParent(object->transform(), false);
  flare->transform()->SetLocalPosition({0.0f, WORLD_CANVAS_HEIGHT, 0.0f});
  flare->SetActive(false);
  auto* sequences = object->AddComponent<SequenceDriverCollection>();
  engine::GameObject* startObject = engine::GameObject::Create(START_SEQUENCE);
  startObject->transform()->SetParent(object->transform(), false);
  // The steps run in the order they are added: flare on, a wait of START_FLARE_SECONDS, flare off.
  // HandleOnCombatStart starts the sequence by the name START_SEQUENCE, so the object's name has
  // to stay the same as that constant.
  auto* start = startObject->AddComponent<SequenceDriver>();
  auto* raise = start->AddStep<SequenceSceneObjectActive>("RaiseFlare");
  raise->TargetObject = flare;
  raise->Active = true;
  start->AddStep<SequenceDelay>("Hold")->Seconds = START_FLARE_SECONDS;
  auto* lower = start->AddStep<SequenceSceneObjectActive>("LowerFlare");
  lower->TargetObject = flare;
  lower->Active = false;
  // Each copy's world entity finds its own collection when it wakes.
  sequences->Sequences = {engine::Ref<SequenceDriver>(start)};
  // The interface rides over the main vehicle (Setup targets it) and faces the replay's camera
  // rather than turning with the vehicle.
  engine::GameObject* canvas = engine::GameObject::Create(WORLD_CANVAS_NAME);
  canvas->transform()->SetParent(object->transform(), false);
  auto* follow = canvas->AddComponent<FollowTarget>();
  follow->CopyRotation = false;
  follow->WorldOffset = {0.0f, WORLD_CANVAS_HEIGHT, 0.0f};
  canvas->AddComponent<FaceVirtualCamera>();
  entity->WorldCanvas = canvas;
  // The floating damage and effect numbers: a pooled list on the canvas whose item (kept
  // inactive as the list's template) shows its context's "Text".
  engine::GameObject* kickers = engine::GameObject::Create(TEXT_KICKERS_NAME);
  kickers->transform()->SetParent(canvas->transform(), false);
  engine::GameObject* kicker = engine::GameObject::CreateUI(TEXT_KICKER_ITEM_NAME);
  kicker->transform()->SetParent(kickers->transform(), false);
  kicker->SetActive(false);
  kicker->AddComponent<SceneModelContext>();
  engine::GameObject* label = engine::GameObject::CreateUI(TEXT_KICKER_LABEL_NAME);
  label->transform()->SetParent(kicker->transform(), false);
  auto* kickerText = label->AddComponent<UIModelLabelView>();
  kickerText->Key = "Text";
  // The text arrives ready to show, as PlayStatusEffects has already looked it up through
  // GameText::Get. Treating it as a key again would search for a translation of the translation.
  kickerText->AttemptLocalizeKey = false;
  kickerText->TextComponent = label->AddComponent<engine::Text>();
  entity->WorldEntityComponent.Get()->TextKickers = kickers->AddComponent<UIArray>();
  return entity;
}

// Multiplies the count by a decimal number held as text, rounds, and never goes below 0. An empty
// text leaves the count alone, and spaces or tabs around the number are ignored: 10 with " 0.5 "
// gives 5, and 10 with "-1" gives 0. Anything else that isn't wholly a finite number throws
// std::invalid_argument, such as "0.5x", "nan" or a text of blanks alone.
int32_t BattlefieldEntity::ScaledCount(int32_t pCount, const std::string& pModifier, std::string_view pFieldName) {
  if (pModifier.empty()) return pCount;
  size_t begin = pModifier.find_first_not_of(" \t");
  size_t end = pModifier.find_last_not_of(" \t");
  float modifier = 0;
  // For a text of blanks begin is npos and can't be used as an offset, so both ends are set to the
  // same place; the empty range then fails the test below and is reported like any other bad
  // number.
  const char* first = begin == std::string::npos ? pModifier.data() : pModifier.data() + begin;
  const char* last = begin == std::string::npos ? first : pModifier.data() + end + 1;
  auto [stop, error] = std::from_chars(first, last, modifier);
  // from_chars stops quietly at the first character it can't use, so stop has to equal last or
  // "2abc" would pass as 2. It also accepts "inf" and "nan", which isfinite turns away before they
  // reach the rounding. A leading plus sign is not accepted.
  if (error != std::errc{} || stop != last || first == last || !std::isfinite(modifier)) {
    throw std::invalid_argument("device scaling: " + std::string(pFieldName) + " \"" + pModifier + "\" is not a decimal number");
  }
  return std::max(0, library::RoundToInt<int32_t>(static_cast<float>(pCount) * modifier));
}

// Without scaling data, or with data that lacks this modifier, the count stays as set in the
// scene; an invalid modifier throws from the other overload.
int32_t BattlefieldEntity::ScaledCount(int32_t pCount, const std::optional<data::DeviceScalerDataEntry>& pScaling) {
  if (!pScaling || !pScaling->BattleEntityCountModifier) return pCount;
  return ScaledCount(pCount, *pScaling->BattleEntityCountModifier);
}

void BattlefieldEntity::SetVehiclesActive(bool pActive) {
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (vehicle != nullptr) vehicle->SetActive(pActive);
  }
}

void BattlefieldEntity::Setup(const SimMercenary& pMercenary, int32_t pTeamId, std::shared_ptr<const IGameData> pGameData,
                              const std::optional<data::DeviceScalerDataEntry>& pScaling) {
  // The count is worked out before any member changes, because a malformed modifier throws here
  // and then leaves the entity as it was.
  const int32_t target = ScaledCount(VehicleCount, pScaling);
  targetVehicleCount = target;
  simMercenaryReference = pMercenary;
  teamId = pTeamId;
  // The game data has to be in place before LoadoutOf is called below, since that reads the member
  // and not the parameter. When neither the caller nor the container has any, the set-up goes on
  // without loadout, portraits, visuals and path tags.
  gameData = std::move(pGameData);
  if (!gameData) {
    if (di::Container* container = library::GameContainer::Container()) gameData = container->TryResolve<IGameData>();
  }
  engine::GameObject* vehicleTemplate = OwnVehicleTemplate();
  if (vehicleTemplate) vehicleTemplate->SetActive(false);
  int created = 0;
  // Vehicles from an earlier Setup are kept and just the shortfall is made: with 3 present and a
  // target of 5, two are added. With no template, or when a copy can't be made, the fighter goes
  // on with the vehicles it has, possibly none.
  while (vehicleTemplate && static_cast<int32_t>(vehicleInstances.size()) < target) {
    engine::GameObject* vehicle = engine::Instantiate(vehicleTemplate, transform(), false);
    if (!vehicle) break;
    vehicle->SetName(gameObject()->name() + " [" + std::to_string(created++) + "]");
    // The first vehicle ever added becomes the main one. The rest of the code relies on its place
    // at the front of the list, so the list must not be reordered.
    vehicle->SetTag(vehicleInstances.empty() ? "MainVehicle" : "SecondaryVehicle");
    vehicleInstances.push_back(vehicle);
  }
  std::optional<data::FXLoadoutData> loadout = LoadoutOf(pMercenary);
  std::shared_ptr<IFXManager> effects = FXManager;
  if (!effects) {
    if (di::Container* container = library::GameContainer::Container()) effects = container->TryResolve<IFXManager>();
  }
  // The fighter drives along the road after its own path follower; each vehicle's movement,
  // placed at spawn, chases the follower's point and steers by the vehicle's flocking rules.
  BattlefieldPathFollower* follower = GetPathFollower();
  if (follower == nullptr) follower = gameObject()->AddComponent<BattlefieldPathFollower>();
  // The list of flock members is rebuilt from nothing, while a movement controller already on a
  // vehicle is reused; a repeated Setup therefore adds neither a member nor a component twice.
  subBoids.clear();
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (vehicle->GetComponent<BattlefieldVehicle>() != nullptr) {
      BattlefieldMovementController* movement = vehicle->GetComponent<BattlefieldMovementController>();
      if (movement == nullptr) {
        movement = vehicle->AddComponent<BattlefieldMovementController>();
        movement->CollectOwnComponents();
        // The layer is turned into a bit mask: layer 3, for example, would become 8. Passing the
        // bare layer number would select other layers.
        movement->TargetLayer = 1 << BattlefieldTileTemplate::GROUND_LAYER;
      }
      // A follower that was already assigned is left in place; just an empty one is filled with
      // the fighter's own.
      if (movement->PathFollower == nullptr) movement->PathFollower = follower;
      movement->SetIndependence(false);
      subBoids.push_back(movement);
    }
  }
  boidMembers = &subBoids;
  mainVehicle = vehicleInstances.empty() ? nullptr : VehicleOf(vehicleInstances.front());
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (BattlefieldVehicle* shown = vehicle->GetComponent<BattlefieldVehicle>()) {
      shown->Setup(follower, loadout, effects.get(), pScaling);
      shown->AddTag("Vehicle");
      shown->AddTag(vehicle == vehicleInstances.front() ? "MainVehicle" : "SecondaryVehicle");
    }
    // Each vehicle starts at the fighter's own origin, without rotation, and is switched on once
    // it has been set up. InitializePosition spreads the others out later.
    vehicle->transform()->SetLocalPosition({});
    vehicle->transform()->SetLocalRotation(engine::Quaternion::identity());
    vehicle->SetActive(true);
  }
  // Statuses left from an earlier fight are cleared while their effects are still listed, so these
  // go back through Recycle rather than being forgotten.
  ClearAllStatus();
  livingVehicles.clear();
  pendingForRevival.clear();
  victimVehicle = nullptr;
  projectileLastHit = ProjectileHit{};
  if (!vehicleInstances.empty()) {
    // Counting from 1 leaves the main vehicle out, because GetLivingVehicleCount and
    // UpdateVehicleInstanceCount add it separately. With 4 vehicles the list holds 3 and the
    // living count is 4 as long as the main one lives.
    for (size_t i = 1; i < vehicleInstances.size(); ++i) {
      if (BattlefieldVehicle* shown = VehicleOf(vehicleInstances[i])) livingVehicles.push_back(shown);
    }
    UpdateVictimReference();
  }
  // A display that sits on some other object is replaced by the one on this entity, so that a
  // fighter doesn't write its health and portraits to another's display.
  if (!WorldEntityComponent || WorldEntityComponent->gameObject() != gameObject()) WorldEntityComponent = GetComponent<WorldEntity>();
  if (WorldEntity* display = WorldEntityComponent.Get()) {
    // Both numbers are the unit's starting amount, so the fighter begins with full health. Later
    // updates pass the current amount alone and are measured against this start.
    display->SetHealth(pMercenary.unit.amount, pMercenary.unit.amount);
    display->SetPortraits(PortraitsOf(pMercenary, gameData));
    display->SetAllegiance(pTeamId == 1 ? WorldEntity::Allegiance::None : WorldEntity::Allegiance::Enemy);
    if (const data::UnitData* unit = UnitOf(pMercenary, gameData); unit != nullptr && unit->DisplayPackage) {
      display->SetVisuals(*unit->DisplayPackage);
    }
    display->Setup();
    display->ShowHealthBar(false);
    display->ShowPortraits(false);
  }
  // The loadout's effects wait in the pools before the fight needs them.
  if (loadout && effects) {
    if (loadout->FXList) {
      for (const data::FXData& effect : *loadout->FXList) {
        if (effect.vfx && !effect.vfx->empty()) effects->Load(*effect.vfx, 1, 8);
      }
    }
  }
  if (follower != nullptr) {
    // Tags from an earlier mercenary are removed first, or a second Setup would mix two units'
    // preferences. The new ones are the names of the unit's role and category.
    follower->ClearPreferredPathTags();
    if (const data::UnitData* unit = UnitOf(pMercenary, gameData)) {
      follower->AddPreferredPathTag(EnumMemberName<data::UnitRole>(static_cast<int64_t>(unit->Role)));
      follower->AddPreferredPathTag(EnumMemberName<data::UnitCategory>(static_cast<int64_t>(unit->Category)));
    }
  }
  if (engine::GameObject* canvas = WorldCanvas.Get(); canvas != nullptr && !vehicleInstances.empty()) {
    if (auto* follow = canvas->GetComponent<FollowTarget>()) follow->SetTarget(vehicleInstances.front()->transform());
  }
  isAlive = true;
  SubscribeCombatStart();
}

// Without an anchor of its own the portrait sits on the canvas; with neither the result is null,
// which callers have to expect.
engine::Transform* BattlefieldEntity::GetPortraitAnchor() const {
  if (engine::Transform* anchor = PortraitAnchor.Get()) return anchor;
  engine::GameObject* canvas = WorldCanvas.Get();
  return canvas != nullptr ? canvas->transform() : nullptr;
}

// Puts the vehicles at their starting places for the path the follower is on, so the path has to
// be chosen beforehand: without one, or without a "Flight" tag on it, they are placed as ground
// vehicles.
void BattlefieldEntity::InitializePosition() {
  bool flying = false;
  if (BattlefieldPathFollower* follower = GetPathFollower(); follower != nullptr && follower->GetPath() != nullptr) {
    if (const auto& tags = follower->GetPath()->GetTags()) {
      flying = std::find(tags->Tags.begin(), tags->Tags.end(), "Flight") != tags->Tags.end();
    }
  }
  // The other vehicles stand in a ring around the main one (a flock whose members stand on one
  // point has no direction to part in).
  for (size_t i = 0; i < livingVehicles.size(); ++i) {
    if (livingVehicles[i] == nullptr) continue;
    // The angles share out a full turn evenly. With 4 vehicles, number 0 stands VEHICLE_SPACING
    // ahead of the centre along z, number 1 the same distance along x and number 2 behind. The
    // list can't be empty inside the loop, so the division has a divisor of at least 1.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(livingVehicles.size());
    livingVehicles[i]->transform()->SetLocalPosition({std::sin(angle) * VEHICLE_SPACING, 0.0f, std::cos(angle) * VEHICLE_SPACING});
  }
  for (BattlefieldVehicle* vehicle : livingVehicles) {
    if (vehicle != nullptr) vehicle->InitializePosition(flying);
  }
  if (BattlefieldVehicle* main = mainVehicle.Get()) main->InitializePosition(flying);
}

BattlefieldPathFollower* BattlefieldEntity::GetPathFollower() const {
  if (BattlefieldPathFollower* follower = PathFollower.Get()) return follower;
  return GetComponent<BattlefieldPathFollower>();
}

// The shared flock list holds a bare pointer to this entity, so it is registered while enabled and
// taken out on disabling; OnDestroy takes it out as well.
void BattlefieldEntity::OnEnable() { BoidUtility::AddBoid(this); }

void BattlefieldEntity::OnDisable() { BoidUtility::RemoveBoid(this); }

// Describes the whole fighter as one circle for the flocking: the main vehicle is the centre and
// the farthest other member sets the radius. Squared distances are compared and one root is taken
// at the end: members 3 and 4 away give 9 and 16, so the radius is 4. Fewer than two members give
// 0, and without a main vehicle the centre is the world origin.
void BattlefieldEntity::UpdateFlockingState() {
  engine::GameObject* main = GetMainVehicle();
  cachedPosition = main != nullptr ? main->transform()->position() : engine::Vector3();
  float farthest = 0.0f;
  for (size_t i = 1; i < subBoids.size(); ++i) {
    const auto* movement = dynamic_cast<const BattlefieldMovementController*>(subBoids[i]);
    const engine::Vector3 at = movement != nullptr ? movement->transform()->position() : subBoids[i]->Position();
    farthest = std::max(farthest, (at - cachedPosition).sqrMagnitude());
  }
  cachedRadius = subBoids.size() < 2 ? 0.0f : std::sqrt(farthest);
  boidVelocity = engine::Vector3();
  boidPosition = cachedPosition;
  boidRadius = cachedRadius;
  boidMembers = &subBoids;
}

BattlefieldVehicle* BattlefieldEntity::VehicleOf(engine::GameObject* pObject) const {
  return pObject != nullptr ? pObject->GetComponent<BattlefieldVehicle>() : nullptr;
}

void BattlefieldEntity::UpdateSimMercenaryReference(const SimMercenary& pMercenary) {
  // The display has to get the new amount first, because UpdateVehicleInstanceCount takes the
  // health share from the display and not from the mercenary record. Swapping the steps would
  // leave the vehicle count one update behind.
  if (WorldEntity* display = WorldEntityComponent.Get()) display->SetHealth(pMercenary.unit.amount);
  simMercenaryReference = pMercenary;
  UpdateVehicleInstanceCount();
}

int32_t BattlefieldEntity::GetLivingVehicleCount() const {
  BattlefieldVehicle* main = VehicleOf(GetMainVehicle());
  return static_cast<int32_t>(livingVehicles.size()) + (main != nullptr && main->IsAlive() ? 1 : 0);
}

BattlefieldVehicle* BattlefieldEntity::UpdateVictimReference() {
  // Without a running director the present victim stays as it is. Otherwise the first living
  // vehicle is chosen, then the first one waiting for revival, and null when both lists are empty;
  // callers then fall back on the main vehicle or do nothing.
  if (BattleReplayController::Instance() == nullptr) return victimVehicle.Get();
  BattlefieldVehicle* victim = nullptr;
  for (BattlefieldVehicle* vehicle : livingVehicles) {
    if (vehicle != nullptr) {
      victim = vehicle;
      break;
    }
  }
  if (victim == nullptr) {
    for (BattlefieldVehicle* vehicle : pendingForRevival) {
      if (vehicle != nullptr) {
        victim = vehicle;
        break;
      }
    }
  }
  victimVehicle = victim;
  return victim;
}

// Matches the share of vehicles shown to the share of health left. Differences of up to half a
// vehicle are ignored: with 4 vehicles that is 0.125, so health 0.9 keeps all four, while 0.5 is
// 0.5 away from the full group and costs two. Without this margin small changes would keep killing
// and reviving the same vehicle.
void BattlefieldEntity::UpdateVehicleInstanceCount() {
  WorldEntity* display = WorldEntityComponent.Get();
  if (display == nullptr) return;
  const float p = display->GetHealthPercentage();
  BattlefieldVehicle* main = VehicleOf(GetMainVehicle());
  // At zero health the vehicles are only prepared for death, the main one included; the explosions
  // are left to OnDeath, which goes through KillAllVehicles.
  if (p == 0.0f) {
    victimVehicle = main;
    for (engine::GameObject* object : vehicleInstances) {
      BattlefieldVehicle* vehicle = VehicleOf(object);
      if (vehicle != nullptr && vehicle->GetCurrentState() != BattlefieldVehicle::State::Dead) vehicle->PrepareDeath();
    }
    return;
  }
  // The scaled count: the vehicles this device shows for full health (none: nothing to follow).
  const int32_t total = targetVehicleCount;
  if (total <= 0) return;
  const float v = static_cast<float>(total);
  // Vehicles whose revival is still under way count as shown. Otherwise a second health update
  // during the wait would start more revivals for the same gain.
  const int32_t shown =
      static_cast<int32_t>(livingVehicles.size() + pendingForRevival.size()) + (main != nullptr && main->IsAlive() ? 1 : 0);
  const float d = static_cast<float>(shown) / v;
  if (d == p || std::fabs(d - p) <= 0.5f / v) return;
  if (p < d) {
    int32_t killed = 0;
    do {
      BattlefieldVehicle* victim = victimVehicle.Get();
      // The main vehicle is never killed by a partial loss of health; the loop ends when no other
      // vehicle is left to fall.
      if (victim == nullptr || victim == main) break;
      victim->PrepareDeath();
      // The victim dies when the projectile that hit it lands, else at once.
      Projectile* projectile = projectileLastHit.projectileInstance.Get();
      if (projectile != nullptr && projectile->gameObject()->activeInHierarchy()) {
        // The callback runs when the projectile lands, by which time the fighter or the vehicle
        // may have been destroyed, so it holds references that are tested again instead of
        // pointers.
        engine::Ref<BattlefieldEntity> self(this);
        engine::Ref<BattlefieldVehicle> doomed(victim);
        projectile->AddOnHitCallback(Projectile::HitCallback([self, doomed] {
          if (self.Get() != nullptr && doomed.Get() != nullptr) self->KillVehicle(doomed.Get());
        }));
      } else {
        KillVehicle(victim);
      }
      // The victim leaves both lists at once, even when its explosion waits for the projectile.
      // UpdateVictimReference would otherwise pick the same vehicle for the next round.
      livingVehicles.erase(std::remove(livingVehicles.begin(), livingVehicles.end(), victim), livingVehicles.end());
      pendingForRevival.erase(std::remove(pendingForRevival.begin(), pendingForRevival.end(), victim), pendingForRevival.end());
      ++killed;
      UpdateVictimReference();
    } while (static_cast<float>(shown - killed) / v > p);
    return;
  }
  int32_t calls = 0;
  do {
    // The call may find no vehicle to revive, yet it is counted all the same, so the loop ends
    // after at most total rounds. With 4 vehicles, 2 shown and full health, it runs twice: 3/4 is
    // still below 1 and 4/4 is not.
    ReviveVehicleInstance();
    ++calls;
  } while (static_cast<float>(shown + calls) / v < p && calls < total);
  UpdateVictimReference();
}

void BattlefieldEntity::KillVehicle() { KillVehicle(victimVehicle.Get()); }

void BattlefieldEntity::KillVehicle(BattlefieldVehicle* pVictim) {
  // A vehicle can already be dead when a delayed hit arrives, for instance after KillAllVehicles;
  // this test keeps it from exploding twice. It also covers the overload without a parameter when
  // there is no victim.
  if (pVictim == nullptr || pVictim->GetCurrentState() == BattlefieldVehicle::State::Dead) return;
  const char* event = pVictim == VehicleOf(GetMainVehicle()) ? "onFinalDeathExplosion" : "onDeathExplosion";
  DieByLastHit(pVictim)->OnEvent(event);
}

BattlefieldVehicle* BattlefieldEntity::DieByLastHit(BattlefieldVehicle* pVehicle) {
  // The projectile data decides the kind of death: with it, the vehicle gets the impact point and
  // the explosive force; without it, as after a fresh Setup, it dies without either.
  if (projectileLastHit.projectileData) {
    return pVehicle->OnDeath(projectileLastHit.impactPoint, projectileLastHit.projectileData->ExplosiveForce);
  }
  return pVehicle->OnDeath();
}

// Overwrites the previous hit, so deaths use the latest one. It has to come before the health
// update or OnDeath that it causes, since both look here for a projectile in flight to wait for.
void BattlefieldEntity::RegisterHit(engine::Vector3 pImpactPoint, std::optional<data::ProjectileData> pData,
                                    Projectile* pProjectile) {
  projectileLastHit.impactPoint = pImpactPoint;
  projectileLastHit.projectileData = std::move(pData);
  projectileLastHit.projectileInstance = pProjectile;
}

void BattlefieldEntity::RunActionOnLivingVehicles(const std::function<void(BattlefieldVehicle*)>& pAction, bool pIncludeMain) {
  if (!pAction) return;
  // The loop runs over a copy of the list, because an action may kill or revive vehicles and
  // change livingVehicles while it is being walked.
  const std::vector<BattlefieldVehicle*> living = livingVehicles;
  for (BattlefieldVehicle* vehicle : living) {
    if (vehicle != nullptr) pAction(vehicle);
  }
  if (pIncludeMain) {
    if (BattlefieldVehicle* main = VehicleOf(GetMainVehicle())) pAction(main);
  }
}

void BattlefieldEntity::PrepareAttack(BattlefieldEntity* /*pTarget*/) {
  engine::GameObject* main = GetMainVehicle();
  engine::Transform* aim = main != nullptr ? main->transform() : nullptr;
  RunActionOnLivingVehicles([aim](BattlefieldVehicle* pVehicle) { pVehicle->RegisterTarget(aim); }, false);
}

void BattlefieldEntity::FinishAttack() {
  RunActionOnLivingVehicles([](BattlefieldVehicle* pVehicle) { pVehicle->RegisterAttackImpacted(); }, false);
}

void BattlefieldEntity::RegisterAttacked() {
  // When no victim is chosen, as when all the others are gone, the main vehicle takes the hit.
  BattlefieldVehicle* hit = victimVehicle.Get();
  if (hit == nullptr) hit = VehicleOf(GetMainVehicle());
  if (hit != nullptr) hit->RegisterAttacked();
}

// The event goes to the entries of livingVehicles; the main vehicle gets nothing from here or from
// the loadout overload.
void BattlefieldEntity::SendEventToAllVehicles(const std::string& pEventName) {
  RunActionOnLivingVehicles([&pEventName](BattlefieldVehicle* pVehicle) { pVehicle->OnEvent(pEventName); }, false);
}

void BattlefieldEntity::SendEventToAllVehicles(const data::FXLoadoutData& pLoadout, bool pLoadOnDemand) {
  RunActionOnLivingVehicles([&](BattlefieldVehicle* pVehicle) { pVehicle->PlayFX(pLoadout, pLoadOnDemand); }, false);
}

void BattlefieldEntity::SendEventToVictim(const std::string& pEventName) {
  if (BattlefieldVehicle* victim = victimVehicle.Get()) victim->OnEvent(pEventName);
}

// Picks a dead vehicle, searching from the back of the list, so the main vehicle comes last. One
// already waiting is passed over, and with none left nothing happens. The choice is put on the
// waiting list before the routine starts, so the next call in the same loop takes a different
// vehicle.
void BattlefieldEntity::ReviveVehicleInstance() {
  BattlefieldVehicle* chosen = nullptr;
  for (auto it = vehicleInstances.rbegin(); it != vehicleInstances.rend(); ++it) {
    BattlefieldVehicle* vehicle = VehicleOf(*it);
    if (vehicle == nullptr || vehicle->IsAlive()) continue;
    if (std::find(pendingForRevival.begin(), pendingForRevival.end(), vehicle) != pendingForRevival.end()) continue;
    chosen = vehicle;
    break;
  }
  if (chosen == nullptr) return;
  pendingForRevival.push_back(chosen);
  UpdateVictimReference();
  chosen->PrepareRevival();
  // Handles of finished routines are dropped here, so the list doesn't grow with every revival.
  // The remaining ones are what KillAllVehicles needs to stop the revivals still running.
  std::erase_if(revivalRoutines, [](const engine::Coroutine& pRoutine) { return !pRoutine; });
  revivalRoutines.push_back(StartCoroutine(RevivalRoutine(chosen)));
}

engine::Routine BattlefieldEntity::RevivalRoutine(BattlefieldVehicle* pVehicle) {
  engine::Ref<BattlefieldVehicle> vehicle(pVehicle);
  // A vehicle stays dead for at least MIN_COURTESY_REVIVAL_TIME, and just the rest of that time is
  // waited for: if the minimum were 3 seconds and it died 1.2 seconds ago, the wait would be 1.8.
  const double since = pVehicle->TotalSecondsSinceDeath();
  if (since < MIN_COURTESY_REVIVAL_TIME) {
    co_await engine::WaitForSeconds{static_cast<float>(MIN_COURTESY_REVIVAL_TIME - since)};
  }
  // Both objects are fetched again after the wait, since either may have been destroyed meanwhile.
  // Without a main vehicle the revived one comes back where it is.
  BattlefieldVehicle* revived = vehicle.Get();
  engine::GameObject* mainObject = GetMainVehicle();
  if (revived == nullptr) co_return;
  if (mainObject != nullptr) {
    engine::Transform* main = mainObject->transform();
    // The vehicle returns REVIVAL_DISTANCE behind the main one, facing the same way. Its height is
    // taken from the path rather than from the main vehicle when the entity has a follower.
    engine::Vector3 behind = main->position() - main->TransformDirection(engine::Vector3::forward()) * REVIVAL_DISTANCE;
    if (BattlefieldPathFollower* follower = GetComponent<BattlefieldPathFollower>()) behind.y = follower->GetPathPosition().y;
    if (BattlefieldMovementController* movement = revived->GetMovementController()) movement->UpdatePositionImmediate(behind);
    revived->transform()->SetPosition(behind);
    revived->transform()->SetRotation(main->rotation());
  }
  revived->SetLiving();
  const BattlefieldMovementController* movement = revived->GetMovementController();
  // The vehicle is shown as living but stays on the waiting list for the movement's smoothing time
  // plus 0.1 seconds; a smoothing time of 0.4 gives 0.5. Until then other living vehicles are
  // preferred as victims and it isn't sent group events.
  co_await engine::WaitForSeconds{(movement != nullptr ? movement->GetSmoothDampTime() : 0.0f) + 0.1f};
  if (vehicle.Get() == nullptr) co_return;
  pendingForRevival.erase(std::remove(pendingForRevival.begin(), pendingForRevival.end(), revived), pendingForRevival.end());
  livingVehicles.push_back(revived);
  UpdateVictimReference();
}

void BattlefieldEntity::SubscribeCombatStart() {
  BattleReplayController* director = BattleReplayController::Instance();
  // A second call for the same director does nothing, so a repeated Setup doesn't make the handler
  // run twice. For a new director the old subscription is removed first; at most one is held at a
  // time.
  if (director == nullptr || director == subscribedDirector.Get()) return;
  UnsubscribeCombatStart();
  using Action = library::ActionSet<>::Action;
  director->OnCombatStart = director->OnCombatStart + Action::From(this, &BattlefieldEntity::HandleOnCombatStart);
  subscribedDirector = director;
}

void BattlefieldEntity::UnsubscribeCombatStart() {
  if (BattleReplayController* director = subscribedDirector.Get()) {
    using Action = library::ActionSet<>::Action;
    // The action is built anew from the same object and method, which is how the matching entry is
    // found and taken out. A director that is already gone gives null above and needs no removal.
    director->OnCombatStart = director->OnCombatStart - Action::From(this, &BattlefieldEntity::HandleOnCombatStart);
  }
  subscribedDirector = nullptr;
}

void BattlefieldEntity::OnDestroy() {
  // The director's action and the flock list both refer to this entity by address, so both have to
  // let go before it is destroyed.
  UnsubscribeCombatStart();
  BoidUtility::RemoveBoid(this);
}

// Follows the unit's display package to the name of its loadout and hands back a copy. A gap
// anywhere along the way gives an empty result, and Setup then runs without loadout effects.
std::optional<data::FXLoadoutData> BattlefieldEntity::LoadoutOf(const SimMercenary& pMercenary) const {
  if (!gameData) return std::nullopt;
  const auto units = gameData->Unit();
  const auto battle = gameData->Battle();
  const data::UnitData* unit = units ? units->GetUnitDataById(pMercenary.unit.unitId) : nullptr;
  if (unit == nullptr || !unit->DisplayPackage || !battle) return std::nullopt;
  const std::string reference = unit->DisplayPackage->Get("FXLoadoutReference");
  if (reference.empty()) return std::nullopt;
  const data::FXLoadoutData* loadout = battle->GetFXLoadout(reference);
  if (loadout == nullptr) return std::nullopt;
  return *loadout;
}

BattlefieldVehicle* BattlefieldEntity::GetMainBattlefieldVehicle() const { return mainVehicle.Get(); }

void BattlefieldEntity::KillAllVehicles() {
  livingVehicles.clear();
  pendingForRevival.clear();
  victimVehicle = nullptr;
  for (engine::GameObject* object : vehicleInstances) {
    BattlefieldVehicle* vehicle = object != nullptr ? object->GetComponent<BattlefieldVehicle>() : nullptr;
    // Vehicles that fell earlier are passed over, so each explodes once. The front entry gets the
    // final explosion event, the rest the ordinary one.
    if (vehicle == nullptr || vehicle->GetCurrentState() == BattlefieldVehicle::State::Dead) continue;
    const char* event = object == vehicleInstances.front() ? "onFinalDeathExplosion" : "onDeathExplosion";
    DieByLastHit(vehicle)->OnEvent(event);
  }
  // The pending revivals stop; a death's deactivation already under way goes on.
  for (const engine::Coroutine& routine : revivalRoutines) StopCoroutine(routine);
  // Just the revival routines are stopped. The hiding started by OnDeath isn't in this list, so it
  // goes on even when a landing projectile calls this method after that start.
  revivalRoutines.clear();
}

void BattlefieldEntity::HandleOnCombatStart() {
  isAlive = true;
  if (WorldEntity* world = WorldEntityComponent.Get()) world->BroadcastSequence(START_SEQUENCE, false);
  // The main vehicle gets no "startMovement" event, but the second loop sets it living along with
  // the rest. All events are sent before the first state change, and dead vehicles are left out of
  // both loops.
  for (size_t i = 1; i < vehicleInstances.size(); ++i) {
    BattlefieldVehicle* vehicle = vehicleInstances[i] ? vehicleInstances[i]->GetComponent<BattlefieldVehicle>() : nullptr;
    if (vehicle != nullptr && vehicle->IsAlive()) vehicle->OnEvent("startMovement");
  }
  for (engine::GameObject* object : vehicleInstances) {
    BattlefieldVehicle* vehicle = object != nullptr ? object->GetComponent<BattlefieldVehicle>() : nullptr;
    if (vehicle != nullptr && vehicle->IsAlive()) vehicle->SetLiving();
  }
}

void BattlefieldEntity::Update() {
  // The circle is refreshed first, so during a frame it describes the places the vehicles had
  // before their own updates. The loop covers every vehicle, dead ones too.
  UpdateFlockingState();
  for (engine::GameObject* object : vehicleInstances) {
    if (BattlefieldVehicle* vehicle = object != nullptr ? object->GetComponent<BattlefieldVehicle>() : nullptr) vehicle->UpdateInstance();
  }
}

// Finds the vehicle pattern this entity should copy. One that already lies below the entity is
// used directly, and so is an outside one when no path was stored. Otherwise the stored child
// positions are followed and the result is remembered, so later calls end at the first test. A
// position that doesn't exist gives null, and Setup then makes no vehicles.
engine::GameObject* BattlefieldEntity::OwnVehicleTemplate() {
  engine::GameObject* vehicle = VehicleTemplate.Get();
  if (vehicle && vehicle->transform()->IsChildOf(transform())) return vehicle;
  if (vehicleTemplatePath.empty()) return vehicle;
  engine::Transform* at = transform();
  for (int index : vehicleTemplatePath) {
    if (index < 0 || index >= at->childCount()) return nullptr;
    at = at->GetChild(index);
  }
  VehicleTemplate = at->gameObject();
  return at->gameObject();
}

std::vector<BattlefieldEntity::StatusInstance>::iterator BattlefieldEntity::FindStatus(const std::string& pStatusId) {
  return std::find_if(statusInstanceById.begin(), statusInstanceById.end(),
                      [&](const StatusInstance& pStatus) { return pStatus.statusId == pStatusId; });
}

int32_t BattlefieldEntity::GetStatusCount(const std::string& pStatusId) const {
  for (const StatusInstance& status : statusInstanceById) {
    if (status.statusId == pStatusId) return status.stackCount;
  }
  return 0;
}

// Stacks are counted per status, while effects and text are started for the first stack alone:
// adding the same status twice gives a count of 2 and one set of effects, and it takes two
// removals to end it.
void BattlefieldEntity::AddStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstanceById.end()) {
    statusInstanceById.push_back({pStatusId, 0, {}});
    found = statusInstanceById.end() - 1;
  }
  // The place is kept as an index because the calls in between run vehicle code; an index still
  // works if the list has moved in memory, an iterator would not. The count is raised last, as the
  // test below needs to see 0 for a new status.
  const size_t at = static_cast<size_t>(found - statusInstanceById.begin());
  if (found->stackCount == 0 && found->fxList.empty()) PlayStatusEffects(*found);
  UpdateModelEffects();
  ++statusInstanceById[at].stackCount;
}

void BattlefieldEntity::PlayStatusEffects(StatusInstance& pStatus) {
  if (!gameData) return;
  const auto packages = gameData->DisplayPackages();
  if (!packages) return;
  const data::DisplayPackageData& package = packages->GetFromName(pStatus.statusId);
  if (package.contents.empty()) return;
  const std::string loadoutName = package.Get("FXLoadoutReference");
  const auto battle = gameData->Battle();
  if (!loadoutName.empty() && battle) {
    if (const data::FXLoadoutData* loadout = battle->GetFXLoadout(loadoutName)) {
      RunActionOnLivingVehicles(
          [&](BattlefieldVehicle* pVehicle) {
            // The started effects are remembered with the status, as this list is the one thing
            // RecycleEffects can use to end them. The main vehicle is included here, unlike in the
            // group events.
            for (VFXObject* effect : pVehicle->PlayFX(*loadout, false)) {
              if (effect != nullptr) pStatus.fxList.push_back(effect);
            }
          },
          true);
    }
  }
  // The text is shown once for the fighter, not once per vehicle, and it appears even when the
  // status has no loadout.
  const std::string text = package.Get("LocNameReference");
  if (!text.empty()) {
    if (WorldEntity* display = WorldEntityComponent.Get()) display->PlayTextKicker({GameText::Get(text), package});
  }
}

void BattlefieldEntity::RecycleEffects(StatusInstance& pStatus) {
  for (VFXObject* effect : pStatus.fxList) {
    if (effect != nullptr) effect->Recycle();
  }
  // The list is emptied after recycling, so that the status no longer refers to effects that may
  // be in use elsewhere.
  pStatus.fxList.clear();
}

void BattlefieldEntity::RemoveStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstanceById.end()) return;
  // Removing the last stack ends the effects and deletes the entry, so a later AddStatus starts
  // them anew. The models are updated after the deletion, or they would still be given the removed
  // name. An unknown status is ignored.
  if (--found->stackCount <= 0) {
    RecycleEffects(*found);
    statusInstanceById.erase(found);
  }
  UpdateModelEffects();
}

// Ends the status whatever its number of stacks, where RemoveStatus takes off one.
void BattlefieldEntity::ClearStatus(const std::string& pStatusId) {
  auto found = FindStatus(pStatusId);
  if (found == statusInstanceById.end()) return;
  RecycleEffects(*found);
  statusInstanceById.erase(found);
  UpdateModelEffects();
}

void BattlefieldEntity::ClearAllStatus() {
  // The names are copied first, because ClearStatus erases from the very list that would otherwise
  // be walked.
  std::vector<std::string> ids;
  for (const StatusInstance& status : statusInstanceById) ids.push_back(status.statusId);
  for (const std::string& id : ids) ClearStatus(id);
}

void BattlefieldEntity::UpdateModelEffects() {
  std::vector<std::string> ids;
  ids.reserve(statusInstanceById.size());
  // A status is listed once however many stacks it has, in the order the statuses were first
  // added. An empty list is passed on too, which tells the models that the last status has ended.
  for (const StatusInstance& status : statusInstanceById) ids.push_back(status.statusId);
  for (engine::GameObject* vehicle : vehicleInstances) {
    if (!vehicle) continue;
    if (auto* looks = vehicle->GetComponentInChildren<ChangePropPerObjectExp>(true)) looks->UpdateStatusNames(ids, gameData);
  }
}

void BattlefieldEntity::OnDeath() {
  // Every vehicle explodes first: that stops the entity's routines, and the hiding below starts
  // afterwards, so it is never cancelled by the explosions.
  victimVehicle = GetMainBattlefieldVehicle();
  // While the killing projectile is in flight, the main vehicle remains the victim, the vehicles
  // stay whole and the follower keeps moving; all of that ends in the callback. Without such a
  // projectile it happens at once.
  Projectile* projectile = projectileLastHit.projectileInstance.Get();
  if (projectile != nullptr && projectile->gameObject()->activeInHierarchy()) {
    // The fighter falls when the killing projectile lands.
    engine::Ref<BattlefieldEntity> self(this);
    projectile->AddOnHitCallback(Projectile::HitCallback([self] {
      if (BattlefieldEntity* entity = self.Get()) {
        entity->KillAllVehicles();
        if (BattlefieldPathFollower* follower = entity->GetPathFollower()) follower->EnableMovement(false);
      }
    }));
  } else {
    KillAllVehicles();
    if (BattlefieldPathFollower* follower = GetPathFollower()) follower->EnableMovement(false);
  }
  // The fighter counts as dead from here on, even if its explosion is still waiting for the
  // projectile.
  isAlive = false;
  if (!gameObject()->activeInHierarchy()) return;
  engine::Ref<BattlefieldEntity> self(this);
  StartCoroutine(library::FrameRoutines::DelayAfterTime(DEATH_HIDE_DELAY, [self] {
    // The state is tested again after the delay: if Setup or the combat start has brought the
    // fighter back to life in the meantime, it must not be hidden.
    if (BattlefieldEntity* entity = self.Get(); entity != nullptr && !entity->IsAlive()) entity->gameObject()->SetActive(false);
  }));
}

}  // namespace vyk::quillon
