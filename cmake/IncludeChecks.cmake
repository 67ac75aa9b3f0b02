# Subsystem boundaries are checked at build time: a file may include a project header
# ("dir/File.h") only when its target links the header's target, directly or through
# the public links of what it links. Every header belongs to the target that lists its
# .cpp (or lists the header itself, for header-only files).
#
# retifix_check_includes(<target>...) marks targets; retifix_add_include_checks(), once
# every target exists, writes each marked target's allowed headers and gives it a step
# that scans its files again whenever one of them changes (CheckIncludes.cmake).

set(RETIFIX_CHECK_INCLUDES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set(RETIFIX_INCLUDE_CHECKS_DIR ${CMAKE_BINARY_DIR}/include-checks)

function(retifix_check_includes)
    set_property(GLOBAL APPEND PROPERTY RETIFIX_CHECKED_TARGETS ${ARGN})
endfunction()

# The project files of a target (its .cpp and .h) and, of those, the headers it owns.
function(_retifix_target_files target files_var headers_var)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(files)
    set(headers)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} in_project)
        if(NOT in_project)
            continue() # generated (moc, resources)
        endif()
        if(path MATCHES "\\.cpp$")
            list(APPEND files ${path})
            string(REGEX REPLACE "\\.cpp$" ".h" path ${path})
        endif()
        if(path MATCHES "\\.h$" AND EXISTS ${path})
            list(APPEND files ${path})
            list(APPEND headers ${path})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(${files_var} ${files} PARENT_SCOPE)
    set(${headers_var} ${headers} PARENT_SCOPE)
endfunction()

# The name a header is included by: its folder and file name, as in "orders/OsEditorLogic.h".
function(_retifix_include_name header out_var)
    cmake_path(GET header FILENAME file)
    cmake_path(GET header PARENT_PATH folder)
    cmake_path(GET folder FILENAME folder)
    set(${out_var} ${folder}/${file} PARENT_SCOPE)
endfunction()

# The target itself, what it links, and what those pass on through their public links.
function(_retifix_reachable target out_var)
    get_target_property(queue ${target} LINK_LIBRARIES)
    set(reached ${target})
    while(queue)
        list(POP_FRONT queue lib)
        if(NOT TARGET "${lib}" OR lib IN_LIST reached)
            continue() # not a target, or $<LINK_ONLY:...>: a private link passes no headers on
        endif()
        list(APPEND reached ${lib})
        get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND queue ${interface})
        endif()
    endwhile()
    set(${out_var} ${reached} PARENT_SCOPE)
endfunction()

function(retifix_add_include_checks)
    get_property(targets GLOBAL PROPERTY RETIFIX_CHECKED_TARGETS)
    # Who owns which header, and the folders that hold project headers.
    set(owners)
    set(folders)
    foreach(target IN LISTS targets)
        _retifix_target_files(${target} files headers)
        set(names)
        foreach(header IN LISTS headers)
            _retifix_include_name(${header} name)
            if(DEFINED owner/${name})
                message(FATAL_ERROR "\"${name}\" is listed in both ${owner/${name}} and ${target}")
            endif()
            set(owner/${name} ${target})
            list(APPEND names ${name})
            string(APPEND owners "set(owner/${name} ${target})\n")
            string(REGEX REPLACE "/.*" "" folder ${name})
            list(APPEND folders ${folder})
        endforeach()
        set(files_of_${target} ${files})
        set(headers_of_${target} ${names})
    endforeach()
    list(REMOVE_DUPLICATES folders)

    foreach(target IN LISTS targets)
        _retifix_reachable(${target} reachable)
        set(allowed)
        foreach(lib IN LISTS reachable)
            list(APPEND allowed ${headers_of_${lib}})
        endforeach()
        set(settings ${RETIFIX_INCLUDE_CHECKS_DIR}/${target}.cmake)
        set(stamp ${RETIFIX_INCLUDE_CHECKS_DIR}/${target}.stamp)
        file(CONFIGURE OUTPUT ${settings} CONTENT
"set(TARGET ${target})
set(SOURCE_ROOT \"${CMAKE_SOURCE_DIR}\")
set(FILES \"${files_of_${target}}\")
set(ALLOWED \"${allowed}\")
set(FOLDERS \"${folders}\")
${owners}" @ONLY)
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSTAMP=${stamp} -P ${RETIFIX_CHECK_INCLUDES_SCRIPT}
            DEPENDS ${RETIFIX_CHECK_INCLUDES_SCRIPT} ${settings} ${files_of_${target}}
            COMMENT "Checking the includes of ${target}"
            VERBATIM)
        add_custom_target(${target}_includes DEPENDS ${stamp})
        add_dependencies(${target} ${target}_includes)
    endforeach()
endfunction()
