/*
 * Works out where a bar chart's rectangles go, without drawing: each score gets an equal share of
 * the plot's width and a height in proportion to the highest score.
 */
#include <algorithm>

#include "platform/best.h"

TChartLayout LayOutChart(const TChartData& chart, int w, int h)
{
    TChartLayout out;
    // Room above for the best's mark and its score, and a little around.
    constexpr int Side = 6, Above = 18, Below = 4;
    out.plot = Rect(Side, Above, std::max(Side, w - Side), std::max(Above, h - Below));
    const int plotW = out.plot.Right - out.plot.Left, plotH = out.plot.Bottom - out.plot.Top;
    // At least 1, so the divisions below never divide by zero.
    const int columns = std::max({chart.columns, static_cast<int>(chart.values.size()), 1});
    std::int32_t top = 0;
    for (const std::int32_t v : chart.values)
        top = std::max(top, v);
    for (std::size_t i = 0; i < chart.values.size(); ++i) {
        // Edges come from the index, so rounding does not add up: 250 pixels over 100 columns
        // start bars at 0, 2, 5, 7.
        const int left = out.plot.Left + static_cast<int>(static_cast<long long>(plotW) * static_cast<long long>(i) / columns);
        const int right = out.plot.Left + static_cast<int>(static_cast<long long>(plotW) * static_cast<long long>(i + 1) / columns);
        // A pixel between bars, while they are wider than two.
        const int width = std::max(1, right - left - (right - left > 2 ? 1 : 0));
        const std::int32_t v = chart.values[i];
        // A positive score too small for a pixel still gets one.
        const int height = v <= 0 || top <= 0 ? 0
                                              : std::max(1, static_cast<int>(static_cast<long long>(plotH) * v / top));
        out.bars.push_back(Rect(left, out.plot.Bottom - height, left + width, out.plot.Bottom));
    }
    return out;
}
