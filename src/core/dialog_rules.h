#pragma once
// The rules behind the program's dialogs and window texts, kept out of the
// widgets so they can be tested without a window: the message dialog's
// layout, the note's line limit, the close question, captions and counts.

#include <QList>
#include <QString>

#include <optional>

namespace zel {

// The message dialog: an icon at (8, 8), the text at (48, 8), one button per
// caption under the text, all sizes multiplied by the display scale factor.
struct Rozvrzeni_zpravy {
    int sirka_klienta = 0;
    int vyska_klienta = 0;
    int horni_okraj_tlacitek = 0;
    QList<int> leve_okraje_tlacitek;
    QList<int> sirky_tlacitek;
};
// sirky_textu_tlacitek: each caption's text width on the dialog's canvas.
Rozvrzeni_zpravy Rozvrhnout_zpravu(int sirka_textu, int vyska_textu, const QList<int>& sirky_textu_tlacitek,
                                   double meritko = 1.0);

// The note of an invoice: leading and trailing blanks and line breaks go,
// the rest may have at most four lines (empty lines inside count).
QString Upravit_poznamku(const QString& text);
bool Poznamka_je_platna(const QString& text);
inline const char* const kPoznamka_moc_radku = "Poznámka smí mít maximálně 4 řádky.";

// The question asked before the program ends.
enum class Rozdelana_faktura { zadna, nova, upravovana };
QString Otazka_ukonceni(Rozdelana_faktura faktura);
inline const char* const kTitulek_ukonceni = "Ukončení programu";

// The question before an invoice being edited is replaced ("Máš rozdělanou
// fakturu, opravdu si přeješ změnit firmu?"); none when no invoice is.
std::optional<QString> Otazka_prepsani(Rozdelana_faktura faktura, const QString& text);
inline const char* const kTitulek_zmena_firmy = "Změna firmy";

// "Účet je registrován pro 3 firmy."
QString Text_uctu_firem(int pocet);

// Where a file or folder chooser opens: the folder `cesta` names when it
// exists (the folder of a file it names, when that exists), otherwise
// `domov` (the user's home folder).
QString Slozka_pro_vyber(const QString& cesta, const QString& domov);

// The window caption while a new program version downloads.
QString Titulek_stahovani(qint64 prijato, qint64 ocekavano);
QString Titulek_stazeno();

} // namespace zel
