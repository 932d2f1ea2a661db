# The web build's page: build-web/parkade.html with parkade.js, parkade.wasm and parkade.data
# (the level files, the font and the shipped scripts, preloaded into the page's file system at
# the paths the desktop build reads them from).
set_target_properties(parkade PROPERTIES SUFFIX ".html")
set(PARKADE_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(parkade PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # htons and ntohs: the toolchain's socket emulation needs them and does not pull them in.
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_htons','_ntohs']"
  # SDL's web audio and timers call these from its inline JavaScript.
  # (read from a file: a '$' does not survive the build tool's quoting)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/scripts@/web/scripts"
  "SHELL:--preload-file ${PARKADE_FONT_DIR}/DejaVuSans.ttf@${PARKADE_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${PARKADE_FONT_DIR}/DejaVuSans-Bold.ttf@${PARKADE_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET parkade APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
