#pragma once
// Companions that run a test's code in place of the libraries. onCollect runs inside the
// collector call, that is in the middle of a reading cycle, on the collector's worker thread.
#include "exchange/companions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <functional>

// Runs step on the window thread and waits for it. The collector runs on a worker thread: what
// onCollect does to the windows goes through here.
inline void onWindowThread(const std::function<void()>& step)
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        step();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), step, Qt::BlockingQueuedConnection);
}

class FakeCompanions final : public store::Companions {
public:
    void CallShowApp(const QString& name) override
    {
        ++predictions;
        if (onPredict)
            onPredict(name);
    }
    void CallShowApp1(const QString&) override
    {
        ++collections;
        if (onCollect)
            onCollect();
    }
    void CallShowApp3(const QString&) override { ++weekMonth; }

    int predictions = 0;
    int collections = 0;
    int weekMonth = 0;
    std::function<void()> onCollect;
    std::function<void(const QString&)> onPredict; // runs inside the pre-check of each slot
};
