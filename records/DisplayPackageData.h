#pragma once
// DisplayPackageData: the presentation of one game entity, a set of named
// text attributes ("LocNameReference", "Icon", "RarityColor", ...). A fresh
// package has an empty `contents` map; an attribute whose text is absent is
// kept as such, and reads as absent.
//
// The contents are held once and shared: copies of a package and the read-only
// views it hands out (`ContentsView`, the value a display dictionary keeps under
// "Display") all refer to the same texts, so a view costs no copy however large
// the package. Changing a package whose texts are shared first gives it texts of
// its own (copy on write): the other copies and the views taken earlier keep the
// texts as they were. Loaded packages are never changed.
//
//   Value display = package.ContentsView();                    // shares package's texts
//   const DisplayPackageTexts* texts = DisplayPackageData::TextsOf(display);
//   texts->at("Icon");                                         // "sword.png"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Value.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

// The texts of a display package by key, in the order they were added.
struct DisplayPackageTexts : Map<std::string, Text> {
  using Map<std::string, Text>::Map;
};

// The contents member of a package: the map interface of its texts over shared storage
// (see the top of this file). Reading never copies; the first change of shared texts does.
class DisplayPackageContents {
 public:
  using Texts = DisplayPackageTexts;
  using key_type = std::string;
  using mapped_type = Text;
  using value_type = Texts::value_type;
  using size_type = Texts::size_type;
  using iterator = Texts::iterator;
  using const_iterator = Texts::const_iterator;

  DisplayPackageContents() = default;
  DisplayPackageContents(std::initializer_list<value_type> pEntries)
      : texts(std::make_shared<Texts>(pEntries)) {}
  explicit DisplayPackageContents(Texts pTexts) : texts(std::make_shared<Texts>(std::move(pTexts))) {}

  const_iterator begin() const noexcept { return Read().begin(); }
  const_iterator end() const noexcept { return Read().end(); }
  const_iterator cbegin() const noexcept { return Read().begin(); }
  const_iterator cend() const noexcept { return Read().end(); }
  iterator begin() { return Write().begin(); }
  iterator end() { return Write().end(); }

  size_type size() const noexcept { return Read().size(); }
  bool empty() const noexcept { return Read().empty(); }

  template <class Q>
  const_iterator find(const Q& pKey) const {
    return Read().find(pKey);
  }
  template <class Q>
  iterator find(const Q& pKey) {
    return Write().find(pKey);
  }
  template <class Q>
  bool contains(const Q& pKey) const {
    return Read().contains(pKey);
  }
  template <class Q>
  size_type count(const Q& pKey) const {
    return Read().count(pKey);
  }
  template <class Q>
  const Text& at(const Q& pKey) const {
    return Read().at(pKey);
  }
  template <class Q>
  Text& at(const Q& pKey) {
    return Write().at(pKey);
  }

  void clear() { Write().clear(); }
  void reserve(size_type pCount) { Write().reserve(pCount); }
  template <class K, class... A>
  std::pair<iterator, bool> try_emplace(K&& pKey, A&&... pArgs) {
    return Write().try_emplace(std::forward<K>(pKey), std::forward<A>(pArgs)...);
  }
  template <class K, class... A>
  std::pair<iterator, bool> emplace(K&& pKey, A&&... pArgs) {
    return Write().emplace(std::forward<K>(pKey), std::forward<A>(pArgs)...);
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const std::string& pKey, M&& pValue) {
    return Write().insert_or_assign(pKey, std::forward<M>(pValue));
  }
  template <class Q>
  Text& operator[](const Q& pKey) {
    return Write()[pKey];
  }

  // The texts themselves, shared (never null).
  std::shared_ptr<const Texts> Shared() const {
    if (!texts) return Empty();
    return texts;
  }

  friend bool operator==(const DisplayPackageContents& a, const DisplayPackageContents& b) {
    return a.Read() == b.Read();
  }

 private:
  static const std::shared_ptr<const Texts>& Empty() {
    static const std::shared_ptr<const Texts> empty = std::make_shared<const Texts>();
    return empty;
  }
  const Texts& Read() const noexcept { return texts ? *texts : *Empty(); }
  // Texts of this package's own, ready to change.
  Texts& Write() {
    if (!texts) {
      texts = std::make_shared<Texts>();
    } else if (texts.use_count() > 1) {
      texts = std::make_shared<Texts>(*texts);
    }
    return *texts;
  }

  std::shared_ptr<Texts> texts;
};

struct DisplayPackageData {
  DisplayPackageContents contents;

  bool HasKey(std::string_view pKey) const {
    auto found = contents.find(pKey);
    return found != contents.end() && found->second.has_value();
  }
  // The value of a key, none when absent.
  std::optional<std::string> operator[](std::string_view pKey) const {
    auto found = contents.find(pKey);
    return found == contents.end() ? std::nullopt : found->second;
  }
  std::string Get(std::string_view pKey, std::string_view pDefaultValue = {}) const {
    auto found = contents.find(pKey);
    return found != contents.end() && found->second ? *found->second : std::string(pDefaultValue);
  }
  bool TryGet(std::string_view pKey, std::string& pOutput) const {
    auto found = contents.find(pKey);
    if (found == contents.end() || !found->second) return false;
    pOutput = *found->second;
    return true;
  }
  // The contents themselves (a view, not a copy).
  const DisplayPackageContents& GetContents() const { return contents; }

  // The contents as a read-only value sharing this package's texts (a record of
  // DisplayPackageTexts); see the top of this file.
  library::Value ContentsView() const { return library::Value::Record(contents.Shared()); }
  // The texts a value made by ContentsView shows, or null for any other value.
  static const DisplayPackageTexts* TextsOf(const library::Value& pValue) {
    const library::RecordValue* record = pValue.GetIf<library::RecordValue>();
    if (record == nullptr || !(record->type == library::TypeIdOf<DisplayPackageTexts>())) return nullptr;
    return static_cast<const DisplayPackageTexts*>(record->object.get());
  }
};

// A package as a member of a record's display dictionary: its read-only contents view.
inline library::Value ToMemberValueOf(const DisplayPackageData& pPackage) { return pPackage.ContentsView(); }

}  // namespace vyk::quillon::data
