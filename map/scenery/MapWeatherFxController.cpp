/*
 * Builds a square grid of weather instances once in Awake and turns them into one scene fog each
 * frame. The static helpers do the grid arithmetic: FindRing and the length functions place the
 * squares, while the two interpolation functions choose the four squares to blend and their
 * weights. Update first steps the squares and then samples the fog, so an effect chosen in a frame
 * already counts in that frame's fog. Everything depends on InitializeVariables having found at
 * least one ring; otherwise the grid stays empty and Update returns at once.
 */
#include "map/scenery/MapWeatherFxController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MathEx.h"
#include "log/Debug.h"
#include "map/camera/MapCameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {

// Floor, not truncation, keeps the result from 0 up to 1 for negative input as well: -0.25 gives
// 0.75.
float Fraction(float pValue) { return pValue - std::floor(pValue); }

}  // namespace

// Coordinates past the middle are mirrored back, and the smaller distance to the border decides
// the ring. With 3 rings the grid is 5 x 5: (1, 3) mirrors to (1, 1), giving ring 2 - 1 = 1, while
// the centre (2, 2) gives ring 0 and the corner (0, 4) ring 2.
int MapWeatherFxController::FindRing(int pX, int pY, int pRingCount) {
  const int squares = 2 * pRingCount - 1;
  if (pX < 0 || pY < 0 || pX >= squares || pY >= squares) return -1;
  const int dx = pX < pRingCount ? pX : 2 * pRingCount - 2 - pX;
  const int dy = pY < pRingCount ? pY : 2 * pRingCount - 2 - pY;
  return pRingCount - 1 - std::min(dx, dy);
}

// The rings run inwards to the centre and out again: with 3 rings, squares 0 to 4 take the widths
// of rings 2, 1, 0, 1, 2. A square outside the grid has width 0, so it adds nothing to GetLength.
float MapWeatherFxController::ColumnWidth(int pSquare, const MapWeatherFxRingDefinition& pDefinition) {
  const int n = static_cast<int>(pDefinition.rings.size());
  const int ring = pSquare < n ? n - 1 - pSquare : pSquare - n + 1;
  if (ring < 0 || ring >= n) return 0.0F;
  return pDefinition.rings[static_cast<size_t>(ring)].width;
}

float MapWeatherFxController::GetLength(int pSquare, const MapWeatherFxRingDefinition& pDefinition) {
  float length = 0.0F;
  for (int s = 0; s < pSquare; ++s) length += ColumnWidth(s, pDefinition);
  return length;
}

// With ring widths 10, 20 and 30 from the centre out, square (1, 1) lies in ring 1 and starts at
// 30 on both axes, so its centre is (40, 0, 40).
engine::Vector3 MapWeatherFxController::GetWeatherInstanceCenter(int pX, int pY,
                                                                 const MapWeatherFxRingDefinition& pDefinition) {
  const int ring = FindRing(pX, pY, static_cast<int>(pDefinition.rings.size()));
  const float w = ring >= 0 ? pDefinition.rings[static_cast<size_t>(ring)].width : 0.0F;
  return {GetLength(pX, pDefinition) + w / 2.0F, 0.0F, GetLength(pY, pDefinition) + w / 2.0F};
}

// Picks the squares whose centres enclose the point on each axis. With 5 squares, 0.42 scales to
// 2.1, in the first half of square 2, so the corners are squares 1 and 2; 0.5 scales to 2.5 and
// gives 2 and 3. Clamping makes both corners equal at the border, so the returned size is 1 or 0
// on each axis.
library::Rectangle MapWeatherFxController::GetFogInterpolationArea(int pSquareLength, engine::Vector2 pPosition) {
  if (pSquareLength < 1) return {};
  const float fx = static_cast<float>(pSquareLength) * pPosition.x;
  const float fy = static_cast<float>(pSquareLength) * pPosition.y;
  const library::Point2D cell{static_cast<int32_t>(std::floor(fx)), static_cast<int32_t>(std::floor(fy))};
  const library::Point2D offset{Fraction(fx) < 0.5F ? -1 : 0, Fraction(fy) < 0.5F ? -1 : 0};
  const library::Point2D low{0, 0};
  const library::Point2D high{pSquareLength - 1, pSquareLength - 1};
  const library::Point2D topLeft = library::MathEx::Clamp(cell + offset, low, high);
  const library::Point2D bottomRight = library::MathEx::Clamp(cell + library::Point2D{1, 1} + offset, low, high);
  return {topLeft, bottomRight - topLeft};
}

// Must agree with GetFogInterpolationArea: subtracting half a square measures from square centres,
// so 0.42 of 5 squares gives 2.1 - 0.5 = 1.6, a weight of 0.6 towards square 2. The lower limit of
// 0 stops the first half square from wrapping, where -0.25 would become 0.75.
engine::Vector2 MapWeatherFxController::GetInterpolationValue(int pSquareLength, engine::Vector2 pPosition) {
  const float tx = std::fmax(static_cast<float>(pSquareLength) * pPosition.x - 0.5F, 0.0F);
  const float ty = std::fmax(static_cast<float>(pSquareLength) * pPosition.y - 0.5F, 0.0F);
  return {Fraction(tx), Fraction(ty)};
}

// Runs its work only once. An early return leaves areVariablesInitialized false, which is what
// Awake tests before it reads the definition. Three rings with a ring 0 width of 10 give 5 squares
// and a total length of 50.
void MapWeatherFxController::InitializeVariables() {
  if (areVariablesInitialized || !weatherFxDefinition || weatherFxDefinition->rings.empty()) return;
  const auto& rings = weatherFxDefinition->rings;
  ringCount = static_cast<int>(rings.size());
  squareCount = 2 * ringCount - 1;
  squareTotalLength = static_cast<float>(squareCount) * rings.front().width;
  areVariablesInitialized = true;
}

void MapWeatherFxController::Awake() {
  SceneComponentBase::Awake();
  InitializeVariables();
  if (!areVariablesInitialized) {
    Debug::LogWarning(LOG_FILTER, "Map weather: the definition has no rings; no weather is built.");
    return;
  }
  const MapWeatherFxRingDefinition& definition = *weatherFxDefinition;
  for (int ring = 0; ring < ringCount; ++ring) {
    if (definition.rings[static_cast<size_t>(ring)].weatherFx.empty()) {
      Debug::LogWarning(LOG_FILTER, fmt::format("Map weather: ring {} has no effects; its squares keep its default fog.", ring));
    }
  }
  weatherFxInstances.clear();
  weatherFxInstances.resize(static_cast<size_t>(squareCount));
  for (int x = 0; x < squareCount; ++x) {
    auto& column = weatherFxInstances[static_cast<size_t>(x)];
    column.resize(static_cast<size_t>(squareCount));
    for (int y = 0; y < squareCount; ++y) {
      engine::GameObject* square = engine::GameObject::Create(fmt::format("{}{}_{}", INSTANCE_PREFIX, x, y));
      // The square is placed before it gets its parent, because the centres are computed from the
      // world origin and not from this object's transform.
      square->transform()->SetPosition(GetWeatherInstanceCenter(x, y, definition) + effectOffset);
      square->transform()->SetParent(transform(), true);
      const int ring = FindRing(x, y, ringCount);
      column[static_cast<size_t>(y)] =
          std::make_unique<MapWeatherFxInstance>(definition.rings[static_cast<size_t>(ring)], square);
    }
  }
  engine::RenderSettings::SetFog(true);
  Debug::Log(LOG_FILTER, fmt::format("Map weather: {} x {} squares in {} rings over {} units.", squareCount, squareCount,
                                     ringCount, squareTotalLength));
}

// Null before the grid is built and for any index outside it; GetFog then uses a default FogData
// for that corner.
MapWeatherFxInstance* MapWeatherFxController::Instance(int pX, int pY) const {
  if (pX < 0 || pY < 0 || pX >= static_cast<int>(weatherFxInstances.size())) return nullptr;
  const auto& column = weatherFxInstances[static_cast<size_t>(pX)];
  return pY < static_cast<int>(column.size()) ? column[static_cast<size_t>(pY)].get() : nullptr;
}

void MapWeatherFxController::Update() {
  if (weatherFxInstances.empty()) return;
  for (auto& column : weatherFxInstances) {
    for (auto& square : column) {
      if (square) square->Step();
    }
  }
  UpdateFog();
}

// The length test prevents a division by zero before initialization. Clamping holds the sample at
// the border when the view leaves the grid: with a total length of 50, a centre of (20, 60)
// becomes (0.4, 1).
engine::Vector2 MapWeatherFxController::FogPosition() const {
  if (!cameraController || squareTotalLength <= 0.0F) return engine::Vector2::zero();
  const engine::Vector2 centre = cameraController->GetViewAreaCenterPoint();
  return {std::clamp(centre.x / squareTotalLength, 0.0F, 1.0F), std::clamp(centre.y / squareTotalLength, 0.0F, 1.0F)};
}

FogData MapWeatherFxController::GetFog(engine::Vector2 pPositionInMapNormalized) const {
  const library::Rectangle area = GetFogInterpolationArea(squareCount, pPositionInMapNormalized);
  const engine::Vector2 t = GetInterpolationValue(squareCount, pPositionInMapNormalized);
  const auto fogAt = [this](library::Point2D pCell) {
    const MapWeatherFxInstance* square = Instance(pCell.x, pCell.y);
    return square != nullptr ? square->GetFog() : FogData{};
  };
  const FogData topLeft = fogAt(area.TopLeft);
  const FogData topRight = fogAt(area.TopRight());
  const FogData bottomLeft = fogAt(area.BottomLeft());
  const FogData bottomRight = fogAt(area.BottomRight());
  // Blends along x in both rows first, then between the rows along y. With 5 squares and the
  // position (0.42, 0.5) the weights are 0.6 and 0, so the result is 40% of square (1, 2) and 60%
  // of square (2, 2).
  const FogData top = FogData::Lerp(topLeft, topRight, t.x);
  const FogData bottom = FogData::Lerp(bottomLeft, bottomRight, t.x);
  return FogData::Lerp(top, bottom, t.y);
}

void MapWeatherFxController::UpdateFog() {
  const FogData fog = GetFog(FogPosition());
  engine::RenderSettings::SetFogColor(fog.color);
  engine::RenderSettings::SetFogStartDistance(fog.near);
  engine::RenderSettings::SetFogEndDistance(fog.far);
}

}  // namespace vyk::quillon::map
