# The libraries of the browser build, built by tools/web/build-deps.sh into JADEWELL_WEB_PREFIX. They are linked
# by full path: emscripten would otherwise take -lSDL2_mixer and friends for its own ports, which cannot be
# fetched here. They take the names the desktop build finds, so the targets link the same way.
if(NOT JADEWELL_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DJADEWELL_WEB_PREFIX=<folder of tools/web/build-deps.sh>")
endif()
set(web_lib ${JADEWELL_WEB_PREFIX}/lib)

# Not imported, so their headers are not system headers: our SDL2 folder must come before emscripten's own
# SDL1 headers, which are system headers.
add_library(jadewell_web_sdl INTERFACE)
target_include_directories(jadewell_web_sdl INTERFACE ${JADEWELL_WEB_PREFIX}/include/SDL2
  ${JADEWELL_WEB_PREFIX}/include)
target_link_libraries(jadewell_web_sdl INTERFACE
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2.a
  ${web_lib}/libharfbuzz.a ${web_lib}/libfreetype.a ${web_lib}/libpng16.a ${web_lib}/libz.a)
add_library(PkgConfig::SDL2 ALIAS jadewell_web_sdl)

add_library(jadewell_web_icu INTERFACE)
target_include_directories(jadewell_web_icu INTERFACE ${JADEWELL_WEB_PREFIX}/include)
target_link_libraries(jadewell_web_icu INTERFACE ${web_lib}/libicui18n.a ${web_lib}/libicuuc.a
  ${web_lib}/libicudata.a)
add_library(PkgConfig::ICU ALIAS jadewell_web_icu)

add_library(jadewell_web_zlib INTERFACE)
target_include_directories(jadewell_web_zlib INTERFACE ${JADEWELL_WEB_PREFIX}/include)
target_link_libraries(jadewell_web_zlib INTERFACE ${web_lib}/libz.a)
add_library(ZLIB::ZLIB ALIAS jadewell_web_zlib)

# nlohmann/json is headers only: the machine's copy, without the rest of the machine's include folder.
set(web_json_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_json_include})
file(CREATE_LINK /usr/include/nlohmann ${web_json_include}/nlohmann SYMBOLIC)
add_library(jadewell_web_json INTERFACE)
target_include_directories(jadewell_web_json SYSTEM INTERFACE ${web_json_include})
add_library(nlohmann_json::nlohmann_json ALIAS jadewell_web_json)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)
