// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The program is inline, in base64 in the comment inside the element
// #program (program.cmake puts it there): compiled straight from the page's
// own bytes, so that the page never asks for anything, not even for a data:
// address, which the page's policy refuses like every other request. Where the browser decodes
// base64 itself, the start does not wait for a byte-by-byte loop in script.
//
// The page's markup already shows the start, so the program is decoded and
// compiled only once that has been painted: a frame, then a task behind it.
Module["instantiateWasm"] = function (imports, receive) {
    requestAnimationFrame(function () {
        requestAnimationFrame(function () {
            var text = document.getElementById("program").firstChild.data;
            var bytes = typeof Uint8Array.fromBase64 == "function"
                ? Uint8Array.fromBase64(text)
                : tryParseAsDataURI(wasmBinaryFile + text);
            WebAssembly.instantiate(bytes, imports).then(function (output) {
                receive(output.instance, output.module);
            });
        });
    });
    return {};
};
