// Work split in parts that run side by side.
#pragma once

#include <cstddef>
#include <functional>

// Runs body(part) for every part below parts: part 0 on the calling thread, each other one on
// a thread of its own (a part whose thread cannot be started runs on the calling thread too).
// Returns when every part has run. body must not throw.
void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& body);

// The parts worth making of units, each at least perThread of them: no more than most nor the
// machine's cores, and at least 1.
std::size_t PartsFor(std::size_t units, std::size_t perThread, std::size_t most = 8);
