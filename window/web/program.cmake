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
#
# Then each of the page's inline scripts is allowed by its hash in the
# policy's script-src, in place of @SCRIPT_HASHES@.

# The base64 of the bytes written in hexadecimal in HEX, into OUT.
function(base64_of_hex hex out)
    set(digits "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${hex}" length)
    set(text "")
    foreach(at RANGE 0 ${length} 6)
        if(at EQUAL length)
            break()
        endif()
        string(SUBSTRING "${hex}" ${at} 6 group)
        string(LENGTH "${group}" bytes)
        math(EXPR bytes "${bytes} / 2")
        string(SUBSTRING "${group}000000" 0 6 group)
        math(EXPR value "0x${group}")
        set(chunk "")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${digits}" ${index} 1 digit)
            string(APPEND chunk "${digit}")
        endforeach()
        math(EXPR kept "${bytes} + 1")
        string(SUBSTRING "${chunk}" 0 ${kept} chunk)
        string(APPEND text "${chunk}")
        if(bytes EQUAL 1)
            string(APPEND text "==")
        elseif(bytes EQUAL 2)
            string(APPEND text "=")
        endif()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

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
set(page "${before}<div id=\"program\" hidden><!--${bytes}--></div>\n${after}")

set(hashes "")
set(rest "${page}")
string(FIND "${rest}" "<script" open)
while(open GREATER -1)
    string(SUBSTRING "${rest}" ${open} -1 rest)
    string(FIND "${rest}" ">" start)
    string(FIND "${rest}" "</script>" end)
    math(EXPR start "${start} + 1")
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${rest}" ${start} ${length} script)
    string(SHA256 digest "${script}")
    base64_of_hex(${digest} digest)
    string(APPEND hashes " 'sha256-${digest}'")
    string(SUBSTRING "${rest}" ${end} -1 rest)
    string(FIND "${rest}" "<script" open)
endwhile()
string(STRIP "${hashes}" hashes)
string(FIND "${page}" "@SCRIPT_HASHES@" placeholder)
if(hashes STREQUAL "" OR placeholder LESS 0)
    message(FATAL_ERROR "${PAGE}: no script, or no place for its hash in the policy")
endif()
string(REPLACE "@SCRIPT_HASHES@" "${hashes}" page "${page}")
file(WRITE "${PAGE}" "${page}")
