#pragma once
// An application context as the program has it after start: a data folder
// with a generated own company (its partners and a few invoices) loaded, the
// shipped reference data, a keyring in memory and a scripted user. Header
// only, for the library tests and the GUI tests alike.

#include "app/app_context.h"
#include "store/company_load.h"
#include "store/demo_data.h"
#include "store/reference_data.h"
#include "store/secret_store.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <stdexcept>

namespace zel::test {

struct Kontext_s_firmou {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data/"));
    Pametove_uloziste_tajemstvi tajemstvi;
    Skriptovana_interakce uzivatel;
    Kontext_aplikace app;

    // prepare: runs on the data folder after the company is written, before
    // the program reads it (an older file, a refusing keyring).
    // faktury: how many invoices the generated company has.
    explicit Kontext_s_firmou(int partneri = 4, const std::function<void(Kontext_s_firmou&)>& pripravit = {},
                              int faktury = 6)
    {
        {
            Registr r;
            Nacist_referencni_data(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
            Kontext_uloziste ctx{r, data, {}};
            Parametry_dema p;
            p.faktury = faktury;
            p.partneri = partneri;
            if (!Zapsat_demo(ctx, p).ok())
                throw std::runtime_error("the demo company could not be written");
        }
        if (pripravit)
            pripravit(*this);
        app.tajemstvi = &tajemstvi;
        app.Nastavit_interakci(uzivatel);
        if (!app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok())
            throw std::runtime_error("no data folder");
        app.Nacist_data_programu();
        if (!app.Nacist_vychozi_firmu().ok())
            throw std::runtime_error("the company could not be loaded");
    }

    static QString ID_firmy() { return QStringLiteral("CZ12345679"); }
    QString slozka_firmy() const { return Slozka_moji_firmy(data, ID_firmy()); }

    // Every file of the data folder whose bytes contain the text.
    QStringList Soubory_s_textem(const QString& text) const
    {
        QStringList out;
        QDirIterator it(data, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cesta = it.next();
            QFile f(cesta);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text.toUtf8()))
                out << cesta;
        }
        return out;
    }

    // The same company read afresh from the files, as the next start reads it.
    struct Znovu {
        Skriptovana_interakce uzivatel;
        Kontext_aplikace app;
    };
    std::unique_ptr<Znovu> Nacist_znovu(Uloziste_tajemstvi* klicenka)
    {
        auto z = std::make_unique<Znovu>();
        z->app.tajemstvi = klicenka;
        z->app.Nastavit_interakci(z->uzivatel);
        if (!z->app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), data).ok())
            throw std::runtime_error("no data folder");
        z->app.Nacist_data_programu();
        if (!z->app.Nacist_vychozi_firmu().ok())
            throw std::runtime_error("the company could not be loaded again");
        return z;
    }
};

} // namespace zel::test
