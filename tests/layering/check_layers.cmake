# cmake -DTREE=<source tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
#
# The layers from the bottom up. A source may include headers of its own layer and of those
# listed before it, never of one after it; a new folder takes its place in this list. Quoted
# includes that name no layer are refused too, so that nothing slips past by its spelling.
set(layers base model formats/common formats/description formats/tsq formats/non formats/g
    formats/xml formats/char_grid solver render conversion workbench cli app studio)
# Layers beside each other, which do not see one another.
set(apart_formats/tsq formats/description)
set(apart_formats/non formats/description formats/tsq)
set(apart_formats/g formats/description formats/tsq formats/non)
set(apart_formats/xml formats/description formats/tsq formats/non formats/g)
set(apart_formats/char_grid formats/description formats/tsq formats/non formats/g formats/xml)
set(apart_solver formats/common formats/description formats/tsq formats/non formats/g formats/xml
    formats/char_grid)
set(apart_render formats/description formats/tsq formats/common formats/non formats/g formats/xml
    formats/char_grid solver)
set(apart_app cli)
set(apart_studio cli app)
# Only these may include Qt.
set(qt_layers render app studio)

# The layer that `path` (relative to the tree) lies in, or "" when it lies in none.
function(layer_of path result)
    set(found "")
    foreach(layer IN LISTS layers)
        if(path MATCHES "^${layer}/")
            set(found ${layer})
        endif()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

set(problems "")
foreach(layer IN LISTS layers)
    list(FIND layers ${layer} rank)
    file(GLOB_RECURSE sources RELATIVE ${TREE} ${TREE}/${layer}/*.h ${TREE}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        layer_of(${source} own)
        if(NOT own STREQUAL layer)
            continue()  # a deeper layer inside this folder checks it
        endif()
        file(STRINGS ${TREE}/${source} includes REGEX "^#include [\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "^#include <(Q[A-Za-z]+)")
                if(NOT layer IN_LIST qt_layers)
                    string(APPEND problems "${source} includes Qt (${CMAKE_MATCH_1})\n")
                endif()
                continue()
            endif()
            if(NOT line MATCHES "^#include \"([^\"]+)\"")
                continue()
            endif()
            set(header ${CMAKE_MATCH_1})
            layer_of(${header} theirs)
            list(FIND layers "${theirs}" their_rank)
            if(theirs STREQUAL "")
                string(APPEND problems "${source} includes ${header}, which is in no layer\n")
            elseif(their_rank GREATER rank OR theirs IN_LIST apart_${layer})
                string(APPEND problems
                       "${source} includes ${header}, from a layer above it (${theirs})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "layering:\n${problems}")
endif()
message(STATUS "layering: every include points down")
