#pragma once
// BundleCache: the engine's asset-bundle cache, reduced to what the live update needs: which
// bundles are cached under which hash, the cache-or-download request for one bundle, and the
// download of a bundle manifest. The "server" side is a table of addresses the cache can reach
// (set by whoever stands in for the network, tests included) and, for every other address, the
// transport when one is set (the client's: HTTP and local files).
//
// A manifest fetched through the transport is a JSON document
//   { "bundles": { "<bundle name>": "<content hash>", ... } }
// or, as the manifest bundle's "AssetBundleManifest.json" holds it,
//   { "bundles": { "<bundle name>": { "hash": "<hash>", "dependencies": ["<name>", ...] }, ... } }
// anything else fails its request with an error naming the address.
//
// On disk (SetFolder): the cache is a folder of the device, one entry per bundle name and hash
// (or manifest version) at <folder>/<name>/<hash>, each a bundle folder with its index
// (platform/engine/BundleIndex.h). Requests the table does not serve are fetched by a
// BundleDownloader (http, https or a folder of the device): the entry appears whole or not at
// all, and a download whose index or files do not match their hashes fails and leaves the cache
// as it was. Names and hashes that are no single safe path segment fail their request at once.
// A manifest request reads "AssetBundleManifest.json" of the manifest bundle at its address (a
// local file is read as the manifest document itself). Entries survive the process.
//
// Guarantees:
//   - A request never completes inside the call that makes it: requests in flight complete on
//     the next Pump() (the engine's per-frame progress), all of them at once; a request that
//     went to the transport completes on the first Pump() after its transfer has ended.
//   - CacheOrDownload of a name already cached under the same hash completes on the next Pump()
//     without a download (it is not listed in DownloadedUrls()).
//   - A download succeeds only when its address is served (a served manifest is a bundle too); it then marks the name cached under
//     the requested hash. An unreachable address fails the request with an error text and
//     leaves the cache as it was.
//   - MaxInFlight() is the highest number of requests that were in flight at one time.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <filesystem>

#include "platform/engine/BundleDownloader.h"

namespace vyk::engine {

// How the cache reaches addresses its table does not serve. A transfer starts when it is made
// and is polled from Pump() until it is done.
class IBundleTransport {
 public:
  class Transfer {
   public:
    virtual ~Transfer() = default;
    virtual bool IsDone() const = 0;
    // Valid once done: empty on success.
    virtual const std::string& Error() const = 0;
    virtual const std::string& Body() const = 0;
  };
  virtual ~IBundleTransport() = default;
  virtual std::unique_ptr<Transfer> Fetch(const std::string& pUrl) = 0;
};

// Bundle names and their content hashes, as a manifest bundle lists them.
struct AssetBundleManifest {
  static constexpr const char* FILE_NAME = "AssetBundleManifest.json";
  std::map<std::string, std::string> bundles;
  // Each bundle's direct dependencies, for the bundles that have any.
  std::map<std::string, std::vector<std::string>> dependencies;

  std::vector<std::string> GetAllAssetBundles() const;
  // Empty when the manifest does not list the bundle.
  std::string GetAssetBundleHash(const std::string& pName) const;
  // The bundle's dependencies and theirs, each once, nearest first; a cycle ends the walk.
  std::vector<std::string> GetAllDependencies(const std::string& pName) const;
};

class BundleCache {
 public:
  class Request {
   public:
    bool IsDone() const { return done; }
    // Empty on success.
    const std::string& error() const { return errorText; }
    // The downloaded manifest, for a manifest request that succeeded.
    const std::optional<AssetBundleManifest>& manifest() const { return downloadedManifest; }

   private:
    friend class BundleCache;
    bool done = false;
    std::string errorText;
    std::optional<AssetBundleManifest> downloadedManifest;
    std::string url, name, hash;
    bool isManifest = false;
    bool checkHash = true;
    std::unique_ptr<IBundleTransport::Transfer> transfer;
    std::unique_ptr<BundleDownloader> download;
  };

  // The transport for addresses the table does not serve; null for none (they fail).
  void SetTransport(std::shared_ptr<IBundleTransport> pTransport) { transport = std::move(pTransport); }
  // Keeps the cache on disk below pFolder (see above); empty keeps it in memory.
  void SetFolder(std::filesystem::path pFolder) { folder = std::move(pFolder); }
  const std::filesystem::path& Folder() const { return folder; }

  // The manifest document above; throws std::runtime_error naming the fault.
  static AssetBundleManifest ParseManifest(const std::string& pText);

  // What the network serves.
  void ServeBundle(const std::string& pUrl);
  void ServeManifest(const std::string& pUrl, AssetBundleManifest pManifest);
  void StopServing(const std::string& pUrl);

  // The cache itself.
  void SetCached(const std::string& pName, const std::string& pHash);
  std::optional<std::string> CachedHash(const std::string& pName) const;
  bool IsCached(const std::string& pName, const std::string& pHash) const;
  // The folder of an entry on disk, none when the cache holds no such entry there.
  std::optional<std::filesystem::path> CachedFolder(const std::string& pName, const std::string& pHash) const;
  // The manifest of a manifest bundle cached under its version, none when absent or unreadable.
  std::optional<AssetBundleManifest> CachedManifest(const std::string& pName, int32_t pVersion) const;
  // Forgets every entry that pKept (name -> hash) does not name under its hash and removes it
  // from the folder, together with the staging folders that downloads stopped midway left
  // behind (".partial-*" beside the entries, ".manifests"); a name folder left empty goes too.
  // Only folders below the cache folder are removed, never what a symbolic link points at. With
  // a request in flight the folder is left alone. Gives the number of folders removed.
  int32_t RemoveEntriesOtherThan(const std::map<std::string, std::string>& pKept);

  std::shared_ptr<Request> CacheOrDownload(const std::string& pUrl, const std::string& pName, const std::string& pHash);
  std::shared_ptr<Request> DownloadManifest(const std::string& pUrl);
  // Caches the manifest bundle at pUrl under its version (no hash to check the index against).
  std::shared_ptr<Request> CacheManifestVersion(const std::string& pUrl, const std::string& pName, int32_t pVersion);

  // Completes every request in flight.
  void Pump();
  // Drops a request in flight without completing it (a running download is cancelled; nothing
  // of it enters the cache). A finished or unknown request is ignored.
  void Abandon(const std::shared_ptr<Request>& pRequest);

  int32_t InFlight() const { return static_cast<int32_t>(inFlight.size()); }
  int32_t MaxInFlight() const { return maxInFlight; }
  // Addresses actually fetched (cache hits excluded), in request order.
  const std::vector<std::string>& DownloadedUrls() const { return downloadedUrls; }

 private:
  std::set<std::string> servedBundles;
  std::map<std::string, AssetBundleManifest> servedManifests;
  std::map<std::string, std::string> cached;
  std::vector<std::shared_ptr<Request>> inFlight;
  std::vector<std::string> downloadedUrls;
  int32_t maxInFlight = 0;
  std::shared_ptr<IBundleTransport> transport;
  std::filesystem::path folder;
  uint64_t manifestDownloads = 0;

  bool IsServed(const std::string& pUrl) const;
  void Track(const std::shared_ptr<Request>& pRequest);
  // Completes a request whose address the table serves (or that nothing serves).
  void CompleteFromTable(Request& pRequest);
  void CompleteFromTransfer(Request& pRequest);
  void CompleteFromDownload(Request& pRequest);
};

}  // namespace vyk::engine
