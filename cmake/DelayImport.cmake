# Import libraries that load their DLL on the first call into it, not at process start.
#
#   cg_delay_import(TARGET lib dll)
#
# builds lib<lib>_delay.a from the toolchain's own import library lib<lib>.a: its list of
# functions becomes a module definition that dlltool turns into a delay-import library
# for <dll>, and TARGET links it in place of the ordinary one. The CRT's
# __delayLoadHelper2 loads the DLL and resolves each function on its first call.
#
# Run as a script (cmake -P) it does that one build step; see below.

if(CMAKE_SCRIPT_MODE_FILE)
  # -DNM= -DDLLTOOL= -DIMPLIB= -DDLL= -DDEF= -DOUT= -DKILL_AT=ON|OFF
  execute_process(COMMAND "${NM}" -g --defined-only "${IMPLIB}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot list ${IMPLIB}")
  endif()
  string(REGEX MATCHALL "[ \t]I __imp_[^\r\n]+" imports "${symbols}")
  set(def "LIBRARY ${DLL}\nEXPORTS\n")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^[ \t]I __imp_" "" name "${import}")
    # 32-bit C names carry a leading underscore the definition file leaves out.
    if(KILL_AT)
      string(REGEX REPLACE "^_" "" name "${name}")
    endif()
    string(APPEND def "${name}\n")
  endforeach()
  file(WRITE "${DEF}" "${def}")
  set(kill)
  if(KILL_AT)
    # Functions are imported by their plain names; the linker still sees Name@N.
    set(kill --kill-at)
  endif()
  execute_process(COMMAND "${DLLTOOL}" ${kill} --input-def "${DEF}" --output-delaylib "${OUT}" --dllname "${DLL}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dlltool failed for ${DLL}")
  endif()
  return()
endif()

set(CG_DELAY_IMPORT_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(cg_delay_import target lib dll)
  find_library(CG_IMPLIB_${lib} NAMES lib${lib}.a REQUIRED)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/lib${lib}_delay.a)
  set(kill_at OFF)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(kill_at ON)
  endif()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL} -DIMPLIB=${CG_IMPLIB_${lib}} -DDLL=${dll}
            -DDEF=${CMAKE_CURRENT_BINARY_DIR}/${lib}_delay.def -DOUT=${out} -DKILL_AT=${kill_at}
            -P ${CG_DELAY_IMPORT_SCRIPT}
    DEPENDS ${CG_IMPLIB_${lib}} ${CG_DELAY_IMPORT_SCRIPT}
    COMMENT "Delay-import library for ${dll}"
    VERBATIM)
  add_custom_target(${lib}_delay DEPENDS ${out})
  add_dependencies(${target} ${lib}_delay)
  target_link_libraries(${target} PUBLIC ${out})
endfunction()
