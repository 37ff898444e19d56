#pragma once
// Helpers of the public-service tests: the recorded service answers in
// tests/data/services, an application object for queued signals, and an
// event loop that runs until a condition holds.

#include "support/fake_http_server.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

class QCoreApplication;

namespace zel::test {

// The file's bytes from tests/data/services; fails the test when missing.
QByteArray serviceFixture(const QString& name);
// A JSON (or other) answer with its content type.
FakeReply jsonReply(int status, const QByteArray& body);
// The process's application object, created on first use (queued signals
// need one, and an event loop on this thread to arrive).
QCoreApplication& coreApp();
// Processes this thread's events until done() or the limit; true when done.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20));
// Milliseconds between two arrivals of the server's log.
long long msBetween(const FakeRequest& earlier, const FakeRequest& later);

} // namespace zel::test
