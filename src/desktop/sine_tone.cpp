/*
 * Generates sine samples in the default output's preferred format and plays them through a Player
 * that lives on the tone thread. play counts each tone in pending_ and posts it to the Player,
 * which plays queued tones one at a time inside a nested event loop. Without an output, with a
 * format sinePcm does not write, or after a failing sink, the bell rings and a wait of the
 * remaining length keeps the pace.
 */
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
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <deque>
#include <numbers>

namespace {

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
    // Example: 48000 Hz for 250 ms gives 12000 frames, which take 48000 bytes in stereo Int16.
    const qint64 frames = qint64(rate) * durationMs / 1000;
    QByteArray pcm(frames * channels * bytes, Qt::Uninitialized);
    char* at = pcm.data();
    for (qint64 i = 0; i < frames; ++i) {
        // x lies in [-0.5, 0.5]: Int16 samples reach about ±16384, and UInt8 ones stay within
        // about 64 to 192 around the midpoint 128.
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
            // Any other sample format gives no data, and playOne falls back to the bell.
            default:
                return {};
            }
        }
    }
    return pcm;
}

// Plays the queued tones one after another in its own thread. A tone waits in a local event
// loop of that thread; tones asked for meanwhile join the queue.
class SineTone::Player final : public QObject {
public:
    explicit Player(std::atomic<int>& pending) : pending_(pending) {}

    void enqueue(int frequencyHz, int durationMs)
    {
        queue_.push_back({frequencyHz, durationMs});
        // playOne's nested event loop delivers further enqueue calls here; they only join the
        // queue, and the outer loop plays them in order.
        if (playing_)
            return;
        playing_ = true;
        while (!queue_.empty() && !stopping_) {
            const auto [frequency, duration] = queue_.front();
            queue_.pop_front();
            playOne(frequency, duration);
            pending_.fetch_sub(1);
        }
        playing_ = false;
    }

    // Drops the queue and ends the tone playing; used when the program ends.
    void stop()
    {
        stopping_ = true;
        // Queued tones never play, so they leave the count here; the playing one is counted down
        // when playOne returns.
        pending_.fetch_sub(int(queue_.size()));
        queue_.clear();
        // stop arrives through the nested loop of the tone or wait in progress; quitting that loop
        // lets playOne return and ends the while loop.
        if (wait_)
            wait_->quit();
    }

private:
    void waitFor(int ms)
    {
        if (ms <= 0 || stopping_)
            return;
        QEventLoop loop;
        wait_ = &loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        wait_ = nullptr;
    }

    void bell(int durationMs)
    {
        // The bell belongs to the application's thread.
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
        // The wait keeps a pause of the tone's length before the next tone; a negative remaining
        // length waits not at all.
        waitFor(durationMs);
    }

    void playOne(int frequencyHz, int durationMs)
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
        // The buffer is declared before the sink, so the sink is destroyed first and never reads a
        // buffer that is gone.
        QBuffer buffer(&pcm);
        buffer.open(QIODevice::ReadOnly);
        QAudioSink sink(device, format);
        QEventLoop loop;
        wait_ = &loop;
        QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&loop](QAudio::State state) {
            if (state == QAudio::IdleState || state == QAudio::StoppedState)
                loop.quit();
        });
        // A sink that never reports the end must not hold the queue.
        QTimer::singleShot(durationMs + 1000, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        sink.start(&buffer);
        if (sink.error() == QAudio::NoError && !stopping_)
            loop.exec();
        wait_ = nullptr;
        const QAudio::Error error = sink.error();
        sink.stop();
        // An underrun is not a failure, so only other errors bring the bell, for the time not yet
        // played: a 500 ms tone failing after 200 ms leaves 300 ms.
        if (error != QAudio::NoError && error != QAudio::UnderrunError && !stopping_) {
            qCWarning(lcApp) << "tone: the audio output failed with" << error << "; using the bell";
            bell(durationMs - int(elapsed.elapsed()));
        }
    }

    std::atomic<int>& pending_;
    std::deque<std::pair<int, int>> queue_;
    bool playing_ = false;
    bool stopping_ = false;
    QEventLoop* wait_ = nullptr;
};

SineTone::SineTone()
{
    thread_.setObjectName(QStringLiteral("tone"));
    // Created without a parent, as moveToThread requires, and deleted through the thread's
    // finished signal.
    player_ = new Player(pending_);
    player_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, player_, &QObject::deleteLater);
    thread_.start();
}

SineTone::~SineTone()
{
    // stop is posted to the player's thread to end a tone in progress and drop the queue; wait()
    // blocks until that thread has ended.
    QMetaObject::invokeMethod(
        player_, [player = player_] { player->stop(); }, Qt::QueuedConnection);
    thread_.quit();
    thread_.wait();
}

void SineTone::play(int frequencyHz, int durationMs)
{
    // Counted before posting, so pending() includes the tone at once, before the tone thread takes
    // it.
    pending_.fetch_add(1);
    QMetaObject::invokeMethod(
        player_, [player = player_, frequencyHz, durationMs] { player->enqueue(frequencyHz, durationMs); },
        Qt::QueuedConnection);
}
