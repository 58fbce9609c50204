# The browser build (emcmake cmake, with the libraries that tools/web builds from their Debian
# sources as static libraries). Included before the libraries are found.

# SDL2_image's config asks for a PNG library even though it reads PNG files with its built-in
# stb code: an empty target answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
# The static builds of the SDL add-ons name their targets with -static; the game links the
# plain names.
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Emscripten's linker takes the GNU flags for whole archives; CMake has no such feature for it.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game catches exceptions (content errors, JSON), which Emscripten leaves off unless asked.
# Its C++ library has coroutines only under std::experimental (engine/compat/web brings them
# into std), which the compiler then calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Web requests go through the page's fetch (engine/net/WebRequestSystemBrowser.cpp), which keeps
# nothing in IndexedDB.
add_link_options(-sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0)
