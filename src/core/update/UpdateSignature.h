#pragma once

#include <atomic>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// A detached signature in minisign's format, beside each file of the update server
// ("update_system.zip.minisig"), checked against the public keys built into the program.
//
//   untrusted comment: anything
//   RUQ…                     base64: "ED" or "Ed", the key's 8-byte id, the 64-byte signature
//   trusted comment: yinyunxing-update file:update_system.zip version:2.3 date:20040115
//   …                        base64: 64-byte signature of the signature and the trusted comment
//
// "ED" signs the BLAKE2b-512 hash of the file (minisign's default), "Ed" the file itself.
// The trusted comment is signed too: it names the file and the version it was published
// as, so a file signed for one version cannot pass as another.
class UpdateSignature final
{
public:
    // A larger answer is no signature; the download stops reading there.
    static constexpr qint64 kMaxBytes = 4096;
    static constexpr QLatin1String kFileSuffix {".minisig"};

    struct PublicKey
    {
        QByteArray keyId; // 8 bytes, as the signature names it
        QByteArray key; // 32 bytes of Ed25519
    };

    // A public key as minisign writes it: the base64 line "RWQf6LRC…" alone, or the whole
    // ".pub" file (the comment line is skipped). Nothing for anything else.
    static std::optional<PublicKey> parsePublicKey(QStringView text);
    // Keys separated by ";", "," or blanks; those that do not parse are left out.
    static QList<PublicKey> parsePublicKeys(QStringView text);

    enum class Verdict {
        Good,
        Malformed, // not a minisign signature
        UnknownKey, // made with a key the program does not trust
        BadSignature, // the file or the trusted comment is not what was signed
        Cancelled,
    };

    struct Result
    {
        Verdict verdict = Verdict::Malformed;
        QString trustedComment; // for Good
        bool isGood() const { return verdict == Verdict::Good; }
    };

    static Result verify(QByteArrayView data, QByteArrayView signatureFile, const QList<PublicKey> &keys);
    // The file is read in blocks; stop, when given, is looked at between them.
    static Result verifyFile(const QString &path, QByteArrayView signatureFile, const QList<PublicKey> &keys,
                             const std::atomic_bool *stop = nullptr);

    // What the publisher's trusted comment says:
    // "yinyunxing-update file:update_system.zip version:2.3 date:20040115".
    struct Release
    {
        QString file;
        QString version;
        QString date;
    };
    static std::optional<Release> readTrustedComment(QStringView comment);
    static QString trustedComment(const Release &release);
};
