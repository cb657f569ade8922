# The browser build's game: index.js and index.wasm beside our own page (emcc's own page writer crashes in
# its HTML minifier). The shipped site is SITE_DIR; the test site beside it is the same site with a game that
# also answers the end-to-end tests' questions (screens/flow/BrowserTestHook.h) and echoes its log to the
# browser's console. Neither holds a path of the build machine: the game's data lies at /data and /assets.
if(NOT JADEWELL_WEB_ASSETS)
  message(FATAL_ERROR "The browser build needs -DJADEWELL_WEB_ASSETS=<the desktop build's data folder>")
endif()
set(JADEWELL_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(JADEWELL_TEST_SITE_DIR ${CMAKE_BINARY_DIR}/test-site)
# The page's side of the window: its event loop runs the frames, its history holds the back key.
target_sources(jadewell_backend PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/BrowserPage.cpp)

add_executable(jadewell_test_page app/main.cpp screens/flow/BrowserTestHook.cpp)
target_link_libraries(jadewell_test_page PRIVATE jadewell_game jadewell_backend)
target_compile_definitions(jadewell_test_page PRIVATE JADEWELL_BROWSER_TEST_HOOK)

foreach(game jadewell jadewell_test_page)
  set_target_properties(${game} PROPERTIES OUTPUT_NAME index SUFFIX .js)
  target_link_options(${game} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=2 -sFETCH=1
    # SDL's audio needs these two of emscripten's library functions; the names start with a dollar sign,
    # which no quoting carries through CMake, make and the shell, so they come from a file.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
    # The page writes the packs it fetches into the file system. The test calls the hook's exports directly:
    # ccall would take the game's loop, asleep between frames, for a call of its own still under way.
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,allocateUTF8 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    # The data folder in the browser's own storage.
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/data-folder.js"
    # A canvas that keeps its pixels between frames, so a frame draws only what changed.
    -sGL_PREINITIALIZED_CONTEXT=1 "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/canvas-context.js")
  set_property(TARGET ${game} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data-folder.js
               ${CMAKE_CURRENT_LIST_DIR}/canvas-context.js)
endforeach()
set_target_properties(jadewell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JADEWELL_SITE_DIR})
set_target_properties(jadewell_test_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${JADEWELL_TEST_SITE_DIR})

# The sites: the page, its service worker and manifest, and the data in packs (the committed data and the
# desktop build's pictures, sounds and fonts from JADEWELL_WEB_ASSETS, with its smaller copies for the
# browser, the music, from JADEWELL_WEB_DATA). Debian's own python3 has Debian's Brotli module.
# Always re-run, since it cannot see which assets changed; packing takes seconds.
find_program(JADEWELL_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(pair "jadewell_site;jadewell;${JADEWELL_SITE_DIR}" "jadewell_test_site;jadewell_test_page;${JADEWELL_TEST_SITE_DIR}")
  list(GET pair 0 target)
  list(GET pair 1 game)
  list(GET pair 2 folder)
  add_custom_target(${target} ALL
    COMMAND ${JADEWELL_DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/pack-site.py ${CMAKE_CURRENT_LIST_DIR} ${folder}
            ${JADEWELL_SOURCE_DATA_DIR}@/data ${JADEWELL_WEB_ASSETS}@/assets ${JADEWELL_WEB_DATA}
    DEPENDS ${game}
    COMMENT "Packing the site's data into ${folder}"
    VERBATIM)
endforeach()
