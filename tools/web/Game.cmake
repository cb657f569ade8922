# The browser build's game: index.js and index.wasm beside our own page (emcc's own page writer crashes in
# its HTML minifier).
if(NOT JADEWELL_WEB_ASSETS)
  message(FATAL_ERROR "The browser build needs -DJADEWELL_WEB_ASSETS=<the desktop build's data folder>")
endif()
set_target_properties(jadewell PROPERTIES OUTPUT_NAME index SUFFIX .js)
# The page's side of the window: its event loop runs the frames, its history holds the back key.
target_sources(jadewell_backend PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/BrowserPage.cpp)
target_link_options(jadewell PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=2 -sFETCH=1
  # SDL's audio needs these two of emscripten's library functions; the names start with a dollar sign, which
  # no quoting carries through CMake, make and the shell, so they come from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  # The end-to-end test asks the game where to tap (screens/flow/BrowserTestHook.h). It calls the exports
  # directly: ccall would take the game's loop, asleep between frames, for a call of its own still under way.
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,allocateUTF8 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  # The data folder in the browser's own storage.
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/data-folder.js"
  # A canvas that keeps its pixels between frames, so a frame draws only what changed.
  -sGL_PREINITIALIZED_CONTEXT=1 "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/canvas-context.js")
set_property(TARGET jadewell APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data-folder.js
             ${CMAKE_CURRENT_LIST_DIR}/canvas-context.js)

# The site: the page, its service worker and manifest, and the data in packs at the folders the game looks
# in (the committed data and the desktop build's pictures, sounds and fonts from JADEWELL_WEB_ASSETS, with
# its smaller copies for the browser, the music, from JADEWELL_WEB_DATA).
# Always re-run, since it cannot see which assets changed; packing takes seconds.
add_custom_target(jadewell_site ALL
  COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/pack-site.py ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py
          ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_BINARY_DIR}
          ${JADEWELL_SOURCE_DATA_DIR}@${JADEWELL_SOURCE_DATA_DIR} ${JADEWELL_WEB_ASSETS}@${JADEWELL_GENERATED_DATA_DIR}
          ${JADEWELL_WEB_DATA}
  DEPENDS jadewell
  COMMENT "Packing the site's data"
  VERBATIM)
