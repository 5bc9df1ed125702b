/*
 * Brings one bundle folder into place from the network or from the device. Perform runs Run once,
 * on the worker thread for http and https sources and inside the constructor for others, then
 * publishes the error text and the done flag. Run fetches and checks the index, fetches each
 * listed file into a staging folder beside the target, and renames that folder as its last step.
 * Fetch reads a single file by either route. The cancel flag is the owner's one signal to a
 * running worker.
 */
#include "platform/engine/BundleDownloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/engine/CurlTransfer.h"
#include "platform/engine/WebAddress.h"

namespace vyk::engine {
namespace {

namespace fs = std::filesystem;

// Workers of several downloads can arrive here together; call_once lets one initialise libcurl
// while the others wait.
void EnsureCurlInitialized() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "file:" followed by a path of the device (with its leading slashes), or the path itself.
std::string LocalPath(const std::string& pSource) {
  constexpr std::string_view kFile = "file:";
  return pSource.rfind(kFile, 0) == 0 ? pSource.substr(kFile.size()) : pSource;
}

std::string Join(const std::string& pBase, const std::string& pName) {
  if (!pBase.empty() && (pBase.back() == '/' || pBase.back() == '\\')) return pBase + pName;
  return pBase + "/" + pName;
}

// The close comes before the test because buffered bytes may reach the disk only then, and a
// failed flush shows in the stream state.
bool WriteFile(const fs::path& pPath, const std::string& pBytes) {
  std::ofstream out(pPath, std::ios::binary | std::ios::trunc);
  out.write(pBytes.data(), static_cast<std::streamsize>(pBytes.size()));
  out.close();
  return static_cast<bool>(out);
}

std::atomic<uint64_t> stagingCounter{0};

}  // namespace

std::optional<std::string> BundleDownloader::Fetch(const std::string& pUrl, uint64_t pLimit, const Options& pOptions,
                                                   const std::atomic<bool>& pCancelled, std::string& pError) {
  std::string body;
  if (!WebAddress::IsHttp(pUrl)) {
    const fs::path path(LocalPath(pUrl));
    std::error_code failure;
    if (!fs::is_regular_file(path, failure)) {
      pError = "Cannot read " + path.string();
      return std::nullopt;
    }
    // The size is checked before anything is read, so an oversized local file is not loaded into
    // memory.
    const auto size = fs::file_size(path, failure);
    if (failure || size > pLimit) {
      pError = failure ? "Cannot read " + path.string() : path.string() + " is larger than " + std::to_string(pLimit) + " bytes";
      return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
      pError = "Cannot read " + path.string();
      return std::nullopt;
    }
    return bytes.str();
  }
  EnsureCurlInitialized();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    pError = "Could not create the HTTP request";
    return std::nullopt;
  }
  CurlBodySink sink{&body, pLimit, false, &pCancelled};
  char curlError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, pUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  SetBoundedTransferOptions(curl, sink, pOptions.connectTimeout, pOptions.fileTimeout, curlError);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Tested ahead of the curl result so that an oversized body is reported with its limit and not
  // as a general transfer error.
  if (sink.tooLarge) {
    pError = pUrl + " is larger than " + std::to_string(pLimit) + " bytes";
  } else if (result != CURLE_OK) {
    pError = (curlError[0] != '\0' ? std::string(curlError) : std::string(curl_easy_strerror(result))) + ": " + pUrl;
  } else if (status >= 400) {
    pError = "HTTP " + std::to_string(status) + ": " + pUrl;
  } else {
    return body;
  }
  return std::nullopt;
}

BundleDownloader::BundleDownloader(std::string pSource, fs::path pTarget, std::optional<std::string> pExpectedHash,
                                   Options pOptions)
    : source(std::move(pSource)), target(std::move(pTarget)), expectedHash(std::move(pExpectedHash)), options(pOptions) {
  // A folder of the device is copied at once (like the engine's local loads); a transfer over
  // the network runs on its own thread.
  if (!WebAddress::IsHttp(source)) {
    Perform();
    return;
  }
  // Started in the body, once the members are initialised, because Perform uses them from the new
  // thread at once.
  worker = std::thread([this] { Perform(); });
}

// The flag is set before the join so that the worker can stop early; a std::thread destroyed while
// still joinable would end the process.
BundleDownloader::~BundleDownloader() {
  cancelled.store(true);
  if (worker.joinable()) worker.join();
}

// An exception leaving a thread's function would terminate the process, so it becomes error text
// here. The text is stored before done: the release store pairs with the acquire load in IsDone(),
// so a reader that sees done also sees the final text.
void BundleDownloader::Perform() {
  std::string failure;
  try {
    failure = Run();
  } catch (const std::exception& unexpected) {
    failure = std::string("Bundle download failed: ") + unexpected.what();
  }
  error = std::move(failure);
  done.store(true, std::memory_order_release);
}

std::string BundleDownloader::Run() {
  std::string failure;
  auto indexBytes = Fetch(Join(source, BundleIndex::FILE_NAME), 1024 * 1024, options, cancelled, failure);
  if (!indexBytes) return failure;
  // The hash covers the raw bytes and is compared before they are parsed. Sha256Hex writes lower
  // case, so an expected hash in upper case does not match.
  if (expectedHash && Sha256Hex(*indexBytes) != *expectedHash) {
    return "The bundle index at " + source + " does not have the hash " + *expectedHash;
  }
  BundleIndex index;
  try {
    index = BundleIndex::Parse(*indexBytes);
  } catch (const BundleIndexError& refused) {
    return "Invalid bundle index at " + source + ": " + refused.what();
  }

  std::error_code fsError;
  fs::create_directories(target.parent_path(), fsError);
  // For the target "ui/ab12", process 4321 and counter 7 this gives "ui/.partial-ab12-4321-7".
  // Sharing the target's parent folder lets the final rename move the folder without copying.
  const fs::path staging = target.parent_path() / (".partial-" + target.filename().string() + "-" +
                                                   std::to_string(::getpid()) + "-" + std::to_string(++stagingCounter));
  fs::remove_all(staging, fsError);
  if (!fs::create_directory(staging, fsError)) return "Cannot create " + staging.string();
  auto discard = [&](std::string pWhy) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return pWhy;
  };
  for (const auto& file : index.files) {
    if (cancelled.load()) return discard("Bundle download cancelled: " + source);
    // The listed size doubles as the limit, so a longer file fails inside Fetch and a shorter one
    // at the comparison below.
    auto bytes = Fetch(Join(source, file.name), file.size, options, cancelled, failure);
    if (!bytes) return discard(failure);
    if (bytes->size() != file.size) {
      return discard("The file '" + file.name + "' of " + source + " has " + std::to_string(bytes->size()) +
                     " bytes, its index says " + std::to_string(file.size));
    }
    if (Sha256Hex(*bytes) != file.sha256) {
      return discard("The file '" + file.name + "' of " + source + " does not match its SHA-256");
    }
    if (!WriteFile(staging / file.name, *bytes)) return discard("Cannot write " + (staging / file.name).string());
  }
  if (!WriteFile(staging / BundleIndex::FILE_NAME, *indexBytes)) return discard("Cannot write the index of " + source);
  // On POSIX a rename onto a folder that has content fails, which is how a finished copy at the
  // target is noticed; discard("") then returns the empty text that means success.
  fs::rename(staging, target, fsError);
  if (fsError) {
    // Another download put the same bundle in place first: that copy serves.
    std::error_code exists;
    if (fs::is_regular_file(target / BundleIndex::FILE_NAME, exists)) return discard("");
    return discard("Cannot move the bundle into " + target.string() + ": " + fsError.message());
  }
  return "";
}

}  // namespace vyk::engine
