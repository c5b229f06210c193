# The release notes of the package and of the software centre name the version that CMake
# gives the programs, so that a new version cannot go out without its entry in both.
#
#   cmake -DVERSION=1.0.0 -DCHANGELOG=packaging/changelog "-DMETAINFO=a.metainfo.xml;b.metainfo.xml" \
#       -P check_versions.cmake
file(STRINGS ${CHANGELOG} first_entry LIMIT_COUNT 1)
if(NOT first_entry MATCHES "^hintloom \\(([^)]+)\\)")
    message(FATAL_ERROR "${CHANGELOG} does not start with an entry \"hintloom (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG} starts with ${CMAKE_MATCH_1}, but the version is ${VERSION}")
endif()

foreach(file IN LISTS METAINFO)
    file(READ ${file} metainfo)
    if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
        message(FATAL_ERROR "${file} has no release")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        message(FATAL_ERROR "${file} names ${CMAKE_MATCH_1} as its latest release, but the version is ${VERSION}")
    endif()
endforeach()
