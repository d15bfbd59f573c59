#pragma once
// Records what a meter does as one ordered log: "paint" for every final copy onto the
// control's canvas and the name of every limit event, so that a test sees which events
// fired, in which order, and how often the meter repainted.
#include <string>
#include <string_view>
#include <vector>

#include "torvane/meter/meter.h"

namespace torvane {

class TMeterProbe {
public:
    explicit TMeterProbe(TMeter& meter) : FMeter(meter)
    {
        meter.Canvas().SetRecorder([this](std::string_view line) {
            if (line.starts_with("Draw 0 0 "))
                Log.emplace_back("paint");
        });
        meter.OnOverFlow = [this](TObject* sender) { Note("OnOverFlow", sender); };
        meter.OnNormalRange = [this](TObject* sender) { Note("OnNormalRange", sender); };
        meter.OnUnderFlow = [this](TObject* sender) { Note("OnUnderFlow", sender); };
    }
    ~TMeterProbe() { FMeter.Canvas().SetRecorder(nullptr); }
    TMeterProbe(const TMeterProbe&) = delete;
    TMeterProbe& operator=(const TMeterProbe&) = delete;

    int Paints() const
    {
        int n = 0;
        for (const auto& entry : Log)
            n += entry == "paint";
        return n;
    }
    void Clear() { Log.clear(); }

    std::vector<std::string> Log;

private:
    void Note(const char* event, TObject* sender) { Log.emplace_back(sender == &FMeter ? event : "wrong sender"); }

    TMeter& FMeter;
};

}  // namespace torvane
