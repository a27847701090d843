# The browser build (emcmake with Debian's emscripten): only what the toolchain ships
# built in. GL ES 3 (WebGL 2) needs no package; third-party headers come from a folder
# that holds nothing but links to them, since /usr/include itself on the path would mix
# glibc's headers into the browser's system headers.

# Game code does not throw; the toolchain's libc++ would abort on a throw anyway.
add_compile_options(-fno-exceptions)
# libc++ 13 has only <experimental/coroutine>, and clang 14 warns on every coroutine
# that uses it; the coroutine header of the engine picks it for this toolchain only.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(CHAMBER_WASM_HEADERS "${CMAKE_BINARY_DIR}/third-party-headers")
function(chamber_wasm_header_link target link)
  if(NOT EXISTS "${target}")
    message(FATAL_ERROR "${target} is missing (install the desktop build's packages: scripts/deps.sh)")
  endif()
  file(MAKE_DIRECTORY "${CHAMBER_WASM_HEADERS}")
  file(CREATE_LINK "${target}" "${CHAMBER_WASM_HEADERS}/${link}" SYMBOLIC)
endfunction()
chamber_wasm_header_link(/usr/include/nlohmann nlohmann)
chamber_wasm_header_link(/usr/include/stb/stb_truetype.h stb_truetype.h)
chamber_wasm_header_link(/usr/include/stb/stb_image_write.h stb_image_write.h)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${CHAMBER_WASM_HEADERS}")
# Parsing never throws here: the data loader uses the non-throwing parse.
target_compile_definitions(nlohmann_json::nlohmann_json INTERFACE JSON_NOEXCEPTION)
add_library(chamber_stb INTERFACE IMPORTED)
target_include_directories(chamber_stb SYSTEM INTERFACE "${CHAMBER_WASM_HEADERS}")
# No threads in the page (no shared memory without cross-origin isolation): the target
# exists so the libraries name it alike on both builds.
add_library(Threads::Threads INTERFACE IMPORTED)

# Every executable: WebGL 2 only (without the maximum a context asked for as version 2
# is silently WebGL 1), a heap that grows, the page's local storage and fetch.
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)

# Node 20 runs this toolchain's output only without its own fetch, and rejects the flag
# emcmake puts in the emulator; node alone, as the tests and the build's tools run it.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 chamber_node)
if(NOT chamber_node)
  find_program(chamber_node NAMES node nodejs REQUIRED)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${chamber_node};--no-experimental-fetch")

# GoogleTest from the sources Debian ships, built with this toolchain: the host's
# libraries are native code. Tests run under node (CMAKE_CROSSCOMPILING_EMULATOR).
function(chamber_wasm_googletest)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    # Its own sources, not ours: their warnings are not ours to fix.
    target_compile_options(${lib} PRIVATE -w)
    # Test code may throw (a fixture that cannot make its folder); the game never does.
    target_compile_options(${lib} PUBLIC -fexceptions)
    target_link_options(${lib} INTERFACE -fexceptions)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
endfunction()
