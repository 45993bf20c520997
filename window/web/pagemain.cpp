// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

// Writes the page's start as markup for its file, at build time: the web
// window starts as in the browser, against pagefile.cpp's side of dom.h.
//   crater_lakes_page head|body
#include "pagefile.h"
#include "webwindow.h"

#include <cstdio>
#include <exception>
#include <string_view>

int main(int argc, char **argv)
{
    const std::string_view part = argc == 2 ? argv[1] : "";
    if (part != "head" && part != "body") {
        std::fputs("usage: crater_lakes_page head|body\n", stderr);
        return 2;
    }
    try {
        const WebWindow window;
        const std::string html = part == "head" ? pagefile::head() : pagefile::body();
        std::fwrite(html.data(), 1, html.size(), stdout);
        std::fputc('\n', stdout);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "crater_lakes_page: %s\n", error.what());
        return 1;
    }
    return 0;
}
