#include "sDVThreads.h"

#include <algorithm>
#include <thread>
#include <vector>

void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& body) {
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    for (; started < parts; ++started) threads.emplace_back(body, started);
  } catch (...) {
    // No more threads to be had: the parts left run here.
  }
  if (parts > 0) body(0);
  for (std::size_t part = started; part < parts; ++part) body(part);
  for (std::thread& thread : threads) thread.join();
}

std::size_t PartsFor(std::size_t units, std::size_t perThread, std::size_t most) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({most, cores, units / std::max<std::size_t>(1, perThread)}));
}
