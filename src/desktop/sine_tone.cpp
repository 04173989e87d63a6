#include "desktop/sine_tone.h"

#include "common/logging.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Waits while the window repaints; keys and clicks wait until the tone has ended, as they
// would behind a blocking beep.
void waitFor(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void bell(int durationMs)
{
    QApplication::beep();
    waitFor(durationMs);
}

template <typename Sample> void put(char* at, Sample value)
{
    std::memcpy(at, &value, sizeof value);
}

} // namespace

QByteArray sinePcm(const QAudioFormat& format, int frequencyHz, int durationMs)
{
    const int rate = format.sampleRate();
    const int channels = format.channelCount();
    const int bytes = format.bytesPerSample();
    if (rate <= 0 || channels <= 0 || bytes <= 0 || durationMs <= 0)
        return {};
    const qint64 frames = qint64(rate) * durationMs / 1000;
    QByteArray pcm(frames * channels * bytes, Qt::Uninitialized);
    char* at = pcm.data();
    for (qint64 i = 0; i < frames; ++i) {
        const double x = 0.5 * std::sin(2.0 * std::numbers::pi * frequencyHz * double(i) / rate);
        for (int c = 0; c < channels; ++c, at += bytes) {
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                put(at, static_cast<quint8>(std::lround(128 + 127 * x)));
                break;
            case QAudioFormat::Int16:
                put(at, static_cast<qint16>(std::lround(32767 * x)));
                break;
            case QAudioFormat::Int32:
                put(at, static_cast<qint32>(std::llround(2147483647.0 * x)));
                break;
            case QAudioFormat::Float:
                put(at, static_cast<float>(x));
                break;
            default:
                return {};
            }
        }
    }
    return pcm;
}

void SineTone::play(int frequencyHz, int durationMs)
{
    if (durationMs <= 0)
        return;
    qCInfo(lcApp) << "tone:" << frequencyHz << "Hz for" << durationMs << "ms";
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        bell(durationMs);
        return;
    }
    const QAudioFormat format = device.preferredFormat();
    QByteArray pcm = sinePcm(format, frequencyHz, durationMs);
    if (pcm.isEmpty()) {
        qCWarning(lcApp) << "tone: the output's sample format is not supported; using the bell";
        bell(durationMs);
        return;
    }
    QBuffer buffer(&pcm);
    buffer.open(QIODevice::ReadOnly);
    QAudioSink sink(device, format);
    QEventLoop loop;
    QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            loop.quit();
    });
    // A sink that never reports the end must not hold the program.
    QTimer::singleShot(durationMs + 1000, &loop, &QEventLoop::quit);
    QElapsedTimer elapsed;
    elapsed.start();
    sink.start(&buffer);
    if (sink.error() == QAudio::NoError)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QAudio::Error error = sink.error();
    sink.stop();
    if (error != QAudio::NoError && error != QAudio::UnderrunError) {
        qCWarning(lcApp) << "tone: the audio output failed with" << error << "; using the bell";
        bell(durationMs - int(elapsed.elapsed()));
    }
}
