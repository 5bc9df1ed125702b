/*
 * Runs the four-position building stage as a small state machine advanced by Step. An arrow press
 * only changes the selected position and the wanted angle and raises isBuildingChanged; Step then
 * slides the neighbours away, and when the delay runs out it resets the stage, marks the selected
 * building and requests its model. The finished load comes back through OnModelLoaded, which
 * informs the callback and fills the texts. Init has to run first, as it supplies the services and
 * the building list that loading depends on.
 */
#include "screens/base/BuildUI3D.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "data/core/BoostableUtil.h"
#include "data/core/BuildingGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {

constexpr float PI = 3.14159265358979323846F;

float Clamp01(float pValue) { return std::clamp(pValue, 0.0F, 1.0F); }

// From pFrom toward pTo the shorter way round (degrees), by the factor clamped to 0..1.
float LerpAngle(float pFrom, float pTo, float pFactor) {
  // fmod keeps the sign of its first operand, so the difference is brought into 0..360 first and
  // then into -180..180. From 350 to 10 it goes -340, then 20, and factor 0.5 gives 360. The
  // result is not wrapped back, so it can leave the 0..360 range.
  float delta = std::fmod(pTo - pFrom, 360.0F);
  if (delta < 0.0F) delta += 360.0F;
  if (delta > 180.0F) delta -= 360.0F;
  return pFrom + delta * Clamp01(pFactor);
}

// The turn about the vertical axis of a rotation (degrees).
float YawOf(const engine::Quaternion& pRotation) {
  // These are the sine and cosine of the yaw, and atan2 returns it within -180..180 degrees. For w
  // = y = 0.7071 they are 1 and 0, which gives 90.
  const float siny = 2.0F * (pRotation.w * pRotation.y + pRotation.x * pRotation.z);
  const float cosy = 1.0F - 2.0F * (pRotation.y * pRotation.y + pRotation.x * pRotation.x);
  return std::atan2(siny, cosy) * 180.0F / PI;
}

void MoveToward(engine::Transform* pObject, float pYaw, engine::Vector3 pPosition, engine::Vector3 pScale, float pFactor) {
  if (pObject == nullptr) return;
  // The rotation is rebuilt from the yaw alone, so a tilt about the x or z axis is lost on the
  // first call. The factor is a share of the remaining way, so repeated calls slow down toward the
  // target.
  pObject->SetLocalRotation(engine::Quaternion::Euler(0.0F, LerpAngle(YawOf(pObject->localRotation()), pYaw, pFactor), 0.0F));
  const engine::Vector3 at = pObject->localPosition();
  pObject->SetLocalPosition({LerpAngle(at.x, pPosition.x, pFactor), LerpAngle(at.y, pPosition.y, pFactor), LerpAngle(at.z, pPosition.z, pFactor)});
  const engine::Vector3 scale = pObject->localScale();
  pObject->SetLocalScale({LerpAngle(scale.x, pScale.x, pFactor), LerpAngle(scale.y, pScale.y, pFactor), LerpAngle(scale.z, pScale.z, pFactor)});
}

void SetLayerNamed(engine::GameObject* pObject, const char* pLayer) {
  const int layer = engine::LayerMask::NameToLayer(pLayer);
  // A name without a layer gives a negative number, and the object then keeps the layer it has.
  if (pObject != nullptr && layer >= 0) pObject->SetLayer(layer);
}

void ChangeShader(engine::GameObject* pObject, const engine::Shader* pShader) {
  if (pObject == nullptr) return;
  for (engine::MeshRenderer* renderer : pObject->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (renderer != nullptr) renderer->material()->SetShader(pShader);
  }
}

}  // namespace

// The services, callback, building list and timers are not copied. The copy therefore starts with
// initialized false, and LoadSelected does nothing until its own Init has found enough buildings.
BuildUI3D::BuildUI3D(const BuildUI3D& pOther)
    : Cloneable(pOther),
      SmallBuildingRotateRoot(pOther.SmallBuildingRotateRoot),
      SmallBuilding_1_modelPart(pOther.SmallBuilding_1_modelPart),
      SmallBuilding_2_modelPart(pOther.SmallBuilding_2_modelPart),
      SmallBuilding_3_modelPart(pOther.SmallBuilding_3_modelPart),
      SmallBuilding_4_modelPart(pOther.SmallBuilding_4_modelPart),
      BigBuilding_1(pOther.BigBuilding_1),
      BigBuilding_2(pOther.BigBuilding_2),
      BigBuilding_3(pOther.BigBuilding_3),
      BigBuilding_4(pOther.BigBuilding_4),
      BigBuildingEndPos_Mid(pOther.BigBuildingEndPos_Mid),
      BigBuildingEndPos_Left(pOther.BigBuildingEndPos_Left),
      BigBuildingEndPos_Right(pOther.BigBuildingEndPos_Right),
      SmallBuildingDefaultShader(pOther.SmallBuildingDefaultShader),
      SmallBuildingSelectedShader(pOther.SmallBuildingSelectedShader),
      SelectedNameLabel(pOther.SelectedNameLabel),
      SelectedStatLabel(pOther.SelectedStatLabel),
      LeftBuildingNameLabel(pOther.LeftBuildingNameLabel),
      RightBuildingNameLabel(pOther.RightBuildingNameLabel),
      SelectedBuildingIcon(pOther.SelectedBuildingIcon),
      ModelRoot(pOther.ModelRoot),
      ModelCameraRotateRoot(pOther.ModelCameraRotateRoot),
      SmallBuilding_1(pOther.SmallBuilding_1),
      SmallBuilding_2(pOther.SmallBuilding_2),
      SmallBuilding_3(pOther.SmallBuilding_3),
      SmallBuilding_4(pOther.SmallBuilding_4) {}

// A scene reference that is copied in the constructor but missing here would go on pointing at the
// original's object, so a new field belongs in both places. The two shaders are plain pointers
// shared with the original.
void BuildUI3D::RemapCopiedParts(const engine::CloneRemap& pMap) {
  for (engine::Ref<engine::Transform>* part :
       {&SmallBuildingRotateRoot, &BigBuildingEndPos_Mid, &BigBuildingEndPos_Left, &BigBuildingEndPos_Right, &ModelRoot, &ModelCameraRotateRoot}) {
    engine::RemapToCopy(*part, pMap);
  }
  for (engine::Ref<engine::GameObject>* part :
       {&SmallBuilding_1_modelPart, &SmallBuilding_2_modelPart, &SmallBuilding_3_modelPart, &SmallBuilding_4_modelPart, &BigBuilding_1,
        &BigBuilding_2, &BigBuilding_3, &BigBuilding_4, &SmallBuilding_1, &SmallBuilding_2, &SmallBuilding_3, &SmallBuilding_4}) {
    engine::RemapToCopy(*part, pMap);
  }
  for (engine::Ref<engine::Text>* label : {&SelectedNameLabel, &SelectedStatLabel, &LeftBuildingNameLabel, &RightBuildingNameLabel}) {
    engine::RemapToCopy(*label, pMap);
  }
  engine::RemapToCopy(SelectedBuildingIcon, pMap);
}

// Positions count from 1. Any other number gives null, which the helpers and Slide accept.
engine::GameObject* BuildUI3D::Big(int32_t pPosition) const {
  switch (pPosition) {
    case 1: return BigBuilding_1.Get();
    case 2: return BigBuilding_2.Get();
    case 3: return BigBuilding_3.Get();
    case 4: return BigBuilding_4.Get();
    default: return nullptr;
  }
}

engine::GameObject* BuildUI3D::SmallPart(int32_t pPosition) const {
  switch (pPosition) {
    case 1: return SmallBuilding_1_modelPart.Get();
    case 2: return SmallBuilding_2_modelPart.Get();
    case 3: return SmallBuilding_3_modelPart.Get();
    case 4: return SmallBuilding_4_modelPart.Get();
    default: return nullptr;
  }
}

void BuildUI3D::Init(std::function<void(int32_t)> pCallback, int32_t pSlotType, int32_t /*pStartType*/) {
  // 1.
  if (di::Container* container = library::GameContainer::Container()) {
    // A service that is already set is kept, so one assigned before Init takes precedence over the
    // container's.
    if (!buildingAssetManager) buildingAssetManager = container->TryResolve<IBuildingAssetManager>();
    if (!gameData) gameData = container->TryResolve<IGameData>();
  }
  // 2.
  SetLayerNamed(BigBuilding_3.Get(), RENDER_STAGE_LAYER);
  SetInfoForBuilding = std::move(pCallback);
  // 3.
  buildingDataList.clear();
  const auto buildings = gameData ? gameData->Building() : nullptr;
  std::vector<const data::BuildingData*> rows;
  if (buildings) buildings->GetBuildingsForSlot(pSlotType, rows);
  for (const data::BuildingData* row : rows) {
    // The rows are copied by value, so the stage does not rely on the game data's pointers after
    // Init.
    if (row != nullptr) buildingDataList.push_back(*row);
  }
  // 4. The stage shows four buildings.
  newAngle = AngleWantedValue = 0.0F;
  // Position 3 is the one that belongs to angle 0, and it matches the large building put on the
  // render stage above. It shows list entry 3, while position 4 shows entry 4 % 4 = 0.
  selectedBuildingID = 3;
  initialized = buildingDataList.size() >= 4;
  if (!initialized) return;
  // The first model is requested at once, without waiting for the change phase that the flag below
  // starts.
  LoadSelected();
  isBuildingChanged = true;
}

void BuildUI3D::LoadSelected() {
  if (!initialized || !buildingAssetManager) return;
  const int32_t type = buildingDataList[static_cast<size_t>(EntryOf(selectedBuildingID))].Type;
  // The load may finish after the stage is gone, so the callback tests the life token before using
  // this. The type is also passed as the last argument, and OnModelLoaded takes the id it receives
  // as the building type.
  buildingAssetManager->LoadBuilding(type, 1, [this, alive = LifeToken()](engine::GameObject* pModel, int64_t pId) {
    if (!alive.expired()) OnModelLoaded(pModel, pId);
  }, type);
}

void BuildUI3D::OnModelLoaded(engine::GameObject* pModel, int64_t pTypeId) {
  if (pModel != nullptr) {
    if (auto* handler = pModel->GetComponentInChildren<PlayerBaseBuildingGraphicsHandler>(true)) {
      engine::Transform* graphics = handler->Graphics();
      engine::Transform* ground = handler->GroundPlane();
      const std::string name = pModel->name();
      if (graphics != nullptr) {
        graphics->gameObject()->SetName(name + "(Graphic)");
        if (ground != nullptr) {
          ground->gameObject()->SetName(name + "(GroundPlane)");
          ground->SetParent(graphics, true);
        }
        // The graphics must leave the model before Destroy below, or they would go with it. The
        // ground plane has been put under them by now and so survives too.
        graphics->SetParent(nullptr, true);
        SetLayerNamed(graphics->gameObject(), RENDER_STAGE_LAYER);
      }
    }
    engine::Destroy(pModel);
  }
  // This part also runs when no model arrived, so the texts still change. It uses the type of the
  // finished load, not the current selection, which may have moved on meanwhile.
  const auto type = static_cast<int32_t>(pTypeId);
  if (SetInfoForBuilding) SetInfoForBuilding(type);
  SetStageUI(type, GetSideType(type, false), GetSideType(type, true));
}

// Wrapping sets the angle outright, as (4 - 3) x 30 = 30, instead of subtracting, so repeated
// presses keep it within -60..30. A press during a running change phase does not rewind the delay:
// the phase ends on time with the latest selection.
void BuildUI3D::OnLeftArrowPress(bool) {
  if (selectedBuildingID <= 1) {
    selectedBuildingID = 4;
    AngleWantedValue = STEP_DEGREES;
  } else {
    --selectedBuildingID;
    AngleWantedValue -= STEP_DEGREES;
  }
  isBuildingChanged = true;
}

// Mirrors the left arrow: from position 4 the angle is set to (1 - 3) x 30 = -60.
void BuildUI3D::OnRightArrowPress(bool) {
  if (selectedBuildingID >= 4) {
    selectedBuildingID = 1;
    AngleWantedValue = -2.0F * STEP_DEGREES;
  } else {
    ++selectedBuildingID;
    AngleWantedValue += STEP_DEGREES;
  }
  isBuildingChanged = true;
}

int32_t BuildUI3D::GetSideType(int32_t pType, bool pRight) const {
  if (buildingDataList.size() < 4) return 0;
  size_t index = buildingDataList.size();
  for (size_t i = 0; i < buildingDataList.size(); ++i) {
    if (buildingDataList[i].Type == pType) {
      index = i;
      break;
    }
  }
  if (index == buildingDataList.size()) return buildingDataList[0].Type;
  // Adding 3 modulo 4 steps back by one without going negative: from index 0 the left neighbour is
  // entry 3 and the right one entry 1. This agrees with the positions, since position p shows
  // entry p % 4.
  return buildingDataList[(index + (pRight ? 1 : 3)) % 4].Type;
}

std::string BuildUI3D::BuildingName(const IGameData* pGameData, int32_t pType) {
  const auto buildings = pGameData != nullptr ? pGameData->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pType) : nullptr;
  return row != nullptr && row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get("LocNameReference")) : std::string();
}

void BuildUI3D::SetStageUI(int32_t pCenterType, int32_t pLeftType, int32_t pRightType) {
  const auto buildings = gameData ? gameData->Building() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (SelectedNameLabel.Get() != nullptr) SelectedNameLabel->SetText(BuildingName(gameData.get(), pCenterType));
  if (LeftBuildingNameLabel.Get() != nullptr) LeftBuildingNameLabel->SetText(BuildingName(gameData.get(), pLeftType));
  if (RightBuildingNameLabel.Get() != nullptr) RightBuildingNameLabel->SetText(BuildingName(gameData.get(), pRightType));
  int64_t amount = 0;
  std::string icon = NO_IMAGE;
  const data::BuildingData* centre = buildings ? buildings->GetBuildingByType(pCenterType) : nullptr;
  // Level 1 matches the level that LoadSelected requests. If the building, the level or its
  // production is absent, the defaults above are shown.
  const data::BuildingLevelData* level = centre != nullptr ? centre->GetLevelData(1) : nullptr;
  if (level != nullptr && level->producedPerHour) {
    for (const data::BoostableObtainable& produced : *level->producedPerHour) {
      // The first entry of this type decides both the amount and the icon; later ones are not
      // added up.
      if (produced.Type != 1) continue;
      if (produced.Amount) {
        di::Container* container = library::GameContainer::Container();
        const auto center = container != nullptr ? container->TryResolve<library::IDataCenter>() : nullptr;
        // Without a data center the boostable amount cannot be evaluated, so its plain Value is
        // shown.
        amount = center ? BoostableUtil::GetValue(*produced.Amount, *center) : produced.Amount->Value;
      }
      if (packages) icon = packages->GetFromObtainable(produced.Type, produced.SubType).Get("Icon", NO_IMAGE);
      break;
    }
  }
  if (SelectedStatLabel.Get() != nullptr) SelectedStatLabel->SetText(GameText::FormatGet("PER_HOUR_SYMBOL", GameText::GetAmountStringOf(amount)));
  if (SelectedBuildingIcon.Get() != nullptr) {
    if (!UIUtils::ChangeImageSprite(SelectedBuildingIcon.Get(), icon)) SelectedBuildingIcon->SetSprite(icon);
  }
}

// Shrinks a neighbour to a fifth of full size while it approaches the pose of pTarget. One call
// covers one frame's share, so Step repeats it throughout the change phase.
void BuildUI3D::Slide(int32_t pPosition, engine::Transform* pTarget, float pFactor) {
  engine::GameObject* big = Big(pPosition);
  if (big == nullptr || pTarget == nullptr) return;
  MoveToward(big->transform(), YawOf(pTarget->localRotation()), pTarget->localPosition(), {0.2F, 0.2F, 0.2F}, pFactor);
}

void BuildUI3D::Update() {
  const engine::Engine* current = engine::Engine::Current();
  Step(current != nullptr ? current->time().deltaTime() : 0.0F);
}

void BuildUI3D::Step(float pDeltaTime) {
  // 1.
  newAngle = LerpAngle(newAngle, AngleWantedValue, 6.0F * pDeltaTime);
  if (engine::Transform* ring = SmallBuildingRotateRoot.Get()) ring->SetLocalRotation(engine::Quaternion::Euler(0.0F, newAngle, 0.0F));
  // 2.
  for (int32_t position = 1; position <= 4; ++position) {
    if (!isBigBuildingAnim[static_cast<size_t>(position - 1)]) continue;
    // One pair of timers serves all four positions. The delay timer stays negative once it has run
    // out, so the building moves on each later frame until the end timer expires too; only then
    // are both refilled for the next entry animation.
    animDelayTimer -= pDeltaTime;
    if (animDelayTimer >= 0.0F) continue;
    if (engine::GameObject* big = Big(position)) MoveToward(big->transform(), 0.0F, {0.0F, 0.0F, 0.0F}, {1.0F, 1.0F, 1.0F}, 5.0F * pDeltaTime);
    animEndTimer -= pDeltaTime;
    if (animEndTimer < 0.0F) {
      isBigBuildingAnim.fill(false);
      animEndTimer = ANIM_END_SECONDS;
      animDelayTimer = ANIM_DELAY_SECONDS;
    }
  }
  if (!isBuildingChanged) return;
  // 3.
  const float factor = 5.0F * pDeltaTime;
  engine::Transform* left = BigBuildingEndPos_Left.Get();
  engine::Transform* right = BigBuildingEndPos_Right.Get();
  // Unlike the side names, the slides do not wrap: position 1 only has building 2 on its right and
  // position 4 only building 3 on its left.
  switch (selectedBuildingID) {
    case 1: Slide(2, right, factor); break;
    case 2: Slide(1, left, factor); Slide(3, right, factor); break;
    case 3: Slide(2, left, factor); Slide(4, right, factor); break;
    case 4: Slide(3, left, factor); break;
    default: break;
  }
  // 4.
  buildingChangeDelayTimer -= pDeltaTime;
  if (buildingChangeDelayTimer >= 0.0F) return;
  // The delay is refilled here and not on an arrow press, so the next change phase starts with the
  // full 0.75 s.
  buildingChangeDelayTimer = BUILDING_CHANGE_DELAY_SECONDS;
  engine::Transform* middle = BigBuildingEndPos_Mid.Get();
  // All four buildings are reset before the selected one is marked below. In the reverse order the
  // loop would undo its layer and shader.
  for (int32_t position = 1; position <= 4; ++position) {
    engine::GameObject* big = Big(position);
    SetLayerNamed(big, DEFAULT_LAYER);
    ChangeShader(SmallPart(position), SmallBuildingDefaultShader);
    if (big != nullptr && middle != nullptr) {
      big->transform()->SetLocalRotation(middle->localRotation());
      big->transform()->SetLocalPosition(middle->localPosition());
      big->transform()->SetLocalScale(middle->localScale());
    }
  }
  isBuildingChanged = false;
  SetLayerNamed(Big(selectedBuildingID), RENDER_STAGE_LAYER);
  LoadSelected();
  // The flag array counts from 0 and positions from 1. The arrows keep the selection within 1..4,
  // so the index stays within 0..3.
  isBigBuildingAnim[static_cast<size_t>(selectedBuildingID - 1)] = true;
  ChangeShader(SmallPart(selectedBuildingID), SmallBuildingSelectedShader);
}

}  // namespace vyk::quillon
