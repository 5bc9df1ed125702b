/*
 * Filters log lines by name and hands those that pass to a replaceable sink. The filter list and
 * the sink share one State behind one mutex, and the public log calls all end in Write, which
 * decides under the lock and prints after releasing it. The mutex is not recursive, so code
 * holding it must not log: the filter methods leave their locked block before they report an
 * error.
 */
#include "diag/Debug.h"

#include <cstdio>
#include <mutex>

namespace vyk {
namespace {

struct Filter {
  std::string name;
  bool isEnabled = true;
};

struct State {
  std::mutex lock;
  std::vector<Filter> filters;
  Debug::Sink sink;
};

// Built on first use, so logging works even from the constructors of other static objects.
State& GetState() {
  static State state;
  return state;
}

// The caller must hold the lock for as long as it uses the result: the pointer leads into the
// vector, and adding or clearing filters can invalidate it.
Filter* FindFilter(State& pState, std::string_view pName) {
  for (auto& filter : pState.filters) {
    if (filter.name == pName) return &filter;
  }
  return nullptr;
}

void DefaultSink(LogLevel pLevel, std::string_view pFilter, std::string_view pText) {
  const char* level = pLevel == LogLevel::Error ? "E" : pLevel == LogLevel::Warning ? "W" : "I";
  // The views need not end in a null character, so each is printed with an explicit length.
  std::fprintf(stderr, "%s [%.*s] %.*s\n", level, static_cast<int>(pFilter.size()), pFilter.data(),
               static_cast<int>(pText.size()), pText.data());
}

}  // namespace

void Debug::AddFilter(std::string_view pFilterName, bool pIsEnabled) {
  // Only remembers the outcome; calling LogError inside the block would lock the same mutex twice.
  bool duplicate = false;
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (FindFilter(state, pFilterName) != nullptr) {
      duplicate = true;
    } else {
      state.filters.push_back(Filter{std::string(pFilterName), pIsEnabled});
    }
  }
  if (duplicate) {
    LogError("The filter " + std::string(pFilterName) +
             " is already present. Cannot add a filter multiple times.");
  }
}

void Debug::SetFilterIsEnabled(std::string_view pFilterName, bool pIsEnabled) {
  bool found = false;
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (auto* filter = FindFilter(state, pFilterName)) {
      filter->isEnabled = pIsEnabled;
      found = true;
    }
  }
  if (!found) {
    LogError("The filter " + std::string(pFilterName) + " is not found. Use AddFilter() first.");
  }
}

bool Debug::IsFilterEnabled(std::string_view pFilterName) {
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (auto* filter = FindFilter(state, pFilterName)) return filter->isEnabled;
  }
  // An unknown name reads as off here, although the first line that names it in Write registers it
  // as enabled. The error itself names no filter, so reporting it does not register anything.
  LogError("The filter " + std::string(pFilterName) + " is not found. Use AddFilter() first.");
  return false;
}

bool Debug::HasFilter(std::string_view pFilterName) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  return FindFilter(state, pFilterName) != nullptr;
}

std::vector<std::string> Debug::GetFilterNames() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  std::vector<std::string> names;
  names.reserve(state.filters.size());
  for (const auto& filter : state.filters) names.push_back(filter.name);
  return names;
}

// Also forgets which filters were off: a name that is logged again afterwards comes back enabled.
void Debug::ClearFilters() {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  state.filters.clear();
}

// Another thread may already have copied the old sink in Write, so that sink can still receive a
// line after this returns.
Debug::Sink Debug::SetSink(Sink pSink) {
  auto& state = GetState();
  std::lock_guard guard(state.lock);
  Sink old = std::move(state.sink);
  state.sink = std::move(pSink);
  return old;
}

#if defined(VYK_DEBUG)
void Debug::Log(std::string_view pFilterName, std::string_view pMessage) {
  Write(LogLevel::Log, pFilterName, pMessage, false);
}
void Debug::LogWarning(std::string_view pFilterName, std::string_view pMessage) {
  Write(LogLevel::Warning, pFilterName, pMessage, false);
}
#endif

void Debug::LogError(std::string_view pFilterName, std::string_view pMessage) {
  Write(LogLevel::Error, pFilterName, pMessage, true);
}

void Debug::Write(LogLevel pLevel, std::string_view pFilterName, std::string_view pMessage,
                  bool pIgnoreFilter) {
  Sink sink;
  {
    auto& state = GetState();
    std::lock_guard guard(state.lock);
    if (!pFilterName.empty()) {
      Filter* filter = FindFilter(state, pFilterName);
      if (filter == nullptr) {
        // Error lines register their filter too, since this comes before the flag is looked at.
        state.filters.push_back(Filter{std::string(pFilterName), true});
        filter = &state.filters.back();
      }
      if (!pIgnoreFilter && !filter->isEnabled) return;
    }
    // A copy is taken so the sink runs without the lock; it may then log or change filters itself
    // without a deadlock.
    sink = state.sink;
  }
  if (sink) {
    sink(pLevel, pFilterName, pMessage);
  } else {
    DefaultSink(pLevel, pFilterName, pMessage);
  }
}

}  // namespace vyk
