// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "windowicon.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

// Reads the next whole number of `text`, after any spaces, and moves past it.
bool readNumber(std::string_view &text, int &number)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // The number's end is wherever the digits stop, so "32 16 2 1" gives 32 and leaves " 16 2 1"
    // for the next call.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Zero and negatives are refused here, so the caller can use the results as sizes and counts
    // unchecked.
    if (error != std::errc() || number <= 0) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool readColour(std::string_view value, QRgb &colour)
{
    if (value == "None") {
        colour = 0;
        return true;
    }
    unsigned rgb = 0;
    // Comparing the end pointer makes all six digits count: "#12G456" stops at the G and is
    // refused.
    if (value.size() != 7 || value.front() != '#' ||
        std::from_chars(value.data() + 1, value.data() + value.size(), rgb, 16).ptr !=
            value.data() + value.size()) {
        return false;
    }
    colour = 0xff000000u | rgb;
    return true;
}

} // namespace

QImage readPlainXpm(const char *const *xpm)
{
    std::string_view header = xpm[0];
    int width = 0;
    int height = 0;
    int colours = 0;
    int perPixel = 0;
    // The calls run left to right and stop at the first failure, each going on where the last one
    // ended. One character a pixel lets a single byte index the tables below.
    if (!readNumber(header, width) || !readNumber(header, height) || !readNumber(header, colours) ||
        !readNumber(header, perPixel) || perPixel != 1) {
        return {};
    }

    // Each colour's line: its character, then " c " and the colour.
    std::array<QRgb, 256> colourOf{};
    // Kept apart from the colours because 0 is a real entry, the one None gives.
    std::array<bool, 256> known{};
    for (int at = 1; at <= colours; ++at) {
        const std::string_view line = xpm[at];
        const auto key = static_cast<unsigned char>(line.empty() ? 0 : line.front());
        // The length test comes first, so that both substr calls stay in range. For ". c #FF0000"
        // the key is the dot and the colour starts at index 4.
        if (line.size() < 4 || line.substr(1, 3) != " c " ||
            !readColour(line.substr(4), colourOf[key])) {
            return {};
        }
        known[key] = true;
    }

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Pixel rows follow the header and the colour lines: with 3 colours, row 0 is xpm[4].
        const std::string_view row = xpm[1 + colours + y];
        if (row.size() != static_cast<std::size_t>(width)) {
            return {};
        }
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto key = static_cast<unsigned char>(row[static_cast<std::size_t>(x)]);
            if (!known[key]) {
                return {};
            }
            line[x] = colourOf[key];
        }
    }
    return image;
}
