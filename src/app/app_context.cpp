// The start-up order matters: the reference data come before the settings
// that name companies, the known companies before the own company whose
// partners share their records, and the tips last.

#include "app/app_context.h"

#include "core/bank_account_rules.h"
#include "core/form_of_address.h"
#include "core/system_info.h"
#include "core/vat_rates.h"
#include "services/rate_history.h"
#include "store/bank_tokens.h"
#include "store/company_file.h"
#include "store/file_change.h"
#include "store/folders.h"
#include "store/program_settings.h"
#include "store/reference_data.h"
#include "store/service_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zel {

namespace {

// Appends a slash unless the text already ends with one, so "C:/data" becomes "C:/data/" and
// "C:/data/" stays as it is. The folders built by joining names onto these rely on that trailing
// slash.
QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

// The context starts with an owned fixed-answer interaction, so m_interakce is never null. The
// formal form of address is set on it from the start.
Kontext_aplikace::Kontext_aplikace() : m_vlastni(std::make_unique<Pevna_odpoved>()), m_interakce(m_vlastni.get())
{
    Nastavit_tykani(false);
}

Kontext_aplikace::~Kontext_aplikace() = default;

void Kontext_aplikace::Nastavit_interakci(std::unique_ptr<Interakce> interakce)
{
    // The conversion is read before m_vlastni is replaced, because the replacement destroys the
    // old owned interaction. A null argument falls back to a fresh fixed-answer one, so there is
    // always an interaction.
    const Prevod_osloveni prevod = m_interakce->Osloveni();
    m_vlastni = interakce ? std::move(interakce) : std::make_unique<Pevna_odpoved>();
    m_interakce = m_vlastni.get();
    m_interakce->Nastavit_osloveni(prevod);
}

void Kontext_aplikace::Nastavit_interakci(Interakce& interakce)
{
    // The borrowed interaction takes the current conversion. m_vlastni keeps the owned one alive
    // but unused until the owning overload replaces it.
    interakce.Nastavit_osloveni(m_interakce->Osloveni());
    m_interakce = &interakce;
}

void Kontext_aplikace::Nastavit_tykani(bool tykani)
{
    m_tykani = tykani;
    // Informal address uses a default-constructed conversion; formal address builds one from
    // Vykat. Either way it goes to whichever interaction is current now.
    m_interakce->Nastavit_osloveni(tykani ? Prevod_osloveni() : Prevod_osloveni(&Vykat));
}

Kontext_uloziste Kontext_aplikace::Uloziste()
{
    Kontext_uloziste ctx{registr, datova_slozka, {}, m_interakce};
    // The company folder is filled only while a company is loaded; otherwise it stays empty.
    if (firma)
        ctx.slozka_firmy = Slozka_moji_firmy(datova_slozka, aktualni_firma);
    return ctx;
}

Result<void> Kontext_aplikace::Urcit_slozky(const QString& program, const QString& zvolena,
                                            const QString& aplikacni_data)
{
    slozka_programu = withSlash(QDir::fromNativeSeparators(program));
    // A chosen folder skips the program's folder rule entirely. It must be an existing directory
    // and is stored as an absolute path with a trailing slash.
    if (!zvolena.isEmpty()) {
        const QFileInfo info(zvolena);
        if (!info.isDir())
            return fail(QStringLiteral("Datová složka %1 neexistuje.").arg(zvolena));
        datova_slozka = withSlash(QDir::fromNativeSeparators(info.absoluteFilePath()));
        return {};
    }
    // With no application-data folder given, the rule's own default is used.
    const auto datova =
        aplikacni_data.isEmpty() ? Datova_slozka(slozka_programu) : Datova_slozka(slozka_programu, aplikacni_data);
    if (!datova)
        return fail(datova.error());
    datova_slozka = datova.value();
    return {};
}

void Kontext_aplikace::Nacist_data_programu(bool pri_startu)
{
    // An ID already set (by a test or the owner) is kept; it is computed only when empty.
    ID_pocitace = ID_pocitace.isEmpty() ? zel::ID_pocitace() : ID_pocitace;
    datum_startu = QDate::currentDate();
    adresa_sluzby = Nacist_adresu_sluzby(datova_slozka);
    adresa_ARES = Nacist_adresu_ARES(datova_slozka);
    adresa_CNB = Nacist_adresu_CNB(datova_slozka);

    Registr& r = registr;
    Nacist_banky(r, slozka_programu);
    Nacist_meny(r, slozka_programu);
    // The file is removed before the rate history is read, and only at start-up.
    if (pri_startu)
        QFile::remove(slozka_programu + QStringLiteral("currency_conversion.dat"));
    Nacist_historii_kurzu(r, datova_slozka, pri_startu);
    Nacist_sazby_DPH(r, slozka_programu);
    Nacist_jazyky(r, slozka_programu);
    Nacist_zeme(r, slozka_programu);

    // Without the keyring, the settings are read without their secrets.
    const Nactena_nastaveni_programu nactena = tajemstvi ? Nacist_nastaveni_programu(datova_slozka, *tajemstvi)
                                                         : Nacist_nastaveni_programu_bez_tajemstvi(datova_slozka);
    nastaveni = nactena.nastaveni;
    prvni_spusteni = !nactena.existuje;
    prihlaseni = Nacist_prihlaseni(datova_slozka);
    // Only existing settings change the form of address, so a first run stays formal. A password
    // error becomes a warning, and loading goes on.
    if (nactena.existuje) {
        tykani_ulozene = Nacist_nastaveni_uctu(datova_slozka);
        Nastavit_tykani(tykani_ulozene);
        datum_nastaveni_uctu = Datum_nastaveni_uctu(datova_slozka);
        if (!nactena.heslo.ok())
            m_interakce->Oznamit(QStringLiteral("Nastavení"), nactena.heslo.error(), Druh_zpravy::varovani);
    } else {
        // On a first run, any stored login hash is dropped.
        prihlaseni.hash_hesla.clear();
    }
    hash_hesla = Nacist_hash_hesla(datova_slozka);

    Kontext_uloziste ctx = Uloziste();
    // A change that a crash interrupted may have been renaming the shared
    // company files: every own company's journal is completed before they
    // are read.
    const QDir companies(datova_slozka + QStringLiteral("my companies"));
    for (const QString& id : companies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = companies.filePath(id) + u'/';
        // A journal that fails to complete is reported as an error. The loop still goes on to the
        // other companies and to reading the lists.
        if (QFileInfo::exists(Cesta_deniku_zmen(folder)))
            if (auto dokonceno = Dokoncit_prerusenou_zmenu(datova_slozka, folder); !dokonceno)
                m_interakce->Oznamit(QStringLiteral("Načítání firmy"), dokonceno.error(), Druh_zpravy::chyba);
    }
    Nacist_zname_firmy(ctx);
    QString vychozi = nastaveni.vychozi_firma;
    Nacist_seznam_mych_firem(ctx, vychozi);
    // A default that names no own company (its folder is gone) gives way to
    // the first company, or to none.
    const auto& moje = r.moje_firmy();
    // The match ignores case, so "cz12345678" finds "CZ12345678". When it matches, the default
    // keeps the spelling from the settings.
    const bool zname = std::any_of(moje.begin(), moje.end(), [&](const Tmoje_firma& f) {
        return f.ID().compare(vychozi, Qt::CaseInsensitive) == 0;
    });
    if (!zname)
        vychozi = moje.empty() ? QString() : moje.front().ID();
    vychozi_firma = vychozi;
    nastaveni.vychozi_firma = vychozi;

    Nacist_tipy(r, slozka_programu);
}

Result<void> Kontext_aplikace::Nacist_firmu(const QString& zadane_ID)
{
    // A copy: the caller may pass aktualni_firma itself, cleared below.
    const QString ID = zadane_ID;
    // Both are cleared before loading, so a failed load leaves no current company rather than the
    // previous one.
    firma.reset();
    aktualni_firma.clear();
    Kontext_uloziste ctx = Uloziste();
    auto nactena = Nacist_moji_firmu(ctx, ID);
    if (!nactena)
        return fail(nactena.error());
    firma = std::move(nactena).value();
    aktualni_firma = ID;
    // Tokens are moved only when a keyring exists; the command line runs without one.
    if (tajemstvi)
        Prevzit_tokeny(*firma, ctx.slozka_firmy);
    return {};
}

void Kontext_aplikace::Prevzit_tokeny(Nactena_moje_firma& nactena, const QString& slozka_firmy)
{
    std::vector<Tbankovni_ucet>& ucty = nactena.nastaveni.bankovni_ucty;
    // This moves the tokens into the keyring for the settings' accounts. The copies below are
    // updated even if that fails, and the failure is shown only at the end.
    const Result<void> prevzato = Prevzit_tokeny_uctu(slozka_firmy, ucty, *tajemstvi);
    // The copies of the accounts (the settings copy, the default account,
    // the registry's own accounts) carry the same tokens.
    auto sTokenem = [&](Tbankovni_ucet u) {
        // An account takes the token of the settings' account that Stejny_ucet matches. An
        // unmatched account keeps its own token.
        for (const Tbankovni_ucet& s : ucty)
            if (Stejny_ucet(s, u))
                u.token = s.token;
        return u;
    };
    for (Tbankovni_ucet& u : nactena.zaloha.bankovni_ucty)
        u = sTokenem(u);
    // Each default account is updated only when present.
    for (auto* vychozi : {&nactena.nastaveni.bankovni_ucet, &nactena.zaloha.bankovni_ucet})
        if (*vychozi)
            **vychozi = sTokenem(**vychozi);
    std::vector<std::unique_ptr<Tbankovni_ucet>> vlastni;
    bool jine = false;
    for (const Tbankovni_ucet* u : registr.vlastni_ucty()) {
        vlastni.push_back(std::make_unique<Tbankovni_ucet>(sTokenem(*u)));
        // The registry's own accounts are replaced only when at least one token changed; otherwise
        // they are left untouched.
        jine = jine || vlastni.back()->token != u->token;
    }
    if (jine)
        registr.Nastavit_vlastni_ucty(std::move(vlastni));
    if (!prevzato)
        m_interakce->Oznamit(QStringLiteral("Načítání firmy"), prevzato.error(), Druh_zpravy::varovani);
}

Result<void> Kontext_aplikace::Nacist_vychozi_firmu()
{
    // With no default company, any current company is unloaded and the call succeeds.
    if (vychozi_firma.isEmpty()) {
        firma.reset();
        aktualni_firma.clear();
        return {};
    }
    return Nacist_firmu(vychozi_firma);
}

Kontext_PDF Kontext_aplikace::Kontext_PDF_firmy(const Pisma_dokladu& pisma) const
{
    // With no company, the context has an empty folder, Czech VAT rates and default document
    // settings.
    const QString slozka = firma ? Slozka_moji_firmy(datova_slozka, aktualni_firma) : QString();
    // The QR code's rate classes are those of the supplier's country: the
    // own company's.
    const QString zeme = firma ? registr.Kod_zeme(QStringLiteral("cs"), firma->firma.zeme) : QStringLiteral("CZ");
    Kontext_PDF k{registr, slozka, {}, pisma, Sazby_DPH_zeme(registr, zeme), {}, m_interakce};
    if (firma) {
        const Nastaveni_firmy& n = firma->nastaveni.nastaveni;
        Nastaveni_dokladu& d = k.nastaveni;
        d.zobrazit_QR_kod = n.zobrazit_QR_kod;
        d.email = n.email;
        d.telefon = n.telefon;
        d.zobrazit_jmeno_vystavitele = n.zobrazit_jmeno_vystavitele;
        d.moje_jmeno = nastaveni.jmeno;
        d.vzdy_zobrazit_mnozstvi = n.vzdy_zobrazovat_mnozstvi;
        d.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene = n.vzdy_zobrazit_IBAN_a_BIC_pri_cizi_mene;
        d.zobrazit_ceny_na_dodacim_listu = n.zobrazit_ceny_na_dodacim_listu;
        d.registracni_udaje = n.udaj_o_registraci;
        d.logo = firma->logo.value_or(QString());
        d.podpis = firma->podpis.value_or(QString());
    }
    const Registr* r = &registr;
    // The rate lookup captures a pointer to this context's registry. It is therefore valid only
    // while this context lives.
    k.kurz = [r](const QString& kod, const QDate& den) { return Kurz_z_historie(*r, kod, den); };
    return k;
}

std::optional<Money> Kurz_z_historie(const Registr& registr, const QString& kod, const QDate& den)
{
    // The result is empty when the currency is unknown or its history has no rate for the day.
    const Tmena* mena = registr.Najit_menu(kod);
    const Tkurz* kurz = mena ? Kurz_ke_dni(*mena, den) : nullptr;
    return kurz ? std::optional<Money>(kurz->hodnota) : std::nullopt;
}

} // namespace zel
