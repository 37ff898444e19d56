/*
 * Shows the company's logo and signature, each in a row built from one table entry: a path field,
 * "Vybrat", "Odebrat" and a label that shows the image. Each image goes through Nacist, which
 * reads it with Nacist_obrazek, scales it to the size that call returns and shows "Odebrat". Skryt
 * clears the row again. Zobrazit first clears both rows and then loads the company's own copies
 * without reporting errors. The path field keeps a path only while its image is shown, so an empty
 * pixmap in the label means that no image is set.
 */
#include "settings/images_section.h"

#include "settings/section_layout.h"
#include "dialogs/file_choice.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace zel::ui {

namespace {

// The picture dialog's filter: every format together, then one by one.
QString filtr_obrazku()
{
    // Uses Qt's file dialog filter syntax, "name (patterns)" joined by ";;", so the combined entry
    // is listed first and each format follows as its own choice.
    const QStringList formaty = {QStringLiteral("GIF (*.gif)"),         QStringLiteral("PNG (*.png)"),
                                 QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("BMP (*.bmp)"),
                                 QStringLiteral("TIFF (*.tif *.tiff)"), QStringLiteral("ICO (*.ico)")};
    return QStringLiteral("Všechny obrázky (*.gif *.png *.jpg *.jpeg *.bmp *.tif *.tiff *.ico);;")
           + formaty.join(QStringLiteral(";;"));
}

} // namespace

Sekce_obrazky::Sekce_obrazky(Kontext_aplikace& app, QWidget* rodic) : QWidget(rodic), m_app(app)
{
    const Obsah_sekce s = Sestavit_sekci(this, QStringLiteral("Logo a podpis"));
    m_obsah = s.obsah;
    auto* radky = new Radky;
    // In each entry, `pole` becomes the path field's object name and `nazev` completes the other
    // object names, e.g. "Button_vybrat_logo" and "Image_podpis".
    const struct {
        Obrazek_firmy o;
        const char* popisek;
        const char* pole;
        const char* nazev;
    } obrazky[] = {{Obrazek_firmy::logo, "Logo:", "AdvEdit15", "logo"},
                   {Obrazek_firmy::podpis, "Podpis:", "AdvEdit16", "podpis"}};
    for (const auto& d : obrazky) {
        // index() maps the logo to 0 and every other image to 1, so each row's widgets are kept in
        // their own slot of m_prvky.
        Prvky& p = m_prvky[index(d.o)];
        p.cesta = new QLineEdit(s.obsah);
        p.cesta->setObjectName(QString::fromLatin1(d.pole));
        p.cesta->setFixedWidth(330);
        p.vybrat = new QPushButton(QStringLiteral("Vybrat"), s.obsah);
        p.vybrat->setObjectName(QStringLiteral("Button_vybrat_") + QLatin1String(d.nazev));
        // Stops the button from becoming the default button, which Enter would press inside a
        // dialog.
        p.vybrat->setAutoDefault(false);
        p.odebrat = new QPushButton(QStringLiteral("Odebrat"), s.obsah);
        p.odebrat->setObjectName(QStringLiteral("Button_odebrat_") + QLatin1String(d.nazev));
        p.odebrat->setAutoDefault(false);
        p.obrazek = new QLabel(s.obsah);
        p.obrazek->setObjectName(QStringLiteral("Image_") + QLatin1String(d.nazev));
        p.obrazek->setFixedSize(415, 105);
        p.obrazek->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        radky->Pridat(QString::fromUtf8(d.popisek), p.cesta, p.vybrat, p.odebrat);
        radky->Pridat_bez_popisku(p.obrazek);

        // The image is copied out of the loop entry so that the lambdas capture it by value.
        const Obrazek_firmy o = d.o;
        connect(p.vybrat, &QPushButton::clicked, this, [this, o] {
            // The test hook, when set, replaces the dialog. The dialog opens at the path now in
            // the field. An empty result means the dialog was cancelled, and the image is left as
            // it was.
            const QString soubor = vybrat_soubor ? vybrat_soubor(o)
                                                 : Vybrat_soubor(this, QStringLiteral("Vybrat obrázek"),
                                                                 filtr_obrazku(), m_prvky[index(o)].cesta->text());
            if (soubor.isEmpty())
                return;
            Nacist(o, soubor, true);
        });
        // A path typed into the field loads once it names a file.
        connect(p.cesta, &QLineEdit::textEdited, this, [this, o](const QString& text) {
            // Only a path that names an existing file is loaded, so partial paths typed on the way
            // to one are ignored; an existing file that fails to load is still reported.
            if (QFileInfo(text).isFile())
                Nacist(o, text, true);
        });
        // On leaving the field, a path that produced no image is cleared.
        connect(p.cesta, &QLineEdit::editingFinished, this, [this, o] {
            Prvky& p = m_prvky[index(o)];
            if (p.obrazek->pixmap().isNull())
                p.cesta->clear();
        });
        connect(p.odebrat, &QPushButton::clicked, this, [this, o] {
            // The removal is stamped with ted(). On failure the image stays and the error is
            // reported under a title that names the logo or the signature; on success the row is
            // cleared.
            const Result<void> r = Odebrat_obrazek_firmy(m_app, o, ted());
            if (!r)
                m_app.interakce().Oznamit(o == Obrazek_firmy::logo ? QStringLiteral("Odebrání loga")
                                                                   : QStringLiteral("Odebrání podpisu"),
                                          r.error(), Druh_zpravy::chyba);
            else
                Skryt(o);
        });
    }
    s.sloupec->addLayout(radky);
    s.sloupec->addStretch(1);
    // Fills the rows once at construction, so the section is usable before the first outside call.
    Zobrazit();
}

void Sekce_obrazky::Zobrazit()
{
    m_obsah->setEnabled(m_app.firma.has_value());
    for (Obrazek_firmy o : {Obrazek_firmy::logo, Obrazek_firmy::podpis}) {
        // Clearing first means that, without a company, both rows stay empty and only the disabled
        // container is left.
        Skryt(o);
        if (!m_app.firma)
            continue;
        const QString& cesta = o == Obrazek_firmy::logo ? m_app.firma->nastaveni.nastaveni.logo_cesta
                                                        : m_app.firma->nastaveni.nastaveni.podpis_cesta;
        // The company's own copy is what documents print; the field names the
        // file it was taken from.
        Nacist(o, QString(), false);
        // The source path is shown only when the stored copy produced an image, keeping the rule
        // that a path never stands without its picture.
        if (!m_prvky[index(o)].obrazek->pixmap().isNull())
            m_prvky[index(o)].cesta->setText(cesta);
    }
}

void Sekce_obrazky::Skryt(Obrazek_firmy o)
{
    Prvky& p = m_prvky[index(o)];
    p.obrazek->clear();
    // Leaves a null pixmap, which the editingFinished handler and Zobrazit read as "no image".
    p.obrazek->setPixmap(QPixmap());
    p.odebrat->hide();
    p.cesta->clear();
}

void Sekce_obrazky::Nacist(Obrazek_firmy o, const QString& cesta, bool hlasit)
{
    Prvky& p = m_prvky[index(o)];
    const auto nacteny = Nacist_obrazek(m_app, o, cesta, ted());
    // An error is reported only when hlasit is set. A success that carries no image changes
    // nothing, and whatever the row showed before stays.
    if (!nacteny) {
        if (hlasit)
            m_app.interakce().Oznamit(Titulek_nacteni_obrazku(o), nacteny.error(), Druh_zpravy::chyba);
        return;
    }
    if (!*nacteny)
        return;
    const Nacteny_obrazek& n = **nacteny;
    // The image is scaled to exactly the size the loader gives, ignoring its aspect ratio, so the
    // preview matches the printed proportions.
    p.obrazek->setPixmap(
        QPixmap::fromImage(n.obrazek.scaled(n.velikost, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    p.odebrat->show();
    // When the path came from typing in this field it already equals `cesta`, and leaving the text
    // alone keeps the user's cursor where it is.
    if (!cesta.isEmpty() && p.cesta->text() != cesta)
        p.cesta->setText(cesta);
}

} // namespace zel::ui
