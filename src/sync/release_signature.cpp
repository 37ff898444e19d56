/*
 * Creates ed25519 key pairs, writes and reads their one-line key files, hashes release files with
 * SHA-512 and signs or verifies the signature text laid out in the header, all through libsodium.
 * Podepsat_vydani builds the five statement lines from version, size and digest, signs them
 * detached and appends the base64 signature line. Precist_podpis_vydani splits such a text back
 * into fields and Overit_podpis rebuilds the same statement from them to verify it. Every function
 * here that hashes or signs calls init() first.
 */
#include "sync/release_signature.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace zel {

namespace {

const char* const kHeader = "zelvarinka-podpis 1";
const char* const kPublicTag = "zelvarinka-verejny-klic ";
const char* const kSecretTag = "zelvarinka-tajny-klic ";

void init()
{
    // sodium_init returns 0 on the first call, 1 on later ones and a negative value on failure, so
    // calling it at every entry point is harmless; failure ends the program through qFatal.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
}

QByteArray statement(const QString& keyId, qint64 verze, qint64 velikost, const QByteArray& sha512)
{
    // Signer and verifier must build byte-identical text: the five lines each end in a line feed
    // and the digest is lowercase hex, so any change here makes every existing signature fail.
    return QByteArray(kHeader) + '\n' + "klic: " + keyId.toLatin1() + '\n' + "verze: " + QByteArray::number(verze)
           + '\n' + "velikost: " + QByteArray::number(velikost) + '\n' + "sha512: " + sha512.toHex() + '\n';
}

Result<QByteArray> readKey(const QByteArray& text, const char* tag, qsizetype size)
{
    // Trimming removes the line feed the writers append and any surrounding blanks.
    const QByteArray t = text.trimmed();
    if (!t.startsWith(tag))
        return fail(QStringLiteral("Soubor není klíč tohoto druhu."));
    // With AbortOnBase64DecodingErrors bad base64 gives an empty array, which then fails the size
    // check.
    const QByteArray klic = QByteArray::fromBase64(t.mid(qstrlen(tag)), QByteArray::AbortOnBase64DecodingErrors);
    if (klic.size() != size)
        return fail(QStringLiteral("Klíč je poškozen."));
    return klic;
}

} // namespace

Klice_vydani Vytvorit_klice_vydani()
{
    init();
    Klice_vydani k;
    k.verejny.resize(crypto_sign_PUBLICKEYBYTES);
    k.tajny.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(k.verejny.data()),
                        reinterpret_cast<unsigned char*>(k.tajny.data()));
    return k;
}

QString Id_klice(const QByteArray& verejny_klic)
{
    init();
    // An unkeyed 8-byte BLAKE2b digest; its hex form is the 16 characters Precist_podpis_vydani
    // demands.
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(verejny_klic.constData()),
                       verejny_klic.size(), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

QByteArray Text_verejneho_klice(const QByteArray& klic)
{
    return kPublicTag + klic.toBase64() + '\n';
}
QByteArray Text_tajneho_klice(const QByteArray& klic)
{
    return kSecretTag + klic.toBase64() + '\n';
}

Result<QByteArray> Precist_verejny_klic(const QByteArray& text)
{
    return readKey(text, kPublicTag, crypto_sign_PUBLICKEYBYTES);
}

Result<QByteArray> Precist_tajny_klic(const QByteArray& text)
{
    return readKey(text, kSecretTag, crypto_sign_SECRETKEYBYTES);
}

Result<QByteArray> Hash_souboru(const QString& cesta, qint64* velikost)
{
    init();
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(cesta, f.errorString()));
    crypto_hash_sha512_state state;
    crypto_hash_sha512_init(&state);
    qint64 celkem = 0;
    // A 1 MiB block, so a large file is never held whole in memory; it is left uninitialised
    // because each read overwrites what is then hashed.
    QByteArray blok(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(blok.data(), blok.size());
        // A read error returns at once and the partial hash state is dropped.
        if (n < 0)
            return fail(QStringLiteral("Soubor %1 nelze přečíst: %2").arg(cesta, f.errorString()));
        if (n == 0)
            break;
        crypto_hash_sha512_update(&state, reinterpret_cast<const unsigned char*>(blok.constData()), n);
        celkem += n;
    }
    QByteArray digest(crypto_hash_sha512_BYTES, Qt::Uninitialized);
    crypto_hash_sha512_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    // The size is the count of bytes actually hashed, so it agrees with the digest.
    if (velikost)
        *velikost = celkem;
    return digest;
}

QByteArray Hash_dat(const QByteArray& data)
{
    init();
    QByteArray digest(crypto_hash_sha512_BYTES, Qt::Uninitialized);
    crypto_hash_sha512(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(data.constData()), data.size());
    return digest;
}

QByteArray Podepsat_vydani(qint64 verze, qint64 velikost, const QByteArray& sha512, const QByteArray& tajny_klic)
{
    init();
    // The public key is the second half of libsodium's secret key.
    const QByteArray verejny = tajny_klic.right(crypto_sign_PUBLICKEYBYTES);
    // The key id is derived from the signing key itself, so the signature file always names the
    // key that made it.
    const QByteArray text = statement(Id_klice(verejny), verze, velikost, sha512);
    QByteArray podpis(crypto_sign_BYTES, Qt::Uninitialized);
    // Detached: the 64 bytes sign only the statement; the "podpis:" line appended after it is not
    // part of the signed text.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(podpis.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(text.constData()), text.size(),
                         reinterpret_cast<const unsigned char*>(tajny_klic.constData()));
    return text + "podpis: " + podpis.toBase64() + '\n';
}

Result<Podpis_vydani> Precist_podpis_vydani(const QByteArray& text)
{
    // The text from Podepsat_vydani ends in a line feed and so splits into seven parts; only the
    // first six are read and anything later is ignored.
    const QList<QByteArray> radky = text.split('\n');
    if (radky.size() < 6 || radky[0] != kHeader)
        return fail(QStringLiteral("Soubor není podpis vydání."));
    // A line without the expected name gives an empty value, which then fails a check below: a
    // wrong id length, a failed number parse or a wrong size.
    auto value = [&](int i, const char* name) -> QByteArray {
        const QByteArray prefix = QByteArray(name) + ": ";
        return radky[i].startsWith(prefix) ? radky[i].mid(prefix.size()) : QByteArray();
    };
    Podpis_vydani p;
    bool okVerze = false, okVelikost = false;
    p.klic_id = QString::fromLatin1(value(1, "klic"));
    p.verze = value(2, "verze").toLongLong(&okVerze);
    p.velikost = value(3, "velikost").toLongLong(&okVelikost);
    p.sha512 = QByteArray::fromHex(value(4, "sha512"));
    p.podpis = QByteArray::fromBase64(value(5, "podpis"), QByteArray::AbortOnBase64DecodingErrors);
    // These are the sizes Overit_podpis relies on: 16 hex characters of key id, a 64-byte digest
    // and a signature of crypto_sign_BYTES.
    if (p.klic_id.size() != 16 || !okVerze || !okVelikost || p.velikost < 0 || p.sha512.size() != 64
        || p.podpis.size() != crypto_sign_BYTES)
        return fail(QStringLiteral("Podpis vydání je poškozen."));
    return p;
}

Result<void> Overit_podpis(const Podpis_vydani& p, const QByteArray& verejny_klic, qint64 verze, qint64 velikost,
                           const QByteArray& sha512)
{
    init();
    // The key id is compared before the signature, so a release signed by another key gets its own
    // message.
    if (verejny_klic.size() != crypto_sign_PUBLICKEYBYTES || p.klic_id != Id_klice(verejny_klic))
        return fail(QStringLiteral("Vydání je podepsáno jiným klíčem."));
    // Rebuilt from the parsed fields, the statement verifies only when they encode back to exactly
    // the signed bytes.
    const QByteArray text = statement(p.klic_id, p.verze, p.velikost, p.sha512);
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(p.podpis.constData()),
                                    reinterpret_cast<const unsigned char*>(text.constData()), text.size(),
                                    reinterpret_cast<const unsigned char*>(verejny_klic.constData()))
        != 0)
        return fail(QStringLiteral("Podpis vydání neplatí."));
    // Only once the signature holds are its fields compared with the version expected and the file
    // actually at hand.
    if (p.verze != verze)
        return fail(QStringLiteral("Podpis patří k verzi %1, ne k verzi %2.").arg(p.verze).arg(verze));
    if (p.velikost != velikost || p.sha512 != sha512)
        return fail(QStringLiteral("Soubor se liší od podepsaného vydání."));
    return {};
}

Result<void> Overit_vydani(const QByteArray& soubor, const QByteArray& text_podpisu, const QByteArray& verejny_klic,
                           qint64 verze)
{
    const Result<Podpis_vydani> p = Precist_podpis_vydani(text_podpisu);
    if (!p)
        return fail(p.error());
    // The whole file is in memory here; its size and digest come from the byte array.
    return Overit_podpis(*p, verejny_klic, verze, soubor.size(), Hash_dat(soubor));
}

} // namespace zel
