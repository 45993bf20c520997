// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

// The kinds of element the page's controls are, shared by the calls that make
// them (dom.h) and the HTML they are written as (markup.h).
namespace dom {

enum class Element { Label, Frame, Radio, List, Button, TextBox };

} // namespace dom
