#include "core/pinyin/SpokenTones.h"

#include "core/pinyin/Syllable.h"

namespace {

constexpr char16_t kYi = 0x4E00; // 一
constexpr char16_t kBu = 0x4E0D; // 不

// The digits of a number read one by one, and 十: 一 among them keeps its tone
// (一九八四, 十一, 一一).
bool isDigit(QChar c)
{
    return QStringView(u"〇零一二三四五六七八九十").contains(c);
}

int toneOf(QStringView reading)
{
    const std::optional<Syllable> s = Syllable::fromMarks(reading);
    return s ? s->tone : 0;
}

} // namespace

std::optional<QStringView> SpokenTones::spoken(QChar character, QStringView reading, const Context &context)
{
    if (character == QChar(kYi)) {
        if (reading != u"yī" || context.endsWord || context.next.isNull() || context.before == QChar(0x7B2C) // 第
            || isDigit(context.before) || isDigit(context.next))
            return std::nullopt;
        const int tone = toneOf(context.nextReading);
        if (tone == 0)
            return std::nullopt;
        return tone == 4 ? QStringView(u"yí") : QStringView(u"yì");
    }
    if (character == QChar(kBu)) {
        if (reading != u"bù" || context.next.isNull() || toneOf(context.nextReading) != 4)
            return std::nullopt;
        return QStringView(u"bú");
    }
    return std::nullopt;
}
