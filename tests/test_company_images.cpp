// The company's logo and signature files: which file is the image, copying a
// chosen one, removing it, and the size it is shown at.

#include "store/company_images.h"

#include "output/company_image.h"

#include "store/atomic_file.h"
#include "store/folders.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zel;
using zel::test::writeFile;

namespace {

DateTime at(int hh, int mm, int ss)
{
    // The day is fixed and only the time of day varies, so file times in these tests differ by
    // whole seconds.
    return DateTime::fromQDateTime(QDateTime(QDate(2024, 5, 6), QTime(hh, mm, ss)));
}

QString makeImage(const QString& path, QSize size, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The folder is created first because QImage::save does not create missing folders.
    EXPECT_TRUE(image.save(path, format)) << path.toStdString();
    return path;
}

void touch(const QString& path, DateTime time)
{
    // A failed ASSERT here ends only this helper, not the test that called it.
    ASSERT_TRUE(Nastavit_cas_souboru(path, time).ok());
}

} // namespace

TEST(CompanyImages, DisplaySize)
{
    // The size shrinks to fit 415 by 105 with the aspect ratio kept, and it is never enlarged. For
    // example, 100x210 scales by 105/210 = 0.5 to 50x105, and 2000x1 scales to 415 by 0.2075,
    // which is raised to 1. A zero size stays zero.
    const struct {
        QSize in;
        QSize out;
    } cases[] = {
        {QSize(830, 210), QSize(415, 105)},                                    // width 830, height 210
        {QSize(416, 100), QSize(415, 100)},                                    // by 415/416: 99.76 rounds to 100
        {QSize(415, 105), QSize(415, 105)},                                    // at the limits: as it is
        {QSize(10, 10), QSize(10, 10)},     {QSize(100, 210), QSize(50, 105)}, // height limits
        {QSize(2000, 1), QSize(415, 1)},                                       // never below one pixel
        {QSize(1, 5000), QSize(1, 105)},    {QSize(0, 0), QSize(0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Velikost_zobrazeni(c.in), c.out) << c.in.width() << "x" << c.in.height();
}

TEST(CompanyImages, WhichFileIsTheImage)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The image is a file named <name>.<extension> in the company folder, and an empty folder
    // yields no value.
    EXPECT_FALSE(Najit_obrazek(folder, kJmeno_loga));

    const QString png = makeImage(folder + "/logo.png", QSize(4, 4), "PNG");
    touch(png, at(10, 0, 0));
    EXPECT_EQ(Najit_obrazek(folder, kJmeno_loga), png);
    EXPECT_FALSE(Najit_obrazek(folder, kJmeno_podpisu));

    // A newer marker hides it, whatever the listing order ("logo.bmp" < "logo.del" < "logo.png").
    writeFile(folder, "logo.del", "x");
    // The marker is one second newer than the PNG, so the logo counts as removed. A BMP that is
    // older than the marker does not bring it back.
    touch(folder + "/logo.del", at(10, 0, 1));
    EXPECT_FALSE(Najit_obrazek(folder, kJmeno_loga));
    const QString bmp = makeImage(folder + "/logo.bmp", QSize(4, 4), "BMP");
    touch(bmp, at(9, 0, 0));
    EXPECT_FALSE(Najit_obrazek(folder, kJmeno_loga));

    // An image newer than the marker wins; among images the newest one.
    touch(bmp, at(11, 0, 0));
    EXPECT_EQ(Najit_obrazek(folder, kJmeno_loga), bmp);
    touch(png, at(12, 0, 0));
    EXPECT_EQ(Najit_obrazek(folder, kJmeno_loga), png);
    // Equal times count as removed, so an image must be strictly newer than the marker to be
    // shown.
    touch(folder + "/logo.del", at(12, 0, 0)); // the same second: removed
    EXPECT_FALSE(Najit_obrazek(folder, kJmeno_loga));

    // A leftover temporary file of an interrupted write is no image.
    QTemporaryDir other;
    writeFile(other.path(), "logo.png.a1B2c3", "x");
    writeFile(other.path(), "logos.png", "x");
    // Only a name of exactly "logo" plus one extension matches, so "logo.png.a1B2c3" and
    // "logos.png" are ignored.
    EXPECT_FALSE(Najit_obrazek(other.path(), kJmeno_loga));
}

TEST(CompanyImages, ChoosingRemovingAndLoadingAgain)
{
    QTemporaryDir company;
    QTemporaryDir chosen;
    const QString source = makeImage(chosen.path() + "/můj obrázek.PNG", QSize(830, 210), "PNG");

    auto loaded = Nacist_obrazek_firmy(source, company.path(), kJmeno_loga, at(8, 0, 0));
    ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
    ASSERT_TRUE(loaded->has_value());
    // The copy takes the fixed name plus the chosen file's extension, with its case kept (".PNG").
    // The returned size is the display size, 830x210 halved.
    const QString copy = company.path() + "/logo.PNG";
    EXPECT_EQ((*loaded)->soubor, copy);
    EXPECT_EQ((*loaded)->velikost, QSize(415, 105));
    EXPECT_EQ(Datum_souboru(copy), at(8, 0, 0));
    EXPECT_EQ(Najit_obrazek(company.path(), kJmeno_loga), copy);

    // Removing: the marker takes the removal time, and the company has no logo
    // although "logo.del" matches "logo.*".
    ASSERT_TRUE(Odebrat_obrazek(company.path(), kJmeno_loga, at(9, 0, 0)).ok());
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(Datum_souboru(company.path() + "/logo.del"), at(9, 0, 0));
    EXPECT_FALSE(Najit_obrazek(company.path(), kJmeno_loga));
    // With an empty source and no image, the result is a success with no value rather than an
    // error. The marker is left in place.
    auto none = Nacist_obrazek_firmy(QString(), company.path(), kJmeno_loga, at(9, 30, 0));
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    EXPECT_TRUE(QFileInfo::exists(company.path() + "/logo.del"));

    // Choosing again deletes the marker; removing again replaces a marker left over.
    ASSERT_TRUE(Nacist_obrazek_firmy(source, company.path(), kJmeno_loga, at(10, 0, 0)).ok());
    EXPECT_FALSE(QFileInfo::exists(company.path() + "/logo.del"));
    writeFile(company.path(), "logo.del", "older marker");
    touch(company.path() + "/logo.del", at(7, 0, 0));
    // An older marker left in place is replaced, and the new marker takes the removal time of
    // 11:00.
    ASSERT_TRUE(Odebrat_obrazek(company.path(), kJmeno_loga, at(11, 0, 0)).ok());
    EXPECT_EQ(Datum_souboru(company.path() + "/logo.del"), at(11, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(Najit_obrazek(company.path(), kJmeno_loga));
}

TEST(CompanyImages, RemovingHidesCopiesUnderOtherExtensions)
{
    QTemporaryDir company;
    const QString jpg = makeImage(company.path() + "/signature.jpg", QSize(4, 4), "JPG");
    const QString png = makeImage(company.path() + "/signature.png", QSize(4, 4), "PNG");
    touch(jpg, at(10, 0, 0));
    touch(png, at(9, 0, 0));
    // The given time is earlier than both files, yet neither is found afterwards, so removal
    // covers every extension without relying on the marker being newer. Removing again, with
    // nothing left, still succeeds.
    ASSERT_TRUE(Odebrat_obrazek(company.path(), kJmeno_podpisu, at(8, 0, 0)).ok()); // a clock behind the files
    EXPECT_FALSE(Najit_obrazek(company.path(), kJmeno_podpisu));
    EXPECT_TRUE(Odebrat_obrazek(company.path(), kJmeno_podpisu, at(8, 0, 0)).ok()); // nothing left to remove
}

TEST(CompanyImages, UndecodableImageIsAnErrorValue)
{
    QTemporaryDir company;
    QTemporaryDir chosen;
    writeFile(chosen.path(), "broken.png", "\x89PNG\r\n\x1a\nnot really");
    // A file that cannot be decoded is an error value, and nothing is copied into the company
    // folder.
    auto loaded = Nacist_obrazek_firmy(chosen.path() + "/broken.png", company.path(), kJmeno_loga, at(8, 0, 0));
    EXPECT_FALSE(loaded.ok());
    EXPECT_FALSE(QFileInfo::exists(company.path() + "/logo.png")); // not copied

    writeFile(company.path(), "logo.gif", "GIF89a garbage");
    // With an empty source the existing image is read, and an undecodable one gives an error here
    // as well.
    EXPECT_FALSE(Nacist_obrazek_firmy(QString(), company.path(), kJmeno_loga, at(8, 0, 0)).ok());
    EXPECT_FALSE(Precist_obrazek(company.path() + "/missing.png").ok());
}

TEST(CompanyImages, ChosenFileNamedLikeTheMarkerKeepsItsFormat)
{
    QTemporaryDir company;
    QTemporaryDir chosen;
    const QString odd = makeImage(chosen.path() + "/odd.del", QSize(3, 3), "PNG");
    auto copy = Nacist_obrazek_firmy(odd, company.path(), kJmeno_loga, at(8, 0, 0));
    ASSERT_TRUE(copy.ok()) << copy.error().toStdString();
    ASSERT_TRUE(copy->has_value());
    // The copy's extension comes from the decoded format (PNG), not from ".del". Keeping ".del"
    // would have made the new logo look like the removal marker.
    EXPECT_EQ((*copy)->soubor, company.path() + "/logo.png");
    EXPECT_EQ(Najit_obrazek(company.path(), kJmeno_loga), (*copy)->soubor);
}
