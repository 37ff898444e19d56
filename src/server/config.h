#pragma once
// The server's configuration file (/etc/zelvarinka-server/server.conf by
// default): sections of "key = value" lines, "#" starts a comment. Every key
// is known; an unknown key or a bad value stops the start with the line named,
// so that a typing error never passes silently.

#include "core/result.h"
#include "server/database.h"

#include <QString>
#include <QStringList>

namespace zel {

struct Konfigurace {
    // [server]
    QString adresa = QStringLiteral("0.0.0.0");
    int port = 443;
    QString tls_certifikat; // PEM chain
    QString tls_klic;       // PEM private key
    bool bez_tls = false;   // plain HTTP, allowed on a loopback address only
    int vlakna = 16;
    qint64 max_velikost_pozadavku = 64ll << 20;
    qint64 max_velikost_obrazku = 4ll << 20;
    QStringList duveryhodne_proxy; // whose X-Forwarded-For is believed
    QString casove_pasmo = QStringLiteral("Europe/Prague");
    QString web = QString(); // the public web site the program's links lead to
    bool migrovat_pri_startu = true;

    // [database]
    Nastaveni_databaze databaze;
    QString soubor_hesla_databaze;

    // [login]
    int pokusu_na_ucet = 5;    // a day; at most 9 (the answer is one digit)
    int pokusu_na_adresu = 30; // a day
    unsigned long long argon2_operace = 2;
    std::size_t argon2_pamet = 32ull << 20;
    int soubeznych_hashu = 4;

    // [rates]
    bool kurzy = true;
    QString zdroj_kurzu = QStringLiteral(
        "https://www.cnb.cz/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt");
    int dnu_kurzu = 31;
    int obnova_kurzu_min = 60;

    // [release]
    QString verejny_klic_vydani; // the public key that publishing checks

    // [log]
    QString uroven_logu = QStringLiteral("info");
};

// Reads the file; relative paths in it are taken from its folder.
Result<Konfigurace> Nacist_konfiguraci(const QString& cesta);
// Parses the text (the folder resolves relative paths).
Result<Konfigurace> Precist_konfiguraci(const QString& text, const QString& slozka);

// Whether an address is a loopback address (127.0.0.0/8, ::1, localhost).
bool Je_loopback(const QString& adresa);

} // namespace zel
