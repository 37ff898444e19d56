#pragma once
// Timing of repeated steps for the widget benchmarks: the median and the
// slowest of n runs, each run timed alone after an untimed preparation.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace zel::bench {

struct Times {
    double median_us = 0;
    double max_us = 0;
};

inline Times Time_each(int n, const std::function<void(int)>& priprava, const std::function<void(int)>& krok)
{
    std::vector<double> us;
    for (int i = 0; i < n; ++i) {
        if (priprava)
            priprava(i);
        QElapsedTimer t;
        t.start();
        krok(i);
        us.push_back(static_cast<double>(t.nsecsElapsed()) / 1e3);
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us.back()};
}

inline Times Time_each(int n, const std::function<void(int)>& krok)
{
    return Time_each(n, {}, krok);
}

} // namespace zel::bench
