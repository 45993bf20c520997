# SPDX-FileCopyrightText: 2026 The crater-lakes authors
# SPDX-License-Identifier: MIT

# Takes the WebAssembly out of the program's script of PAGE, its last, where
# emscripten puts it as a base64 string, into a comment in an element of its
# own before the script, and makes the script inert text: the browser reads
# the page without running it, and the script START, without its comments,
# comes last to hand the bytes to the compiler and run the program's script
# once the start is painted. With no script in its way but that small one,
# and none of the program's bytes in a script element, the browser paints
# the start sooner.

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
string(REPLACE "<script>" "<script type=\"text/x-program\" id=\"program-script\">" after "${after}")
file(READ "${START}" starter)
# Its comments stay in the source.
string(REGEX REPLACE "(^|\n) *//[^\n]*" "" starter "${starter}")
string(FIND "${after}" "</body>" end REVERSE)
string(SUBSTRING "${after}" 0 ${end} script)
string(SUBSTRING "${after}" ${end} -1 rest)
file(WRITE "${PAGE}"
    "${before}<div id=\"program\" hidden><!--${bytes}--></div>\n${script}<script>${starter}</script>\n${rest}")
