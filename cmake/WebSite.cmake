# The web build's site: the game as blockwreck.{js,wasm,data} beside the page, its manifest,
# service worker and icon, all in one folder that any static host can serve.
set(BLOCKWRECK_SITE "${CMAKE_BINARY_DIR}/site")
set(web_page_files index.html manifest.webmanifest sw.js icon.svg loader.js)
set(web_site_files)
foreach(name IN LISTS web_page_files)
  add_custom_command(OUTPUT "${BLOCKWRECK_SITE}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${name}" "${BLOCKWRECK_SITE}/${name}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/${name}")
  list(APPEND web_site_files "${BLOCKWRECK_SITE}/${name}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${web_site_files})
add_dependencies(blockwreck web_page)

file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_target_properties(blockwreck PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${BLOCKWRECK_SITE}" SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js;${CMAKE_SOURCE_DIR}/web/audio.js;${web_assets}")
target_link_options(blockwreck PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/audio.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
