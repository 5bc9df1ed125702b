#include "platform/engine/PlayerPrefs.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/StoredFile.h"

namespace vyk::engine {

namespace {

constexpr std::string_view kFilter = "Engine";

// The preferences are a few hundred small entries (settings, saved blobs); a larger file is no
// preferences file of ours and is refused unread.
constexpr uintmax_t kMaxFileBytes = PlayerPrefs::MAX_FILE_BYTES;

// File layout: {"version": 1, "entries": {"<key>": {"type": "int"|"float"|"string", "value": ...}}}.
// Floats that JSON cannot hold (NaN, infinities) are written as the strings
// "NaN", "Infinity" and "-Infinity".
using Value = std::variant<int32_t, float, std::string>;

struct Store {
  bool loaded = false;
  std::string loadedFrom;  // the persistent data folder read from
  bool dirty = false;
  // The file exists but could not be read: it is kept, so nothing is saved over it.
  bool unreadable = false;
  std::map<std::string, Value, std::less<>> entries;
};

Store& S() {
  static Store store;
  return store;
}

std::filesystem::path PathIn(const std::string& pFolder) {
  return std::filesystem::path(pFolder) / std::string(PlayerPrefs::FILE_NAME);
}

nlohmann::json FloatToJson(float pValue) {
  if (std::isnan(pValue)) return "NaN";
  if (std::isinf(pValue)) return pValue > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(pValue);
}

bool FloatFromJson(const nlohmann::json& pJson, float& pOut) {
  if (pJson.is_number()) {
    // A finite number beyond the float range is no float of ours (and has no float value).
    const double v = pJson.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    pOut = static_cast<float>(v);
    return true;
  }
  if (pJson.is_string()) {
    const auto& s = pJson.get_ref<const std::string&>();
    if (s == "NaN") pOut = std::nanf("");
    else if (s == "Infinity") pOut = INFINITY;
    else if (s == "-Infinity") pOut = -INFINITY;
    else return false;
    return true;
  }
  return false;
}

// The only copy of what the player had must outlive the first save. A file that is refused
// whole moves to a dated name beside it ("PlayerPrefs.json.corrupt-20260101T120000Z", then "-2",
// "-3", ...); a file that loads without some of its entries stays where it is and a copy of its
// bytes (pCopy) is written under such a name. Returns where the original went, or the reason it
// could not be kept; then the file stays where it is and nothing is saved over it.
std::string KeepAside(Store& pStore, const std::filesystem::path& pPath, const std::string* pCopy) {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::string base = pPath.filename().string() + ".corrupt-" + fmt::format("{:%Y%m%dT%H%M%SZ}", now);
  std::string reason = "no free name";
  for (int attempt = 1; attempt <= 100; ++attempt) {
    const auto aside = pPath.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) continue;
    if (pCopy != nullptr) {
      if (StoredFile::Replace(aside, *pCopy, &reason, StoredFile::Access::Private)) {
        return fmt::format("a copy of the file was kept as '{}'", aside.string());
      }
    } else {
      std::filesystem::rename(pPath, aside, error);
      if (!error) return fmt::format("the file was kept as '{}'", aside.string());
      reason = error.message();
    }
    break;
  }
  pStore.unreadable = true;
  return fmt::format("the file could not be kept aside ({}); it is kept and not saved over", reason);
}

// A JSON integer that fits a 32-bit signed integer (an unsigned one above the signed 64-bit
// range too is refused, not wrapped).
bool Int32FromJson(const nlohmann::json& pJson, int32_t& pOut) {
  if (pJson.is_number_unsigned()) {
    const auto v = pJson.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT32_MAX)) return false;
    pOut = static_cast<int32_t>(v);
    return true;
  }
  if (!pJson.is_number_integer()) return false;
  const auto v = pJson.get<int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) return false;
  pOut = static_cast<int32_t>(v);
  return true;
}

void LoadFrom(Store& pStore, const std::string& pFolder) {
  pStore.entries.clear();
  pStore.dirty = false;
  pStore.loaded = true;
  pStore.loadedFrom = pFolder;
  pStore.unreadable = false;
  if (pFolder.empty()) return;
  const auto path = PathIn(pFolder);
  const auto refuseTooLarge = [&](uintmax_t pSize) {
    const std::string kept = KeepAside(pStore, path, nullptr);
    Debug::LogError(kFilter, fmt::format("Preferences file '{}' is too large ({} bytes, at most {}); starting with no "
                                         "preferences ({})",
                                         path.string(), pSize, kMaxFileBytes, kept));
  };
  // A file too large is refused before it is read.
  std::error_code sizeError;
  if (const auto size = std::filesystem::file_size(path, sizeError); !sizeError && size > kMaxFileBytes) {
    refuseTooLarge(size);
    return;
  }
  const StoredFile::ReadResult file = StoredFile::Read(path);
  if (file.status == StoredFile::Status::Missing) return;
  if (file.status == StoredFile::Status::Unreadable) {
    pStore.unreadable = true;
    Debug::LogError(kFilter, fmt::format("Preferences file {}; starting with the default preferences (the file is "
                                         "kept and not saved over)",
                                         file.error));
    return;
  }
  if (file.content.size() > kMaxFileBytes) {  // it grew after it was measured
    refuseTooLarge(file.content.size());
    return;
  }
  // The entries are read one level at a time: no walk of the document goes deeper.
  nlohmann::json doc = nlohmann::json::parse(file.content, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
    const std::string kept = KeepAside(pStore, path, nullptr);
    Debug::LogError(kFilter, fmt::format("Preferences file '{}' is corrupt; starting with no preferences ({})",
                                         path.string(), kept));
    return;
  }
  int bad = 0;
  for (const auto& [key, entry] : doc["entries"].items()) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string()) {
      ++bad;
      continue;
    }
    const auto& type = entry["type"].get_ref<const std::string&>();
    const auto& value = entry["value"];
    if (type == "int") {
      int32_t v = 0;
      if (!Int32FromJson(value, v)) {
        ++bad;
        continue;
      }
      pStore.entries[key] = v;
    } else if (type == "float") {
      float f = 0;
      if (!FloatFromJson(value, f)) {
        ++bad;
        continue;
      }
      pStore.entries[key] = f;
    } else if (type == "string" && value.is_string()) {
      pStore.entries[key] = value.get<std::string>();
    } else {
      ++bad;
    }
  }
  if (bad > 0) {
    // The next save writes the entries that were read; what was dropped lives on in the copy.
    const std::string kept = KeepAside(pStore, path, &file.content);
    if (!pStore.unreadable) pStore.dirty = true;
    Debug::LogError(kFilter, fmt::format("Preferences file '{}' has {} unreadable entries; they were skipped ({})",
                                         path.string(), bad, kept));
  }
}

Store& Loaded() {
  Store& store = S();
  const std::string& folder = Application::persistentDataPath();
  if (!store.loaded || store.loadedFrom != folder) LoadFrom(store, folder);
  return store;
}

template <class T>
const T* Find(std::string_view pKey) {
  Store& store = Loaded();
  auto it = store.entries.find(pKey);
  return it == store.entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view pKey, Value pValue) {
  Store& store = Loaded();
  auto it = store.entries.find(pKey);
  if (it == store.entries.end()) {
    store.entries.emplace(std::string(pKey), std::move(pValue));
  } else {
    it->second = std::move(pValue);
  }
  store.dirty = true;
}

}  // namespace

int32_t PlayerPrefs::GetInt(std::string_view pKey, int32_t pDefault) {
  const auto* v = Find<int32_t>(pKey);
  return v ? *v : pDefault;
}
void PlayerPrefs::SetInt(std::string_view pKey, int32_t pValue) { Put(pKey, pValue); }

float PlayerPrefs::GetFloat(std::string_view pKey, float pDefault) {
  const auto* v = Find<float>(pKey);
  return v ? *v : pDefault;
}
void PlayerPrefs::SetFloat(std::string_view pKey, float pValue) { Put(pKey, pValue); }

std::string PlayerPrefs::GetString(std::string_view pKey, std::string_view pDefault) {
  const auto* v = Find<std::string>(pKey);
  return v ? *v : std::string(pDefault);
}
void PlayerPrefs::SetString(std::string_view pKey, std::string_view pValue) { Put(pKey, std::string(pValue)); }

bool PlayerPrefs::HasKey(std::string_view pKey) {
  Store& store = Loaded();
  return store.entries.find(pKey) != store.entries.end();
}

void PlayerPrefs::DeleteKey(std::string_view pKey) {
  Store& store = Loaded();
  auto it = store.entries.find(pKey);
  if (it == store.entries.end()) return;
  store.entries.erase(it);
  store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& store = Loaded();
  if (!store.entries.empty()) store.dirty = true;
  store.entries.clear();
}

bool PlayerPrefs::Save() {
  Store& store = Loaded();
  if (store.loadedFrom.empty()) {
    Debug::LogError(kFilter, "Preferences could not be saved: no persistent data folder is set");
    return false;
  }
  if (store.unreadable) {
    Debug::LogError(kFilter, fmt::format("Preferences were not saved: '{}' could not be read and is kept",
                                         PathIn(store.loadedFrom).string()));
    return false;
  }
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : store.entries) {
    nlohmann::json entry;
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", FloatToJson(*f)}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    entries[key] = std::move(entry);
  }
  const nlohmann::json doc = {{"version", 1}, {"entries", std::move(entries)}};
  // Invalid UTF-8 in a key or value is replaced rather than failing the save.
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);

  const auto path = PathIn(store.loadedFrom);
  // A file the next start would refuse (and start from nothing) is never written: the file on
  // disk stays as it was and the changes stay in memory, unsaved.
  if (text.size() > kMaxFileBytes) {
    Debug::LogError(kFilter, fmt::format("Preferences were not saved: they would take {} bytes, more than the {} a start "
                                         "reads; '{}' is kept as it was",
                                         text.size(), kMaxFileBytes, path.string()));
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  // The preferences are the player's own: readable by the user only.
  if (!StoredFile::Replace(path, text, &error, StoredFile::Access::Private)) {
    Debug::LogError(kFilter, "Preferences were not saved: " + error);
    return false;
  }
  store.dirty = false;
  return true;
}

bool PlayerPrefs::HasUnsavedChanges() {
  const Store& store = S();
  return store.loaded && store.dirty;
}

void PlayerPrefs::Reload() { S() = Store{}; }

std::string PlayerPrefs::FilePath() {
  const std::string& folder = Application::persistentDataPath();
  return folder.empty() ? std::string() : PathIn(folder).string();
}

}  // namespace vyk::engine
