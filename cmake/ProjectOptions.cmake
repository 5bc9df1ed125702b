# Compiler settings shared by every target of the project.
add_library(vyk_options INTERFACE)
target_compile_options(vyk_options INTERFACE
  -Wall -Wextra -Werror -ffp-contract=off)
target_include_directories(vyk_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VYK_DEBUG)
  target_compile_definitions(vyk_options INTERFACE VYK_DEBUG=1)
endif()
if(VYK_SANITIZE)
  target_compile_options(vyk_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vyk_options INTERFACE -fsanitize=address,undefined)
endif()
