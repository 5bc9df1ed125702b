# Compiler settings shared by every target of the project.

# Test binaries are large: the default linker holds every input in memory (about 7 GB for one
# sanitizer test binary), lld maps them and needs about 2 GB, in a third of the time. Every link
# uses lld when the compiler can call it.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VYK_LINKER_LLD)
if(VYK_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(vyk_options INTERFACE)
target_compile_options(vyk_options INTERFACE
  -Wall -Wextra -Werror -ffp-contract=off)
# GCC 12 reports false -Wrestrict errors inside libstdc++ for `"literal" + std::string`
# at -O2 and above (GCC bug 105329, fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vyk_options INTERFACE -Wno-restrict)
endif()
target_include_directories(vyk_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VYK_DEBUG)
  target_compile_definitions(vyk_options INTERFACE VYK_DEBUG=1)
endif()
if(VYK_SANITIZE)
  target_compile_options(vyk_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Line tables are all a sanitizer report needs; full debug information made the sanitizer
  # builds several times larger on disk.
  target_compile_options(vyk_options INTERFACE -g1)
  target_link_options(vyk_options INTERFACE -fsanitize=address,undefined)
  # The undefined-behaviour checks keep a static record (source place, type names) for every
  # check, and every record holds pointers: in a position-independent test binary that is over a
  # gigabyte of data each process relocates at start-up into memory of its own, so a run of one
  # test process per processor exhausts the machine's memory and the tests crawl. A fixed-address
  # executable takes those pages straight from the file, shared by every process.
  target_link_options(vyk_options INTERFACE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
