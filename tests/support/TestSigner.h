#pragma once

#include <QByteArray>
#include <QString>

#include <sodium.h>

#include "core/update/UpdateSignature.h"

// A minisign key pair made afresh for each test run (a test key: it signs nothing but
// fixtures and is never kept), and signatures in minisign's format made with it.
// Link libsodium.
class TestSigner final
{
public:
    TestSigner()
    {
        if (sodium_init() < 0)
            qFatal("libsodium does not start");
        m_publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        m_secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(bytes(m_publicKey), bytes(m_secretKey));
        m_keyId.resize(8);
        randombytes_buf(m_keyId.data(), size_t(m_keyId.size()));
    }

    UpdateSignature::PublicKey publicKey() const { return {m_keyId, m_publicKey}; }
    // The base64 line of the ".pub" file, as -DYYX_UPDATE_PUBLIC_KEY takes it.
    QString publicKeyText() const { return QString::fromLatin1(("Ed" + m_keyId + m_publicKey).toBase64()); }

    enum class Form { Prehashed, Legacy };

    // The ".minisig" file of data with the trusted comment given.
    QByteArray sign(const QByteArray &data, const QString &trustedComment, Form form = Form::Prehashed) const
    {
        QByteArray message = data;
        if (form == Form::Prehashed) {
            message.resize(crypto_generichash_BYTES_MAX);
            crypto_generichash(bytes(message), size_t(message.size()),
                               reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()), nullptr, 0);
        }
        const QByteArray signature = detached(message);
        const QByteArray comment = trustedComment.toUtf8();
        return "untrusted comment: test signature\n"
            + (QByteArray(form == Form::Prehashed ? "ED" : "Ed") + m_keyId + signature).toBase64()
            + "\ntrusted comment: " + comment + "\n" + detached(signature + comment).toBase64() + "\n";
    }

    // A signature of a file of the update, for the version given.
    QByteArray signRelease(const QByteArray &data, const QString &file, const QString &version) const
    {
        return sign(data, UpdateSignature::trustedComment({file, version, QStringLiteral("20040115")}));
    }

private:
    static unsigned char *bytes(QByteArray &array) { return reinterpret_cast<unsigned char *>(array.data()); }

    QByteArray detached(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()),
                             reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
        return signature;
    }

    QByteArray m_publicKey;
    QByteArray m_secretKey;
    QByteArray m_keyId;
};
