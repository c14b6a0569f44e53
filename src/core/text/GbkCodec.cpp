#include "core/text/GbkCodec.h"

#include <array>
#include <atomic>

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr qint16 kUnrepresentable = 63;

// Codes are worked out through Qt's GBK encoder the first time a character is met and
// kept here: 0 means "not yet known", otherwise the low 16 bits hold the code. A whole
// table at start-up would cost ~50 ms; a text meets a few thousand distinct characters.
std::array<std::atomic<quint32>, 65536> g_codes {};

qint16 encodeOne(char16_t unit)
{
    if (QChar::isSurrogate(unit))
        return kUnrepresentable;
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QChar ch(unit);
    const QByteArray bytes = encoder.encode(QStringView(&ch, 1));
    if (encoder.hasError() || bytes.isEmpty())
        return kUnrepresentable;
    if (bytes.size() == 1)
        return static_cast<qint16>(static_cast<quint8>(bytes[0]));
    return static_cast<qint16>((static_cast<quint8>(bytes[0]) << 8) | static_cast<quint8>(bytes[1]));
}

} // namespace

qint16 GbkCodec::code(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<qint16>(unit);
    auto &slot = g_codes[unit];
    quint32 known = slot.load(std::memory_order_relaxed);
    if (known == 0) {
        known = 0x10000u | static_cast<quint16>(encodeOne(unit));
        slot.store(known, std::memory_order_relaxed);
    }
    return static_cast<qint16>(static_cast<quint16>(known));
}

QByteArray GbkCodec::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const qint16 value = code(unit);
        if (value == kUnrepresentable) {
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out.append('?');
        } else if (value >= 0 && value < 0x100) {
            out.append(static_cast<char>(value));
        } else {
            const auto bits = static_cast<quint16>(value);
            out.append(static_cast<char>(bits >> 8));
            out.append(static_cast<char>(bits & 0xFF));
        }
    }
    return out;
}

std::optional<QByteArray> GbkCodec::encodeExactly(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 && code(c.unicode()) == kUnrepresentable)
            return std::nullopt;
    }
    QByteArray bytes = encode(text);
    // Exact means the bytes decode to the text: checked rather than assumed of the
    // converter, which might map a character to a look-alike.
    if (decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

QString GbkCodec::decode(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}
