#include "support/service_fixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace zel::test {

namespace {

// Qt takes the first thread that touches its thread data for the main
// thread. A fake server's handler reading a fixture file on its own thread
// could be that first one, and queued signals would later go astray; touching
// it here, during start-up on the real main thread, settles the question.
const bool kMainThreadPinned = QThread::currentThread() != nullptr;

} // namespace

QByteArray serviceFixture(const QString& name)
{
    QFile f(QStringLiteral(ZELVARINKA_TEST_DATA "/services/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

FakeReply jsonReply(int status, const QByteArray& body)
{
    FakeReply r;
    r.status = status;
    r.headers = {{"Content-Type", "application/json"}};
    r.body = body;
    return r;
}

QCoreApplication& coreApp()
{
    static int argc = 1;
    static char name[] = "core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    coreApp();
    QDeadlineTimer deadline(limit.count());
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(2);
    }
    return true;
}

long long msBetween(const FakeRequest& earlier, const FakeRequest& later)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(later.arrived - earlier.arrived).count();
}

} // namespace zel::test
