// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// Reads an XPM of one character a pixel and plain colours ("#RRGGBB" or
// "None"), as scripts/make-icon.py draws it, into an ARGB32 image,
// transparent where the XPM says None. Null when the XPM is not of that kind.
//
// The window icon is read with this instead of Qt's reader: Qt gives an
// indexed image that is converted twice on its way to the window manager,
// and its reader and converters are code that the start would otherwise
// bring in for this one picture. An ARGB32 image goes to the window
// manager as it is.
QImage readPlainXpm(const char *const *xpm);
