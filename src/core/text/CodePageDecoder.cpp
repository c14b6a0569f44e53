/*
 * Decodes runs of bytes in a Windows code page through a Qt decoder that is built once, at
 * construction. encodingName turns the number into a Qt encoding name. decoderFor falls back to
 * windows-1252 when that name is empty or Qt rejects it. decode skips the decoder for pure ASCII
 * input.
 */
#include "core/text/CodePageDecoder.h"

namespace {

QStringDecoder decoderFor(int codePage)
{
    const QByteArray name = CodePageDecoder::encodingName(codePage);
    // The decoder is stateless, so each decode call stands alone and keeps nothing over from an
    // earlier call.
    QStringDecoder decoder(name.isEmpty() ? "windows-1252" : name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder;
}

} // namespace

CodePageDecoder::CodePageDecoder(int codePage)
    : m_codePage(codePage)
    , m_decoder(decoderFor(codePage))
{
}

QString CodePageDecoder::decode(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return m_decoder.isValid() ? m_decoder.decode(bytes) : QString::fromLatin1(bytes);
    }
    // ASCII reads the same in every code page this reader meets.
    return QString::fromLatin1(bytes);
}

QByteArray CodePageDecoder::encodingName(int codePage)
{
    switch (codePage) {
    case 936:
        return "GBK";
    case 54936:
        return "GB18030";
    case 950:
        return "Big5";
    case 932:
        return "Shift_JIS";
    case 949:
        return "windows-949";
    case 65001:
        return "UTF-8";
    case 10000:
        return "macintosh";
    case 437:
    case 850:
    case 852:
    case 866:
        return "IBM" + QByteArray::number(codePage);
    default:
        break;
    }
    // 874 and 1250..1258 all take the windows- prefix, so 1251 gives "windows-1251". Any other
    // number gives an empty name.
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return {};
}
