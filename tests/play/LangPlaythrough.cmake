# Plays SCRIPT, which picks LANGUAGE in the settings menu, and RESTART on the save it leaves, as
# CheckPlaythrough.cmake does (with their expected traces, NAME.expected and NAME.restart.expected); then LANG_CHECK reads the restart's
# trace: every subtitle, choice, prompt, caption, room name and alert must be a LANGUAGE text of
# the content in DATA, none a placeholder.
cmake_minimum_required(VERSION 3.22)

foreach(var LANG_CHECK LANGUAGE RESTART)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "LangPlaythrough: ${var} is not set")
    endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/CheckPlaythrough.cmake")

execute_process(
    COMMAND "${LANG_CHECK}" "${DATA}" "${LANGUAGE}" "${WORK}/restart-trace.txt"
    OUTPUT_VARIABLE verdict
    ERROR_VARIABLE verdict
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${RESTART}: texts shown that are not ${LANGUAGE}:\n${verdict}")
endif()
message(STATUS "${verdict}")
