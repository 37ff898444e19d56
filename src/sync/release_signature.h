#pragma once
// Program releases are signed with an ed25519 key that never leaves the
// publisher's offline machine. The signature is a small text file beside the
// program file: it names the version, the file's size and SHA-512 digest and
// the key, and signs exactly those lines, so that a file cannot be passed off
// as another version nor a truncated or altered file as the release. The
// program installs nothing whose signature does not verify with a public key
// it carries.
//
//   zelvarinka-podpis 1
//   klic: <key id: 16 hex digits>
//   verze: 2608291
//   velikost: 12345678
//   sha512: <128 hex digits>
//   podpis: <base64 of the 64-byte signature of the five lines above>

#include "core/result.h"

#include <QByteArray>
#include <QString>

namespace zel {

struct Podpis_vydani {
    QString klic_id;
    qint64 verze = 0;
    qint64 velikost = 0;
    QByteArray sha512; // 64 bytes
    QByteArray podpis; // 64 bytes
};

// A key pair: the public key (32 bytes) and the secret key (64 bytes).
struct Klice_vydani {
    QByteArray verejny;
    QByteArray tajny;
};
Klice_vydani Vytvorit_klice_vydani();
// The key id: the first 8 bytes of the BLAKE2b digest of the public key, in hex.
QString Id_klice(const QByteArray& verejny_klic);

// Key files: one line of base64 ("zelvarinka-verejny-klic <base64>" or
// "zelvarinka-tajny-klic <base64>").
QByteArray Text_verejneho_klice(const QByteArray& klic);
QByteArray Text_tajneho_klice(const QByteArray& klic);
Result<QByteArray> Precist_verejny_klic(const QByteArray& text);
Result<QByteArray> Precist_tajny_klic(const QByteArray& text);

// The SHA-512 digest of a file, read in blocks.
Result<QByteArray> Hash_souboru(const QString& cesta, qint64* velikost = nullptr);
QByteArray Hash_dat(const QByteArray& data);

// Signs a release: the signature file's text.
QByteArray Podepsat_vydani(qint64 verze, qint64 velikost, const QByteArray& sha512, const QByteArray& tajny_klic);

Result<Podpis_vydani> Precist_podpis_vydani(const QByteArray& text);

// Verifies a downloaded program file: the signature must be made by the
// public key, name this very version, and match the file's size and digest.
Result<void> Overit_vydani(const QByteArray& soubor, const QByteArray& text_podpisu, const QByteArray& verejny_klic,
                           qint64 verze);
// The same for a file already hashed (large files, the publishing command).
Result<void> Overit_podpis(const Podpis_vydani& podpis, const QByteArray& verejny_klic, qint64 verze, qint64 velikost,
                           const QByteArray& sha512);

} // namespace zel
