# cmake -DSETTINGS=<target>.cmake -DSTAMP=<file> -P CheckIncludes.cmake
# Fails naming every project include of the target's files whose header belongs to a
# target it does not link; touches STAMP when there is none. SETTINGS is written by
# retifix_add_include_checks() (IncludeChecks.cmake).

cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(errors)
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" include "${line}")
        string(REGEX REPLACE "/.*" "" folder "${include}")
        if(include IN_LIST ALLOWED OR NOT folder IN_LIST FOLDERS)
            continue() # allowed, or not one of ours
        endif()
        if(DEFINED owner/${include})
            set(error "\"${include}\" belongs to ${owner/${include}}, which ${TARGET} does not link")
        else()
            set(error "\"${include}\" belongs to no target: list its .cpp (or the header) in one")
        endif()
        list(APPEND errors "${shown}: ${error}")
    endforeach()
endforeach()

if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Include across an undeclared boundary in ${TARGET}:\n  ${text}\n"
                        "Link the owning target in CMake (if the dependency is meant) or move the code.")
endif()
file(TOUCH ${STAMP})
