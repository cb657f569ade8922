# The browser build's game: index.js and index.wasm beside our own page (emcc's own page writer crashes in
# its HTML minifier). The packed data of the desktop build (JADEWELL_WEB_ASSETS) and the committed data are
# packed into index.data at the folders the game looks in.
if(NOT JADEWELL_WEB_ASSETS)
  message(FATAL_ERROR "The browser build needs -DJADEWELL_WEB_ASSETS=<the desktop build's data folder>")
endif()
set_target_properties(jadewell PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_options(jadewell PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sASYNCIFY -sFORCE_FILESYSTEM=1 -lidbfs.js -sMAX_WEBGL_VERSION=2 -sFETCH=1
  # SDL's audio needs these two of emscripten's library functions; the names start with a dollar sign, which
  # no quoting carries through CMake, make and the shell, so they come from a file.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "SHELL:--preload-file ${JADEWELL_SOURCE_DATA_DIR}@${JADEWELL_SOURCE_DATA_DIR}"
  "SHELL:--preload-file ${JADEWELL_WEB_ASSETS}@${JADEWELL_GENERATED_DATA_DIR}")
