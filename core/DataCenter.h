#pragma once
// DataCenter: the shared data centre of the process (the contract is IDataCenter).
//
// One centre exists: Create makes it, the installer binds it as IDataCenter, Instance()
// reaches it. Containers are kept in publication order, which is the order of the leak
// listing.
//
// Main thread only; no lock.

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/IDataCenter.h"
#include "core/OrderedMap.h"

namespace vyk::library {

class DataCenter final : public IDataCenter {
 public:
  static constexpr std::string_view DEBUG_FILTER = "Utility";

  ~DataCenter() override;

  static void Create();
  static void Inject(std::shared_ptr<IDataCenter> pCenter);
  static void Destroy();
  static std::shared_ptr<IDataCenter> Instance();

  bool Remove(std::string_view pKey) override;
  // Disposes every container, then drops them. Afterwards the centre holds nothing and keeps
  // nothing: a look-up finds no container, a container made by a look-up (a late subscriber's or
  // unsubscriber's, a reader's) is not stored, and Remove answers false, so the objects that let
  // go of their subscriptions while the process shuts down do so without failing.
  void Dispose() override;
  std::shared_ptr<IDataContainer> FindContainer(std::string_view pKey) override;
  void StoreContainer(std::string_view pKey, std::shared_ptr<IDataContainer> pContainer) override;

  // Each container's non-empty listing followed by "\n".
  std::string GetAllListeners() const;
  // Logs "Leaked shared data listeners:\r" + GetAllListeners() when that is not empty; returns
  // the logged text ("" when nothing was logged).
  std::string PrintLeaks() const;

 private:
  // Developer builds check that the centre stays on the thread that made it.
  void CheckThread() const;

  OrderedMap<std::string, std::shared_ptr<IDataContainer>> dataMap;
  std::thread::id owner = std::this_thread::get_id();
  bool disposed = false;
};

}  // namespace vyk::library
