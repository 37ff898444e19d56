// Saving the invoice page's document: the questions first, then the
// partner's files, the document's file, and only after each file holds the
// new state does the registry take it. A file that cannot be written leaves
// the old one whole and stops the save with a message.

#include "editing/invoice_editor.h"

#include "app/document_rate.h"
#include "app/pdf_copy.h"
#include "core/format.h"
#include "core/numbering.h"
#include "output/invoice_pdf.h"

namespace zel {

Result<void> Ulozit_rozpracovany_doklad(Sklad_dokladu& sklad, Rozpracovany_doklad& doklad, DateTime ted)
{
    Result<Rozpracovany_doklad::Ulozeni> u = doklad.K_ulozeni(ted);
    if (!u)
        return fail(u.error());
    auto zaznam = Kopie_faktury(*u->zaznam);
    Zmena_dokladu zmena;
    zmena.Ulozit_fakturu(std::move(u.value().zaznam), u->puvodni_cislo);
    if (Result<void> zapsano = sklad.Provest(std::move(zmena), ted); !zapsano)
        return zapsano;
    doklad.Ulozeno(*zaznam);
    return {};
}

namespace {

void vyprazdnit_beznou(Tfaktura& f)
{
    if (auto* p = dynamic_cast<Tproforma*>(&f))
        p->bezna.clear();
    if (auto* z = dynamic_cast<Tzalohova*>(&f))
        z->bezna.clear();
}

QString zprava_nezapsano(const QString& co, const QString& duvod)
{
    return QStringLiteral("%1 se nepodařilo uložit, faktura proto uložena není. %2").arg(co, duvod);
}

} // namespace

// The partner's company and the partner get the time of the save and are
// written; a partner new to the list joins it (and its company the known
// companies) once its files are written.
Result<void> Editor_faktury::ulozit_partnera(DateTime cas, const std::optional<Tbankovni_ucet>& ucet)
{
    Registr& r = m_kontext.registr;
    const Tpartner* partner = faktura().partner;
    if (!partner || !partner->firma || partner->ID.isEmpty() || partner->firma->ID.isEmpty())
        return fail(QStringLiteral("Partner faktury nemá identifikátor."));
    Tpartner kopie;
    kopie.Assign(*partner);
    kopie.ID = partner->ID;
    kopie.firma = std::make_shared<Tfirma>(*partner->firma);
    kopie.firma->datum = cas;
    kopie.datum = cas;
    if (ucet)
        kopie.bankovni_ucet = std::make_unique<Tbankovni_ucet>(*ucet);
    Zmena_dokladu zmena;
    zmena.Ulozit_partnera(kopie);
    if (Result<void> zapis = m_kontext.sklad.Provest(std::move(zmena), cas); !zapis)
        return zapis;
    const Tpartner* ulozeny = r.Najit_partnera(kopie.ID);
    m_doklad->Zmenit([&](Tfaktura& f) { f.partner = ulozeny; });
    m_novy_partner.reset();
    return {};
}

// The header as saving writes it: the parties, the payment details, the
// notes; a new record starts unpaid, unsent, unsettled.
void Editor_faktury::zapsat_hlavicku()
{
    const bool novy = m_doklad->Je_novy();
    const bool celkem = smer() == Tsmer::prichozi && m_doklad->Zadani_celkem();
    const bool s_DPH = Pocita_s_DPH();
    const QString BIC = BIC_uctu(m_banka_uctu, novy && !Ulozena_faktura() ? QString() : faktura().BIC);
    const Tfirma vlastni = m_kontext.firma ? m_kontext.firma->firma : Tfirma{};
    m_doklad->Zmenit([&](Tfaktura& f) {
        if (novy) {
            f.zaplacena = Tstav_zaplaceni();
            f.zaplacena_castka = Money();
            f.odeslana = f.upomenuta = false;
            f.datum_odeslani = f.datum_upomenuti = DateTime();
            vyprazdnit_beznou(f);
            if (auto* o = dynamic_cast<Topravny*>(&f))
                o->oprava = m_opravovana;
        }
        const Tfirma partnerova = f.partner && f.partner->firma ? *f.partner->firma : Tfirma{};
        f.dodavatel = f.smer == Tsmer::odchozi ? vlastni : partnerova;
        f.odberatel = f.smer == Tsmer::odchozi ? partnerova : vlastni;
        if (f.forma_uhrady == Tforma_uhrady::bankovni_prevod) {
            f.BIC = BIC;
            f.VS = Variabilni_symbol(f.cislo);
        } else {
            f.VS.clear();
        }
        if (!s_DPH)
            f.DUZP = DateTime();
        f.poznamka_pred_polozkami = Na_LF(f.poznamka_pred_polozkami.trimmed());
        f.poznamka_na_konci = Na_LF(f.poznamka_na_konci.trimmed());
        if (celkem) {
            f.polozky.clear();
            if (s_DPH)
                f.cena = Money();
            else
                f.sazby.clear();
        }
    });
}

// The rate of the taxable-supply date of a foreign-currency tax document:
// from the history, else from the bank, else as the user types it. False
// when the user chose not to save.
bool Editor_faktury::zajistit_kurz()
{
    const std::optional<Chybejici_kurz> chybi = Chybejici_kurz_dokladu(faktura(), Pocita_s_DPH());
    if (!chybi)
        return true;
    const QString kod = chybi->mena->kod;
    std::optional<Money> kurz = m_stazeni_kurzu ? m_stazeni_kurzu(kod, chybi->den) : std::nullopt;
    if (!kurz || *kurz <= Money()) {
        if (!m_zadani_kurzu)
            return true;
        const Zadany_kurz zadany = m_zadani_kurzu({kod, chybi->den, Text_chybejiciho_kurzu(kod, chybi->den)});
        if (zadany.volba == Zadany_kurz::Volba::zrusit)
            return false;
        if (zadany.volba == Zadany_kurz::Volba::bez_kurzu || zadany.kurz <= Money())
            return true;
        kurz = zadany.kurz;
    }
    if (Result<void> zapis = Zapsat_kurz(m_kontext, kod, chybi->den, *kurz); !zapis)
        m_kontext.interakce().Oznamit(QString::fromUtf8(kTitulek_kurzu_dokladu), zapis.error(), Druh_zpravy::varovani);
    return true;
}

const Tfaktura* Editor_faktury::Jina_faktura_s_cislem() const
{
    const QString& cislo = faktura().cislo;
    const Tfaktura* jina = m_kontext.registr.Najit_fakturu(smer(), cislo);
    if (!jina)
        return nullptr;
    if (m_doklad->Ulozeny_klic() == Klic_dokladu{smer(), cislo})
        return nullptr;
    if (!m_nahrazovana.isEmpty() && m_nahrazovana == cislo)
        return nullptr;
    return jina;
}

bool Editor_faktury::Ulozit_fakturu()
{
    if (!Ulozeni_povoleno())
        return false;
    Interakce& ui = m_kontext.interakce();
    const QString titulek = QString::fromUtf8(kTitulek_ulozeni_faktury);

    // A new document, or one renumbered, never takes the place of another.
    if (const Tfaktura* jina = Jina_faktura_s_cislem()) {
        ui.Oznamit(titulek, QStringLiteral("Číslo faktury %1 je již použito.").arg(jina->cislo), Druh_zpravy::chyba);
        return false;
    }

    if (Zobrazena_cena().isZero() && m_zalohy.empty()
        && !ui.Ano_ne(titulek, QString::fromUtf8(kOtazka_nulova_cena), Druh_zpravy::varovani))
        return false;

    // Asked before anything is written: a refused save writes nothing.
    std::optional<Tbankovni_ucet> ucet_partnera;
    if (faktura().forma_uhrady == Tforma_uhrady::bankovni_prevod && faktura().BAN.isEmpty()) {
        if (!ui.Ano_ne(titulek, QString::fromUtf8(kOtazka_bez_uctu), Druh_zpravy::chyba) || !m_zadani_uctu)
            return false;
        const std::optional<Tbankovni_ucet> ucet = m_zadani_uctu(smer(), partner());
        if (!ucet)
            return false;
        // On an incoming page it is the partner's account, saved with the partner.
        if (smer() == Tsmer::prichozi)
            ucet_partnera = ucet;
        Nastavit_ucet(ucet);
    }
    if (!zajistit_kurz())
        return false;

    const DateTime cas = ted();
    if (Result<void> p = ulozit_partnera(cas, ucet_partnera); !p) {
        ui.Oznamit(titulek, zprava_nezapsano(QStringLiteral("Partnera"), p.error()), Druh_zpravy::chyba);
        return false;
    }

    zapsat_hlavicku();
    Result<void> ulozeno = Ulozit_rozpracovany_doklad(m_kontext.sklad, *m_doklad, cas);
    // An error after the document was saved (the old number's files stay)
    // is reported, and the save stands.
    const bool zapsano = ulozeno
                         || (m_doklad->Ulozeny_klic() == Klic_dokladu{smer(), faktura().cislo} && !m_doklad->Je_zmena()
                             && faktura().datum == cas);
    if (!zapsano) {
        ui.Oznamit(titulek, zprava_nezapsano(QStringLiteral("Soubor faktury"), ulozeno.error()), Druh_zpravy::chyba);
        return false;
    }
    bool vysledek = true;
    if (!ulozeno)
        ui.Oznamit(titulek, ulozeno.error(), Druh_zpravy::chyba);

    // The advance invoices this document settles name it.
    const Tsmer s = smer();
    const QString cislo = faktura().cislo;
    for (const QString& z : m_zalohy) {
        const Tfaktura* zaloha = m_kontext.registr.Najit_fakturu(s, z);
        if (!zaloha)
            continue;
        auto zaznam = Kopie_faktury(*zaloha);
        if (auto* zf = dynamic_cast<Tzalohova*>(zaznam.get()))
            zf->bezna = cislo;
        if (auto* pf = dynamic_cast<Tproforma*>(zaznam.get()))
            pf->bezna = cislo;
        Zmena_dokladu zmena;
        zmena.Ulozit_fakturu(std::move(zaznam));
        if (Result<void> zapis = m_kontext.sklad.Provest(std::move(zmena), cas); !zapis) {
            ui.Oznamit(titulek, QStringLiteral("Zálohovou fakturu %1 se nepodařilo uložit. %2").arg(z, zapis.error()),
                       Druh_zpravy::chyba);
            vysledek = false;
        }
    }
    m_pouzit_pro_jinou = false;

    if (s == Tsmer::odchozi) {
        const Kontext_PDF pdf = m_kontext.Kontext_PDF_firmy(m_pisma);
        if (Result<QString> soubor = Vytvorit_PDF_a_kopii(pdf, m_kontext.nastaveni, cislo, true, false); !soubor) {
            ui.Oznamit(
                QString::fromUtf8(kTitulek_ulozeni_PDF),
                QStringLiteral("Faktura je uložena, ale její PDF se nepodařilo vytvořit. %1").arg(soubor.error()),
                Druh_zpravy::chyba);
            vysledek = false;
        }
    }
    obnovit_tlacitka();
    emit Ulozeno();
    return vysledek;
}

} // namespace zel
