// The system keyring through QtKeychain. Its jobs report asynchronously; the
// settings code wants plain answers, so each job runs to its end in a local
// event loop.

#include "store/keychain_secret_store.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <qt6keychain/keychain.h>

namespace zel {

namespace {

// Whether a local event loop can run here: the main thread needs the
// application object, another thread its own event dispatcher.
bool canWait()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    return QThread::currentThread() == app->thread() || QThread::currentThread()->eventDispatcher() != nullptr;
}

Error keyringError(const QKeychain::Job& job)
{
    return fail(QStringLiteral("Úložiště hesel systému odmítlo požadavek: %1").arg(job.errorString()));
}

void runToEnd(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

Error noLoop()
{
    return fail(QStringLiteral("Úložiště hesel systému nelze použít bez běžící aplikace."));
}

} // namespace

Uloziste_tajemstvi_klicenky::Uloziste_tajemstvi_klicenky(QString sluzba) : m_sluzba(std::move(sluzba)) {}

Result<std::optional<QString>> Uloziste_tajemstvi_klicenky::Precist(const QString& klic)
{
    if (!canWait())
        return noLoop();
    QKeychain::ReadPasswordJob job(m_sluzba);
    job.setKey(klic);
    runToEnd(job);
    if (job.error() == QKeychain::EntryNotFound)
        return std::optional<QString>();
    if (job.error() != QKeychain::NoError)
        return keyringError(job);
    return std::optional<QString>(job.textData());
}

Result<void> Uloziste_tajemstvi_klicenky::Ulozit(const QString& klic, const QString& hodnota)
{
    if (!canWait())
        return noLoop();
    QKeychain::WritePasswordJob job(m_sluzba);
    job.setKey(klic);
    job.setTextData(hodnota);
    runToEnd(job);
    if (job.error() != QKeychain::NoError)
        return keyringError(job);
    return {};
}

Result<void> Uloziste_tajemstvi_klicenky::Odebrat(const QString& klic)
{
    if (!canWait())
        return noLoop();
    QKeychain::DeletePasswordJob job(m_sluzba);
    job.setKey(klic);
    runToEnd(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        return keyringError(job);
    return {};
}

} // namespace zel
