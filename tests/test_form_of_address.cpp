// The form of address: the replacement list as its building steps make it,
// the conversion on the cases it exists for, and every text the program
// composes for the user (messages, questions, the tips, placeholders) coming
// out formal and whole. With "Tykání:" on, the texts stay as written.

#include "core/form_of_address.h"

#include "app/app_context.h"
#include "app/settings_actions.h"
#include "core/bank_account_rules.h"
#include "core/company_editor_rules.h"
#include "core/dialog_rules.h"
#include "core/interaction.h"
#include "core/program_version.h"
#include "core/registry.h"
#include "output/pdf_files.h"
#include "services/ares.h"
#include "services/web_call.h"
#include "store/program_settings.h"
#include "store/reference_data.h"
#include "store/store_context.h"
#include "support/scripted_interaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;

namespace {

// One row of a conversion table: the informal text as the program writes it, and the formal text
// the conversion must turn it into.
struct Pripad {
    QString neformalni;
    QString formalni;
};

// Decodes the literal explicitly as UTF-8, so the Czech letters with diacritics do not depend on
// how a bare char pointer would be converted to QString.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Whether the pair (informal, formal) stands in the list, and where.
int position(const std::vector<Nahrada_osloveni>& list, const QString& informal, const QString& formal)
{
    // Linear scan that matches both sides of the pair, so a pair with the right informal text but
    // another formal text does not count. The first hit wins.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].neformalni == informal && list[i].formalni == formal)
            return static_cast<int>(i);
    // Absent pairs give -1, which sorts below every real index. The ordering checks further down
    // therefore only hold their meaning while the pairs they compare exist.
    return -1;
}

} // namespace

// The list ---------------------------------------------------------------------

TEST(FormOfAddress, ListIsBuiltOnceByItsSteps)
{
    // A fresh build, kept apart from the cached list so that the two can be compared.
    const std::vector<Nahrada_osloveni> list = Sestavit_nahrady_osloveni();
    // Two independent builds must agree, so the build keeps no state between calls.
    EXPECT_EQ(list, Sestavit_nahrady_osloveni()); // a pure function
    // The accessor hands out one shared instance, the same address on every call, rather than
    // rebuilding the list each time.
    EXPECT_EQ(&Nahrady_osloveni(), &Nahrady_osloveni());
    // The shared instance holds exactly what a fresh build gives, so the cache cannot drift from
    // the steps.
    EXPECT_EQ(Nahrady_osloveni(), list);

    // Base phrases, then pronouns, then their forms at the start of a line
    // ("<br>" before a carriage return), the sentence starts, the verb
    // endings, the forms before punctuation, and the conditionals last.
    ASSERT_GT(list.size(), 71u);
    // The indices fix the group borders. The 16 base phrases take 0 to 15, so the line-start forms
    // begin at 16. For " ti " the "<br>" form at 16 comes before the carriage-return form at 17.
    // The 32 line starts fill 16 to 47, the 11 sentence starts 48 to 58, and the 6 verb endings 59
    // to 64.
    EXPECT_EQ(list[0], (Nahrada_osloveni{u8(" ti "), u8(" vám ")}));
    EXPECT_EQ(list[4], (Nahrada_osloveni{u8(" tvém"), u8(" vašem")}));
    EXPECT_EQ(list[5], (Nahrada_osloveni{u8(" ty "), u8(" vy ")}));
    EXPECT_EQ(list[15], (Nahrada_osloveni{u8(" tvým"), u8(" vaším")}));
    EXPECT_EQ(list[16], (Nahrada_osloveni{u8("<br>ti "), u8("<br>vám ")}));
    EXPECT_EQ(list[17], (Nahrada_osloveni{u8("\rti "), u8("\rvám ")}));
    EXPECT_EQ(list[48], (Nahrada_osloveni{u8("Ty "), u8("Vy ")}));
    EXPECT_EQ(list[56], (Nahrada_osloveni{u8("Tvůj"), u8("Váš")}));
    EXPECT_EQ(list[59], (Nahrada_osloveni{u8("áš "), u8("áte ")}));
    EXPECT_EQ(list[64], (Nahrada_osloveni{u8("lož "), u8("ložte ")}));
    // " ti " before each mark: a carriage return, ",", ".", ":", "?", "!", "<br>"
    // (the second "," adds nothing new).
    const QStringList marks = {u8("\r"), u8(","), u8("."), u8(":"), u8("?"), u8("!"), u8("<br>")};
    // The punctuation group starts at 65 = 16 + 32 + 11 + 6. " ti " is the first entry ending in a
    // blank, so its seven forms take 65 to 71, which is why the size guard above asks for more
    // than 71. On both sides, the trailing blank gives way to the mark.
    for (int i = 0; i < marks.size(); ++i)
        EXPECT_EQ(list[65 + i], (Nahrada_osloveni{u8(" ti") + marks[i], u8(" vám") + marks[i]}));

    // " jsi," belongs to the punctuation group and " jsi-li" to the conditionals. Their indices
    // feed the order checks below.
    const int jsiComma = position(list, u8(" jsi,"), u8(" jste,"));
    const int jsiLi = position(list, u8(" jsi-li"), u8(" jste-li"));
    // The order checks run as follows: the punctuation form comes after the verb ending "ej ", the
    // mid-sentence conditional after the punctuation form, and the sentence-start conditional
    // "Jsi-li" after the mid-sentence one.
    EXPECT_GT(jsiComma, position(list, u8("ej "), u8("ejte ")));
    EXPECT_GT(jsiLi, jsiComma);
    EXPECT_GT(position(list, u8("Jsi-li"), u8("Jste-li")), jsiLi);
    // These three only have to exist. Their exact place is not pinned, only that each group
    // produced them: a line-end question, a "<br>" form and a "\r...\r" form.
    EXPECT_GE(position(list, u8("uj?"), u8("ujte?")), 0);
    EXPECT_GE(position(list, u8("Tebe<br>"), u8("Vás<br>")), 0);
    EXPECT_GE(position(list, u8("\rjsi\r"), u8("\rjste\r")), 0);

    // A later pair under an informal text already there takes that pair's
    // place instead of a new one: " tvoje", " tvoji" and " tvojí" all make
    // " tvoj-li", which stands once, where the first one put it.
    const int tvojLi = position(list, u8(" tvoj-li"), u8(" vaš-li"));
    // " tvoj-li" sits directly after " tvéh-li", and " tvů-li" directly after it. This proves that
    // the repeats coming from " tvoji" and " tvojí" neither added entries nor moved the first one.
    EXPECT_EQ(tvojLi, position(list, u8(" tvéh-li"), u8(" vašeh-li")) + 1);
    EXPECT_EQ(position(list, u8(" tvů-li"), u8(" vá-li")), tvojLi + 1);
    // 16 phrases, 32 line starts, 11 sentence starts, 6 verb endings; 34 of
    // these end in a blank and get 7 marks each; 91 distinct conditionals.
    EXPECT_EQ(list.size(), 16u + 32 + 11 + 6 + 34 * 7 + 91);

    // Every informal text once, whatever its letter case.
    QSet<QString> seen;
    // Keys are compared lowercased, so two entries differing only in letter case would fail here.
    // The stream output names the offending informal text.
    for (const Nahrada_osloveni& p : list) {
        EXPECT_FALSE(seen.contains(p.neformalni.toLower())) << p.neformalni.toStdString();
        seen.insert(p.neformalni.toLower());
    }
}

// The conversion --------------------------------------------------------------

TEST(FormOfAddress, ConvertsTheCasesItsRulesExistFor)
{
    // Each row is a minimal sentence for one kind of rule. A wrong rule order or a missing form
    // shows up as a single failing row.
    const Pripad cases[] = {
        {u8("Opravdu chceš smazat tuto fakturu?"), u8("Opravdu chcete smazat tuto fakturu?")},
        // At the start of a message, of a line, of a sentence.
        {u8("Tvůj"), u8("Váš")},
        {u8("Tvoje faktura je uložena."), u8("Vaše faktura je uložena.")},
        {u8("Ty jsi první."), u8("Vy jste první.")},
        {u8("Hotovo.\rtvoje faktura je uložena."), u8("Hotovo.\rvaše faktura je uložena.")},
        {u8("Hotovo.<br>tvoje faktura je uložena."), u8("Hotovo.<br>vaše faktura je uložena.")},
        // The conditional.
        {u8("Zeptám se, jsi-li připraven."), u8("Zeptám se, jste-li připraven.")},
        {u8("Chceš-li pokračovat, uložíš-li to."), u8("Chcete-li pokračovat, uložíte-li to.")},
        // Before punctuation.
        {u8("Týká se to i tebe, nejen partnera."), u8("Týká se to i vás, nejen partnera.")},
        {u8("Co chceš?"), u8("Co chcete?")},
        {u8("Vše, co máš."), u8("Vše, co máte.")},
        {u8("Pokračuj!"), u8("Pokračujte!")},
        {u8("Kde máš fakturu:\rtady."), u8("Kde máte fakturu:\rtady.")},
        // The base phrases and the other pronouns.
        {u8("Program ti pomůže."), u8("Program vám pomůže.")},
        {u8("Víme o tobě všechno."), u8("Víme o vás všechno.")},
        {u8("Počítáme s tebou i tvým partnerem."), u8("Počítáme s vámi i vaším partnerem.")},
        {u8("Měl bys to vědět o tvém účtu."), u8("Měl byste to vědět o vašem účtu.")},
        {u8("Polož to a zadej číslo."), u8("Položte to a zadejte číslo.")},
        // " jej" stays: "ej " would make it "jejte".
        {u8("Nepodařilo se jej stáhnout."), u8("Nepodařilo se jej stáhnout.")},
        {u8("Když jej máš otevřen, ulož ho jinam."), u8("Když jej máte otevřen, uložte ho jinam.")},
        {u8("Najdeš tu jejich adresu."), u8("Najdete tu jejich adresu.")},
        // A text with nothing to convert stays whole.
        {u8("Faktura byla uložena."), u8("Faktura byla uložena.")},
        {QString(), QString()},
    };
    // The informal text is streamed into the failure message, so a failure shows which input
    // failed.
    for (const Pripad& c : cases)
        EXPECT_EQ(Vykat(c.neformalni), c.formalni) << c.neformalni.toStdString();
}

// The program's texts ------------------------------------------------------------

namespace {

// What is wrong with a text meant to be formal: an informal word the rules
// left behind ("informal"), a word they damaged ("damaged"), or something the
// conversion would still change ("unconverted"). Empty: nothing.
QStringList problems(const QString& formal)
{
    // The first branch takes whole informal pronouns and forms, bounded by non-letters on both
    // sides. The second takes second-person endings "áš", "eš" and "íš" at a word's end. The third
    // takes whole words ending in "ej", "uj" or "lož", with the negative lookahead skipping the
    // bare word "jej". The pattern ignores letter case, so "Ty" and "ty" count alike. The object
    // is static, so it is compiled once for every text checked.
    static const QRegularExpression informal(
        QStringLiteral(
            "(?<!\\p{L})(ti|ty|tebe|tobě|tebou|jsi|bys|tvůj|tvoje|tvoji|tvojí|tvého|tvém|tvým|tvých)(?!\\p{L})"
            "|\\p{L}(áš|eš|íš)(?!\\p{L})|(?<!\\p{L})(?!jej(?!\\p{L}))\\p{L}+(ej|uj|lož)(?!\\p{L})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Flags three kinds of damage: "jejte"; two formal endings back to back; and a whole word
    // "náte" or "váte", which the verb-ending rule "áš " → "áte " would make of "náš " or "Váš ".
    // Unlike the pattern above, this one is case-sensitive.
    static const QRegularExpression damaged(
        QStringLiteral(
            "jejte|(ejte|ujte|áte|ete|íte|ložte)(ejte|ujte|áte|ete|íte|ložte)|(?<!\\p{L})[nNvV]áte(?!\\p{L})"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The flags are appended in a fixed order (informal, damaged, unconverted), so expected lists
    // must list them in that order to compare equal.
    QStringList out;
    if (informal.match(formal).hasMatch())
        out << QStringLiteral("informal");
    if (damaged.match(formal).hasMatch())
        out << QStringLiteral("damaged");
    // A formal text must be a fixed point of the conversion. If any rule still changes it, the
    // table's expected text is not fully formal.
    if (Vykat(formal) != formal)
        out << QStringLiteral("unconverted");
    return out;
}

// The messages the program composes, each paired with the formal text it must become. Some
// informal sides come from the program's own builders and constants, so a change to their wording
// is caught here.
std::vector<Pripad> programMessages()
{
    // The contact sentence is built from the shared constant, while its formal counterpart is
    // spelled out in full. This pins the constant's wording as well as its conversion.
    const QString contact = u8(".\n") + u8(kKontaktni_veta);
    const QString formalContact =
        u8(".\nPokud problém přetrvává, kontaktujte prosím podporu na adrese podpora@zelvarinka.cz.");
    // As the expected texts show, the fragment lands right after "Nepodařil" and before the retry
    // question, so each fragment starts in mid-word. Only the message text of the built question
    // is kept. The title is not tested.
    auto retry = [](const char* what) { return Otazka_opakovani(u8(what), u8("Titulek")).text_zpravy; };
    return {
        // Closing the program.
        {Otazka_ukonceni(Rozdelana_faktura::zadna), u8("Opravdu si přejete ukončit program?")},
        {Otazka_ukonceni(Rozdelana_faktura::nova), u8("Máte rozdělanou fakturu, opravdu si přejete ukončit program?")},
        {Otazka_ukonceni(Rozdelana_faktura::upravovana),
         u8("Máte upravovanou fakturu, opravdu si přejete ukončit program?")},
        // Network requests that failed after their silent retries.
        {retry(kARES_selhani), u8("Nepodařilo se načíst údaje z ARESu. Přejete si to zkusit znovu?")},
        {retry("o se stáhnout měnový kurz z www.cnb.cz"),
         u8("Nepodařilo se stáhnout měnový kurz z www.cnb.cz. Přejete si to zkusit znovu?")},
        {retry("o se aktualizovat měnové kurzy"),
         u8("Nepodařilo se aktualizovat měnové kurzy. Přejete si to zkusit znovu?")},
        {retry("o se zjistit novou verzi"), u8("Nepodařilo se zjistit novou verzi. Přejete si to zkusit znovu?")},
        {u8("Nepodařilo se stáhnout potřebný soubor. Přeješ si to zkusit znovu? Jinak program nemůže být spuštěn."),
         u8("Nepodařilo se stáhnout potřebný soubor. Přejete si to zkusit znovu? Jinak program nemůže být spuštěn.")},
        {u8("Chybí potřebný soubor. Nepodařilo se jej stáhnout."),
         u8("Chybí potřebný soubor. Nepodařilo se jej stáhnout.")},
        // Files in use.
        {Otazka_opakovani_PDF({}), u8("Nepodařilo se uložit PDF, chybou může být, že máte otevřenu starší verzi. "
                                      "Přejete si zkusit uložení znovu?")},
        {Otazka_opakovani_PDF(u8("2403310001")),
         u8("Nepodařilo se uložit PDF faktury číslo 2403310001, chybou může být, že máte otevřenu starší verzi. "
            "Přejete si zkusit uložení znovu?")},
        {u8("Nepodařilo se smazat PDF soubor faktury, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?"),
         u8("Nepodařilo se smazat PDF soubor faktury, nejspíše jej máte otevřen. Přejete si to zkusit znovu?")},
        {u8("Nepodařilo se smazat PDF soubor pokladního dokladu, nejspíše jej máš otevřen. Přeješ si to zkusit znovu?"),
         u8("Nepodařilo se smazat PDF soubor pokladního dokladu, nejspíše jej máte otevřen. Přejete si to zkusit "
            "znovu?")},
        // The business register.
        {u8(kARES_nenalezena_dle_nazvu), u8("Firma nebyla dle názvu v ARESu nalezena, zadejte prosím její IČ.")},
        {u8(kARES_nenalezena), u8("Firma nebyla v ARESu nalezena.")},
        {u8(kVyzva_IC_nebo_nazev), u8("Zadejte IČ nebo název.")},
        // Files that cannot be read.
        {u8("Nepodařilo se načíst fakturu s číslem 2403310001") + contact,
         u8("Nepodařilo se načíst fakturu s číslem 2403310001") + formalContact},
        {u8("Nepodařilo se načíst partnera Novák") + contact,
         u8("Nepodařilo se načíst partnera Novák") + formalContact},
        {u8("Nepodařilo se načíst firmu Zahradnictví") + contact,
         u8("Nepodařilo se načíst firmu Zahradnictví") + formalContact},
        {u8("Nepodařilo se načíst pokladní doklad P-001") + contact,
         u8("Nepodařilo se načíst pokladní doklad P-001") + formalContact},
        {u8("Nepodařilo se načíst údaje firmy CZ12345679") + contact,
         u8("Nepodařilo se načíst údaje firmy CZ12345679") + formalContact},
        // Settings and the secret store.
        {u8(kHeslo_SMTP_jen_pro_beh),
         u8("Heslo k SMTP serveru nelze uložit do úložiště hesel systému, platí proto jen do ukončení programu. "
            "Při příštím spuštění ho zadejte znovu.")},
        {u8("Heslo k SMTP serveru nelze přesunout do úložiště hesel systému, zůstává v souboru /data/settings.ini."),
         u8("Heslo k SMTP serveru nelze přesunout do úložiště hesel systému, zůstává v souboru /data/settings.ini.")},
        {u8("Nastavení nelze uložit, protože heslo k SMTP serveru nelze uložit do úložiště hesel systému."),
         u8("Nastavení nelze uložit, protože heslo k SMTP serveru nelze uložit do úložiště hesel systému.")},
        {u8("Soubor /data/password.txt nelze smazat, heslo pro vstup do aplikace proto zůstává zapnuté."),
         u8("Soubor /data/password.txt nelze smazat, heslo pro vstup do aplikace proto zůstává zapnuté.")},
        {u8("Datová složka /data neexistuje."), u8("Datová složka /data neexistuje.")},
        {u8("Nelze vytvořit datovou složku /data."), u8("Nelze vytvořit datovou složku /data.")},
        // Own companies, bank accounts and the settings page.
        {*Otazka_prepsani(Rozdelana_faktura::nova, u8("opravdu si přeješ změnit firmu")),
         u8("Máte rozdělanou fakturu, opravdu si přejete změnit firmu?")},
        {*Otazka_prepsani(Rozdelana_faktura::upravovana, u8("opravdu si přeješ změnit firmu")),
         u8("Máte upravovanou fakturu, opravdu si přejete změnit firmu?")},
        {Posoudit_heslo(u8("12345"), u8("12345")).zprava, u8("Heslo musí být dlouhé minimálně 6 znaků")},
        {Posoudit_heslo(u8("123456"), u8("123457")).zprava, u8("Hesla se liší")},
        {Zprava_prilis_velky_obrazek(), u8("Maximální velikost souboru je 500kB.")},
        {u8("Soubor /data/logo.png se nepodařilo načíst jako obrázek."),
         u8("Soubor /data/logo.png se nepodařilo načíst jako obrázek.")},
        {u8("Nejdříve je třeba zadat vlastní firmu."), u8("Nejdříve je třeba zadat vlastní firmu.")},
        {u8(kPartner_se_stejnymi_udaji), u8("Partner s těmito údaji již existuje.")},
        {u8(kPartner_se_stejnym_IC), u8("Partner s tímto IČ již existuje.")},
        {u8(kFirma_jiz_v_evidenci), u8("Tato firma je již v evidenci.")},
        {u8(kUcet_jiz_zadan), u8("Tento bankovní účet je již zadaný.")},
        {u8("Banka s kódem 0999 není v seznamu bank."), u8("Banka s kódem 0999 není v seznamu bank.")},
        {u8("Token pro API bankovního účtu nelze uložit do úložiště hesel systému, platí jen do ukončení programu. "
            "Úložiště hesel není dostupné."),
         u8("Token pro API bankovního účtu nelze uložit do úložiště hesel systému, platí jen do ukončení programu. "
            "Úložiště hesel není dostupné.")},
        // Documents and their numbers.
        {u8(kPoznamka_moc_radku), u8("Poznámka smí mít maximálně 4 řádky.")},
        {u8("Číslo faktury 2403310001 je již použito."), u8("Číslo faktury 2403310001 je již použito.")},
        {u8("Zůstal zachován formát čísla: {R}{M}{D}{PPPP}?"), u8("Zůstal zachován formát čísla: {R}{M}{D}{PPPP}?")},
        {u8("Číslo musí obsahovat pořadové číslo {P}"), u8("Číslo musí obsahovat pořadové číslo {P}")},
        {u8("Značka {R} smí být ve formátu čísla jen jednou."), u8("Značka {R} smí být ve formátu čísla jen jednou.")},
        {u8("Formát čísla obsahuje složenou závorku, která nepatří k žádné značce."),
         u8("Formát čísla obsahuje složenou závorku, která nepatří k žádné značce.")},
        {u8("Částka je příliš velká, doklad pojme nejvýše 999 999 999 999,99."),
         u8("Částka je příliš velká, doklad pojme nejvýše 999 999 999 999,99.")},
        {u8("K proforma faktuře se pokladní doklad nevystavuje."),
         u8("K proforma faktuře se pokladní doklad nevystavuje.")},
        {u8("Doklad s číslem 2403310001 už existuje."), u8("Doklad s číslem 2403310001 už existuje.")},
        {u8("Chybí písmo dokladů fonts/OpenSans-Regular.ttf."), u8("Chybí písmo dokladů fonts/OpenSans-Regular.ttf.")},
        // The program's version and the account.
        {Text_stavu_verze(Stav_verze::zastarala), u8("Verze není aktuální.")},
        {Text_stavu_verze(Stav_verze::chyba), u8("Nepodařilo se zjistit aktuální verzi.")},
        {Text_uctu_firem(3), u8("Účet je registrován pro 3 firmy.")},
    };
}

// The tips as data/tips.xml words them, in the file's order.
std::vector<Pripad> tipTexts()
{
    // One row for each `<text_cs>` entry of the tips file, in the same order. The test below
    // counts the entries against this table and compares the order of those that are shown.
    return {
        {u8("Když do pole Odběratel zadáš IČ a zvolíš Přidat z ARESu, program si název, adresu i DIČ firmy načte z "
            "veřejného registru ARES."),
         u8("Když do pole Odběratel zadáte IČ a zvolíte Přidat z ARESu, program si název, adresu i DIČ firmy načte z "
            "veřejného registru ARES.")},
        {u8("Formát čísla dokladů si nastavíš v sekci Doklady. {RR} je čtyřmístný rok, {R} dvoumístný rok, {M} měsíc, "
            "{D} den a {PPP} pořadové číslo, takže z formátu FA{RR}-{PPP} vznikne třeba FA2026-001."),
         u8("Formát čísla dokladů si nastavíte v sekci Doklady. {RR} je čtyřmístný rok, {R} dvoumístný rok, {M} měsíc, "
            "{D} den a {PPP} pořadové číslo, takže z formátu FA{RR}-{PPP} vznikne třeba FA2026-001.")},
        {u8("Na faktury pro odběratele z České republiky můžeš tisknout QR kód QR Platba+F. Odběratel ho naskenuje v "
            "mobilním bankovnictví a platbu nemusí vypisovat ručně. Zapneš ho v Nastavení v sekci Doklady."),
         u8("Na faktury pro odběratele z České republiky můžete tisknout QR kód QR Platba+F. Odběratel ho naskenuje v "
            "mobilním bankovnictví a platbu nemusí vypisovat ručně. Zapnete ho v Nastavení v sekci Doklady.")},
        {u8("Partnerovi můžeš na stránce Partneři nastavit upomínky s počtem dní před splatností nebo po ní. Když "
            "jejich "
            "den nastane, program ti sám nabídne odeslání upomínky k odeslané a dosud nezaplacené faktuře."),
         u8("Partnerovi můžete na stránce Partneři nastavit upomínky s počtem dní před splatností nebo po ní. Když "
            "jejich den nastane, program vám sám nabídne odeslání upomínky k odeslané a dosud nezaplacené faktuře.")},
        {u8("Celkovou částku faktury můžeš zaokrouhlovat. Krok zaokrouhlení pro každou měnu nastavíš v Nastavení v "
            "sekci "
            "Doklady v tabulce Zaokrouhlení celkové částky."),
         u8("Celkovou částku faktury můžete zaokrouhlovat. Krok zaokrouhlení pro každou měnu nastavíte v Nastavení v "
            "sekci Doklady v tabulce Zaokrouhlení celkové částky.")},
        {u8("Když je forma úhrady v hotovosti, můžeš k faktuře v nabídce Další... vystavit pokladní doklad. Doklad "
            "dostane číslo automaticky a částku na něm najdeš i slovy."),
         u8("Když je forma úhrady v hotovosti, můžete k faktuře v nabídce Další... vystavit pokladní doklad. Doklad "
            "dostane číslo automaticky a částku na něm najdete i slovy.")},
        {u8("Tlačítkem Použít pro novou (F10) vytvoříš z vybrané faktury novou. Převezme partnera i položky a dostane "
            "nové číslo a dnešní datum."),
         u8("Tlačítkem Použít pro novou (F10) vytvoříte z vybrané faktury novou. Převezme partnera i položky a dostane "
            "nové číslo a dnešní datum.")},
        {u8("Když na fakturu vybereš partnera, který je plátcem DPH, program ho na pozadí ověří v registru plátců DPH. "
            "Je-li veden jako nespolehlivý plátce, uvidíš vedle něj červené upozornění."),
         u8("Když na fakturu vyberete partnera, který je plátcem DPH, program ho na pozadí ověří v registru plátců "
            "DPH. "
            "Je-li veden jako nespolehlivý plátce, uvidíte vedle něj červené upozornění.")},
        {u8("Fakturu můžeš vystavit i v cizí měně, třeba v eurech. Je-li dodavatel plátcem DPH, doplní program do PDF "
            "i "
            "rekapitulaci DPH v korunách podle kurzu ke dni vystavení."),
         u8("Fakturu můžete vystavit i v cizí měně, třeba v eurech. Je-li dodavatel plátcem DPH, doplní program do PDF "
            "i rekapitulaci DPH v korunách podle kurzu ke dni vystavení.")},
        {u8("Všechna data najdeš ve složce {datova_slozka}. Složku s daty pravidelně zálohuj, třeba na flash disk."),
         u8("Všechna data najdete ve složce {datova_slozka}. Složku s daty pravidelně zálohujte, třeba na flash "
            "disk.")},
        {u8("Fakturu uložíš klávesou F9 nebo Ctrl+S a klávesou F6 otevřeš PDF faktury. Mezi stránkami programu "
            "přepínají klávesy F1 až F5."),
         u8("Fakturu uložíte klávesou F9 nebo Ctrl+S a klávesou F6 otevřete PDF faktury. Mezi stránkami programu "
            "přepínají klávesy F1 až F5.")},
        {u8("Ctrl+mezerník přidá novou položku. Shift+Enter zkopíruje hodnotu pole do stejného pole všech položek a "
            "Ctrl+šipka nahoru nebo dolů posune položku v seznamu."),
         u8("Ctrl+mezerník přidá novou položku. Shift+Enter zkopíruje hodnotu pole do stejného pole všech položek a "
            "Ctrl+šipka nahoru nebo dolů posune položku v seznamu.")},
        {u8("Úhradu zaznamenáš zaškrtnutím ve sloupci Zaplaceno. Když do něj klikneš pravým tlačítkem, můžeš zadat i "
            "datum úhrady a zaplacenou částku."),
         u8("Úhradu zaznamenáte zaškrtnutím ve sloupci Zaplaceno. Když do něj kliknete pravým tlačítkem, můžete zadat "
            "i datum úhrady a zaplacenou částku.")},
        {u8("Když při kliknutí na typ dokladu ve filtru podržíš Ctrl, zobrazí se jen doklady tohoto typu. Další "
            "kliknutí s Ctrl zobrazí zase všechny."),
         u8("Když při kliknutí na typ dokladu ve filtru podržíte Ctrl, zobrazí se jen doklady tohoto typu. Další "
            "kliknutí s Ctrl zobrazí zase všechny.")},
        {u8("Program ti může tykat. Stačí, když v sekci Základní údaje zaškrtneš políčko Tykání."),
         u8("Program vám může tykat. Stačí, když v sekci Základní údaje zaškrtnete políčko Tykání.")},
        {u8("Zelvarinku můžeš používat i na webu, na počítači i v mobilu. Data se s tímto programem synchronizují "
            "automaticky."),
         u8("Zelvarinku můžete používat i na webu, na počítači i v mobilu. Data se s tímto programem synchronizují "
            "automaticky.")},
    };
}

} // namespace

// Every composed message must convert to exactly its expected text, and that text must pass the
// formality check with nothing found.
TEST(FormOfAddress, EveryMessageOfTheProgramComesOutFormalAndWhole)
{
    for (const Pripad& c : programMessages()) {
        // The trace puts the informal text into every failure inside this iteration, including the
        // failures of the problems check.
        SCOPED_TRACE(c.neformalni.toStdString());
        EXPECT_EQ(Vykat(c.neformalni), c.formalni);
        // An empty list means the expected text has no informal word left, no damaged word, and
        // nothing the conversion would still change.
        EXPECT_EQ(problems(c.formalni), QStringList());
    }
}

// Covers the tips in two ways: their wording converts correctly, and the loader keeps the file's
// order and skips the tips that are not to be shown.
TEST(FormOfAddress, EveryTipOfTheProgramComesOutFormalAndWhole)
{
    // Every tip of the file, also one left out until its feature exists.
    const std::vector<Pripad> table = tipTexts();
    // ZELVARINKA_PROGRAM_DIR must be defined at build time as the directory that holds tips.xml.
    // The program's loader reads from the same place further down.
    QFile soubor(QStringLiteral(ZELVARINKA_PROGRAM_DIR) + QStringLiteral("/tips.xml"));
    ASSERT_TRUE(soubor.open(QIODevice::ReadOnly));
    // Counts the raw `<text_cs>` tags, one for each tip. A tip added to the file without a row
    // here makes the sizes differ and stops the test.
    ASSERT_EQ(static_cast<std::size_t>(soubor.readAll().count("<text_cs>")), table.size())
        << "a tip of data/tips.xml is missing from the table";
    for (const Pripad& c : table) {
        SCOPED_TRACE(c.neformalni.toStdString());
        // Every row, including tips not shown yet, must convert and pass the check, so a tip is
        // ready before its feature is switched on.
        EXPECT_EQ(Vykat(c.neformalni), c.formalni);
        EXPECT_EQ(problems(c.formalni), QStringList());
    }
    // The tips the program shows, in the file's order.
    Registr r;
    // Loads the tips the way the program does, into a fresh registry.
    Nacist_tipy(r, QStringLiteral(ZELVARINKA_PROGRAM_DIR));
    QStringList zobrazene;
    // The expected list is the table filtered by Tip_k_zobrazeni on the informal text. Comparing
    // ordered lists checks both which tips survive and that file order is kept.
    for (const Pripad& c : table) {
        Ttip tip;
        tip.text = c.neformalni;
        if (Tip_k_zobrazeni(tip))
            zobrazene << c.neformalni;
    }
    QStringList nactene;
    // The loaded tips keep the informal text, so the comparison above works on unconverted
    // wording.
    for (const Ttip& t : r.tipy)
        nactene << t.text;
    // Any tip the loader drops, reorders or lets through against the filter shows up as a list
    // difference.
    EXPECT_EQ(nactene, zobrazene);
}

// Checks the checker: each kind of fault it reports is triggered on purpose, and a correct formal
// sentence containing "jej" yields nothing.
TEST(FormOfAddress, TheCheckOfFormalTextsCatchesWhatItIsFor)
{
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"Váte účet je připraven.", {QStringLiteral("damaged")}},
        {"Nepodařilo se jejte stáhnout.", {QStringLiteral("damaged")}},
        {"Firma nebyla nalezena, zadej její IČ.", {QStringLiteral("informal")}},
        {"Program ti pomůže.", {QStringLiteral("informal"), QStringLiteral("unconverted")}},
        {"Najdeš ho v nastavení.", {QStringLiteral("informal"), QStringLiteral("unconverted")}},
        {"Program vám pomůže, když jej zapnete.", {}},
    };
    // The found flags must match in content and in order. The raw text is streamed for the failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(problems(u8(c.text)), c.found) << c.text;
}

// The application context ---------------------------------------------------------

namespace {

// Creates or truncates the file and writes the bytes as given, with no line-ending conversion. If
// opening fails, the assertion records a fatal failure and returns from this helper only.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(FormOfAddress, ContextIsFormalUntilTheUserChoosesTheInformalFormAndSwitchesAtOnce)
{
    const QString question = u8("Opravdu si přeješ ukončit program?");
    // A fresh context starts in the formal form.
    Kontext_aplikace app;
    test::Skriptovana_interakce user;
    // The interaction is installed before any switch, so the two messages below pass through the
    // same recorder.
    app.Nastavit_interakci(user);
    EXPECT_FALSE(app.tykani());
    // Messages sent through the context's interaction are converted unless the informal form is
    // on. The recorder keeps what actually reaches the user.
    app.interakce().Oznamit(u8("T"), question, Druh_zpravy::otazka);
    // Oslovit applies the current form to any text. With the formal form it converts.
    EXPECT_EQ(app.interakce().Oslovit(u8("Zadej IČ nebo název.")), u8("Zadejte IČ nebo název."));

    // Switching takes effect on the interaction already installed, without reinstalling it.
    app.Nastavit_tykani(true);
    EXPECT_TRUE(app.tykani());
    app.interakce().Oznamit(u8("T"), question, Druh_zpravy::otazka);
    EXPECT_EQ(app.interakce().Oslovit(u8("Zadej IČ nebo název.")), u8("Zadej IČ nebo název."));

    // Back to formal before the new interaction is installed, to show that it picks up the current
    // form.
    app.Nastavit_tykani(false);
    // A new interaction takes the form chosen.
    test::Skriptovana_interakce other;
    app.Nastavit_interakci(other);
    app.interakce().Oznamit(u8("T"), question, Druh_zpravy::otazka);

    // The first recorder got exactly the two messages sent while it was installed: first
    // converted, then as written. The third message went only to its replacement.
    ASSERT_EQ(user.zpravy.size(), 2u);
    EXPECT_EQ(user.zpravy[0].text_zpravy, u8("Opravdu si přejete ukončit program?"));
    EXPECT_EQ(user.zpravy[1].text_zpravy, question);
    ASSERT_EQ(other.zpravy.size(), 1u);
    EXPECT_EQ(other.zpravy[0].text_zpravy, u8("Opravdu si přejete ukončit program?"));
}

TEST(FormOfAddress, ContextTakesTheFormOfAddressFromTheAccountSettings)
{
    // Runs once for each stored value, so both the "0" and "1" readings of the setting are
    // exercised.
    for (const bool informal : {false, true}) {
        SCOPED_TRACE(informal);
        // A fresh temporary directory each round, so one round's files cannot leak into the next.
        QTemporaryDir dir;
        // The form of address is read from the account settings file's "T-form" key under [Basic
        // data], not from settings.ini.
        writeFile(dir.filePath("settings.ini"), "[Basic data]\r\nname=Jan\r\n");
        writeFile(dir.filePath("account settings.ini"),
                  QByteArray("[Basic data]\r\nT-form=") + (informal ? "1" : "0") + "\r\n");
        Kontext_aplikace app;
        test::Skriptovana_interakce user;
        app.Nastavit_interakci(user);
        // The context is preset to the opposite of the file, so a matching result can only come
        // from loading the file.
        app.Nastavit_tykani(!informal); // whatever held before, the file decides
        // The program and data directories must be set, and that must succeed, before the data can
        // be loaded.
        ASSERT_TRUE(app.Urcit_slozky(QStringLiteral(ZELVARINKA_PROGRAM_DIR), dir.path()).ok());
        app.Nacist_data_programu();
        EXPECT_EQ(app.tykani(), informal);
        // Checks that the loaded form also reaches the installed interaction, not only the flag.
        EXPECT_EQ(app.interakce().Oslovit(u8("Přeješ si to zkusit znovu?")),
                  informal ? u8("Přeješ si to zkusit znovu?") : u8("Přejete si to zkusit znovu?"));
    }
}
