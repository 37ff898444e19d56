#pragma once
// The Czech National Bank's daily rate file: a date line ("14.03.2025 #52"),
// a header line, then "country|currency|amount|code|rate" per currency, the
// rate in CZK for `amount` units with a decimal comma. The program asks for
// it when the history has no rate for an invoice's date of taxable supply.
// The call runs on the caller's thread and blocks it (time-outs and retries
// bound the wait).

#include "core/model.h"
#include "core/result.h"
#include "services/web_call.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zel {

inline constexpr char kTitulek_kurzu_CNB[] = "Načítání měnového kurzu";

struct Nastaveni_CNB {
    QString adresa = QStringLiteral("https://www.cnb.cz"); // the bank's host
    QString cesta =
        QStringLiteral("/cs/financni-trhy/devizovy-trh/kurzy-devizoveho-trhu/kurzy-devizoveho-trhu/denni_kurz.txt");
    int connect_timeout_ms = 500;
    int read_timeout_ms = 5000;
    int pocet_tichych = 4;            // silent retries, from 500 ms
    int zakladni_timeout_ms = 500;    // both time-outs after a Yes
    qint64 max_odpoved = 1024 * 1024; // a longer answer is a failure
    Interakce* interakce = nullptr;   // the retry question (the lookup runs on the caller's thread)
};

struct Radek_kurzovniho_listku {
    QString kod;
    QString mnozstvi; // as written; read when the rate is taken
    QString kurz;
};
struct Kurzovni_listek {
    QDate datum; // the fixing's own date (a weekend asks give the last working day's)
    std::vector<Radek_kurzovniho_listku> radky;
};

// Reads the file; an error when it is not the bank's daily file (no date
// line, no header). Lines are read from the right, so names with blanks or
// further columns on the left do not matter; an empty line ends the table.
Result<Kurzovni_listek> Precist_kurzovni_listek(const QByteArray& text);

// CZK for one unit of the currency: the rate divided by the amount (100 JPY,
// 1000 IDR), rounded R4; 0 when the currency is missing or its line cannot
// be read.
Money Kurz_z_listku(const Kurzovni_listek& listek, const QString& kod);

// The rate for a currency and a day: the history's entry of exactly that day
// when there is one (no request); else the bank's file for that day, whose
// fixing must fall on that day or one of the six days before (weekends and
// holidays take the last fixing; an older or later file gives nothing).
// 0 when no rate is found or the user gave up; the history is not changed.
Money Kurz_CNB_ke_dni(const Tmena& mena, QDate den, const Nastaveni_CNB& nastaveni, QString* chyba = nullptr);

// The bank's rate of the currency (its code) for the day, always asked of
// the bank (the history is not read, so a worker thread may call it): the
// file for that day, whose fixing must fall on that day or one of the six
// days before. 0 when there is none or the request gave up; `chyba` says
// why. Without an interaction in the settings (a worker thread) the retry
// question ends up in `rozhodnuti` for the owner to ask.
Money Stahnout_kurz_CNB(const QString& kod, QDate den, const Nastaveni_CNB& nastaveni, QString* chyba = nullptr,
                        std::optional<Zprava>* rozhodnuti = nullptr);

// The rate of the invoice's currency for its date of taxable supply.
Money Kurz_z_CNB(const Tfaktura& faktura, const Nastaveni_CNB& nastaveni);

} // namespace zel
