# The browser build: the same sources through Emscripten, the libraries from the prefix that
# scripts/web-libs.sh builds. The page (shell, start-up script) lives in src/platform/web/page.
# TANKRAID_WEB_ATLAS: the sprite atlas folder, packed by the native build's atlas tool.
set(TANKRAID_WEB_ATLAS "" CACHE PATH "Sprite atlas folder packed into the page's data")
set(TANKRAID_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/src/platform/web/page")
# The page's virtual file system holds the content and the atlas at fixed places.
set(TANKRAID_CONTENT_DIR "/content")
set(TANKRAID_ATLAS_DIR "/atlas")

# The game throws and catches (bad data files, failed writes): catching must work. Services
# fetch on worker threads, as on the desktop, which needs shared memory (and so a page
# served with cross-origin isolation).
add_compile_options(-fexceptions -pthread)
add_link_options(-fexceptions -pthread)
# Standard headers the toolchain's library lacks, ahead of its own.
include_directories(SYSTEM BEFORE "${CMAKE_SOURCE_DIR}/src/platform/web/include")

# The toolchain's linker keeps whole archives as the desktop's does; CMake does not know it.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The libraries are built static only; their packages then name the targets "-static".
foreach(library SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${library}::${library} AND TARGET ${library}::${library}-static)
    add_library(${library}::${library} ALIAS ${library}::${library}-static)
  endif()
endforeach()

function(tankraid_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
  # The content in packages beside the program: what the start menu needs, then one per theme
  # (scripts/web-packages.py decides what goes where).
  set(page_dir "${CMAKE_BINARY_DIR}/page")
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  set(package_args --content "${CMAKE_SOURCE_DIR}/content" --out "${page_dir}"
    --packager "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py")
  set(package_inputs ${content_files} "${CMAKE_SOURCE_DIR}/scripts/web-packages.py")
  if(TANKRAID_WEB_ATLAS)
    list(APPEND package_args --atlas "${TANKRAID_WEB_ATLAS}")
    list(APPEND package_inputs "${TANKRAID_WEB_ATLAS}/atlas.txt")
  endif()
  add_custom_command(OUTPUT "${page_dir}/packages.json"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web-packages.py" ${package_args}
    DEPENDS ${package_inputs} VERBATIM)
  add_custom_target(${target}_packages DEPENDS "${page_dir}/packages.json")
  add_dependencies(${target} ${target}_packages)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sFETCH=1
    # Workers start only between frames: those the game joins on must exist beforehand. The
    # texture decoders take up to one per core (less one); the rasteriser, the services and
    # the watchdog four more at most.
    "SHELL:-sPTHREAD_POOL_SIZE='Math.min(navigator.hardwareConcurrency||4,64)+4'"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','FS_createPath','FS_createDataFile','FS_createPreloadedFile']"
    --js-library "${TANKRAID_WEB_PAGE_DIR}/library.js" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['tankraid_page_helpers']"
    --pre-js "${TANKRAID_WEB_PAGE_DIR}/pre.js")
  # The page's own files too: they are copied after the link.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${TANKRAID_WEB_PAGE_DIR}/pre.js"
    "${TANKRAID_WEB_PAGE_DIR}/library.js" "${TANKRAID_WEB_PAGE_DIR}/index.html" "${TANKRAID_WEB_PAGE_DIR}/page.js"
    "${TANKRAID_WEB_PAGE_DIR}/page.css")
  # The page itself and what it loads beside the program.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${TANKRAID_WEB_PAGE_DIR}/index.html" "${TANKRAID_WEB_PAGE_DIR}/page.js"
      "${TANKRAID_WEB_PAGE_DIR}/page.css" "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()
