# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT

# The page's shell with its start written in: TEMPLATE with @PAGE_HEAD@ and
# @PAGE_BODY@ replaced by what the page writer (PAGE, run by NODE) makes of
# them, into OUTPUT.
foreach(part head body)
    execute_process(COMMAND "${NODE}" "${PAGE}" ${part}
        OUTPUT_VARIABLE ${part} RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed OR "${${part}}" STREQUAL "")
        message(FATAL_ERROR "${PAGE} ${part} failed: ${failed}")
    endif()
endforeach()
file(READ "${TEMPLATE}" page)
string(REPLACE "@PAGE_HEAD@" "${head}" page "${page}")
string(REPLACE "@PAGE_BODY@" "${body}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
