// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The program is inline: compiled straight from the page's own bytes, so that
// the page never asks for anything, not even for a data: address, which the
// page's policy refuses like every other request.
Module["instantiateWasm"] = function (imports, receive) {
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function (output) {
        receive(output.instance, output.module);
    });
    return {};
};
