#pragma once
// The program's tone: a generated sine through the default audio output; where there is none,
// the system bell and a wait of the tone's length. play() returns when the tone has ended.

#include "common/tone.h"

#include <QByteArray>

class QAudioFormat;

class SineTone final : public Tone {
public:
    void play(int frequencyHz, int durationMs) override;
};

// PCM samples of a sine of the given frequency and length in the given format (every channel
// the same), at half of full scale. Empty for a sample format it does not write.
QByteArray sinePcm(const QAudioFormat& format, int frequencyHz, int durationMs);
