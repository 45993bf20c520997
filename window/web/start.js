// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// The page's last script, right after the program's bytes, and the only one
// that runs before the first paint. The bytes go to the browser's
// compiler at once, which compiles them on its own threads while the page
// lays out and paints the start; the program's script, with the window's
// start in it, runs in the task after the frame that paints the start, so
// that the first paint waits neither for the script nor for the program.
var craterProgram = (function () {
    var text = document.getElementById("program").firstChild.data;
    var bytes = typeof Uint8Array.fromBase64 == "function"
        ? Uint8Array.fromBase64(text)
        : Uint8Array.from(atob(text), function (each) {
              return each.charCodeAt(0);
          });
    return WebAssembly.compile(bytes);
})();
requestAnimationFrame(function () {
    var behind = new MessageChannel();
    behind.port1.onmessage = function () {
        var script = document.createElement("script");
        script.text = document.getElementById("program-script").text;
        document.body.appendChild(script);
    };
    behind.port2.postMessage(null);
});
