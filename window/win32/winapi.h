// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// The Windows headers as every file of this window takes them: the wide
// character API, and no min and max macros.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601 // Windows 7; newer functions are looked up at run time
#endif

#include <windows.h>
