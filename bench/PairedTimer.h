#pragma once
#include <benchmark/benchmark.h>

#include "LevelCosts.h"

// Times a benchmark's work and its baseline in turn, iteration by iteration, by this
// thread's CPU time, so that the machine's load and the caches' state hit both alike. The
// work's time is the benchmark's (manual) time; the baseline and the ratio are printed
// beside it. Register such benchmarks with UseManualTime().
class PairedTimer {
public:
    explicit PairedTimer(benchmark::State& state) : _state(state) {}

    // Adds the CPU time the call takes to ms.
    template <class F>
    static void Time(double& ms, F&& call)
    {
        double start = LevelCosts::ThreadMs();
        call();
        ms += LevelCosts::ThreadMs() - start;
    }
    template <class F>
    void Work(F&& work)
    {
        double ms = 0.0;
        Time(ms, work);
        Add(ms);
    }
    template <class F>
    void Baseline(F&& baseline)
    {
        double ms = 0.0;
        Time(ms, baseline);
        AddBaseline(ms);
    }
    // The time of one iteration's work, or of one run of the baseline, timed by the caller.
    void Add(double ms)
    {
        _workMs += ms;
        _state.SetIterationTime(ms * 1e-3);
    }
    void AddBaseline(double ms)
    {
        _baselineMs += ms;
        ++_baselineRuns;
    }
    // A baseline measured elsewhere in the run, in milliseconds per iteration.
    void SetBaseline(double msPerIteration)
    {
        _baselineMs = msPerIteration;
        _baselineRuns = 1;
    }
    void Report()
    {
        double work = _state.iterations() ? _workMs / double(_state.iterations()) : 0.0;
        double baseline = _baselineRuns ? _baselineMs / double(_baselineRuns) : 0.0;
        _state.counters["baseline_ms"] = baseline;
        _state.counters["ratio"] = baseline > 0.0 ? work / baseline : 0.0;
    }

private:
    benchmark::State& _state;
    double _workMs = 0.0;
    double _baselineMs = 0.0;
    long _baselineRuns = 0;
};
