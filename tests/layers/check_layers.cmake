# Reads every #include of every source of the product's folders and fails on one that the layer
# table does not allow. Run as: cmake -DSOURCE_DIR=<root> [-DFOLDERS=<root of a copy>] -P this.
#
# Lowest first; a folder includes only itself and the folders listed for it:
#   platform <- scene <- export <- render <- viewer <- dialogs <- print <- app;
#   cli on platform, scene, export, render.
# platform, scene, export, render, viewer and cli include no Qt header.
cmake_minimum_required(VERSION 3.25)

set(allowed_platform platform)
set(allowed_scene platform scene)
set(allowed_export platform scene export)
set(allowed_render platform scene export render)
set(allowed_viewer platform scene export render viewer)
set(allowed_dialogs platform scene export render viewer dialogs)
set(allowed_print platform scene export render viewer dialogs print)
set(allowed_app platform scene export render viewer dialogs print app)
set(allowed_cli platform scene export render cli)
set(qt_free platform scene export render viewer cli)
set(layers platform scene export render viewer dialogs print app cli)
# Folders that are not layers of the product: no product source may include them.
set(not_product tests bench fuzz)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(faults "")
set(checked 0)
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
      if(header MATCHES "^(Q[A-Za-z0-9_]*)(/|$)" OR header MATCHES "^Qt[A-Za-z]*/")
        if(layer IN_LIST qt_free)
          list(APPEND faults "${shown}: ${layer}/ includes no Qt header: ${header}")
        endif()
        continue()
      endif()
      if(NOT header MATCHES "^([A-Za-z0-9_]+)/")
        continue()  # the standard library, the system and other libraries
      endif()
      set(folder "${CMAKE_MATCH_1}")
      if(folder IN_LIST not_product)
        list(APPEND faults "${shown}: a product source includes ${header}")
      elseif(folder IN_LIST layers AND NOT folder IN_LIST allowed_${layer})
        list(APPEND faults "${shown}: ${layer}/ may not include ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no sources found under ${SOURCE_DIR}")
endif()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes against the layer table:\n  ${text}")
endif()
message(STATUS "layers: the includes of ${checked} sources follow the table")
