/*
 * Passes changes of the two selection records on to subscribed listeners. Subscribe stores a
 * listener and registers both record callbacks with the data centre when they are not registered
 * yet; a change of either record then enters through its own handler and reaches the listeners
 * through Notify. Unsubscribe of the last listener, or destruction, takes the registrations back.
 * Without a data centre the feed still hands out tokens, but reads give null and it does not
 * listen.
 */
#include "map/model/WorldSelectionFeed.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace vyk::quillon::map {

namespace {
using BaseCallback = library::DataContainer<PlayerBaseSelectionSharedData>::Callback;
using MapCallback = library::DataContainer<MapSelectionSharedData>::Callback;
}  // namespace

WorldSelectionFeed::WorldSelectionFeed(std::shared_ptr<library::IDataCenter> pDataCenter)
    : dataCenter(std::move(pDataCenter)) {}

// The registered callbacks point at this object, so they have to be withdrawn before it is gone.
WorldSelectionFeed::~WorldSelectionFeed() { StopListening(); }

std::shared_ptr<IBaseSelectionView> WorldSelectionFeed::CurrentBaseSelection() const {
  return dataCenter ? dataCenter->GetDataAs<IBaseSelectionView>(PlayerBaseSelectionSharedData::DATA_KEY) : nullptr;
}

std::shared_ptr<IMapSelectionView> WorldSelectionFeed::CurrentMapSelection() const {
  return dataCenter ? dataCenter->GetDataAs<IMapSelectionView>(MapSelectionSharedData::KEY) : nullptr;
}

// An empty listener still uses up a token but is not stored, so Unsubscribe with that token finds
// nothing and returns.
IWorldSelectionFeed::Token WorldSelectionFeed::Subscribe(Listener pListener) {
  const Token token = nextToken++;
  if (pListener) listeners.emplace(token, std::make_shared<Listener>(std::move(pListener)));
  if (!listeners.empty()) StartListening();
  return token;
}

void WorldSelectionFeed::Unsubscribe(Token pToken) {
  if (listeners.erase(pToken) == 0) return;
  if (listeners.empty()) StopListening();
}

void WorldSelectionFeed::OnBaseSelectionChanged(const std::shared_ptr<PlayerBaseSelectionSharedData>& pSelection) {
  Notify(pSelection, nullptr);
}

void WorldSelectionFeed::OnMapSelectionChanged(const std::shared_ptr<MapSelectionSharedData>& pSelection) {
  Notify(nullptr, pSelection);
}

void WorldSelectionFeed::Notify(const std::shared_ptr<IBaseSelectionView>& pBase,
                                const std::shared_ptr<IMapSelectionView>& pMap) {
  // Listeners may subscribe or unsubscribe while being called, which changes the map, so the loop
  // runs over a snapshot of it.
  std::vector<std::pair<Token, std::weak_ptr<Listener>>> current;
  current.reserve(listeners.size());
  for (const auto& [token, listener] : listeners) current.emplace_back(token, listener);
  for (const auto& [token, weak] : current) {
    // Removed meanwhile (its window was torn down by an earlier listener): skip it.
    if (listeners.find(token) == listeners.end()) continue;
    // The locked pointer keeps the callable alive until it returns, even when the listener
    // unsubscribes itself during the call.
    if (const std::shared_ptr<Listener> listener = weak.lock()) (*listener)(pBase, pMap);
  }
}

void WorldSelectionFeed::StartListening() {
  if (listening || !dataCenter) return;
  dataCenter->RegisterOnDataChanged<PlayerBaseSelectionSharedData>(
      PlayerBaseSelectionSharedData::DATA_KEY, BaseCallback::From(this, &WorldSelectionFeed::OnBaseSelectionChanged));
  dataCenter->RegisterOnDataChanged<MapSelectionSharedData>(
      MapSelectionSharedData::KEY, MapCallback::From(this, &WorldSelectionFeed::OnMapSelectionChanged));
  listening = true;
}

void WorldSelectionFeed::StopListening() {
  if (!listening) return;
  // Cleared before the calls that can throw, so the feed counts as not listening even when the
  // data centre is already disposed.
  listening = false;
  try {
    // The callbacks are built from the same object and methods as in StartListening; change both
    // places together.
    dataCenter->UnregisterOnDataChanged<PlayerBaseSelectionSharedData>(
        PlayerBaseSelectionSharedData::DATA_KEY, BaseCallback::From(this, &WorldSelectionFeed::OnBaseSelectionChanged));
    dataCenter->UnregisterOnDataChanged<MapSelectionSharedData>(
        MapSelectionSharedData::KEY, MapCallback::From(this, &WorldSelectionFeed::OnMapSelectionChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

}  // namespace vyk::quillon::map
