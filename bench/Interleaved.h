#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Measuring helpers shared by the benchmarks: A and B run in turns within one process, their
// order swapped every round, so that machine noise falls on both sides alike.
namespace bench {

// Wall milliseconds that f() takes.
template <class F>
double MillisecondsOf(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One side of InterleavedRatios: `steps` steps of a benchmark side (anything with Run(int)).
template <class Side>
struct StepRounds {
    Side& side;
    int steps;
    double Run() {
        return MillisecondsOf([this] { side.Run(steps); });
    }
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `rounds` per-round ratios a.Run() / b.Run() (each Run returns its time); the times themselves
// are appended to aTimes and bTimes when given.
template <class A, class B>
std::vector<double> InterleavedRatios(A& a, B& b, int rounds, std::vector<double>* aTimes = nullptr,
                                      std::vector<double>* bTimes = nullptr) {
    std::vector<double> ratios;
    ratios.reserve(rounds);
    for (int round = 0; round < rounds; ++round) {
        double ta = 0.0;
        double tb = 0.0;
        if (round % 2 == 0) {
            ta = a.Run();
            tb = b.Run();
        } else {
            tb = b.Run();
            ta = a.Run();
        }
        if (aTimes) aTimes->push_back(ta);
        if (bTimes) bTimes->push_back(tb);
        ratios.push_back(ta / tb);
    }
    return ratios;
}

}  // namespace bench
