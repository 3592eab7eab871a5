# The web page: the program as one self-contained HTML file, build-web/tolva.html, that works
# from file:// and from any static web server.
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set_target_properties(tolva PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(tolva PRIVATE
  --shell-file ${web_dir}/shell.html
  --js-library ${web_dir}/library.js
  -sENVIRONMENT=web
  -sSINGLE_FILE=1
  -sMINIFY_HTML=0
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=['tolva_wait']"
  -sASYNCIFY_STACK_SIZE=65536
  # A cap on memory, so that running out shows the memory-failure screen as on the desktop.
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=32MB
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
set_property(TARGET tolva APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/library.js)
