# Plays SCRIPT with the game VESK on the content in DATA, with a fresh save folder under WORK, and
# checks that the lines of EXPECTED appear in the trace in order. Blank lines and lines starting
# with # in EXPECTED are left out. When RESTART names an existing script, it is played next on the
# same save folder and checked against RESTART.expected.
cmake_minimum_required(VERSION 3.22)

foreach(var VESK SCRIPT EXPECTED DATA WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckPlaythrough: ${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/save")

# Text to a list of lines; ; and brackets are masked so CMake's list syntax leaves them alone.
function(to_lines text out)
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<open>" text "${text}")
    string(REPLACE "]" "<close>" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Plays one script on the save folder and checks its expected lines.
function(play script expected run)
    if(NOT EXISTS "${expected}")
        message(FATAL_ERROR "no expected trace ${expected} for ${script}")
    endif()
    execute_process(
        COMMAND "${VESK}" --script "${script}" --data "${DATA}" --save-dir "${WORK}/save"
        OUTPUT_FILE "${WORK}/${run}-trace.txt"
        ERROR_FILE "${WORK}/${run}-stderr.txt"
        RESULT_VARIABLE result
        TIMEOUT 280)
    file(READ "${WORK}/${run}-trace.txt" trace)
    file(READ "${WORK}/${run}-stderr.txt" errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${script}: the game ended with ${result}\n--- stderr\n${errors}\n--- trace\n${trace}")
    endif()
    to_lines("${trace}" trace_lines)
    file(READ "${expected}" wanted)
    to_lines("${wanted}" expected_lines)
    list(LENGTH trace_lines count)
    set(at 0)
    foreach(want IN LISTS expected_lines)
        string(STRIP "${want}" want)
        if(want STREQUAL "" OR want MATCHES "^#")
            continue()
        endif()
        set(found FALSE)
        while(at LESS count)
            list(GET trace_lines ${at} line)
            math(EXPR at "${at} + 1")
            string(STRIP "${line}" line)
            if(line STREQUAL want)
                set(found TRUE)
                break()
            endif()
        endwhile()
        if(NOT found)
            string(REPLACE "<semicolon>" ";" want "${want}")
            string(REPLACE "<open>" "[" want "${want}")
            string(REPLACE "<close>" "]" want "${want}")
            message(FATAL_ERROR "${script}: expected line not found (in order): ${want}\n--- trace\n${trace}\n--- stderr\n${errors}")
        endif()
    endforeach()
endfunction()

play("${SCRIPT}" "${EXPECTED}" first)
if(DEFINED RESTART AND EXISTS "${RESTART}")
    play("${RESTART}" "${RESTART}.expected" restart)
endif()
message(STATUS "playthrough ${SCRIPT}: every expected line found")
