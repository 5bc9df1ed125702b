/*
 * Generates the function that gives a record type its one descriptor, built at compile time from
 * the type's field table.
 */
#pragma once
// Defines DescriptorOf<TYPE>() from the field table k<TYPE> of the same file.

#include "codec/engine/RecordDescriptor.h"

// TYPE must be an unqualified name, because it is pasted onto k and also becomes the descriptor's
// name text. The static descriptor keeps the returned reference valid.
#define VYK_RECORD_DESCRIPTOR(TYPE, UNKNOWN)                                          \
  template <>                                                                         \
  const RecordDescriptor& DescriptorOf<TYPE>() {                                      \
    static constexpr RecordDescriptor descriptor =                                    \
        MakeRecord<TYPE>(#TYPE, k##TYPE, ::vyk::codec::UnknownFields::UNKNOWN);       \
    return descriptor;                                                                \
  }
