#pragma once
// Records every tone instead of sounding it; onPlay runs at the moment of each tone.
#include "common/tone.h"

#include <functional>
#include <utility>
#include <vector>

class RecordingTone final : public Tone {
public:
    void play(int frequencyHz, int durationMs) override
    {
        played.emplace_back(frequencyHz, durationMs);
        if (onPlay)
            onPlay();
    }

    std::vector<std::pair<int, int>> played;
    std::function<void()> onPlay;
};
