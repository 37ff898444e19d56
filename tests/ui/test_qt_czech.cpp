// Qt's own dialogs as a Czech user meets them: the file chooser of "Připojit
// PDF" and the folder chooser of the settings speak Czech and open in the
// user's home folder; without the translation installed the program still
// works, in Qt's English.

#include "settings_program.h"

#include "registers/register_detail.h"
#include "registers/register_page.h"
#include "ui/qt_translation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>

using namespace zel;
using namespace zel::ui;
using namespace zel::ui::test;

namespace {

// Qt's Czech texts for the time of a test.
struct Cestina_Qt {
    QTranslator* preklad = Nacist_preklad_Qt(*qApp);
    ~Cestina_Qt()
    {
        if (preklad) {
            QCoreApplication::removeTranslator(preklad);
            delete preklad;
        }
    }
};

struct Videny_vyber {
    QString slozka;
    QString zrusit;
    QString titulek;
};

// Notes where the chooser opened and what its cancel button says, then
// closes it with Escape as a user who changed their mind.
Odpovidac Zavrit_vyber(Videny_vyber& videny)
{
    return Odpovidac([&videny](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        videny.slozka = d->directory().absolutePath();
        videny.titulek = d->windowTitle();
        if (auto* tlacitka = d->findChild<QDialogButtonBox*>(); tlacitka && tlacitka->button(QDialogButtonBox::Cancel))
            videny.zrusit = tlacitka->button(QDialogButtonBox::Cancel)->text();
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        if (d->isVisible()) // Escape went to a completer's list first
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    });
}

} // namespace

TEST(Cestina_Qt, AttachingAPdfOpensACzechChooserAtHome)
{
    Cestina_Qt cestina;
    ASSERT_NE(cestina.preklad, nullptr) << "Qt's Czech translation (qt6-translations-l10n) is not installed";
    Docasny_program slozka;
    Pripravit_firmu(slozka, 40, 4);
    Program p(slozka);
    p.okno->Prepnout_na(Tstranka::supplier_invoices);
    Stranka_registru* s = p.okno->registr(Tsmer::prichozi);
    ASSERT_GT(s->proxy().rowCount(), 0);
    s->tabulka()->selectRow(0);
    s->tabulka()->setFocus();

    Videny_vyber videny;
    Odpovidac odpovidac = Zavrit_vyber(videny);
    QTest::keyClick(s->tabulka(), Qt::Key_F8);
    ASSERT_TRUE(odpovidac.odpovezeno());
    EXPECT_EQ(videny.titulek, QStringLiteral("Připojit PDF"));
    EXPECT_EQ(videny.slozka, QDir(QDir::homePath()).absolutePath());
    EXPECT_EQ(videny.zrusit, QStringLiteral("Zrušit"));
    EXPECT_FALSE(s->detail()->zobrazit_PDF()->isEnabled()) << "nothing attached";
    EXPECT_TRUE(p.zpravy.zpravy.empty());
}

TEST(Cestina_Qt, ThePdfFolderChooserOpensAtHomeUntilAFolderIsChosen)
{
    Cestina_Qt cestina;
    Docasny_program slozka;
    Pripravit_firmu(slozka);
    Program p(slozka);
    Otevrit_sekci(p, 1);
    Sekce_doklady* d = p.doklady();
    QTest::mouseClick(d->ukladat_PDF(), Qt::LeftButton);
    ASSERT_TRUE(d->vybrat_PDF()->isEnabled());

    Videny_vyber videny;
    Odpovidac odpovidac = Zavrit_vyber(videny);
    QTest::mouseClick(d->vybrat_PDF(), Qt::LeftButton);
    ASSERT_TRUE(odpovidac.odpovezeno());
    EXPECT_EQ(videny.slozka, QDir(QDir::homePath()).absolutePath());
    EXPECT_TRUE(d->slozka_PDF()->text().isEmpty());

    // A folder in the field: the chooser opens there.
    QTemporaryDir pdf;
    const QString napsana = QDir(pdf.path()).absoluteFilePath(QStringLiteral("Faktury"));
    ASSERT_TRUE(QDir().mkpath(napsana));
    Prepsat(d->slozka_PDF(), napsana);
    Videny_vyber podruhe;
    Odpovidac druhy = Zavrit_vyber(podruhe);
    QTest::mouseClick(d->vybrat_PDF(), Qt::LeftButton);
    ASSERT_TRUE(druhy.odpovezeno());
    EXPECT_EQ(podruhe.slozka, napsana);
    EXPECT_EQ(d->slozka_PDF()->text(), napsana);
}

TEST(Cestina_Qt, WithoutTheTranslationQtKeepsItsEnglish)
{
    QTemporaryDir prazdna;
    EXPECT_EQ(Nacist_preklad_Qt(*qApp, prazdna.path()), nullptr);
    QDialogButtonBox tlacitka(QDialogButtonBox::Cancel);
    EXPECT_TRUE(tlacitka.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("Cancel")));
}
