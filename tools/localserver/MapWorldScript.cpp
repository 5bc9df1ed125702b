#include "tools/localserver/MapWorldScript.h"

#include "codec/DocumentCodec.h"

namespace vyk::localserver {

namespace {

using Json = nlohmann::ordered_json;

int32_t IntAt(const Json& pObject, const char* pKey, const char* pField) {
  if (!pObject.is_object() || !pObject.contains(pKey)) return 0;
  const Json& point = pObject[pKey];
  if (!point.is_object() || !point.contains(pField) || !point[pField].is_number_integer()) return 0;
  return point[pField].get<int32_t>();
}

template <class List>
void CopyInside(const List& pFrom, List& pTo, int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) {
  for (const auto& entry : pFrom) {
    if (!entry.Basic) continue;
    const auto& cell = *entry.Basic;
    if (cell.CellX >= pLeft && cell.CellX < pRight && cell.CellY >= pTop && cell.CellY < pBottom) pTo.push_back(entry);
  }
}

std::vector<uint8_t> FrameOf(const MapWorldScript::MapViewData& pView, int32_t pSequenceId) {
  const codec::BinaryBody body = codec::EncodeBinaryBody(codec::BinaryDocument(pView));
  return GameProtocol::MakeBinaryFrame(static_cast<uint16_t>(body.messageType), pSequenceId,
                                       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.body.data()), body.body.size()), false);
}

}  // namespace

MapWorldScript::MapWorldScript(MapViewData pWorld) : world(std::move(pWorld)) {}

MapWorldScript::MapViewData MapWorldScript::ViewOf(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) const {
  MapViewData view;
  view.UpdateType = static_cast<int32_t>(MapViewUpdateType::FullView);
  view.KingdomId = world.KingdomId;
  CopyInside(world.BaseBuildings, view.BaseBuildings, pLeft, pTop, pRight, pBottom);
  CopyInside(world.ResourceBuildings, view.ResourceBuildings, pLeft, pTop, pRight, pBottom);
  CopyInside(world.MarchingArmies, view.MarchingArmies, pLeft, pTop, pRight, pBottom);
  CopyInside(world.StationaryArmies, view.StationaryArmies, pLeft, pTop, pRight, pBottom);
  CopyInside(world.NeutralArmyCamps, view.NeutralArmyCamps, pLeft, pTop, pRight, pBottom);
  CopyInside(world.RelicCities, view.RelicCities, pLeft, pTop, pRight, pBottom);
  return view;
}

std::vector<uint8_t> MapWorldScript::Push(MapViewUpdateType pKind, MapViewData pEntities) {
  pEntities.UpdateType = static_cast<int32_t>(pKind);
  return FrameOf(pEntities, -1);
}

std::vector<ScriptedAction> MapWorldScript::Answer(const Json& pRequest) {
  const int32_t id = pRequest.contains("id") && pRequest["id"].is_number_integer() ? pRequest["id"].get<int32_t>() : -1;
  const MapViewData view = ViewOf(IntAt(pRequest, "topLeft", "x"), IntAt(pRequest, "topLeft", "y"),
                                  IntAt(pRequest, "bottomRight", "x"), IntAt(pRequest, "bottomRight", "y"));
  std::vector<uint8_t> frame = FrameOf(view, id);
  std::lock_guard guard(lock);
  if (delayNextReply.exchange(false)) {
    heldBack = std::move(frame);
    return {};
  }
  std::vector<ScriptedAction> actions{ScriptedAction::Raw(std::move(frame))};
  if (heldBack) {
    actions.push_back(ScriptedAction::Raw(std::move(*heldBack)));
    heldBack.reset();
  }
  return actions;
}

void MapWorldScript::Install(GameProtocol& pProtocol) {
  pProtocol.SetHandler("MapForViewNetRequest", [this](const Json& pRequest) { return Answer(pRequest); });
}

}  // namespace vyk::localserver
