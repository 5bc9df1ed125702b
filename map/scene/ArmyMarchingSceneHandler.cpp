/*
 * Animates one march on the scene from a starting fraction and a speed. Awake leaves the component
 * disabled and gives the line states their own materials; SetMarch stores the route, picks the
 * line state and enables the component, and Update then calls Step, which advances the fraction,
 * poses the track and scrolls the line texture. Step disables the component when the fraction
 * reaches 1 or stops being finite, and a later SetMarch starts it again. The line state has to be
 * set before CurrentMaterial is asked, since the material is looked up by the current state's
 * name.
 */
#include "map/scene/ArmyMarchingSceneHandler.h"

#include <cmath>

#include "app/runtime/Time.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

// Only references and settings are taken over. March progress, the click callback and the material
// copies start fresh, so the copy makes its own materials.
ArmyMarchingSceneHandler::ArmyMarchingSceneHandler(const ArmyMarchingSceneHandler& pOther)
    : Cloneable(pOther),
      Track(pOther.Track),
      ArmyRoot(pOther.ArmyRoot),
      RallyRoot(pOther.RallyRoot),
      FullLineStates(pOther.FullLineStates),
      ShortLineRenderers(pOther.ShortLineRenderers),
      offset(pOther.offset),
      lineOffsetSpeed(pOther.lineOffsetSpeed),
      lineTextureScaleBase(pOther.lineTextureScaleBase) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The references still point at the template's parts here; the fixup swaps them for the copied
  // ones. The life token guards against a copy destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Track = pMap.CopyOfAs(Track.Get());
    ArmyRoot = pMap.CopyOf(ArmyRoot.Get());
    RallyRoot = pMap.CopyOf(RallyRoot.Get());
    FullLineStates = pMap.CopyOfAs(FullLineStates.Get());
    for (auto& renderer : ShortLineRenderers) renderer = pMap.CopyOfAs(renderer.Get());
  });
}

// Short and army types of the same side share a state; both neutral ones reach the default
// together with unknown values.
const char* ArmyMarchingSceneHandler::LineStateName(MarchLineType pLineType) {
  switch (pLineType) {
    case MarchLineType::ShortSelf:
    case MarchLineType::ArmySelf: return "SelfMarchLine";
    case MarchLineType::ShortAlly:
    case MarchLineType::ArmyAlly: return "AllyMarchLine";
    case MarchLineType::ShortEnemy:
    case MarchLineType::ArmyEnemy: return "EnemyMarchLine";
    case MarchLineType::RallyNeutral: return "NeutralRallyLine";
    case MarchLineType::RallySelf: return "SelfRallyLine";
    case MarchLineType::RallyAlly: return "AllyRallyLine";
    case MarchLineType::RallyEnemy: return "EnemyRallyLine";
    default: return "NeutralMarchLine";
  }
}

void ArmyMarchingSceneHandler::Awake() {
  // Idle until a march is set.
  SetEnabled(false);
  PrepareLineMaterials();
}

void ArmyMarchingSceneHandler::PrepareLineMaterials() {
  StatefulObject* states = FullLineStates.Get();
  // A filled dictionary ends the call, so repeated calls do not copy the copies. While it is
  // empty, each SetMarch tries again.
  if (states == nullptr || !lineMatDictionary.empty()) return;
  for (const auto& entry : states->StateEntries()) {
    engine::GameObject* object = entry.StateObject.Get();
    auto* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr;
    if (renderer == nullptr) continue;
    // SetMarch and Step write texture scale and offset, which would show on other users of a
    // shared material.
    auto copy = std::make_shared<engine::Material>(*renderer->material());
    renderer->SetMaterial(copy);
    lineMatDictionary[entry.StateName] = copy;
  }
}

void ArmyMarchingSceneHandler::OnDestroy() { lineMatDictionary.clear(); }

engine::Material* ArmyMarchingSceneHandler::CurrentMaterial() const {
  StatefulObject* states = FullLineStates.Get();
  if (states == nullptr) return nullptr;
  auto it = lineMatDictionary.find(states->CurrentStateName());
  return it == lineMatDictionary.end() ? nullptr : it->second.get();
}

float ArmyMarchingSceneHandler::GetMarchRelativeLocation() const {
  ArmyMarchingTrack* track = Track.Get();
  return track ? track->MarchRelativePosition() : 0.0F;
}

void ArmyMarchingSceneHandler::SetMarch(engine::Vector3 pOrigin, engine::Vector3 pDestination, float pPercentage,
                                        float pPercentageSpeed, bool pIsRally, MarchIntent, MarchLineType pLineType) {
  PrepareLineMaterials();  // states wired after creation get their copies now
  transform()->SetPosition(pOrigin + offset);
  SetEnabled(true);
  const engine::Vector3 route = pDestination - pOrigin;
  distance = route.magnitude();
  // With equal origin and destination there is no direction, so forward z stands in.
  forwardVector = route.sqrMagnitude() > 0.0F ? route : engine::Vector3{0.0F, 0.0F, 1.0F};
  currentPercentage = pPercentage;
  percentageSpeed = pPercentageSpeed;
  // Restarts the clock, so the Step below does not add the time since an earlier march.
  lastRealTime = library::Time::Default().RealTime();
  if (engine::GameObject* army = ArmyRoot.Get()) army->SetActive(!pIsRally);
  if (engine::GameObject* rally = RallyRoot.Get()) rally->SetActive(pIsRally);
  if (StatefulObject* states = FullLineStates.Get()) states->SetState(LineStateName(pLineType));
  engine::Material* material = CurrentMaterial();
  // Scaling with length keeps the pattern's density even: distance 30 with base 0.5 gives 15.
  if (material != nullptr) material->SetMainTextureScale({1.0F, distance * lineTextureScaleBase});
  // Relies on the four short types being numbered 0 to 3.
  const bool shortLines = static_cast<int32_t>(pLineType) < 4;
  for (const auto& line : ShortLineRenderers) {
    engine::LineRenderer* renderer = line.Get();
    if (renderer == nullptr) continue;
    renderer->SetEnabled(shortLines);
    renderer->startColor = material ? material->GetColor("_Color1") : engine::Color::clear();
    renderer->endColor = engine::Color::clear();
  }
  Step();
}

void ArmyMarchingSceneHandler::Update() { Step(); }

void ArmyMarchingSceneHandler::Step() {
  const float now = library::Time::Default().RealTime();
  // From 0.25 at speed 0.1, a frame 2 seconds later gives 0.45.
  currentPercentage += percentageSpeed * (now - lastRealTime);
  if (!std::isfinite(currentPercentage)) {
    SetEnabled(false);
    return;
  }
  if (currentPercentage >= 1.0F) {
    currentPercentage = 1.0F;
    SetEnabled(false);
    return;
  }
  if (ArmyMarchingTrack* track = Track.Get()) track->Set(distance, forwardVector, currentPercentage);
  if (engine::Material* material = CurrentMaterial()) {
    const float scrolled = now * lineOffsetSpeed;
    // Only the fractional part is used, which keeps the offset above 0 and at most 1: scrolled
    // 12.25 gives 0.75.
    material->SetMainTextureOffset({0.0F, 1.0F - (scrolled - std::floor(scrolled))});
  }
  lastRealTime = now;
}

}  // namespace vyk::quillon::map
