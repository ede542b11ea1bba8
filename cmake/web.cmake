# The game for web browsers, built with Emscripten (scripts/web/build.sh configures it): the same
# core library, linked against SDL2 and its companions built for WebAssembly into CMAKE_PREFIX_PATH,
# into tessera.js, tessera.wasm and tessera.data; scripts/web/build.sh puts them beside the page
# (web/index.html).
#
# No threads: a page served with no special headers has no shared memory, so the raster workers
# work in turns on the main thread. Exceptions are caught, as on the desktop (file errors, numbers).
set(TESSERA_WEB_PREFIX "${CMAKE_PREFIX_PATH}")
set(TESSERA_WEB_FLAGS -fexceptions)
# The coroutine shim (cmake/web-include/) uses the draft names on purpose.
add_compile_options(${TESSERA_WEB_FLAGS} -Wno-deprecated-experimental-coroutine)

foreach(lib SDL2_mixer SDL2_image SDL2_ttf freetype SDL2)
  find_library(TESSERA_WEB_${lib} NAMES ${lib} PATHS "${TESSERA_WEB_PREFIX}/lib" NO_DEFAULT_PATH REQUIRED)
  list(APPEND TESSERA_WEB_LIBS ${TESSERA_WEB_${lib}})
endforeach()

# nlohmann's JSON reader is headers only; the host's copy serves, without the rest of /usr/include.
set(TESSERA_WEB_JSON "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${TESSERA_WEB_JSON}")
file(CREATE_LINK /usr/include/nlohmann "${TESSERA_WEB_JSON}/nlohmann" SYMBOLIC)

file(GLOB_RECURSE TESSERA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
# The page starts the game itself (src/web/): the command line's verbs (bot playtests that fork,
# tools that write files for a person) are never reached, and the linker leaves them out.
list(FILTER TESSERA_SOURCES EXCLUDE REGEX "/src/(main|render_icons|write_manual_page)\\.cpp$|/src/web/")
file(GLOB TESSERA_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
add_library(tessera_core STATIC ${TESSERA_SOURCES})
target_include_directories(tessera_core PUBLIC ${CMAKE_SOURCE_DIR}/src "${TESSERA_WEB_PREFIX}/include/SDL2"
                           ${CMAKE_SOURCE_DIR}/cmake/web-include
                           "${TESSERA_WEB_JSON}")
target_compile_definitions(tessera_core PUBLIC
  TESSERA_VERSION="${PROJECT_VERSION}"
  TESSERA_SOURCE_ASSETS="/assets"
  TESSERA_APP_ID="io.github.tessera.Tessera"
  TESSERA_ASSETS_FROM_BIN="assets")

add_executable(tessera_web ${TESSERA_WEB_SOURCES})
set_target_properties(tessera_web PROPERTIES OUTPUT_NAME tessera SUFFIX .js)
target_link_libraries(tessera_web PRIVATE tessera_core ${TESSERA_WEB_LIBS})
target_link_options(tessera_web PRIVATE ${TESSERA_WEB_FLAGS}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=1GB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sFULL_ES2=0
  -lidbfs.js
  # SDL's audio calls helpers of Emscripten's from its inline JavaScript, which the linker cannot
  # see (sound resumes on the first touch, click or key, as browsers allow); named in a file, as
  # their names start with a $ that no shell leaves alone.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
  "-sEXPORTED_FUNCTIONS=_main,_tessera_query,_tessera_press_point,_tessera_page_hidden"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,IDBFS,addRunDependency,removeRunDependency"
  --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets"
  --pre-js "${CMAKE_SOURCE_DIR}/web/profile_storage.js")
set_property(TARGET tessera_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/profile_storage.js")
