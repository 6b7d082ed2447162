#include "drive/bench.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "base/error.h"
#include "drive/registry.h"

namespace velmora {

Benchmark::Benchmark(std::string_view name, void (*run)()) : name(name), run(run) {
    registered<Benchmark>().push_back(this);
}

void reportFigure(std::string_view name, double value) { fmt::print("{} {:.3f}\n", name, value); }

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> sampleMilliseconds(int count, const std::function<void()>& work) {
    std::vector<double> samples(static_cast<std::size_t>(count));
    for (double& sample : samples) sample = millisecondsOf(work);
    return samples;
}

double percentile(std::vector<double> samples, double rank) {
    std::ranges::sort(samples);
    const auto count = static_cast<std::size_t>(std::ceil(rank / 100 * static_cast<double>(samples.size())));
    return samples.at(std::max<std::size_t>(count, 1) - 1);
}

double residentMegabytes() {
    double total = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void requireAccepted(const std::optional<std::string>& reply, std::string_view name) {
    if (!reply || !reply->starts_with(R"({"ret":0,)")) throw Error(std::string(name) + " was not answered");
}

void reportLatency(std::string_view name, std::vector<double> samples) {
    reportFigure(std::string(name) + "_median_ms", percentile(samples, 50));
    reportFigure(std::string(name) + "_p99_ms", percentile(std::move(samples), 99));
}

bool runBenchmarks(std::string_view only) {
    return runRegistered<Benchmark>(only, [](const Benchmark& benchmark) { benchmark.run(); });
}

}  // namespace velmora
