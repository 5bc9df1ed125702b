/*
 * Keeps matched request and reply pairs in memory and mirrors them to the run's JSON file.
 * MessageReceived settles the file name, adds the pair to the history and calls Export, which
 * either appends the new records or rewrites the file, as StillOurs decides. The static members
 * share one process-wide State, whose count, path and size describe the last successful write.
 * SessionFileName may empty that history when the data folder changes, so it has to run before a
 * new record is added.
 */
#include "diag/devtools/NetworkMessageMonitor.h"

#if defined(VYK_DEBUG)

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BoundedJson.h"
#include "log/Debug.h"
#include "net/JsonMessageProcessor.h"
#include "platform/engine/Application.h"

namespace vyk::quillon::debug {

namespace {

struct State {
  std::vector<MessageHistoryData> history;
  // Records of the history already in the file; the file is rewritten when this is 0.
  size_t written = 0;
  // The file those records went to and its size after the last write: a file that is no longer
  // what this monitor wrote (another session's folder, removed or changed on disk) is rewritten
  // whole, never appended to.
  std::string writtenPath;
  std::uintmax_t writtenSize = 0;
};

// True only when appending is possible. A count of 0 answers before the disk is touched, and a
// missing file sets the error code and gives false instead of throwing.
bool StillOurs(const State& pState, const std::string& pPath) {
  if (pState.written == 0 || pState.writtenPath != pPath) return false;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(pPath, error);
  return !error && size == pState.writtenSize;
}

State& S() {
  static State state;
  return state;
}

// A null message becomes JSON null, so a record keeps both of its members. The ordered type keeps
// the members in the order in which they were rendered.
nlohmann::ordered_json MessageJson(const network::JsonMessageProcessor& pProcessor,
                                   const network::servermessages::BaseMessage* pMessage) {
  if (pMessage == nullptr) return nullptr;
  auto json = library::BoundedJson::Parse<nlohmann::ordered_json>(pProcessor.RenderForLog(*pMessage));
  // Erasing by key throws on JSON that is not an object, hence the check.
  if (json.is_object()) json.erase("$type");
  return json;
}

std::string RecordText(const MessageHistoryData& pRecord) {
  static const network::JsonMessageProcessor processor;
  nlohmann::ordered_json record;
  record["request"] = MessageJson(processor, pRecord.request.get());
  record["response"] = MessageJson(processor, pRecord.response.get());
  record["milliseconds"] = pRecord.milliseconds;
  // The replace handler writes U+FFFD for bytes that are not UTF-8; the default handler would
  // throw, and the export would fail on that record.
  std::string text = record.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Indented one level inside the array.
  std::string indented = "  ";
  // Line breaks inside strings are escaped by dump, so only layout breaks are seen here. "{\n
  // \"request\"" becomes "  {\n    \"request\"".
  for (char c : text) {
    indented.push_back(c);
    if (c == '\n') indented.append("  ");
  }
  return indented;
}

}  // namespace

// One tick is 100 ns, so nanoseconds are divided by 100 and seconds multiplied by 10,000,000. One
// second after the Unix epoch at offset 3600 gives the epoch's ticks + 10,000,000 + 36,000,000,000
// = 621,356,004,010,000,000.
int64_t NetworkMessageMonitor::LocalTicks(int64_t pUnixNanoseconds, int64_t pUtcOffsetSeconds) {
  constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  return UNIX_EPOCH_TICKS + pUnixNanoseconds / 100 + pUtcOffsetSeconds * 10'000'000;
}

const std::string& NetworkMessageMonitor::SessionFileName() {
  // Made at the first use; made again only if the persistent data folder changes (tools and
  // tests that switch folders), so a run always writes its own file.
  static std::string folder;
  static std::string name;
  const std::string& current = engine::Application::persistentDataPath();
  if (name.empty() || folder != current) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t ticks = LocalTicks(duration_cast<nanoseconds>(now.time_since_epoch()).count(), local.tm_gmtoff);
    // A new folder is a new run: its file starts with that run's own records.
    if (!name.empty()) S().history.clear();
    folder = current;
    name = (std::filesystem::path(current) / fmt::format("NetworkMessageMonitor_{}.json", ticks)).string();
    // With the count at 0, the next Export writes the new file whole instead of appending to it.
    S().written = 0;
  }
  return name;
}

// Goes by the ticks in the names, not by file times. Errors are taken as codes: a folder that
// cannot be read removes nothing, and a file that cannot be removed does not stop the others.
void NetworkMessageMonitor::RemoveOldFiles(const std::string& pFolder, const std::string& pCurrent) {
  namespace fs = std::filesystem;
  constexpr std::string_view PREFIX = "NetworkMessageMonitor_";
  constexpr std::string_view SUFFIX = ".json";
  std::vector<std::pair<int64_t, fs::path>> older;
  std::error_code error;
  for (fs::directory_iterator it(pFolder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The length test asks for at least one character between prefix and suffix, so the substr
    // below cannot underflow.
    if (it->path() == fs::path(pCurrent) || name.size() <= PREFIX.size() + SUFFIX.size() ||
        !name.starts_with(PREFIX) || !name.ends_with(SUFFIX)) {
      continue;
    }
    const std::string_view digits = std::string_view(name).substr(PREFIX.size(), name.size() - PREFIX.size() - SUFFIX.size());
    int64_t ticks = 0;
    const auto [end_, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
    // The whole middle part must be a number that fits 64 bits; a name such as
    // "NetworkMessageMonitor_12ab.json" is left alone.
    if (failure != std::errc() || end_ != digits.data() + digits.size()) continue;
    older.emplace_back(ticks, it->path());
  }
  if (older.size() < KEPT_FILES) return;
  std::sort(older.begin(), older.end());
  // Leaves KEPT_FILES - 1 others beside the current file. With 6 older files, i = 0 and 1 pass (1
  // + 4 < 6) and the two oldest go, so 4 remain.
  for (size_t i = 0; i + KEPT_FILES - 1 < older.size(); ++i) fs::remove(older[i].second, error);
}

void NetworkMessageMonitor::MessageReceived(
    const std::shared_ptr<network::servermessages::BaseResponseMessage>& pResponse,
    const network::RequestMessageCache::CachedRequest& pRequest, double pDeltaTime) {
  // Called for its effect: after a folder change it clears the old run's records. Left to Export,
  // that clearing would also drop the record added on the next line.
  SessionFileName();
  S().history.push_back({pRequest.Message, pResponse, pDeltaTime});
  Export();
}

void NetworkMessageMonitor::Export() {
  auto& state = S();
  if (state.history.size() == state.written) return;
  const std::string& path = SessionFileName();
  if (!StillOurs(state, path)) state.written = 0;
  try {
    if (state.written == 0) {
      // Old files are cleaned up only when this run's file does not exist yet, so a rewrite after
      // Clear does not scan the folder again.
      if (!std::filesystem::exists(path)) {
        RemoveOldFiles(std::filesystem::path(path).parent_path().string(), path);
      }
      std::string text = "[\n";
      for (size_t i = 0; i < state.history.size(); ++i) {
        text += RecordText(state.history[i]);
        text += i + 1 < state.history.size() ? ",\n" : "\n";
      }
      text += "]";
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << text;
      // Flushing here brings a write error to light before the records are counted as written.
      if (!out.flush()) throw std::runtime_error("cannot write " + path);
    } else {
      // The file ends with "\n]": the new records go in front of the closing bracket.
      std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
      if (!out) throw std::runtime_error("cannot open " + path);
      // Moves onto the closing "\n]". At least one record stands before it, so each new one can
      // start with a comma, and the new text is longer than the two bytes it covers.
      out.seekp(-2, std::ios::end);
      std::string text;
      for (size_t i = state.written; i < state.history.size(); ++i) text += ",\n" + RecordText(state.history[i]);
      text += "\n]";
      out << text;
      if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }
    // Reached only after a good flush, with the stream already closed by its scope. A throw above
    // skips it, so the same records are tried again by the next Export.
    state.written = state.history.size();
    std::error_code error;
    state.writtenPath = path;
    state.writtenSize = std::filesystem::file_size(path, error);
    // Without a known size StillOurs could not compare, so the next Export rewrites the file.
    if (error) state.written = 0;
  } catch (const std::exception& failure) {
    Debug::LogErrorWrapper(fmt::format("The message monitor could not write its file: {}", failure.what()), nullptr,
                           std::string_view("NETWORK"));
  }
}

// Hands out the live list, not a copy. The written count refers to its first records, so changing
// or removing those does not change what an append leaves in the file.
std::vector<MessageHistoryData>& NetworkMessageMonitor::GetHistoryData() { return S().history; }

void NetworkMessageMonitor::Clear() {
  S().history.clear();
  S().written = 0;
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
