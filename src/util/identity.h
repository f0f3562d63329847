// How the engine introduces itself to a chess interface.
#pragma once

#include <string_view>

inline constexpr bool Is64BitProgram = sizeof(void*) == 8;

inline constexpr std::string_view EngineIdText = Is64BitProgram ? "Zandor 1.05 64-bit" : "Zandor 1.05 32-bit";
