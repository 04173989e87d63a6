#pragma once
// The program's tone: a generated sine through the default audio output; where there is none,
// the system bell and a pause of the tone's length before the next tone. The tones are queued and
// played on a thread of their own, one after another: play() returns at once.

#include "common/tone.h"

#include <QByteArray>
#include <QThread>
#include <atomic>

class QAudioFormat;

class SineTone final : public Tone {
public:
    SineTone();
    ~SineTone() override;
    SineTone(const SineTone&) = delete;
    SineTone& operator=(const SineTone&) = delete;

    void play(int frequencyHz, int durationMs) override;

    // Tones asked for that have not ended yet, the one playing included.
    int pending() const { return pending_.load(); }

private:
    class Player;
    QThread thread_;
    Player* player_ = nullptr; // lives in thread_
    std::atomic<int> pending_{0};
};

// PCM samples of a sine of the given frequency and length in the given format (every channel
// the same), at half of full scale. Empty for a sample format it does not write.
QByteArray sinePcm(const QAudioFormat& format, int frequencyHz, int durationMs);
