# cmake -DTREE=<source tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
#
# The layers from the bottom up. A source may include headers of its own layer and of those
# listed before it, never of one after it; a new folder takes its place in this list, and a folder
# inside a layer's may be a layer of its own. Quoted includes that name no layer are refused too,
# so that nothing slips past by its spelling.
set(layers base model formats/common formats/description formats/tsq formats/non formats/g
    formats/xml formats/char_grid formats/pattern formats/html formats/image solver render image
    conversion
    workbench cli app studio/play studio)
# Layers beside each other, which do not see one another.
set(apart_formats/tsq formats/description)
set(apart_formats/non formats/description formats/tsq)
set(apart_formats/g formats/description formats/tsq formats/non)
set(apart_formats/xml formats/description formats/tsq formats/non formats/g)
set(apart_formats/char_grid formats/description formats/tsq formats/non formats/g formats/xml)
set(apart_formats/pattern formats/description formats/tsq formats/non formats/g formats/xml
    formats/char_grid)
set(apart_formats/image formats/description formats/tsq formats/non formats/g formats/xml
    formats/char_grid formats/pattern)
set(apart_solver formats/common formats/description formats/tsq formats/non formats/g formats/xml
    formats/char_grid formats/pattern formats/image)
set(apart_render formats/description formats/tsq formats/common formats/non formats/g formats/xml
    formats/char_grid formats/pattern formats/image solver)
set(apart_image formats/description formats/tsq formats/common formats/non formats/g formats/xml
    formats/char_grid formats/pattern solver render)
set(apart_formats/html formats/description formats/tsq formats/non formats/g formats/xml
    formats/char_grid formats/pattern)
foreach(beside apart_formats/image apart_solver apart_render apart_image)
    list(APPEND ${beside} formats/html)
endforeach()
set(apart_app cli)
set(apart_studio/play cli app)
set(apart_studio cli app)
# The explanations of a verdict, which the front ends get through the workbench's one check.
set(front_ends cli app studio/play studio)
set(checked_for_front_ends solver/contradiction.h solver/ambiguous_squares.h)
# Only these may include Qt.
set(qt_layers render image app studio/play studio)

# The layer that `path` (relative to the tree) lies in, the innermost where folders nest, or ""
# when it lies in none.
function(layer_of path result)
    set(found "")
    foreach(layer IN LISTS layers)
        string(LENGTH "${layer}" length)
        string(LENGTH "${found}" longest)
        if(path MATCHES "^${layer}/" AND length GREATER longest)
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
            elseif(layer IN_LIST front_ends AND header IN_LIST checked_for_front_ends)
                string(APPEND problems
                       "${source} includes ${header}, which the workbench's check calls\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "layering:\n${problems}")
endif()
message(STATUS "layering: every include points down")
