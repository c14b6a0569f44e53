/*
 * Verifies detached signatures kept as four text lines: an untrusted comment, a base64 line of a
 * two-byte algorithm tag, an eight-byte key id and a 64-byte signature, a trusted comment, and a
 * base64 signature over the first signature plus that comment. Each check runs parse, then keyOf
 * to pick the public key with the same id, then signs on the data or its BLAKE2b hash, then
 * globalResult, which checks the second signature and returns the trusted comment. verify works on
 * bytes in memory, verifyFile on a file read in blocks or mapped. readTrustedComment and
 * trustedComment read and write the "tag file: version: date:" comment.
 */
#include "core/update/UpdateSignature.h"

#include <QFile>
#include <QRegularExpression>

#include <sodium.h>

namespace {

// With this id the signature line decodes to 2 + 8 + 64 = 74 bytes and a public key line to 2 + 8
// + 32 = 42 bytes.
constexpr qsizetype kKeyIdBytes = 8;
// verifyFile hashes 1 MiB per read and looks at its stop flag between reads.
constexpr qint64 kBlockSize = 1024 * 1024;
constexpr QLatin1String kUntrusted {"untrusted comment: "};
constexpr QLatin1String kTrusted {"trusted comment: "};
constexpr QLatin1String kCommentTag {"yinyunxing-update"};

struct Parsed
{
    bool prehashed = true;
    QByteArray keyId;
    QByteArray signature; // 64 bytes
    QByteArray trustedComment;
    QByteArray globalSignature; // 64 bytes
};

bool sodiumReady()
{
    // Safe to call from several threads and more than once.
    return sodium_init() >= 0;
}

// Any character outside base64 fails the whole line, so a damaged line is refused instead of
// yielding partly decoded bytes.
std::optional<QByteArray> strictBase64(QByteArrayView text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

std::optional<Parsed> parse(QByteArrayView file)
{
    if (file.size() > UpdateSignature::kMaxBytes)
        return std::nullopt;
    // CRLF endings are accepted, and only trailing empty lines are dropped: "a\nb\nc\nd\n" counts
    // four lines, but an empty line in the middle makes five and is refused.
    QList<QByteArray> lines = file.toByteArray().split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The untrusted comment is only tested for its prefix; its text never takes part in any check.
    if (lines.size() != 4 || !lines[0].startsWith(kUntrusted.data()) || !lines[2].startsWith(kTrusted.data()))
        return std::nullopt;
    const std::optional<QByteArray> signature = strictBase64(lines[1]);
    const std::optional<QByteArray> global = strictBase64(lines[3]);
    if (!signature || !global || signature->size() != 2 + kKeyIdBytes + crypto_sign_BYTES
        || global->size() != crypto_sign_BYTES)
        return std::nullopt;
    Parsed parsed;
    const QByteArray algorithm = signature->first(2);
    // "ED" means the signed message is the 64-byte BLAKE2b hash of the data, "Ed" the data itself;
    // any other tag is refused.
    if (algorithm == "ED")
        parsed.prehashed = true;
    else if (algorithm == "Ed")
        parsed.prehashed = false;
    else
        return std::nullopt;
    parsed.keyId = signature->sliced(2, kKeyIdBytes);
    parsed.signature = signature->sliced(2 + kKeyIdBytes);
    // The raw bytes after the prefix, used unchanged in the global message and later decoded as
    // UTF-8.
    parsed.trustedComment = lines[2].sliced(kTrusted.size());
    parsed.globalSignature = *global;
    return parsed;
}

// The first key with a matching id wins; the pointer refers into keys and lives only as long as
// that list.
const UpdateSignature::PublicKey *keyOf(const Parsed &parsed, const QList<UpdateSignature::PublicKey> &keys)
{
    for (const UpdateSignature::PublicKey &key : keys)
        if (key.keyId == parsed.keyId)
            return &key;
    return nullptr;
}

bool signs(const QByteArray &signature, QByteArrayView message, const QByteArray &key)
{
    // crypto_sign_verify_detached returns 0 only when the signature holds for the message under
    // the key; every other result counts as not signed.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.data()),
                                       quint64(message.size()), reinterpret_cast<const unsigned char *>(key.constData()))
        == 0;
}

// The second signature, over the first and the trusted comment, checked once the first holds.
UpdateSignature::Result globalResult(const Parsed &parsed, const QByteArray &key)
{
    // Binding the comment this way means a changed file name or version fails here even though the
    // first signature held.
    if (!signs(parsed.globalSignature, parsed.signature + parsed.trustedComment, key))
        return {UpdateSignature::Verdict::BadSignature, {}};
    return {UpdateSignature::Verdict::Good, QString::fromUtf8(parsed.trustedComment)};
}

} // namespace

std::optional<UpdateSignature::PublicKey> UpdateSignature::parsePublicKey(QStringView text)
{
    // The key is the last line that is not blank; the comment line before it is skipped.
    QString line;
    for (const QStringView part : text.split(u'\n')) {
        const QStringView trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            line = trimmed.toString();
    }
    if (line.isEmpty() || line.startsWith(kUntrusted))
        return std::nullopt;
    // A key line decodes to 42 bytes that begin with "Ed"; anything else, including a lone comment
    // line, gives no key.
    const std::optional<QByteArray> bytes = strictBase64(line.toLatin1());
    if (!bytes || bytes->size() != 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES || !bytes->startsWith("Ed"))
        return std::nullopt;
    return PublicKey {bytes->sliced(2, kKeyIdBytes), bytes->sliced(2 + kKeyIdBytes)};
}

QList<UpdateSignature::PublicKey> UpdateSignature::parsePublicKeys(QStringView text)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QList<PublicKey> keys;
    // Keys may be split by ";", "," or whitespace; parts that fail parsePublicKey are dropped, so
    // an all-invalid text gives an empty list and every check then answers UnknownKey.
    for (const QString &part : text.toString().split(separators, Qt::SkipEmptyParts))
        if (const std::optional<PublicKey> key = parsePublicKey(part))
            keys.append(*key);
    return keys;
}

UpdateSignature::Result UpdateSignature::verify(QByteArrayView data, QByteArrayView signatureFile,
                                                const QList<PublicKey> &keys)
{
    const std::optional<Parsed> parsed = parse(signatureFile);
    // Both a bad signature file and a failed sodium_init report Malformed.
    if (!parsed || !sodiumReady())
        return {Verdict::Malformed, {}};
    const PublicKey *key = keyOf(*parsed, keys);
    if (!key)
        return {Verdict::UnknownKey, {}};
    QByteArray hash;
    QByteArrayView message = data;
    if (parsed->prehashed) {
        hash.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()),
                           reinterpret_cast<const unsigned char *>(data.data()), quint64(data.size()), nullptr, 0);
        message = hash;
    }
    if (!signs(parsed->signature, message, key->key))
        return {Verdict::BadSignature, {}};
    return globalResult(*parsed, key->key);
}

UpdateSignature::Result UpdateSignature::verifyFile(const QString &path, QByteArrayView signatureFile,
                                                    const QList<PublicKey> &keys, const std::atomic_bool *stop)
{
    const std::optional<Parsed> parsed = parse(signatureFile);
    if (!parsed || !sodiumReady())
        return {Verdict::Malformed, {}};
    const PublicKey *key = keyOf(*parsed, keys);
    if (!key)
        return {Verdict::UnknownKey, {}};
    QFile file(path);
    // A file that cannot be opened is reported as BadSignature, not as a verdict of its own.
    if (!file.open(QIODevice::ReadOnly))
        return {Verdict::BadSignature, {}};
    if (!parsed->prehashed) {
        // The old form signs the bytes themselves: the file is looked at where it lies.
        const qint64 size = file.size();
        // An empty file is not mapped; it is checked as a zero-length message. This path reads the
        // file whole, so stop is not consulted.
        const uchar *bytes = size > 0 ? file.map(0, size) : nullptr;
        if (size > 0 && !bytes)
            return {Verdict::BadSignature, {}};
        const QByteArrayView data(reinterpret_cast<const char *>(bytes), size);
        if (!signs(parsed->signature, data, key->key))
            return {Verdict::BadSignature, {}};
        return globalResult(*parsed, key->key);
    }
    crypto_generichash_state state;
    // The same 64-byte BLAKE2b as verify, so both produce the same message for the same bytes.
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    QByteArray block(kBlockSize, Qt::Uninitialized);
    while (true) {
        // Checked before each read, so a set flag ends the check within one more block.
        if (stop && stop->load(std::memory_order_relaxed))
            return {Verdict::Cancelled, {}};
        const qint64 read = file.read(block.data(), block.size());
        if (read < 0)
            return {Verdict::BadSignature, {}};
        if (read == 0)
            break;
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(block.constData()), quint64(read));
    }
    QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()));
    if (!signs(parsed->signature, hash, key->key))
        return {Verdict::BadSignature, {}};
    return globalResult(*parsed, key->key);
}

std::optional<UpdateSignature::Release> UpdateSignature::readTrustedComment(QStringView comment)
{
    // Words are split on spaces; unknown words are skipped, a later repeat overrides an earlier
    // one, and date may be absent: "yinyunxing-update file:update_system.zip version:2.1" yields
    // file and version with an empty date.
    const QList<QStringView> words = comment.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.first() != kCommentTag)
        return std::nullopt;
    Release release;
    for (const QStringView word : words.sliced(1)) {
        if (word.startsWith(u"file:"))
            release.file = word.sliced(5).toString();
        else if (word.startsWith(u"version:"))
            release.version = word.sliced(8).toString();
        else if (word.startsWith(u"date:"))
            release.date = word.sliced(5).toString();
    }
    if (release.file.isEmpty() || release.version.isEmpty())
        return std::nullopt;
    return release;
}

QString UpdateSignature::trustedComment(const Release &release)
{
    // A value containing a space would read back as separate words, and an empty date is written
    // as "date:", which reads back as empty.
    return QStringLiteral("%1 file:%2 version:%3 date:%4").arg(kCommentTag, release.file, release.version, release.date);
}
