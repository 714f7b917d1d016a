#include "uzvPictureBands.h"

#include <algorithm>
#include <thread>
#include <vector>

void ForEachBand(int height, int width, int align, const std::function<void(int, int)>& body) {
  if (height <= 0) return;
  align = std::max(1, align);
  const long long pixels = static_cast<long long>(height) * std::max(1, width);
  const unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  // Below about a quarter of a million pixels per band, starting a thread costs more than it saves.
  const int threads = int(std::min<long long>(cores, pixels / 250000 + 1));
  int band = (height + threads - 1) / threads;
  band = std::max(align, (band + align - 1) / align * align);
  if (band >= height) {
    body(0, height);
    return;
  }
  std::vector<std::thread> pool;
  for (int from = band; from < height; from += band)
    pool.emplace_back([&body, from, band, height] { body(from, std::min(height, from + band)); });
  body(0, band);
  for (std::thread& t : pool) t.join();
}
