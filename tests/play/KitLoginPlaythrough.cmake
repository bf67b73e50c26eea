# Plays SCRIPT (see CheckPlaythrough.cmake) with the anti-addiction kit switched on against the
# loopback service: copies the content in DATA beside WORK with "GameConf.json" enabling the kit,
# and runs the game under KIT_SERVICE, which serves https with the test certificates in TLS,
# writes the kit's settings into the copy and stops when the game ends.
cmake_minimum_required(VERSION 3.22)

foreach(var VESK KIT_SERVICE TLS SCRIPT EXPECTED DATA WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "KitLoginPlaythrough: ${var} is not set")
    endif()
endforeach()

set(content "${WORK}-data")
file(REMOVE_RECURSE "${content}")
file(COPY "${DATA}/" DESTINATION "${content}")
file(WRITE "${content}/package/assets/GameConf.json"
    "{\"ShowOskelAd\": true, \"ShowExternalLinks\": true, \"ShowContact\": true, \"EnableFcm\": true, \"IsCn\": true}\n")

set(VESK_PREFIX
    "${KIT_SERVICE}" --cert "${TLS}/server.pem" --key "${TLS}/server-key.pem" --ca "${TLS}/ca.pem"
    --minor-restrict 0 --settings-out "${content}/package/assets/AntiAddictionKit.json" --)
set(DATA "${content}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckPlaythrough.cmake")
