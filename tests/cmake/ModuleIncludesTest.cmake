# cmake -DCHAMBER_ROOT=<repository> -DWORK_DIR=<scratch folder> [-DGENERATOR=<name>]
#       -P ModuleIncludesTest.cmake
# Configures small trees of header-only modules with the real chamber_module and
# chamber_game_module. The first follows its declared order and configures; each other
# one breaks the order once, and configuring must fail naming the file that does.
if(NOT GENERATOR)
  set(GENERATOR "Unix Makefiles")
endif()

# The fixture: low <- mid <- top in a chain, left and right both on low and unaware of
# each other, and two game folders above top.
set(modules [=[
chamber_module(low   DIRS low)
chamber_module(mid   DIRS mid        DEPS low)
chamber_module(top   DIRS top        DEPS mid)
chamber_module(left  DIRS side/left  DEPS low)
chamber_module(right DIRS side/right DEPS low)
chamber_game_module(alpha LIBS top)
chamber_game_module(beta  DEPS alpha)
]=])
set(files
  "low/Low.h"               "#include <vector>"
  "mid/Mid.h"               "#include \"low/Low.h\""
  "top/Top.h"               "#include \"mid/Mid.h\"\n#include \"low/Low.h\"\n#include \"nlohmann/json.hpp\""
  "side/left/Left.h"        "#include \"low/Low.h\""
  "side/right/Right.h"      "#include \"low/Low.h\""
  "game/alpha/Alpha.h"      "#include \"top/Top.h\""
  "game/beta/Beta.h"        "#include \"game/alpha/Alpha.h\"\n#include \"low/Low.h\"")

set(failures "")
# fixture_case(<name> <file> <text> <extra declarations> <expected error or "">)
# The fixture with <file> written as <text> (none: as it is) and <extra declarations>
# after the others; an empty expectation means configuring succeeds.
function(fixture_case name changed text extra expected)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  set(list ${files})
  while(list)
    list(POP_FRONT list path content)
    file(WRITE "${root}/src/${path}" "#pragma once\n${content}\n")
  endwhile()
  if(changed)
    file(WRITE "${root}/src/${changed}" "${text}\n")
  endif()
  file(WRITE "${root}/CMakeLists.txt"
       "cmake_minimum_required(VERSION 3.25)\nproject(ModuleIncludes LANGUAGES NONE)\n"
       "include(\"${CHAMBER_ROOT}/cmake/ChamberModule.cmake\")\n${modules}${extra}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${root}" -B "${root}/build" -G "${GENERATOR}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}${err}")
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      set(failures "${failures}\n${name}: should configure, but: ${said}" PARENT_SCOPE)
    endif()
  elseif(status EQUAL 0)
    set(failures "${failures}\n${name}: configured, but should fail with \"${expected}\"" PARENT_SCOPE)
  else()
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      set(failures "${failures}\n${name}: failed without \"${expected}\": ${said}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

fixture_case(declared-order "" "" "" "")
fixture_case(includes-a-later-module "low/Low.cpp" "#include \"mid/Mid.h\"" ""
             "src/low/Low.cpp: includes mid, which low does not reach")
fixture_case(includes-a-module-beside-it "side/right/Right.h" "#pragma once\n#include \"side/left/Left.h\"" ""
             "src/side/right/Right.h: includes side/left, which right does not reach")
fixture_case(game-folder-includes-a-later-one "game/alpha/Parts.h" "#pragma once\n#include \"game/beta/Beta.h\"" ""
             "src/game/alpha/Parts.h: includes game/beta, which game_alpha does not reach")
fixture_case(links-without-reaching "above/Above.h" "#pragma once\n#include \"side/left/Left.h\""
             "chamber_module(above DIRS above DEPS top LINKS left)"
             "src/above/Above.h: includes side/left, which above does not reach")
fixture_case(folder-inside-another-module "" "" "chamber_module(inner DIRS low/inner)"
             "folder src/low/inner overlaps src/low")

if(failures)
  message(FATAL_ERROR "the module include check:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "the module include check holds in every fixture")
