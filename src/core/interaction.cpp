/*
 * Builds the standard message shapes and sends every message through one path: Zeptat_se converts
 * the text of a copy by the conversion that was set and returns the answer of the subclass's
 * Ukazat. Ano_ne and Oznamit wrap it.
 */
#include "core/interaction.h"

namespace zel {

Zprava Otazka_ano_ne(const QString& nazev_okna, const QString& text, Druh_zpravy typ, int vychozi_zruseni)
{
    return Zprava{nazev_okna, text, typ, {QStringLiteral("&Ano"), QStringLiteral("&Ne")}, vychozi_zruseni};
}

Zprava Oznameni(const QString& nazev_okna, const QString& text, Druh_zpravy typ)
{
    return Zprava{nazev_okna, text, typ, {QStringLiteral("OK")}, 0};
}

int Interakce::Zeptat_se(const Zprava& zprava)
{
    Zprava osloveno = zprava;
    // Only the text is converted; the caption and button names go out as given.
    osloveno.text_zpravy = Oslovit(zprava.text_zpravy);
    return Ukazat(osloveno);
}

bool Interakce::Ano_ne(const QString& nazev_okna, const QString& text, Druh_zpravy typ)
{
    return Zeptat_se(Otazka_ano_ne(nazev_okna, text, typ)) == 0;
}

void Interakce::Oznamit(const QString& nazev_okna, const QString& text, Druh_zpravy typ)
{
    Zeptat_se(Oznameni(nazev_okna, text, typ));
}

QString Interakce::Oslovit(const QString& text) const
{
    return m_osloveni ? m_osloveni(text) : text;
}

int Pevna_odpoved::Ukazat(const Zprava& zprava)
{
    m_zpravy.append(zprava);
    return m_odpoved < 0 ? zprava.vychozi_zruseni : m_odpoved;
}

} // namespace zel
