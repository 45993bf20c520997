// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// The page's start as the web window made it through dom.h, written as the
// markup of the page's file, at build time.
namespace pagefile {

// The title and the style sheet, for the page's head.
std::string head();

// The client area with every control in it, for the page's body.
std::string body();

} // namespace pagefile
