# SPDX-License-Identifier: MIT
# The game as a web page, built with Emscripten: brickfall.js and brickfall.wasm,
# and beside them in the same folder the page that loads them, its style and
# scripts, its manifest, icons and service worker, so that the folder is what a
# static host serves.

# The page's three scripts go out as one file, page.js: a phone then waits for
# one request, not three, before the game can start. Each is a function of its
# own, run in this order; the file is rewritten only when one of them changes.
set(page_scripts page.js controls.js offline.js)
set(page_script "")
foreach(part IN LISTS page_scripts)
    file(READ ${CMAKE_CURRENT_LIST_DIR}/${part} text)
    string(APPEND page_script "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${part})
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/page-script/page.js.new "${page_script}")
configure_file(${PROJECT_BINARY_DIR}/page-script/page.js.new ${PROJECT_BINARY_DIR}/page-script/page.js
    COPYONLY)

# The page's files, the same for every page that loads a brickfall.js.
set(brickfall_page_files ${CMAKE_CURRENT_LIST_DIR}/brickfall.html ${CMAKE_CURRENT_LIST_DIR}/page.css
    ${PROJECT_BINARY_DIR}/page-script/page.js ${CMAKE_CURRENT_LIST_DIR}/brickfall.webmanifest
    ${PROJECT_SOURCE_DIR}/data/brickfall-32.png ${PROJECT_SOURCE_DIR}/data/brickfall-192.png
    ${PROJECT_SOURCE_DIR}/data/brickfall-512.png
    CACHE INTERNAL "")

# brickfall_web_page(TARGET): links the target as the page's brickfall.js and
# brickfall.wasm, and puts the page's own files beside them. The benchmarks'
# full-well page is made with it too.
function(brickfall_web_page target)
    set(web_calls ${PROJECT_SOURCE_DIR}/render/web_calls.js)
    set(sleep ${PROJECT_SOURCE_DIR}/app/platform_web.js)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME brickfall SUFFIX .js)
    # emcc's JavaScript optimiser needs Debian's acorn, which a node that is not
    # Debian's own does not look for in Debian's module folder.
    set_target_properties(${target} PROPERTIES
        CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_calls} ${sleep})
    target_link_options(${target} PRIVATE
        # WebGL, the canvas and the keys, through a few calls of our own.
        "SHELL:--js-library ${web_calls}"
        # The sleep suspends the program instead of spinning (platform_web.js).
        -sASYNCIFY -sASYNCIFY_IMPORTS=sleepUntilPainted "SHELL:--js-library ${sleep}"
        # A page in a browser that reads and writes no files, and hands the program
        # only these (page.js, whose offline part waits for the start).
        -sENVIRONMENT=web -sFILESYSTEM=0 "-sINCOMING_MODULE_JS_API=[canvas,gl,onAbort,onRuntimeInitialized]"
        # The game allocates nothing; only Asyncify takes its buffer once, at the
        # start, so the smallest allocator will do: 2 KB less to download.
        -sMALLOC=emmalloc)
    foreach(file IN LISTS brickfall_page_files)
        get_filename_component(name ${file} NAME)
        configure_file(${file} ${name} COPYONLY)
    endforeach()
endfunction()

add_executable(brickfall main.cpp platform_web.cpp)
target_link_libraries(brickfall PRIVATE app_shell render gl_forwarding raster_text game brickfall_warnings)
brickfall_web_page(brickfall)

set(worker_files brickfall.js brickfall.wasm)
foreach(file IN LISTS brickfall_page_files)
    get_filename_component(name ${file} NAME)
    list(APPEND worker_files ${name})
endforeach()

# The service worker keeps every file of the page, and names its cache after a
# hash of them: made after the game is linked, the same for the same files.
list(JOIN worker_files "," worker_list)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}
        -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/worker.js.in -DVERSION=${PROJECT_VERSION}
        -DFILES=${worker_list} -P ${CMAKE_CURRENT_LIST_DIR}/MakeWorker.cmake
    DEPENDS brickfall ${brickfall_page_files} ${CMAKE_CURRENT_LIST_DIR}/worker.js.in
        ${CMAKE_CURRENT_LIST_DIR}/MakeWorker.cmake
    VERBATIM)
add_custom_target(page_worker ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/sw.js)

install(TARGETS brickfall RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/brickfall.wasm ${CMAKE_CURRENT_BINARY_DIR}/sw.js
    ${brickfall_page_files} DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
