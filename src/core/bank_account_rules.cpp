// The bank-account dialog's rules. A domestic account number is an optional
// prefix, "-", the number and, as people write it, "/" and the bank code, so
// nothing else may be typed into it. Czech and Slovak numbers carry their own
// check (weights modulo 11), which catches a mistyped digit before it goes
// onto invoices and into the QR code; the bank is what makes the IBAN, so an
// account cannot be added without one.

#include "core/bank_account_rules.h"

#include "core/format.h"
#include "core/registry.h"

#include <QRegularExpression>

namespace zel {

namespace {

// The two countries the dialog lists, with names used when the registry does not know a name.
struct Zeme_uctu {
    const char* nazev;
    const char* kod;
};
const Zeme_uctu kZeme[] = {{"Česká republika", "CZ"}, {"Slovenská republika", "SK"}};

// Banks match by pointer, or by equal bank code and country; two null pointers count as the same
// bank.
bool sameBank(const Tbanka* a, const Tbanka* b)
{
    if (a == b)
        return true;
    return a && b && a->BC == b->BC && a->zeme == b->zeme;
}

// Pads the digits with leading zeros to one per weight; a longer text or a non-digit fails. "19"
// pads to "000019": 1·2 + 9·1 = 11, divisible by 11. An empty text sums to 0 and passes.
bool weightedSumDivisible(const QString& digits, std::initializer_list<int> weights)
{
    const qsizetype width = qsizetype(weights.size());
    if (digits.size() > width)
        return false;
    const QString padded = digits.rightJustified(width, u'0');
    int sum = 0;
    qsizetype i = 0;
    for (int w : weights) {
        const QChar c = padded.at(i++);
        if (c < u'0' || c > u'9')
            return false;
        sum += w * (c.unicode() - u'0');
    }
    return sum % 11 == 0;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype i = 0;
    // An all-zero text gives an empty string.
    while (i < digits.size() && digits.at(i) == u'0')
        ++i;
    return digits.mid(i);
}

QString withoutBlanks(const QString& text)
{
    QString out;
    // Every whitespace character is removed, inner ones included.
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

const char* const kPriklad_tvaru = "Číslo účtu nemá správný tvar. Zadej ho jako předčíslí-číslo/kód banky, "
                                   "například 19-2000145399/0800; předčíslí a kód banky psát nemusíš.";

// What is wrong with the parts by the national check, or nothing.
Result<void> checkSums(const Casti_uctu& c)
{
    const bool predcisli = Platne_predcisli(c.predcisli);
    const bool cislo = Platne_cislo(c.cislo);
    const QString rada = QStringLiteral(" Zkontroluj, zda je opsané správně.");
    // When both parts fail, one message names both.
    if (!predcisli && !cislo)
        return fail(QStringLiteral("Předčíslí %1 ani číslo účtu %2 nejsou platné: nesedí kontrolní součet.")
                        .arg(c.predcisli, c.cislo)
                    + rada);
    if (!predcisli)
        return fail(QStringLiteral("Předčíslí účtu %1 není platné: nesedí jeho kontrolní součet.").arg(c.predcisli)
                    + rada);
    if (!cislo)
        return fail(QStringLiteral("Číslo účtu %1 není platné: nesedí jeho kontrolní součet.").arg(c.cislo) + rada);
    return {};
}

QString countryBanks(const QString& kod_zeme)
{
    // Any country code other than SK gets the Czech wording.
    return kod_zeme == QLatin1String("SK") ? QStringLiteral("slovenských bank") : QStringLiteral("českých bank");
}

} // namespace

QString Titulek_dialogu_uctu(bool pridani)
{
    return (pridani ? QStringLiteral("Přidání") : QStringLiteral("Nastavení")) + QStringLiteral(" bankovního účtu");
}

QStringList Zeme_dialogu_uctu()
{
    QStringList out;
    for (const auto& z : kZeme)
        out << QString::fromUtf8(z.nazev);
    return out;
}

QString Kod_zeme_uctu(const QString& nazev_zeme, const Registr& registr)
{
    // The registry is asked first, then the built-in table; an empty code means neither knows the
    // name.
    if (const QString kod = registr.Kod_zeme(QStringLiteral("cs"), nazev_zeme); !kod.isEmpty())
        return kod;
    for (const auto& z : kZeme)
        if (nazev_zeme == QString::fromUtf8(z.nazev))
            return QString::fromLatin1(z.kod);
    return {};
}

QString Upravit_cislo_uctu(const QString& text)
{
    QString out;
    bool pomlcka = false;
    bool lomitko = false;
    // Keeps digits, the first "-" only while no "/" came before it, and the first "/" only:
    // "19-20-00/08/00" becomes "19-2000/0800".
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            out += c;
        } else if (c == u'-' && !pomlcka && !lomitko) {
            out += c;
            pomlcka = true;
        } else if (c == u'/' && !lomitko) {
            out += c;
            lomitko = true;
        }
    }
    return out;
}

Result<Casti_uctu> Rozdelit_cislo_uctu(const QString& text)
{
    const QString t = withoutBlanks(text);
    if (t.isEmpty())
        return fail(QStringLiteral("Zadej číslo účtu."));
    // All three groups may be empty, which the checks below handle.
    static const QRegularExpression tvar(QStringLiteral("^(?:([0-9]*)-)?([0-9]*)(?:/([0-9]*))?$"));
    const QRegularExpressionMatch m = tvar.match(t);
    if (!m.hasMatch())
        return fail(QString::fromUtf8(kPriklad_tvaru));
    Casti_uctu c{m.captured(1), m.captured(2), m.captured(3)};
    if (c.predcisli.size() > 6)
        return fail(QStringLiteral("Předčíslí účtu (před pomlčkou) může mít nejvýše 6 číslic, zadané %1 jich má %2.")
                        .arg(c.predcisli)
                        .arg(c.predcisli.size()));
    if (c.cislo.isEmpty())
        return fail(QString::fromUtf8(kPriklad_tvaru));
    if (c.cislo.size() > 10)
        return fail(QStringLiteral("Číslo účtu může mít bez předčíslí nejvýše 10 číslic, zadané %1 jich má %2.")
                        .arg(c.cislo)
                        .arg(c.cislo.size()));
    // "0000000001" is only "1" without its zeros and is refused.
    if (withoutLeadingZeros(c.cislo).size() < 2)
        return fail(QStringLiteral("Číslo účtu %1 je příliš krátké: bez předčíslí a úvodních nul musí mít aspoň "
                                   "2 číslice.")
                        .arg(c.cislo));
    // A slash followed by anything but four digits, nothing included, is refused; without a slash
    // the bank code stays empty.
    if (t.contains(u'/') && c.kod_banky.size() != 4)
        return fail(QStringLiteral("Kód banky za lomítkem musí mít 4 číslice, například 0800."));
    return c;
}

bool Platne_predcisli(const QString& predcisli)
{
    return weightedSumDivisible(predcisli, {10, 5, 8, 4, 2, 1});
}

bool Platne_cislo(const QString& cislo)
{
    return weightedSumDivisible(cislo, {6, 3, 7, 9, 10, 5, 8, 4, 2, 1});
}

QString Zapis_cisla_uctu(const Casti_uctu& casti)
{
    // Leading zeros go from both parts and an all-zero prefix is omitted: "000019" and
    // "2000145399" give "19-2000145399"; the bank code is not written.
    const QString predcisli = withoutLeadingZeros(casti.predcisli);
    const QString cislo = withoutLeadingZeros(casti.cislo);
    return predcisli.isEmpty() ? cislo : predcisli + u'-' + cislo;
}

Result<Overeny_ucet> Overit_zadany_ucet(const QString& text, const QString& kod_zeme, const Tbanka* vybrana_banka,
                                        const QString& kod_banky, const Registr& registr)
{
    // Outside CZ and SK the number is only stripped of blanks, and the bank comes from the
    // separately entered code.
    if (!Zeme_se_seznamem_bank(kod_zeme)) {
        const Tbanka* banka = Banka_dle_kodu(kod_banky, kod_zeme, registr);
        if (!banka)
            return fail(QStringLiteral("Banka s kódem %1 není v seznamu bank.").arg(kod_banky));
        if (withoutBlanks(text).isEmpty())
            return fail(QStringLiteral("Zadej číslo účtu."));
        return Overeny_ucet{withoutBlanks(text), banka};
    }
    const Result<Casti_uctu> casti = Rozdelit_cislo_uctu(text);
    if (!casti)
        return fail(casti.error());
    if (const Result<void> soucty = checkSums(*casti); !soucty)
        return fail(soucty.error());

    // The code after the slash decides the bank but must agree with a bank chosen in the list;
    // without a code the chosen bank is used.
    const Tbanka* banka = vybrana_banka;
    if (!casti->kod_banky.isEmpty()) {
        const Tbanka* podle_kodu = Banka_dle_kodu(casti->kod_banky, kod_zeme, registr);
        if (!podle_kodu)
            return fail(QStringLiteral("Banka s kódem %1 není v seznamu %2. Zkontroluj kód banky za lomítkem.")
                            .arg(casti->kod_banky, countryBanks(kod_zeme)));
        if (vybrana_banka && !sameBank(vybrana_banka, podle_kodu))
            return fail(QStringLiteral("Kód banky za lomítkem (%1) se neshoduje s bankou vybranou v seznamu (%2). "
                                       "Zkontroluj, která banka je správná.")
                            .arg(casti->kod_banky, Text_banky(*vybrana_banka)));
        banka = podle_kodu;
    }
    if (!banka)
        return fail(QStringLiteral("Chybí banka: za lomítko zadej kód banky (například 2000145399/0800), nebo "
                                   "banku vyhledej v seznamu „Banka:“."));
    return Overeny_ucet{Zapis_cisla_uctu(*casti), banka};
}

Result<void> Overit_cislo_uctu(const QString& BAN, const Tbanka& banka)
{
    // Numbers of countries without a bank list are always accepted.
    if (!Zeme_se_seznamem_bank(banka.zeme))
        return {};
    const Result<Casti_uctu> casti = Rozdelit_cislo_uctu(BAN);
    if (!casti)
        return fail(casti.error());
    // A code after the slash must equal the account's bank code before the checksums are tested.
    if (!casti->kod_banky.isEmpty() && casti->kod_banky != banka.BC)
        return fail(QStringLiteral("Kód banky za lomítkem (%1) se neshoduje s bankou účtu (%2).")
                        .arg(casti->kod_banky, Text_banky(banka)));
    return checkSums(*casti);
}

const Tbanka* Banka_z_cisla_uctu(const QString& text, const QString& kod_zeme, const Registr& registr)
{
    if (!Zeme_se_seznamem_bank(kod_zeme))
        return nullptr;
    const QString t = withoutBlanks(text);
    // Only the first slash counts, and a bank is found only when exactly four digits follow it.
    const qsizetype lomitko = t.indexOf(u'/');
    if (lomitko < 0)
        return nullptr;
    const QString kod = t.mid(lomitko + 1);
    static const QRegularExpression ctyri(QStringLiteral("^[0-9]{4}$"));
    return ctyri.match(kod).hasMatch() ? Banka_dle_kodu(kod, kod_zeme, registr) : nullptr;
}

bool Zeme_se_seznamem_bank(const QString& kod_zeme)
{
    return kod_zeme == QLatin1String("CZ") || kod_zeme == QLatin1String("SK");
}

// Pointers refer to the registry's banks and are valid only while the registry keeps them.
std::vector<const Tbanka*> Banky_zeme(const Registr& registr, const QString& kod_zeme)
{
    std::vector<const Tbanka*> out;
    for (const auto& b : registr.banky)
        if (b->zeme == kod_zeme)
            out.push_back(b.get());
    return out;
}

QString Text_banky(const Tbanka& banka)
{
    return banka.BC + QStringLiteral(" - ") + banka.nazev_banky;
}

bool Banka_s_tokenem(const Tbanka* banka)
{
    return banka && banka->BIC.startsWith(QLatin1String("FIO"));
}

QString Upravit_token(const QString& token)
{
    return token.trimmed();
}

bool Lze_pridat_ucet(const QString& cislo, bool seznam_bank, const Tbanka* banka, const QString& kod_banky)
{
    // Length counts every character, dashes, slashes and blanks included.
    if (cislo.size() < 6)
        return false;
    // Outside the bank list, a four-character bank code must be entered instead.
    if (!seznam_bank)
        return kod_banky.size() == 4;
    static const QRegularExpression kod_za_lomitkem(QStringLiteral("/[0-9]{4}$"));
    // A bank chosen in the list or a four-digit code ending the text is enough.
    return banka != nullptr || kod_za_lomitkem.match(withoutBlanks(cislo)).hasMatch();
}

int Existuje_bankovni_ucet(const QString& BAN, const Tbanka& banka, const Registr& registr)
{
    int i = 0;
    // The answer is the index in vlastni_ucty's order, or -1; the number must match exactly and
    // the bank must match by sameBank.
    for (const Tbankovni_ucet* u : registr.vlastni_ucty()) {
        if (u->BAN == BAN && sameBank(u->banka, &banka))
            return i;
        ++i;
    }
    return -1;
}

bool Stejny_ucet(const Tbankovni_ucet& a, const Tbankovni_ucet& b)
{
    return a.BAN == b.BAN && sameBank(a.banka, b.banka);
}

} // namespace zel
