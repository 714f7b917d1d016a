// Work on a picture shared out among the processors in bands of rows.
#pragma once

#include <functional>
#include <utility>
#include <vector>

// Runs body(from, to) over the rows [0, height) of a picture width pixels wide, in bands of
// whole multiples of align rows, one band per processor; small pictures run in one band.
// Bands must not write outside their own rows.
void ForEachBand(int height, int width, int align, const std::function<void(int, int)>& body);

// The bands ForEachBand runs, as [from, to) pairs from the top.
std::vector<std::pair<int, int>> PictureBands(int height, int width, int align);
