/*
 * Runs work one at a time on a private one-thread pool, where only the latest Start counts. Each
 * Start or Stop bumps a shared serial; a run learns it is stale by comparing its own serial with
 * it, and what it posts reaches the owner's thread only while the two still match. Idle is emitted
 * when the latest run ends or a busy one is stopped.
 */
#include "dialogs/latestwork.h"

#include <QMetaObject>
#include <QThreadPool>

LatestWork::LatestWork(QObject *parent)
    : QObject(parent), FPool(std::make_unique<QThreadPool>()),
      FSerial(std::make_shared<std::atomic<int>>(0)) {
    // One at a time: a stale run ends at its next look, and the next waits for it.
    FPool->setMaxThreadCount(1);
}

LatestWork::~LatestWork() {
    Stop();
    FPool->clear();
    FPool->waitForDone();
}

void LatestWork::Start(std::function<void(const Context &)> work) {
    const int serial = ++*FSerial;
    FPool->clear();
    FRunning = serial;
    std::shared_ptr<std::atomic<int>> latest = FSerial;
    FPool->start([this, serial, latest, work = std::move(work)] {
        Context context;
        context.stale = [serial, latest] { return latest->load() != serial; };
        context.post = [this, serial, latest](std::function<void()> deliver) {
            if (latest->load() != serial)
                return;
            QMetaObject::invokeMethod(
                this,
                [this, serial, deliver = std::move(deliver)] {
                    // Checked again on the owner's thread, because a Start or Stop between posting
                    // and delivery drops the result.
                    if (*FSerial == serial)
                        deliver();
                },
                Qt::QueuedConnection);
        };
        if (!context.stale())
            work(context);
        // Queued after everything it posted: delivered last.
        QMetaObject::invokeMethod(
            this, [this, serial] { Ended(serial); }, Qt::QueuedConnection);
    });
}

void LatestWork::Stop() {
    ++*FSerial;
    FPool->clear();
    const bool was = Busy();
    FRunning = 0;
    if (was)
        emit Idle();
}

bool LatestWork::Busy() const {
    return FRunning != 0;
}

void LatestWork::Ended(int serial) {
    // A superseded run's end is ignored: after Starts with serials 1 then 2, Ended(1) finds
    // FRunning at 2 and emits nothing.
    if (serial != FRunning)
        return;
    FRunning = 0;
    emit Idle();
}
