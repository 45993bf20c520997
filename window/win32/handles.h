// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "winapi.h"

#include <memory>
#include <type_traits>

// One owner for each GDI object and icon the window makes.
namespace win32 {

struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using Brush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

} // namespace win32
