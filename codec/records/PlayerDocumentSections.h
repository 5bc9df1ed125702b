#pragma once
// PlayerDocumentSections: the twenty section names of the player document, the vocabulary of
// the document request ("sections") and of the merge, each with the copy of its root member.
// Names are lower case and compared exactly. The root members userId, assignedInventory and
// version have no section name.
//
//   for (const auto& section : PlayerDocumentSections::All()) section.copy(held, reply);

#include <string_view>
#include <vector>

#include "codec/records/PlayerBaseDocumentDTOProto.h"

namespace vyk::quillon::network::playerdocument::protobuf {

struct PlayerDocumentSections {
  using Copy = void (*)(PlayerBaseDocumentDTOProto& pToSet, const PlayerBaseDocumentDTOProto& pToCopy);
  using Clear = void (*)(PlayerBaseDocumentDTOProto& pDocument);
  struct Entry {
    const char* name;
    Copy copy;    // replaces the section of pToSet by that of pToCopy (absent copies as absent)
    Clear clear;  // makes the section absent
  };

  // In the order of the merge table.
  static const std::vector<Entry>& All() {
#define VYK_SECTION(NAME, MEMBER)                                                                                   \
  Entry {                                                                                                           \
    NAME, [](PlayerBaseDocumentDTOProto& pToSet, const PlayerBaseDocumentDTOProto& pToCopy) { pToSet.MEMBER = pToCopy.MEMBER; }, \
        [](PlayerBaseDocumentDTOProto& pDocument) { pDocument.MEMBER.reset(); }                                    \
  }
    static const std::vector<Entry> table = {
        VYK_SECTION("profile", profile),           VYK_SECTION("location", location),
        VYK_SECTION("tech", tech),                 VYK_SECTION("boosts", boosts),
        VYK_SECTION("mercenaries", mercenaries),   VYK_SECTION("alliance", alliance),
        VYK_SECTION("inventory", inventory),       VYK_SECTION("giftcooldowns", giftCoolDowns),
        VYK_SECTION("stores", stores),             VYK_SECTION("payouts", payouts),
        VYK_SECTION("manufacturing", manufacturing), VYK_SECTION("achievements", achievements),
        VYK_SECTION("onetimerewards", oneTimeRewards), VYK_SECTION("army", army),
        VYK_SECTION("buildings", buildings),       VYK_SECTION("power", power),
        VYK_SECTION("objectives", objectives),     VYK_SECTION("giftbars", giftBars),
        VYK_SECTION("tasks", tasks),               VYK_SECTION("leaderboards", leaderBoards),
    };
#undef VYK_SECTION
    return table;
  }

  static const Entry* Find(std::string_view pName) {
    for (const auto& entry : All()) {
      if (pName == entry.name) return &entry;
    }
    return nullptr;
  }
};

}  // namespace vyk::quillon::network::playerdocument::protobuf
