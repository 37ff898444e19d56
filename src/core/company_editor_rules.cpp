// The company editor's rules. A Czech company must carry a complete postal
// address and well-formed identifiers, because documents print them and the
// register lookup and the VAT check use them; a foreign one needs a name.

#include "core/company_editor_rules.h"

#include "core/format.h"
#include "core/registry.h"

#include <QRegularExpression>

#include <algorithm>

namespace zel {

QString Titulek_editoru_firmy(Ucel_editoru_firmy ucel)
{
    // Every purpose returns here, so the empty caption after the switch is met only by a value
    // outside the enum.
    switch (ucel) {
    case Ucel_editoru_firmy::novy_partner:
        return QStringLiteral("Přidání partnera");
    case Ucel_editoru_firmy::nova_moje_firma:
        return QStringLiteral("Přidání mojí firmy");
    case Ucel_editoru_firmy::uprava_moji_firmy:
        return QStringLiteral("Úprava mojí firmy");
    case Ucel_editoru_firmy::uprava_partnera:
        return QStringLiteral("Úprava partnera");
    }
    return {};
}

bool Je_editor_partnera(Ucel_editoru_firmy ucel)
{
    return ucel == Ucel_editoru_firmy::novy_partner || ucel == Ucel_editoru_firmy::uprava_partnera;
}

int Vyska_editoru_firmy(Ucel_editoru_firmy ucel)
{
    // Both partner purposes share 351 and both own-company purposes share 374, because the choice
    // goes through Je_editor_partnera.
    return Je_editor_partnera(ucel) ? 351 : 374;
}

QStringList Zeme_editoru_firmy(const Registr& registr)
{
    QStringList out;
    // Without a "cs" language record the list stays empty, and Spravne_udaje checked against it
    // finds no country at all.
    if (const Tjazyk* cestina = registr.Najit_jazyk(QStringLiteral("cs")))
        for (const auto& [kod, nazev] : cestina->zeme)
            out << nazev;
    return out;
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

bool Napsany_znak_cisla_povolen(const QString& text_klavesy, bool zkratka)
{
    // Control keys carry no printable text (backspace gives "\b"); the
    // clipboard shortcuts give a control character or, on some systems, their
    // letter.
    return zkratka || std::all_of(text_klavesy.begin(), text_klavesy.end(), [](QChar c) {
               // An empty key text passes, since all_of over no characters is true; only ASCII
               // digits count, so digits of other scripts are refused.
               return isAsciiDigit(c) || c.category() == QChar::Other_Control;
           });
}

QString Jen_cislice(const QString& text)
{
    QString out;
    // Keeps the ASCII digits in their order: "12 a-3" gives "123".
    for (QChar c : text)
        if (isAsciiDigit(c))
            out += c;
    return out;
}

QString DIC_po_opusteni(const QString& DIC)
{
    // Only the case changes; blanks and other characters stay, so the result may still fail
    // Odpovida_vzoru_DIC.
    return DIC.toUpper();
}

bool Odpovida_vzoru_DIC(const QString& DIC)
{
    // The anchors make the whole text match, so a valid value is 10 to 12 characters long; the
    // static pattern is built once.
    static const QRegularExpression vzor(QStringLiteral("^[a-zA-Z]{2}[0-9]{8,10}$"));
    return vzor.match(DIC).hasMatch();
}

std::optional<bool> Platce_podle_DIC(const QString& zeme, const QString& DIC)
{
    if (zeme != QString::fromUtf8(kCeska_republika))
        return std::nullopt;
    // "CZ12345678" (10 characters) gives true; "CZ1234567" gives false, as does any text with a
    // blank.
    return DIC.size() >= 10 && DIC.size() <= 12 && Odpovida_vzoru_DIC(DIC);
}

bool Spravne_udaje(const Tfirma& u, const QStringList& zeme)
{
    // The name is trimmed before counting, but the country must equal one list entry exactly,
    // untrimmed.
    if (u.nazev.trimmed().size() < 2 || !zeme.contains(u.zeme))
        return false;
    if (u.zeme != QString::fromUtf8(kCeska_republika))
        return true;
    // Only the name, town and IČ are trimmed here: "ČP:" counts when it is a lone blank, a PSČ of
    // "12 34" has 5 characters and passes, and a DIČ with a blank fails the pattern.
    const QString IC = u.IC.trimmed();
    return !u.cislo_domovni.isEmpty() && u.PSC.size() >= 5 && u.obec.trimmed().size() >= 2
           && (IC.isEmpty() || IC.size() == 8) && (u.DIC.isEmpty() || !IC.isEmpty())
           && (u.DIC.isEmpty() || Odpovida_vzoru_DIC(u.DIC));
}

Zadany_partner Rozdelit_zadany_text(const QString& text)
{
    if (Je_cele_cislo(text))
        return Zadany_partner{{}, text};
    return Zadany_partner{text, {}};
}

Pole_firmy Pole_pri_zobrazeni(const Tfirma& u, bool pridani_bez_zaznamu)
{
    if (pridani_bez_zaznamu)
        return Pole_firmy::nazev;
    // The order of this table is the focus order: with the street filled and both ČP and PSČ
    // empty, the focus goes to ČP.
    const std::pair<const QString*, Pole_firmy> poradi[] = {
        {&u.ulice, Pole_firmy::ulice},
        {&u.cislo_domovni, Pole_firmy::cislo_domovni},
        {&u.cislo_orientacni, Pole_firmy::cislo_orientacni},
        {&u.PSC, Pole_firmy::PSC},
        {&u.obec, Pole_firmy::obec},
    };
    for (const auto& [text, pole] : poradi)
        if (text->isEmpty())
            return pole;
    return Pole_firmy::ulozit;
}

std::optional<QString> Duplicita_firmy(Ucel_editoru_firmy ucel, const Tfirma& u, const Registr& registr,
                                       const QString& ID_upravovane)
{
    switch (ucel) {
    case Ucel_editoru_firmy::novy_partner:
    case Ucel_editoru_firmy::uprava_partnera: {
        // With no edited ID every known company counts as another one; IDs are compared without
        // regard to case.
        auto jina = [&](const Tfirma* f) {
            return ID_upravovane.isEmpty() || f->ID.compare(ID_upravovane, Qt::CaseInsensitive) != 0;
        };
        // Fields are compared exactly, and the house number and town part are not compared; this
        // check runs first, so its message wins when the IČ matches too.
        for (const Tfirma* f : registr.zname_firmy())
            if (jina(f) && f->nazev == u.nazev && f->ulice == u.ulice && f->cislo_domovni == u.cislo_domovni
                && f->PSC == u.PSC && f->obec == u.obec && f->zeme == u.zeme)
                return QString::fromUtf8(kPartner_se_stejnymi_udaji);
        if (!u.IC.isEmpty())
            for (const Tfirma* f : registr.zname_firmy())
                if (jina(f) && f->IC == u.IC)
                    return QString::fromUtf8(kPartner_se_stejnym_IC);
        return std::nullopt;
    }
    case Ucel_editoru_firmy::nova_moje_firma:
        // The IČ is compared even when empty, so a new own company without an IČ is refused when
        // an own company without one exists.
        for (const Tmoje_firma& f : registr.moje_firmy())
            if (f.IC == u.IC)
                return QString::fromUtf8(kFirma_jiz_v_evidenci);
        return std::nullopt;
    case Ucel_editoru_firmy::uprava_moji_firmy:
        return std::nullopt;
    }
    return std::nullopt;
}

Tfirma Upravit_udaje_firmy(Tfirma u)
{
    // Fields not listed keep their value; the copy taken by value is returned, so the caller's
    // data stay untouched.
    for (QString* text : {&u.nazev, &u.ulice, &u.cislo_domovni, &u.cislo_orientacni, &u.PSC, &u.obec, &u.cast_obce,
                          &u.zeme, &u.IC, &u.DIC})
        *text = text->trimmed();
    return u;
}

} // namespace zel
