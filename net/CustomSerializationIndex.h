#pragma once
// CustomSerializationIndex: the table from a binary frame's message type number to the reply
// class that reads its body.
//
//   1  MapForViewNetResponse      (MapViewData in ViewData)
//   2  PlayerDocumentNetResponse  (PlayerBaseDocumentDTOProto in doc)
//   3  GetRelicCitiesNetResponse  (RelicCityServerDataProto in RelicCityServerData)
//
// The three are registered on first use. RegisterType<T>() adds T under its
// CUSTOM_SERIALIZATION_MESSAGE_ID unless the number is present already (the first
// registration wins). GetTypeForMessageId gives null for a number nobody registered; the
// frame codec then reports the frame as malformed.
//
// Thread safety: any thread; look-ups may run concurrently with each other and with
// registration. An entry, once added, lives for the process.

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "net/BaseMessage.h"
#include "net/ICustomSerialization.h"

namespace vyk::quillon::network {

class CustomSerializationIndex {
 public:
  struct Entry {
    int32_t messageId = 0;
    const ClassDescriptor<servermessages::BaseMessage>* descriptor = nullptr;
    // Makes an empty reply of the class and lets it read pBody. A body that is no valid
    // document gives the reply without its document, its DecodeFailure set; anything else
    // its Deserialize throws is thrown.
    std::shared_ptr<servermessages::BaseResponseMessage> (*read)(std::span<const uint8_t> pBody) = nullptr;
  };

  // The entry for the number, or null.
  static const Entry* GetTypeForMessageId(int32_t pMessageId);

  template <class T>
  static void RegisterType() {
    Add(EntryOf<T>());
  }

  // The entry that describes T.
  template <class T>
  static Entry EntryOf() {
    static_assert(std::is_base_of_v<servermessages::BaseResponseMessage, T>, "a binary reply is a response");
    static_assert(std::is_base_of_v<ICustomSerialization, T>, "a binary reply reads its own body");
    return Entry{T::CUSTOM_SERIALIZATION_MESSAGE_ID, &T::JsonDescriptor(), &ReadAs<T>};
  }

 private:
  template <class T>
  static std::shared_ptr<servermessages::BaseResponseMessage> ReadAs(std::span<const uint8_t> pBody) {
    auto reply = std::make_shared<T>();
    try {
      reply->Deserialize(pBody);
    } catch (const BinaryDocumentDecodeError& e) {
      reply->SetDecodeFailure(e.what());
    }
    return reply;
  }
  static void Add(const Entry& pEntry);
};

// The descriptor of a binary reply class: its JSON members exist for the message log only.
// It has no factory, so a JSON frame naming the class is refused (these replies never come
// as JSON) while the class still appears in the registry's listings.
template <class C>
ClassDescriptor<servermessages::BaseMessage> MakeBinaryReplyDescriptor(
    std::vector<MemberDescriptor<servermessages::BaseMessage>> pMembers) {
  auto descriptor = MakeClassDescriptor<C>(TypeNameOf<C>(), &servermessages::BaseResponseMessage::JsonDescriptor(),
                                           std::move(pMembers));
  descriptor.factory = nullptr;
  return descriptor;
}

}  // namespace vyk::quillon::network
