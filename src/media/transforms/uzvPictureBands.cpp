/*
 * Cuts a picture's rows into adjoining bands, sized by pixel count, processor count and row
 * alignment, and hands each band to a callback through RunParts.
 */
#include "uzvPictureBands.h"

#include <algorithm>
#include <thread>

#include "sDVThreads.h"

std::vector<std::pair<int, int>> PictureBands(int height, int width, int align) {
  std::vector<std::pair<int, int>> bands;
  if (height <= 0) return bands;
  align = std::max(1, align);
  const long long pixels = static_cast<long long>(height) * std::max(1, width);
  const unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  // Below about a quarter of a million pixels per band, starting a thread costs more than it saves.
  const int threads = int(std::min<long long>(cores, pixels / 250000 + 1));
  // Both divisions round up: 1000 rows for 5 threads give 200, which an align of 16 lifts to 208,
  // so the last band holds only rows 832 to 999.
  int band = (height + threads - 1) / threads;
  band = std::max(align, (band + align - 1) / align * align);
  for (int from = 0; from < height; from += band) bands.emplace_back(from, std::min(height, from + band));
  return bands;
}

void ForEachBand(int height, int width, int align, const std::function<void(int, int)>& body) {
  const std::vector<std::pair<int, int>> bands = PictureBands(height, width, align);
  if (bands.empty()) return;
  RunParts(bands.size(), [&](size_t i) { body(bands[i].first, bands[i].second); });
}
