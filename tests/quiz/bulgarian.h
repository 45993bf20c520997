// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// Decodes UTF-8 into code points; the content is valid UTF-8, anything else fails the test.
std::u32string toCodePoints(std::string_view utf8);

// Orders two texts as a Bulgarian dictionary does: letter by letter through the
// Bulgarian alphabet, capitals and small letters alike, a space before any letter.
bool bulgarianLess(std::string_view a, std::string_view b);
