// SPDX-FileCopyrightText: 2026 The crater-lakes authors
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <window/listrules.h>

// The keys the page's lake list takes, by the browser's names for them
// (KeyboardEvent.key). Besides these it takes any one character typed: a
// space is Space, anything else a letter to look for.
namespace listkeys {

struct Named
{
    std::string_view name;
    // None for a key that is taken and does nothing: one column, nothing
    // lies beside the caret.
    std::optional<listrules::Key> key;
};

inline constexpr std::array<Named, 8> named{{
    {"ArrowUp", listrules::Key::Up},
    {"ArrowDown", listrules::Key::Down},
    {"Home", listrules::Key::Home},
    {"End", listrules::Key::End},
    {"PageUp", listrules::Key::PageUp},
    {"PageDown", listrules::Key::PageDown},
    {"ArrowLeft", std::nullopt},
    {"ArrowRight", std::nullopt},
}};

// The names, a space apart: the page's script keeps these keys from the
// browser, before the program runs as after.
inline std::string names()
{
    std::string all;
    for (const Named &each : named) {
        all.append(all.empty() ? "" : " ").append(each.name);
    }
    return all;
}

} // namespace listkeys
