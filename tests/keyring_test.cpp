// The secret store on the real system keyring, headless: run_keyring_test.sh
// starts a private D-Bus session with an unlocked keyring daemon in a
// throw-away home folder and sets ZELVARINKA_KEYRING_SESSION. Without that
// session (the programs are missing) every test is skipped. With "missing"
// it starts a private D-Bus session that offers no keyring at all (a
// desktop without one) and sets ZELVARINKA_KEYRING_MISSING for the
// MissingKeyring tests.

#include "store/keychain_secret_store.h"
#include "store/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

bool haveSession()
{
    return qEnvironmentVariableIsSet("ZELVARINKA_KEYRING_SESSION");
}
bool keyringMissing()
{
    return qEnvironmentVariableIsSet("ZELVARINKA_KEYRING_MISSING");
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString service()
{
    return QStringLiteral("Zelvarinka test %1").arg(QCoreApplication::applicationPid());
}

} // namespace

TEST(Keyring, StoresReadsAndRemovesSecrets)
{
    if (!haveSession())
        GTEST_SKIP() << "no D-Bus session with a keyring daemon";
    Uloziste_tajemstvi_klicenky store(service());
    const QString key = QStringLiteral("SMTP password /tmp/data");

    auto missing = store.Precist(key);
    ASSERT_TRUE(missing.ok()) << missing.error().toStdString();
    EXPECT_FALSE(missing->has_value());

    ASSERT_TRUE(store.Ulozit(key, QStringLiteral("Žluťoučký kůň 123")).ok());
    ASSERT_TRUE(store.Ulozit(QStringLiteral("other key"), QStringLiteral("other")).ok());
    auto read = store.Precist(key);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ(read->value(), QStringLiteral("Žluťoučký kůň 123"));

    ASSERT_TRUE(store.Ulozit(key, QStringLiteral("new")).ok());
    EXPECT_EQ(store.Precist(key)->value_or(QString()), QStringLiteral("new"));

    ASSERT_TRUE(store.Odebrat(key).ok());
    EXPECT_FALSE(store.Precist(key)->has_value());
    EXPECT_TRUE(store.Odebrat(key).ok()); // nothing left: still no error
    EXPECT_EQ(store.Precist(QStringLiteral("other key"))->value_or(QString()), QStringLiteral("other"));
    EXPECT_TRUE(store.Odebrat(QStringLiteral("other key")).ok());
}

TEST(Keyring, OlderSettingsPasswordMovesIntoTheKeyring)
{
    if (!haveSession())
        GTEST_SKIP() << "no D-Bus session with a keyring daemon";
    QTemporaryDir dir;
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("settings.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SMTP]\r\npassword_is_used=1\r\npassword=v souboru\r\n");
    }
    Uloziste_tajemstvi_klicenky store(service());
    const auto read = Nacist_nastaveni_programu(dir.path(), store);
    ASSERT_TRUE(read.heslo.ok()) << read.heslo.error().toStdString();
    QFile f(QDir(dir.path()).filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("v souboru"));
    EXPECT_EQ(Nacist_nastaveni_programu(dir.path(), store).nastaveni.SMTP.heslo, QStringLiteral("v souboru"));
    EXPECT_TRUE(store.Odebrat(Klic_hesla_SMTP(dir.path())).ok());
}

// A desktop without a keyring ---------------------------------------------------

TEST(MissingKeyring, SettingsWithoutAPasswordAreSavedWithoutAWord)
{
    if (!keyringMissing())
        GTEST_SKIP() << "no D-Bus session without a keyring";
    Uloziste_tajemstvi_klicenky store(service());
    // The fault is real: the keyring answers nothing.
    ASSERT_FALSE(store.Precist(QStringLiteral("any")).ok());

    QTemporaryDir dir;
    Nastaveni_programu n;
    n.jmeno = QStringLiteral("Jan");
    n.SMTP.adresa = QStringLiteral("smtp.example.cz"); // a server without a password
    const auto first = Zapsat_nastaveni_programu(dir.path(), n, store);
    EXPECT_TRUE(first.ok()) << first.error().toStdString();
    EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("settings.ini"))).contains("name=Jan"));

    // The next start reads them and saves them again as the close does.
    auto read = Nacist_nastaveni_programu(dir.path(), store);
    EXPECT_TRUE(read.heslo.ok()) << read.heslo.error().toStdString();
    read.nastaveni.vyska = 700;
    const auto again = Ulozit(dir.path(), read.nastaveni, false, {}, {}, store);
    EXPECT_TRUE(again.ok()) << again.error().toStdString();
}

TEST(MissingKeyring, PasswordIsRefusedWhereItIsEnteredAndTheCloseSaysNothing)
{
    if (!keyringMissing())
        GTEST_SKIP() << "no D-Bus session without a keyring";
    Uloziste_tajemstvi_klicenky store(service());
    QTemporaryDir dir;
    Nastaveni_programu n;
    n.SMTP.heslo_pouzito = true;
    n.SMTP.heslo = QStringLiteral("tajné");
    const auto entered = Ulozit_heslo_SMTP(dir.path(), n.SMTP, store);
    ASSERT_FALSE(entered.ok());
    EXPECT_TRUE(entered.error().startsWith(QString::fromUtf8(kHeslo_SMTP_jen_pro_beh)))
        << entered.error().toStdString();
    EXPECT_EQ(n.SMTP.heslo, QStringLiteral("tajné")); // usable in this run

    const auto closing = Zapsat_nastaveni_programu(dir.path(), n, store);
    EXPECT_TRUE(closing.ok()) << closing.error().toStdString();
    const QByteArray file = readAll(dir.filePath(QStringLiteral("settings.ini")));
    EXPECT_TRUE(file.contains("password_is_used=1"));
    EXPECT_FALSE(file.contains("tajné"));
}

int main(int argc, char** argv)
{
    {
        // No application object yet: no event loop can wait for the keyring.
        Uloziste_tajemstvi_klicenky store(QStringLiteral("Zelvarinka test"));
        if (store.Precist(QStringLiteral("x")).ok()) {
            fprintf(stderr, "reading without an application object did not fail\n");
            return 1;
        }
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
