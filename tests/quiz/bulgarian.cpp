// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#include "bulgarian.h"

#include <algorithm>
#include <gtest/gtest.h>

// Compares texts in Bulgarian dictionary order for the content tests. bulgarianLess decodes both
// texts in full with toCodePoints, then compares them position by position by rank, so a text that
// is a prefix of another comes first. Malformed input or a foreign character fails the running
// test but does not stop the comparison.
std::u32string toCodePoints(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For "А", D0 90 gives 0x10, then 0x410.
        char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            if (i + static_cast<std::size_t>(k) >= utf8.size()) {
                ADD_FAILURE() << "truncated UTF-8 in " << utf8;
                return out;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

namespace {

// The 30 letters of the Bulgarian alphabet in their order.
constexpr std::u32string_view alphabet = U"абвгдежзийклмнопрстуфхцчшщъьюя";

int rank(char32_t c)
{
    if (c == U' ') {
        return 0;
    }
    if (c >= U'А' && c <= U'Я') {
        c += U'а' - U'А';
    }
    const auto at = alphabet.find(c);
    EXPECT_NE(at, std::u32string_view::npos)
        << "not a Bulgarian letter: U+" << std::hex << static_cast<unsigned>(c);
    // Letters rank from 1, above the space's 0.
    return static_cast<int>(at) + 1;
}

} // namespace

bool bulgarianLess(std::string_view a, std::string_view b)
{
    const std::u32string x = toCodePoints(a);
    const std::u32string y = toCodePoints(b);
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [](char32_t p, char32_t q) { return rank(p) < rank(q); });
}
