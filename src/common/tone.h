#pragma once
// A blocking tone: returns when the tone has played.
class Tone {
public:
    virtual ~Tone() = default;
    virtual void play(int frequencyHz, int durationMs) = 0;
};
