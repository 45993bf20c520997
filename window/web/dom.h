// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include "element.h"

#include <string>
#include <string_view>

// The page's controls as the web window makes and changes them. Controls are
// found by their object name, which is also their element id ("List1_0",
// "Option1_3").
//
// Two sides carry these out: in the browser, thin calls into the DOM
// (dom.cpp); at build time, a record of the page's start that is written
// into the page's file as its markup (pagefile.cpp). In the browser the
// start therefore finds its elements already there, shown before the
// program runs, and takes them over unchanged instead of making them.
namespace dom {

// The page itself: language, title, and the client area (`width` by
// `height` of the window's pixels, which the style sheet scales to the
// viewport) centred in it. The style sheet is the page file's alone
// (webstyle::styleSheet()): the program in the browser has no use for it.
void startPage(const std::string &title, int width, int height);

// Makes a control at `left`, `top` (the window's pixels, from the top left corner of
// its parent, or of the client area when `parent` is empty). `name` is the
// accessible name where the control has none from its own text.
void makeControl(Element element, const std::string &id, const std::string &parent,
                 const std::string &caption, int left, int top, int width, int height,
                 const std::string &back, const std::string &name, const std::string &labelledBy,
                 int index);

// Sizes the list to the whole rows of webstyle::rowHeight() that fit in
// `height` of the window's pixels, border included. Returns the row height.
int fitListRows(int height);

void clearRows();
// Appends a row; `key` tells rows apart for screen readers, for as long as the row lives.
void appendRow(std::string_view text, int key);
void removeRow(int row);
void setSelectedRow(int row); // -1: none
void setCaretRow(int row);    // -1: none
int topRow();
void setTopRow(int row);
int visibleRows();

void uncheckRadio(int region);

// The feedback box's whole text (LF line breaks), and a polite announcement.
void setFeedback(std::string_view text);
void announce(std::string_view line);

void focus(const std::string &id);

// The name of the key the learner has just pressed in the lake list, as the
// browser gives it (KeyboardEvent.key), which the page holds for the
// program while it asks it to take the key.
std::string keyName();

// The page's start is over: what follows is the learner's.
void startDone();

} // namespace dom
