# cmake -DWEB_DIR=<page folder> -DTEMPLATE=<service-worker.js.in> "-DFILES=<name;...>" -P PageWorker.cmake
# Writes WEB_DIR/service-worker.js: the worker that keeps FILES (names in WEB_DIR; "./" is
# the page's own address, index.html), its key a hash of their names and contents, so
# any change to any of them is a new build for the browsers that keep it.
foreach(var WEB_DIR TEMPLATE FILES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PageWorker.cmake needs -D${var}=...")
  endif()
endforeach()
set(digests "")
set(quoted "\"./\"")
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${WEB_DIR}/${name}")
    message(FATAL_ERROR "the page's worker keeps ${name}, which is not in ${WEB_DIR}")
  endif()
  file(SHA256 "${WEB_DIR}/${name}" digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 key "${digests}")
string(SUBSTRING "${key}" 0 16 PAGE_VERSION)
set(PAGE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${WEB_DIR}/service-worker.js" @ONLY)
