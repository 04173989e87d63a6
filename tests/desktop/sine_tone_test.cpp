#include "desktop/sine_tone.h"

#include <QAudioFormat>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <typename Sample> Sample sampleAt(const QByteArray& pcm, qsizetype index)
{
    Sample value;
    std::memcpy(&value, pcm.constData() + index * qsizetype(sizeof(Sample)), sizeof value);
    return value;
}

TEST(SinePcm, OneSecondOfTheToneInTheOutputsFormat)
{
    QAudioFormat mono;
    mono.setSampleRate(8000);
    mono.setChannelCount(1);
    mono.setSampleFormat(QAudioFormat::Int16);
    const QByteArray pcm = sinePcm(mono, 1000, 2000);
    ASSERT_EQ(pcm.size(), 2 * 8000 * 2);
    // Eight samples per period: 0, peak at a quarter, 0 at a half, trough at three quarters.
    EXPECT_EQ(sampleAt<qint16>(pcm, 0), 0);
    EXPECT_EQ(sampleAt<qint16>(pcm, 2), 16384);
    EXPECT_EQ(sampleAt<qint16>(pcm, 4), 0);
    EXPECT_EQ(sampleAt<qint16>(pcm, 6), -16384);
    EXPECT_EQ(sampleAt<qint16>(pcm, 8 * 1000 + 2), 16384);

    QAudioFormat stereo;
    stereo.setSampleRate(48000);
    stereo.setChannelCount(2);
    stereo.setSampleFormat(QAudioFormat::Float);
    const QByteArray floats = sinePcm(stereo, 1000, 2000);
    ASSERT_EQ(floats.size(), 2 * 48000 * 2 * 4);
    // Frame 12 is a quarter period: both channels at half scale.
    EXPECT_FLOAT_EQ(sampleAt<float>(floats, 24), 0.5f);
    EXPECT_FLOAT_EQ(sampleAt<float>(floats, 25), 0.5f);

    EXPECT_TRUE(sinePcm(QAudioFormat(), 1000, 2000).isEmpty());
}

// Three hits ask for three tones at once: play() comes back before any has ended, and the
// window's event loop goes on (timers fire, events are handled) while the tones play one after
// another until all three have ended.
TEST(SineTone, TonesQueueUpAndTheEventLoopRunsWhileTheyPlay)
{
    SineTone tone;
    for (int i = 0; i < 3; ++i)
        tone.play(1000, 200);
    EXPECT_EQ(tone.pending(), 3);

    int ticks = 0;
    int ticksWhilePlaying = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (tone.pending() > 0)
            ++ticksWhilePlaying;
    });
    ticker.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tone.pending() == 0; }, 20000));
    ticker.stop();
    EXPECT_GT(ticksWhilePlaying, 3);
    EXPECT_GE(ticks, ticksWhilePlaying);
}

// Ending the program while tones are queued neither waits for them nor hangs.
TEST(SineTone, EndsWithTonesStillQueued)
{
    auto tone = std::make_unique<SineTone>();
    for (int i = 0; i < 5; ++i)
        tone->play(1000, 2000);
    QTest::qWait(50);
    tone.reset();
    SUCCEED();
}

} // namespace
