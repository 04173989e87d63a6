#include "common/off_thread_call.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <thread>

namespace {

// Touched on the window thread only.
int running = 0;

} // namespace

int offThreadCallsRunning()
{
    return running;
}

void runOffThread(const std::function<void()>& call, InputWhileWaiting input)
{
    ++running;
    struct Done {
        ~Done() { --running; }
    } done;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to the window thread: processed by loop.exec() even when the call ends before it starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(input == InputWhileWaiting::Wait ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
