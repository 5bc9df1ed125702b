#pragma once
// BoostableMember: the field of a member declared as one class of the
// boostable number family (std::shared_ptr<BoostableInt>, <BoostableLong> or
// <BoostableFloat>) in the tables whose rule is "keep the member when the
// message holds another class".
//
// Writing is the family's own: the subtype field first, then the base
// fields, and an object that is not exactly its class fails the write.
// Reading decodes the message through the family reader, starting from a
// copy of the member's current record, and assigns the result only when it
// is of the member's declared class. A message whose payload names another
// class, or none while the member is still absent, leaves the member exactly
// as it was (not even its base fields change), silently. Malformed bytes
// still fail the decode.
//
//   constexpr FieldDescriptor kTaskData[] = {
//       ...
//       VYK_BOOSTABLE_FIELD(TaskData, NumberSimultaneous, 5),
//   };

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "codec/engine/RecordFamily.h"
#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

namespace detail {

template <auto Member>
void ReadBoostableKeepingOtherClasses(void* record, WireType actual, WireReader& reader,
                                      const FieldDescriptor& field) {
  using Ops = FieldOps<Member>;
  using Sub = typename Ops::M::element_type;
  using Base = typename SubtypeOf<Sub>::Base;
  auto& member = static_cast<typename Ops::Record*>(record)->*Member;
  std::shared_ptr<Base> decoded;
  if (member) decoded = std::make_shared<Sub>(*member);
  ValueCodec<std::shared_ptr<Base>>::Read(decoded, actual, reader, FieldContext{field.number, field.flags});
  if (auto cast = std::dynamic_pointer_cast<Sub>(decoded)) {
    member = std::move(cast);
  }
}

}  // namespace detail

template <auto Member>
constexpr FieldDescriptor BoostableMember(uint32_t number, std::string_view member) {
  FieldDescriptor field =
      Field<Member>(number, WireType::LengthDelimited, Presence::Required, Collection::Single, member);
  field.read = &detail::ReadBoostableKeepingOtherClasses<Member>;
  return field;
}

}  // namespace vyk::codec

#define VYK_BOOSTABLE_FIELD(RECORD, MEMBER, NUMBER) ::vyk::codec::BoostableMember<&RECORD::MEMBER>(NUMBER, #MEMBER)
