#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Define one as a constant in tools/drive/bench/<area>.cpp. It makes its own Driver if it needs one.
struct Benchmark {
    Benchmark(std::string_view name, void (*run)());

    std::string_view name;
    void (*run)();
};

/// Prints "name value".
void reportFigure(std::string_view name, double value);

double millisecondsOf(const std::function<void()>& work);
/// The milliseconds of each of `count` runs.
std::vector<double> sampleMilliseconds(int count, const std::function<void()>& work);
/// 50 gives the median, 100 the largest.
double percentile(std::vector<double> samples, double rank);
double residentMegabytes();

/// Throws unless the server's reply accepted the request.
void requireAccepted(const std::optional<std::string>& reply, std::string_view name);
/// Prints "NAME_median_ms" and "NAME_p99_ms".
void reportLatency(std::string_view name, std::vector<double> samples);

bool runBenchmarks(std::string_view only);

}  // namespace velmora
