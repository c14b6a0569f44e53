/*
 * Stores the learning position in [学习进度] of option.ini through the IniFile it owns. load reads all
 * four keys in one readKeys call and checks them; save and erase change them in one writeKeys
 * call. storedText and quotedValue shape the user's text before a save.
 */
#include "core/study/LearnProgressStore.h"

#include <utility>

#include "core/settings/SettingValue.h"
#include "core/settings/Settings.h"
#include "core/study/StoredScope.h"
#include "core/text/GbkCodec.h"

namespace {

bool isLineBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n' || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
}

// The blanks the option.ini reader drops around a value.
bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\v' || ch == u'\f';
}

// The length of the single line break that ends text, 0 when none does.
qsizetype finalLineBreak(QStringView text)
{
    if (text.endsWith(u"\r\n"))
        return 2;
    // Only one final break is dropped: for "中\n\n" the end is 2, and the other LF counts as
    // removed.
    return !text.isEmpty() && isLineBreak(text.back()) ? 1 : 0;
}

} // namespace

LearnProgressStore::LearnProgressStore(IniFile file)
    : m_file(std::move(file))
{
}

LearnProgressStore::Loaded LearnProgressStore::load() const
{
    using namespace Settings;
    // The values come back in the order of the key list, so values[0] is 进度 and values[3] is 记录.
    const QStringList values = m_file.readKeys(
        learnProgressPosition.section,
        {learnProgressPosition.key, learnProgressScope.key, learnProgressText.key, learnProgressRecord.key}, u"",
        IniFile::ValueLength::Whole);
    Loaded loaded;
    if (values[0].isEmpty())
        return loaded;
    // The state is Damaged from here on, so each early return below reports a damaged record.
    loaded.state = State::Damaged;
    // Only the first UTF-16 unit of 进度 is kept.
    loaded.record.character = values[0][0];
    loaded.record.scope = storedScopeIndex(values[1]);
    if (loaded.record.scope < 0)
        return loaded;
    if (loaded.record.scope == 2) {
        if (values[2].isEmpty())
            return loaded;
        loaded.record.text = values[2];
        const double record = SettingValue::number(values[3]);
        // The number is clamped and cut toward zero: "-3" gives 0, "2.9" gives 2.
        loaded.record.record = record <= 0 ? 0 : record >= 9e15 ? qint64(9e15) : static_cast<qint64>(record);
    }
    loaded.state = State::Saved;
    return loaded;
}

bool LearnProgressStore::save(const LearnProgressRecord &record)
{
    using namespace Settings;
    QList<IniFile::KeyChange> changes {{learnProgressScope.key.toString(), QString::number(record.scope)},
                                       {learnProgressPosition.key.toString(), QString(record.character)}};
    if (record.scope == 2) {
        changes.append({learnProgressText.key.toString(), quotedValue(record.text)});
        changes.append({learnProgressRecord.key.toString(), QString::number(record.record)});
    }
    return m_file.writeKeys(learnProgressPosition.section, changes);
}

bool LearnProgressStore::erase()
{
    using namespace Settings;
    return m_file.writeKeys(learnProgressPosition.section,
                            {{learnProgressPosition.key.toString(), QString()},
                             {learnProgressScope.key.toString(), QString()},
                             {learnProgressText.key.toString(), QString()},
                             {learnProgressRecord.key.toString(), QString()}});
}

StoredText LearnProgressStore::storedText(QStringView text, qint64 index)
{
    StoredText stored;
    const qsizetype end = text.size() - finalLineBreak(text);
    stored.text.reserve(end);
    stored.index = index;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar ch = text[i];
        if (isLineBreak(ch)) {
            stored.lineBreaksRemoved = true;
            // Each break removed before index moves it back one: ("ab\ncd", 4) gives ("abcd", 3).
            if (i < index)
                --stored.index;
        } else if (ch.isHighSurrogate() && i + 1 < end && text[i + 1].isLowSurrogate()) {
            stored.text += u'?';
            // Two units become one "?", so an index past the pair moves back one. An index on its
            // low half stays put and lands on the next character.
            if (i + 1 < index)
                --stored.index;
            ++i;
        } else {
            // A lone surrogate, or any unit GBK lacks, is also written as "?".
            stored.text += GbkCodec::code(ch.unicode()) == 63 ? QChar(u'?') : ch;
        }
    }
    // The clamp keeps an index past the end, or below zero, inside the stored text.
    stored.index = qBound<qint64>(0, stored.index, stored.text.size());
    return stored;
}

QString LearnProgressStore::quotedValue(QStringView text)
{
    const bool blankAtEnds = !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
    // Only one pair of matching quotes around the whole value counts: "'中'" is wrapped, a lone
    // "\"" is not.
    const bool enclosed =
        text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front();
    if (!blankAtEnds && !enclosed)
        return text.toString();
    return u'"' + text.toString() + u'"';
}
