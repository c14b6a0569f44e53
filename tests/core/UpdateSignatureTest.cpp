/*
 * Tests minisign signature checking for update files. verify takes the data, the signature text
 * and a list of public keys and returns a verdict with the trusted comment, and verifyFile must
 * give the same verdict when the same data is read from a file. Two TestSigner objects make the
 * signatures, one whose key is trusted and a stranger whose key is not, so the rows can tell an
 * unknown key from a bad signature. Further slots parse public-key text, read the trusted comment
 * into a file and version and write it back, and cancel a file check through an atomic stop flag.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/update/UpdateSignature.h"
#include "support/TestSigner.h"

using Verdict = UpdateSignature::Verdict;

// Registers the verdict enum so that it can be a data column.
Q_DECLARE_METATYPE(UpdateSignature::Verdict)

// The minisign signatures of the update files, checked against keys made for the test.
class UpdateSignatureTest : public QObject
{
    Q_OBJECT

    TestSigner m_signer;
    TestSigner m_stranger;
    QTemporaryDir m_dir;
    const QByteArray m_data = QByteArray("2.3200401151.5MB\r\n");
    // The trusted comment in this program's own form, whose file and version fields
    // readTrustedComment parses back.
    const QString m_comment = QStringLiteral("yinyunxing-update file:update_system.txt version:2.3 date:20040115");

    // A signature with one line replaced.
    static QByteArray withLine(const QByteArray &signature, int line, const QByteArray &text)
    {
        QList<QByteArray> lines = signature.split('\n');
        lines[line] = text;
        return lines.join('\n');
    }

private slots:
    void verify_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<Verdict>("verdict");

        // Signed once and reused by the rows that edit it.
        const QByteArray good = m_signer.sign(m_data, m_comment);
        QTest::newRow("prehashed") << m_data << good << Verdict::Good;
        // Both the prehashed form and the legacy form must verify.
        QTest::newRow("legacy") << m_data << m_signer.sign(m_data, m_comment, TestSigner::Form::Legacy) << Verdict::Good;
        QTest::newRow("CR LF lines") << m_data << QByteArray(good).replace("\n", "\r\n") << Verdict::Good;
        // The stranger's key id matches no trusted key, so the result is UnknownKey rather than
        // BadSignature.
        QTest::newRow("another key") << m_data << m_stranger.sign(m_data, m_comment) << Verdict::UnknownKey;
        QByteArray changed = m_data;
        changed[2] = '9';
        QTest::newRow("file changed") << changed << good << Verdict::BadSignature;
        // In minisign the global signature also covers the trusted comment, so changing the
        // comment fails even though the data signature still holds.
        QTest::newRow("trusted comment changed")
            << m_data << withLine(good, 2, "trusted comment: yinyunxing-update file:update_system.txt version:2.9")
            << Verdict::BadSignature;
        // The other key's signature under our key's id: the id alone proves nothing.
        const QByteArray strangerLine = m_stranger.sign(m_data, m_comment).split('\n')[1];
        QByteArray forged = QByteArray::fromBase64(strangerLine);
        // In the decoded signature, bytes 0-1 are the algorithm and bytes 2-9 the key id. Copying
        // our id into the stranger's signature makes the key lookup succeed, so the row must give
        // BadSignature, not UnknownKey.
        forged.replace(2, 8, QByteArray::fromBase64(good.split('\n')[1]).mid(2, 8));
        QTest::newRow("another key under our id") << m_data << withLine(good, 1, forged.toBase64())
                                                 << Verdict::BadSignature;
        QTest::newRow("empty") << m_data << QByteArray() << Verdict::Malformed;
        QTest::newRow("an HTML page") << m_data << QByteArray("<html>404</html>\n") << Verdict::Malformed;
        QTest::newRow("bad base64") << m_data << withLine(good, 1, "RUQ!!!") << Verdict::Malformed;
        // The first 40 base64 characters decode to 30 bytes, fewer than a minisign signature
        // holds.
        QTest::newRow("short signature") << m_data << withLine(good, 1, good.split('\n')[1].left(40))
                                         << Verdict::Malformed;
        QTest::newRow("no trusted comment") << m_data << withLine(good, 2, "comment: x") << Verdict::Malformed;
        QTest::newRow("unknown algorithm")
            << m_data << withLine(good, 1, "Xy" + QByteArray::fromBase64(good.split('\n')[1]).mid(2).toBase64())
            << Verdict::Malformed;
        // 5000 extra empty lines make the text too long, which is Malformed even though its first
        // lines are good.
        QTest::newRow("too long") << m_data << good + QByteArray(5000, '\n') << Verdict::Malformed;
    }

    void verify()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, signature);
        QFETCH(Verdict, verdict);
        const UpdateSignature::Result result = UpdateSignature::verify(data, signature, {m_signer.publicKey()});
        QCOMPARE(result.verdict, verdict);
        // Only a Good result carries the trusted comment; every other verdict leaves it empty.
        QCOMPARE(result.trustedComment, verdict == Verdict::Good ? m_comment : QString());

        const QString path = m_dir.filePath(QStringLiteral("file"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        // The same verdict from a file shows that reading the file does not change how the data is
        // checked.
        QCOMPARE(UpdateSignature::verifyFile(path, signature, {m_signer.publicKey()}).verdict, verdict);
    }

    // While keys are changed over, a file signed with either one is good.
    void severalKeys()
    {
        const QList<UpdateSignature::PublicKey> keys =
            UpdateSignature::parsePublicKeys(m_stranger.publicKeyText() + u';' + m_signer.publicKeyText());
        QCOMPARE(keys.size(), 2);
        QVERIFY(UpdateSignature::verify(m_data, m_signer.sign(m_data, m_comment), keys).isGood());
        QVERIFY(UpdateSignature::verify(m_data, m_stranger.sign(m_data, m_comment), keys).isGood());
    }

    void publicKeyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("good");
        const QString line = m_signer.publicKeyText();
        QTest::newRow("line") << line << true;
        // A .pub file's comment line before the key line is accepted.
        QTest::newRow(".pub file") << "untrusted comment: minisign public key 0011\n" + line + "\n" << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("comment only") << QStringLiteral("untrusted comment: x") << false;
        QTest::newRow("cut") << line.left(20) << false;
        QTest::newRow("not base64") << QStringLiteral("RWQ*&^") << false;
    }

    void publicKeyText()
    {
        QFETCH(QString, text);
        QFETCH(bool, good);
        QCOMPARE(UpdateSignature::parsePublicKey(text).has_value(), good);
    }

    void trustedComment_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("version");
        QTest::newRow("ours") << m_comment << "update_system.txt" << "2.3";
        // minisign's default tab-separated comment, without this program's form, yields no file
        // and no version.
        QTest::newRow("minisign's own") << "timestamp:1700000000\tfile:update_system.zip\thashed" << QString() << QString();
        // Without a version the file is not read either, so both fields are needed together.
        QTest::newRow("no version") << "yinyunxing-update file:update_system.zip" << QString() << QString();
    }

    void trustedComment()
    {
        QFETCH(QString, comment);
        QFETCH(QString, file);
        QFETCH(QString, version);
        const std::optional<UpdateSignature::Release> release = UpdateSignature::readTrustedComment(comment);
        QCOMPARE(release ? release->file : QString(), file);
        QCOMPARE(release ? release->version : QString(), version);
        if (release)
            QCOMPARE(UpdateSignature::trustedComment(*release), comment);
    }

    void stopsWhenAsked()
    {
        const QString path = m_dir.filePath(QStringLiteral("large"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(3 * 1024 * 1024, 'x'));
        file.close();
        const std::atomic_bool stop {true};
        // With the flag already set, the 3 MiB file gives Cancelled, not BadSignature, even though
        // the signature is over other data.
        QCOMPARE(UpdateSignature::verifyFile(path, m_signer.sign("x", m_comment), {m_signer.publicKey()}, &stop).verdict,
                 Verdict::Cancelled);
    }
};

// Runs with a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(UpdateSignatureTest)
#include "UpdateSignatureTest.moc"
