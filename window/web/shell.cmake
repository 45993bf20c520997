# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT

# The page's shell with its start written in: TEMPLATE with @PAGE_HEAD@ and
# @PAGE_BODY@ replaced by what the page writer (PAGE, run by NODE) makes of
# them, and @PAGE_INPUT@ by the script INPUT without its comments, into OUTPUT.
foreach(part head body)
    execute_process(COMMAND "${NODE}" "${PAGE}" ${part}
        OUTPUT_VARIABLE ${part} RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed OR "${${part}}" STREQUAL "")
        message(FATAL_ERROR "${PAGE} ${part} failed: ${failed}")
    endif()
endforeach()
file(READ "${TEMPLATE}" page)
file(READ "${INPUT}" input)
# Its comments stay in the source.
string(REGEX REPLACE "(^|\n) *//[^\n]*" "" input "${input}")
string(REPLACE "@PAGE_HEAD@" "${head}" page "${page}")
string(REPLACE "@PAGE_BODY@" "${body}" page "${page}")
string(REPLACE "@PAGE_INPUT@" "${input}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
