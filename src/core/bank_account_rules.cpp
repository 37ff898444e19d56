// The bank-account dialog's rules. A domestic account number is an optional
// prefix, "-" and the number, so nothing else may be typed into it; the bank
// is what makes the IBAN, so an account cannot be added without one.

#include "core/bank_account_rules.h"

#include "core/registry.h"

namespace zel {

namespace {

struct Zeme_uctu {
    const char* nazev;
    const char* kod;
};
const Zeme_uctu kZeme[] = {{"Česká republika", "CZ"}, {"Slovenská republika", "SK"}};

bool sameBank(const Tbanka* a, const Tbanka* b)
{
    if (a == b)
        return true;
    return a && b && a->BC == b->BC && a->zeme == b->zeme;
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
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            out += c;
        } else if (c == u'-' && !pomlcka) {
            out += c;
            pomlcka = true;
        }
    }
    return out;
}

bool Zeme_se_seznamem_bank(const QString& kod_zeme)
{
    return kod_zeme == QLatin1String("CZ") || kod_zeme == QLatin1String("SK");
}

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
    if (cislo.size() < 6)
        return false;
    return seznam_bank ? banka != nullptr : kod_banky.size() == 4;
}

int Existuje_bankovni_ucet(const QString& BAN, const Tbanka& banka, const Registr& registr)
{
    int i = 0;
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
