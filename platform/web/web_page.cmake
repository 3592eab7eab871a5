# The web page: the program as one self-contained HTML file, build-web/tolva.html, that works
# from file:// and from any static web server; and beside it the installable page,
# build-web/app/ (the page, its web app manifest, icons and service worker), for any static
# server.
set(web_dir ${PROJECT_SOURCE_DIR}/platform/web)
set(linked_dir ${CMAKE_BINARY_DIR}/linked)
set_target_properties(tolva PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${linked_dir})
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

# The icons: the 32-pixel drawing, and the 64-pixel one scaled up three and eight times.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icons)
foreach(size_source_scale 32:32:1 192:64:3 512:64:8)
  string(REPLACE ":" ";" fields ${size_source_scale})
  list(GET fields 0 size)
  list(GET fields 1 source)
  list(GET fields 2 scale)
  set(icon ${icon_dir}/icon-${size}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND icongen png ${PROJECT_SOURCE_DIR}/data/icons/tolva_${source}.txt ${scale} ${icon}
    DEPENDS icongen ${PROJECT_SOURCE_DIR}/data/icons/tolva_${source}.txt
    COMMENT "Drawing the page's ${size} x ${size} icon")
  list(APPEND icons ${icon})
endforeach()

set(app_dir ${CMAKE_BINARY_DIR}/app)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/tolva.html ${app_dir}/index.html ${app_dir}/manifest.webmanifest
         ${app_dir}/service-worker.js
  COMMAND ${NODE_EXECUTABLE} ${web_dir}/installable.mjs ${linked_dir}/tolva.html ${icon_dir}
          ${CMAKE_BINARY_DIR}/tolva.html ${app_dir}
  DEPENDS tolva ${icons} ${web_dir}/installable.mjs ${web_dir}/service-worker.js
  COMMENT "Writing the page and the installable page")
add_custom_target(tolva_page ALL DEPENDS ${CMAKE_BINARY_DIR}/tolva.html ${app_dir}/index.html)
