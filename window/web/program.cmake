# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT

# Takes the WebAssembly out of the program's script of PAGE, its last, where
# emscripten puts it as a base64 string, into a comment in an element of its own before the
# script: the browser then reads the page's script without the program's
# bytes in it, and instantiate.js takes them from the comment once the start
# is shown. The script becomes a module, which runs once the page is read
# instead of stopping its reading: with no script in its way, and none of
# the program's bytes in a script element, the browser paints the start
# sooner.

file(READ "${PAGE}" page)
set(prefix "data:application/octet-stream;base64,")
string(REGEX MATCH "wasmBinaryFile=\"${prefix}[A-Za-z0-9+/=]+\"" literal "${page}")
string(FIND "${page}" "<script>" script REVERSE)
if(literal STREQUAL "" OR script LESS 0)
    message(FATAL_ERROR "${PAGE}: no inline program in its script")
endif()
string(LENGTH "wasmBinaryFile=\"${prefix}" start)
string(LENGTH "${literal}" length)
math(EXPR length "${length} - ${start} - 1")
string(SUBSTRING "${literal}" ${start} ${length} bytes)
string(REPLACE "${literal}" "wasmBinaryFile=\"${prefix}\"" page "${page}")
string(SUBSTRING "${page}" 0 ${script} before)
string(SUBSTRING "${page}" ${script} -1 after)
string(REPLACE "<script>" "<script type=\"module\">" after "${after}")
file(WRITE "${PAGE}" "${before}<div id=\"program\" hidden><!--${bytes}--></div>\n${after}")
