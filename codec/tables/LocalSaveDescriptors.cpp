// Field tables of the local save records (viewed news, recommended next
// actions, static missions, social accounts) and of the bad-word list
// ("BadWords_{0}.bytes").
//
// Integer lists write every element, 0 included, and are also read packed;
// the health lists of the static missions likewise, as fixed32 floats. The
// social account record has no field at all: it writes nothing and its
// reader skips whatever it finds.
#include "codec/tables/SocialAccountDataStorage.h"
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;
using library::BadWordsData;

namespace {

constexpr FieldDescriptor kViewedNewsDataStorage[] = {
    VYK_CODEC_FIELD(NewsManager::ViewedNewsDataStorage, ids, 1, Varint, Required, List),
};

constexpr FieldDescriptor kRecommendedActionDataStorage[] = {
    VYK_CODEC_FIELD(RecommendedManager::RecommendedActionDataStorage, completedActions, 1, Varint, Required, List),
    VYK_CODEC_FIELD(RecommendedManager::RecommendedActionDataStorage, collectedActions, 2, Varint, Required, List),
};

constexpr FieldDescriptor kStaticMissionSaveData[] = {
    VYK_CODEC_FIELD(StaticMissionSaveData, completed, 1, Varint, Required, List),
    VYK_CODEC_FIELD(StaticMissionSaveData, healthByMission, 2, LengthDelimited, Required, Map),
};

// An absent word is passed over when written; read words follow the words
// already held.
constexpr FieldDescriptor kBadWordsData[] = {
    VYK_CODEC_FIELD(BadWordsData, languageSymbol, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BadWordsData, badWords, 2, LengthDelimited, Required, List),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(NewsManager::ViewedNewsDataStorage, kViewedNewsDataStorage,
                     "NewsManager::ViewedNewsDataStorage")
VYK_TABLE_DESCRIPTOR(RecommendedManager::RecommendedActionDataStorage, kRecommendedActionDataStorage,
                     "RecommendedManager::RecommendedActionDataStorage")
VYK_TABLE_DESCRIPTOR(StaticMissionSaveData, kStaticMissionSaveData, "StaticMissionSaveData")
VYK_TABLE_DESCRIPTOR(BadWordsData, kBadWordsData, "BadWordsData")

template <>
const RecordDescriptor& DescriptorOf<UserManager::SocialAccountDataStorage>() {
  static constexpr RecordDescriptor descriptor = MakeRecord<UserManager::SocialAccountDataStorage>(
      "UserManager::SocialAccountDataStorage", std::span<const FieldDescriptor>{}, UnknownFields::Skip);
  return descriptor;
}

}  // namespace vyk::codec
