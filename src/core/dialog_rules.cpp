/*
 * Computes the texts, checks and pixel layout behind dialogs and window captions as plain
 * functions of their inputs, with no widget involved. Rozvrhnout_zpravu sizes a message dialog
 * from measured text and caption widths; Poznamka_je_platna trims a note with Upravit_poznamku
 * before counting its lines; the rest choose question texts, a folder for a chooser and the
 * download caption.
 */
#include "core/dialog_rules.h"

#include "core/count_words.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace zel {

Rozvrzeni_zpravy Rozvrhnout_zpravu(int sirka_textu, int vyska_textu, const QList<int>& sirky_textu_tlacitek,
                                   double meritko)
{
    // Scales a designed size and rounds to nearest: at 1.25, s(47) is 58.75, giving 59.
    auto s = [meritko](double v) { return static_cast<int>(std::lround(v * meritko)); };
    Rozvrzeni_zpravy r;
    const int h = std::max(s(32), vyska_textu);
    r.vyska_klienta = h + s(47);
    r.horni_okraj_tlacitek = h + s(15);
    int W = 0;
    for (int w : sirky_textu_tlacitek) {
        r.sirky_tlacitek.append(w + s(8));
        W += w + s(8);
    }
    if (!sirky_textu_tlacitek.isEmpty())
        W += s(6) * (static_cast<int>(sirky_textu_tlacitek.size()) - 1);
    const int withText = s(56) + sirka_textu;
    // Text 100 wide gives 156, more than 112, so the width is 156; buttons wider than the text
    // area get 14 more instead.
    r.sirka_klienta = W < withText ? withText : W + s(14);
    // Centres the buttons: (156 - 112) / 2 = 22; integer division drops an odd pixel.
    int left = (r.sirka_klienta - W) / 2;
    for (int w : r.sirky_tlacitek) {
        r.leve_okraje_tlacitek.append(left);
        left += w + s(6);
    }
    return r;
}

QString Upravit_poznamku(const QString& text)
{
    // Only these four characters are stripped; other whitespace stays.
    auto blank = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; };
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && blank(text[a]))
        ++a;
    while (b > a && blank(text[b - 1]))
        --b;
    return text.mid(a, b - a);
}

bool Poznamka_je_platna(const QString& text)
{
    QString t = Upravit_poznamku(text);
    // CRLF counts as one break; a lone CR is no break.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (t.isEmpty())
        return true;
    // Three breaks make four lines, allowed; empty lines inside count.
    return t.count(u'\n') + 1 <= 4;
}

std::optional<QString> Otazka_prepsani(Rozdelana_faktura faktura, const QString& text)
{
    switch (faktura) {
    case Rozdelana_faktura::nova:
        return QStringLiteral("Máš rozdělanou fakturu, %1?").arg(text);
    case Rozdelana_faktura::upravovana:
        return QStringLiteral("Máš upravovanou fakturu, %1?").arg(text);
    case Rozdelana_faktura::zadna:
        break;
    }
    return std::nullopt;
}

QString Otazka_ukonceni(Rozdelana_faktura faktura)
{
    switch (faktura) {
    case Rozdelana_faktura::nova:
        return QStringLiteral("Máš rozdělanou fakturu, opravdu si přeješ ukončit program?");
    case Rozdelana_faktura::upravovana:
        return QStringLiteral("Máš upravovanou fakturu, opravdu si přeješ ukončit program?");
    case Rozdelana_faktura::zadna:
        break;
    }
    return QStringLiteral("Opravdu si přeješ ukončit program?");
}

QString Text_uctu_firem(int pocet)
{
    return QStringLiteral("Účet je registrován pro ") + Pocet_s_tvarem(pocet, "firmu", "firmy", "firem") + u'.';
}

QString Slozka_pro_vyber(const QString& cesta, const QString& domov)
{
    if (cesta.trimmed().isEmpty())
        return domov;
    const QFileInfo info(cesta.trimmed());
    if (info.isDir())
        return info.absoluteFilePath();
    // A file whose folder exists gives that folder; a path naming nothing gives domov.
    if (info.isFile() && info.absoluteDir().exists())
        return info.absolutePath();
    return domov;
}

QString Titulek_stahovani(qint64 prijato, qint64 ocekavano)
{
    // Truncated: 512 of 2048 gives 25; an unknown size of 0 or less shows 0.
    const qint64 percent = ocekavano > 0 ? prijato * 100 / ocekavano : 0;
    return QStringLiteral("Zelvarinka (stahování nové verze: %1%)").arg(percent);
}

QString Titulek_stazeno()
{
    return QStringLiteral("Zelvarinka (nová verze je stažena... stačí program restartovat)");
}

} // namespace zel
