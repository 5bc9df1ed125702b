#pragma once
// BoostableMember: the field of a member declared as one class of the
// boostable number family (std::shared_ptr<BoostableInt>, <BoostableLong> or
// <BoostableFloat>) in the tables whose rule is "keep the member when the
// message holds another class".
//
// Writing is the family's own: the subtype field first, then the base
// fields, and an object that is not exactly its class fails the write.
// Reading: a message that names the member's own class, or no class while
// the member holds a record, is read into the member's record in place (a
// repeated field goes on filling it, so a run of occurrences costs no more
// than its bytes). A message whose payload names another class, or none while
// the member is still absent, is read on its own and dropped: the member
// stays exactly as it was (not even its base fields change), silently.
// Malformed bytes still fail the decode.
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

// Whether the family message that starts at the reader's position names a
// subtype field other than `own`. Looks ahead without moving the reader; a
// message it cannot walk answers false, and the real read reports the fault.
template <class Base>
bool NamesAnotherSubtype(const WireReader& reader, WireType actual, uint32_t own) {
  if (actual != WireType::LengthDelimited) return false;
  try {
    WireReader ahead = reader;
    WireReader body = ahead.EnterNested();
    while (!body.AtEnd()) {
      const auto header = body.ReadFieldHeader();
      if (header.number != own) {
        for (const Subtype<Base>& sub : FamilyOf<Base>().subtypes) {
          if (sub.fieldNumber == header.number) return true;
        }
      }
      body.SkipValue(header.wire);
    }
  } catch (const CodecError&) {
  }
  return false;
}

template <class Base, class Sub>
uint32_t SubtypeFieldOf() {
  for (const Subtype<Base>& sub : FamilyOf<Base>().subtypes) {
    if (sub.own == &DescriptorOf<Sub>) return sub.fieldNumber;
  }
  return 0;
}

template <auto Member>
void ReadBoostableKeepingOtherClasses(void* record, WireType actual, WireReader& reader,
                                      const FieldDescriptor& field) {
  using Ops = FieldOps<Member>;
  using Sub = typename Ops::M::element_type;
  using Base = typename SubtypeOf<Sub>::Base;
  auto& member = static_cast<typename Ops::Record*>(record)->*Member;
  const FieldContext context{field.number, field.flags};
  std::shared_ptr<Base> decoded;
  if (member && !NamesAnotherSubtype<Base>(reader, actual, SubtypeFieldOf<Base, Sub>())) {
    // Only the member's own class can come out: read straight into its record.
    decoded = member;
  }
  ValueCodec<std::shared_ptr<Base>>::Read(decoded, actual, reader, context);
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
