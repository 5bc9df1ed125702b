#pragma once
// NoticeableCollection: a badge view over several notice types. For each type it shows the count
// ("<type>/Amount", 32-bit) and whether there is any ("<type>/Exists"), lists the type's items in
// the type's array (one pooled item per dictionary, whose model context receives the entries),
// and shows the totals ("Amount", "Exists").
//
// What holds:
//   - Wake-up resolves the data centre and subscribes to the container of each type shown; the
//     start reads the record under "Noticeable." once. Every signal of any shown type recomputes
//     all of them. Destruction removes the subscriptions.
//   - A negative count (a type not read yet, or without a source) is shown and summed as 0; the
//     record itself keeps answering -1.
//
// NoticeableAmountWidget: the plain sum over a list of types ("Amount", "Exists"), read when
// enabled and at each signal of one of its types, with the same reading of negative counts.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "core/IDataCenter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/game/NoticeableSharedData.h"

namespace vyk::quillon {

struct NoticeableTypeCollection {
  std::string NoticableRef;
  // The item list of the type.
  engine::Ref<UIArray> Array;
};

class NoticeableCollection final : public engine::Cloneable<NoticeableCollection> {
 public:
  static constexpr const char* AMOUNT_KEY = "Amount";
  static constexpr const char* HAS_KEY = "Exists";
  static constexpr const char* AMOUNT_KEY_BASE = "{0}/Amount";
  static constexpr const char* HAS_KEY_BASE = "{0}/Exists";

  NoticeableCollection() = default;
  // A copy made with its window fills the copies of its item lists.
  NoticeableCollection(const NoticeableCollection& pOther);
  ~NoticeableCollection() override;

  // Set in the scene; the model context defaults to the one on this object.
  engine::Ref<UIModelContextBase> Model;
  std::vector<NoticeableTypeCollection> Collections;

  void OnDataChanged(const std::shared_ptr<NoticeableSharedData>& pData);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* Context() const;
  void Unsubscribe();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::vector<std::string> subscribedTypes;
};

class NoticeableAmountWidget final : public engine::Cloneable<NoticeableAmountWidget> {
 public:
  static constexpr const char* AMOUNT_KEY = "Amount";
  static constexpr const char* HAS_KEY = "Exists";
  // The holder of a built badge's count, and the count's label below it.
  static constexpr const char* COUNT_HOLDER = "Count";
  static constexpr const char* COUNT_LABEL = "Count/Text";
  NoticeableAmountWidget() = default;
  NoticeableAmountWidget(const NoticeableAmountWidget& pOther) : Cloneable(pOther), NoticableRefs(pOther.NoticableRefs) {}
  ~NoticeableAmountWidget() override;

  // Set in the scene; the model context defaults to the one on this object.
  engine::Ref<UIModelContextBase> Model;
  // The badge references summed, such as "Noticeable.GiftReady".
  std::vector<std::string> NoticableRefs;

  void OnDataChanged(const std::shared_ptr<NoticeableSharedData>& pData);

  // A badge named pName under pParent: the sum of pRefs' counts, its label (COUNT_LABEL) shown
  // only while the sum is above 0.
  static engine::GameObject* BuildBadge(engine::GameObject* pParent, const char* pName, std::vector<std::string> pRefs);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  UIModelContextBase* Context() const;
  void Unsubscribe();

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::vector<std::string> subscribedTypes;
};

}  // namespace vyk::quillon
