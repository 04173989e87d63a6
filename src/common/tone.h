#pragma once
// The hit tone. play() returns at once: the tones play one after another, in the order asked,
// each for its whole length, while the window goes on handling keys and paints.
class Tone {
public:
    virtual ~Tone() = default;
    virtual void play(int frequencyHz, int durationMs) = 0;
};
