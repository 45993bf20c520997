// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The program is inline, in base64 in the comment inside the element
// #program (program.cmake puts it there), and start.js has had it compiled
// from the page's own bytes while the start was painted: the page never asks
// for anything, not even for a data: address, which its policy refuses like
// every other request. What is left here is the instance.
Module["instantiateWasm"] = function (imports, receive) {
    craterProgram.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
        });
    });
    return {};
};
