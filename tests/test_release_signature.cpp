// Release signatures: a signed file verifies; another file, a truncated one,
// another version's signature, another key or a damaged signature do not.

#include "sync/release_signature.h"

#include <gtest/gtest.h>

using namespace zel;

TEST(ReleaseSignature, OnlyTheSignedFileOfTheNamedVersionByTheKnownKeyVerifies)
{
    // Two independent key pairs. The second one only serves to show that another public key
    // rejects the signature.
    const Klice_vydani k = Vytvorit_klice_vydani();
    const Klice_vydani jiny = Vytvorit_klice_vydani();
    const QByteArray soubor(300000, 'z');
    // The signature covers the version number, the file size and the data hash. Each failing check
    // below changes exactly one of these.
    const QByteArray podpis = Podepsat_vydani(2608291, soubor.size(), Hash_dat(soubor), k.tajny);

    EXPECT_TRUE(Overit_vydani(soubor, podpis, k.verejny, 2608291).ok());
    EXPECT_FALSE(Overit_vydani(soubor.left(soubor.size() - 1), podpis, k.verejny, 2608291).ok());
    QByteArray zmeneny = soubor;
    zmeneny[1000] = 'y';
    EXPECT_FALSE(Overit_vydani(zmeneny, podpis, k.verejny, 2608291).ok());
    EXPECT_FALSE(Overit_vydani(soubor, podpis, k.verejny, 2608292).ok()) << "an old release passed off as new";
    EXPECT_FALSE(Overit_vydani(soubor, podpis, jiny.verejny, 2608291).ok());
    QByteArray prepsany = podpis;
    // The version text inside the signature is rewritten, and that version is then requested. This
    // still fails, because the version line is part of what was signed.
    prepsany.replace("verze: 2608291", "verze: 2608299");
    EXPECT_FALSE(Overit_vydani(soubor, prepsany, k.verejny, 2608299).ok()) << "the version line is signed";

    const Result<QByteArray> pub = Precist_verejny_klic(Text_verejneho_klice(k.verejny));
    ASSERT_TRUE(pub.ok());
    EXPECT_EQ(*pub, k.verejny);
    // The text of a secret key must not be read as a public key.
    EXPECT_FALSE(Precist_verejny_klic(Text_tajneho_klice(k.tajny)).ok());
    EXPECT_FALSE(Precist_podpis_vydani("garbage").ok());
}
