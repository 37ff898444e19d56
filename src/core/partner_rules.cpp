/*
 * Implements the partner register's rules. The count label passes the Czech plural forms to
 * Pocet_s_tvarem. Posoudit_email wraps Je_platny_email with the label text and the store decision.
 * The template helpers compare subject, body and days field by field.
 */
#include "core/partner_rules.h"

#include "core/count_words.h"

#include <QRegularExpression>

namespace zel {

QString Celkem_partneru(int pocet)
{
    return QStringLiteral("Celkem ") + Pocet_s_tvarem(pocet, "partner", "partneři", "partnerů");
}

bool Je_platny_email(const QString& text)
{
    static const QRegularExpression vzor(
        QStringLiteral("^[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+(\\.[a-zA-Z0-9-]{2,4})+$"));
    return !text.isEmpty() && vzor.match(text).hasMatch();
}

Posouzeni_emailu Posoudit_email(const QString& text)
{
    if (text.isEmpty())
        return {true, QString()};
    if (Je_platny_email(text))
        return {true, QString::fromUtf8(kEmail_validni)};
    return {false, QString::fromUtf8(kEmail_nevalidni)};
}

bool Je_obecna_sablona(const QString& predmet, const QString& telo, const Tsablona_emailu& obecna)
{
    return predmet == obecna.predmet && telo == obecna.telo;
}

const Tupominka* Shodna_obecna_upominka(const QString& predmet, const QString& telo, int pocet_dni,
                                        const std::vector<const Tupominka*>& obecne)
{
    // Null entries are skipped, and the first match in vector order is returned.
    for (const Tupominka* u : obecne)
        if (u && u->predmet == predmet && u->telo == telo && u->pocet_dni == pocet_dni)
            return u;
    return nullptr;
}

const Tupominka& Texty_upominky(const Tupominka& upominka)
{
    return upominka.pouzit_obecnou ? *upominka.pouzit_obecnou : upominka;
}

} // namespace zel
