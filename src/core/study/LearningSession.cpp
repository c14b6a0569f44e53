/*
 * Runs the learning page. It holds the scope, direction, mode, the custom text and two 1-based
 * positions. The page's controls call the choose… methods, customTextChanged and step, and each
 * returns an outcome telling the page what to show, select, focus or report. Ordered steps walk
 * sourceText with nextItem from m_learnPos. Random steps draw from an ItemShuffle, rebuilt when
 * the scope or the custom text changes. saveProgress and openProgress turn m_shownPos into a
 * LearnProgressRecord and back through LearnProgressStore.
 */
#include "core/study/LearningSession.h"

#include <utility>

#include "core/study/LearnProgressStore.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"

// The generator is moved in, so each random draw advances the session's own one.
LearningSession::LearningSession(const StudyItems &items, QRandomGenerator generator)
    : m_items(items)
    , m_generator(std::move(generator))
{
}

QStringView LearningSession::sourceText() const
{
    switch (m_scope) {
    case LearnScope::Common:
        return m_items.commonSet();
    case LearnScope::Secondary:
        return m_items.secondarySet();
    case LearnScope::Custom:
        break;
    }
    // The custom view points into m_customText and stays valid only until that string changes.
    return m_customText;
}

LearnControlOutcome LearningSession::chooseScope(LearnScope scope)
{
    m_scope = scope;
    // A new scope restarts the ordered walk from its first character.
    m_learnPos = 0;
    m_shownPos = 0;
    LearnControlOutcome outcome;
    if (scope == LearnScope::Custom) {
        outcome.focusCustomText = true;
        // Automatic mode cannot run on an empty text, so it falls back to Manual with a message.
        if (m_mode == LearnMode::Automatic && m_customText.isEmpty()) {
            m_mode = LearnMode::Manual;
            outcome.message = StudyMessages::emptyCustomText;
        }
    }
    outcome.mode = m_mode;
    return outcome;
}

void LearningSession::chooseDirection(LearnDirection direction)
{
    m_direction = direction;
    m_learnPos = 0;
    m_shownPos = 0;
}

LearnControlOutcome LearningSession::chooseMode(LearnMode mode)
{
    LearnControlOutcome outcome;
    m_mode = mode;
    if (mode == LearnMode::Automatic) {
        // Every switch to Automatic asks for focus on the text box, whatever the scope.
        outcome.focusCustomText = true;
        if (m_scope == LearnScope::Custom && m_customText.isEmpty()) {
            m_mode = LearnMode::Manual;
            outcome.message = StudyMessages::emptyCustomText;
        }
    }
    outcome.mode = m_mode;
    return outcome;
}

LearnControlOutcome LearningSession::customTextChanged(const QString &text)
{
    if (text != m_customText) {
        // Only a real change drops the shuffle, and only a shuffle built from the custom text.
        m_customText = text;
        if (m_shuffleScope == LearnScope::Custom)
            m_shuffleValid = false;
    }
    // Typing into the box while a set is chosen switches to Custom, which rewinds both positions;
    // scopeChanged tells the page to update its scope control.
    if (!text.isEmpty() && m_scope != LearnScope::Custom) {
        LearnControlOutcome outcome = chooseScope(LearnScope::Custom);
        outcome.scopeChanged = true;
        return outcome;
    }
    LearnControlOutcome outcome;
    outcome.mode = m_mode;
    return outcome;
}

LearningStep LearningSession::step(StepTrigger trigger)
{
    // This is checked before either direction, so a timer tick here also drops to Manual through
    // failed.
    if (m_scope == LearnScope::Custom && m_customText.isEmpty())
        return failed(LearningStep::Result::EmptyText, StudyMessages::emptyCustomText, trigger);
    return m_direction == LearnDirection::Ordered ? orderedStep(trigger) : randomStep(trigger);
}

void LearningSession::restartFromBeginning()
{
    m_learnPos = 0;
    m_shownPos = 0;
}

LearningStep LearningSession::orderedStep(StepTrigger trigger)
{
    const QStringView source = sourceText();
    // LearnPos is 1-based, so the next character's index is LearnPos itself.
    qsizetype found = m_items.nextItem(source, m_learnPos);
    // A tick that finds nothing after m_learnPos wraps to the start and searches the part before
    // it, cut at the source's length: with 5 units and m_learnPos 5, it searches the first 5 units
    // from index 0.
    if (found < 0 && trigger == StepTrigger::Timer)
        found = m_items.nextItem(source.first(qMin<qint64>(m_learnPos, source.size())), 0);
    if (found < 0) {
        // After the wrap, even a tick that finds nothing means the source holds no item at all.
        if (trigger == StepTrigger::Timer)
            return failed(LearningStep::Result::NoItems, StudyMessages::noChineseInCustomText, trigger);
        // Past the end; a Cancel leaves it there, so the next 下一个 asks again.
        m_learnPos = source.size() + 1;
        LearningStep step;
        step.result = LearningStep::Result::EndOfSource;
        step.message = StudyMessages::endOfSource;
        step.mode = m_mode;
        return step;
    }
    // A found index of 3 gives m_learnPos 4, so the next search starts at index 4; m_shownPos
    // keeps the same value for saveProgress.
    m_learnPos = found + 1;
    m_shownPos = m_learnPos;
    LearningStep step = shown(source[found], trigger);
    if (m_scope == LearnScope::Custom) {
        // Selected in its text, the character is read as the conversion reads it there.
        const QString inText = m_items.readingInText(source, found);
        if (!inText.isEmpty())
            step.reading = inText;
        // The view selects the character at its index; the box takes focus only for a button
        // press, not for a tick.
        step.selectionStart = found;
        step.focusCustomText = trigger == StepTrigger::Button;
    }
    return step;
}

LearningStep LearningSession::randomStep(StepTrigger trigger)
{
    // The shuffle is rebuilt when it was dropped or belongs to another scope, so going to another
    // scope and back starts new rounds.
    if (!m_shuffleValid || m_shuffleScope != m_scope) {
        m_shuffle.reset(ItemShuffle::distinctItems(sourceText(), m_items));
        m_shuffleScope = m_scope;
        m_shuffleValid = true;
    }
    if (m_shuffle.isEmpty())
        return failed(LearningStep::Result::NoItems, StudyMessages::noChineseInCustomText, trigger);
    return shown(m_shuffle.next(m_generator), trigger);
}

LearningStep LearningSession::shown(QChar ch, StepTrigger)
{
    LearningStep step;
    step.character = QString(ch);
    step.reading = m_items.reading(ch).value_or(QStringView()).toString();
    step.mode = m_mode;
    return step;
}

LearningStep LearningSession::failed(LearningStep::Result result, const StudyMessage &message, StepTrigger trigger)
{
    // A tick that finds nothing to show stops the timer: 手动 is selected.
    if (trigger == StepTrigger::Timer)
        m_mode = LearnMode::Manual;
    LearningStep step;
    step.result = result;
    step.message = message;
    step.focusCustomText = m_scope == LearnScope::Custom;
    step.mode = m_mode;
    return step;
}

QList<StudyMessage> LearningSession::saveProgress(LearnProgressStore &store) const
{
    // Only the ordered walk has a position to save.
    if (m_direction == LearnDirection::Random)
        return {StudyMessages::learnSaveInRandomOrder};
    if (m_scope == LearnScope::Custom && m_customText.isEmpty())
        return {StudyMessages::learnSaveEmptyCustomText};
    const QStringView source = sourceText();
    // The character at the ordered position: an edit of the box since may have put
    // something else there, which is then no place to continue from.
    if (m_shownPos < 1 || m_shownPos > source.size() || !m_items.isItem(source[m_shownPos - 1]))
        return {StudyMessages::learningNotStarted};

    LearnProgressRecord record;
    // The enum's value is what 项目 stores, and openProgress casts it back the same way.
    record.scope = static_cast<int>(m_scope);
    record.character = source[m_shownPos - 1];
    QList<StudyMessage> messages;
    if (m_scope == LearnScope::Custom) {
        // storedText gets the 0-based index and returns where it lands in the stored text, which
        // becomes 记录.
        const StoredText stored = LearnProgressStore::storedText(m_customText, m_shownPos - 1);
        if (stored.lineBreaksRemoved)
            messages.append(StudyMessages::lineBreaksRemoved);
        record.text = stored.text;
        record.record = stored.index;
    }
    // The save result always comes last, after any note on removed line breaks.
    messages.append(store.save(record) ? StudyMessages::learnProgressSaved : StudyMessages::progressNotSaved);
    return messages;
}

LearnOpenOutcome LearningSession::openProgress(const LearnProgressStore &store)
{
    LearnOpenOutcome outcome;
    const LearnProgressStore::Loaded loaded = store.load();
    // When nothing is saved, the session is left as it is and the start character is shown.
    if (loaded.state == LearnProgressStore::State::NothingSaved) {
        outcome.message = StudyMessages::noLearnProgress;
        outcome.character = kStartCharacter.toString();
        outcome.reading = kStartReading.toString();
        return outcome;
    }
    // Set here so every rejection below reports a damaged record; a success clears it.
    outcome.message = StudyMessages::learnProgressDamaged;
    if (loaded.state == LearnProgressStore::State::Damaged)
        return outcome;

    const LearnProgressRecord &record = loaded.record;
    if (!m_items.isItem(record.character))
        return outcome;
    const auto scope = static_cast<LearnScope>(record.scope);
    qsizetype index = -1;
    if (scope == LearnScope::Custom) {
        // At 记录, else the occurrence nearest to it (the earlier one of two as near).
        const QStringView text = record.text;
        // at is clamped to the text's length, so a 记录 past the end searches backwards from the
        // end.
        const qsizetype at = static_cast<qsizetype>(qMin<qint64>(record.record, text.size()));
        if (at < text.size() && text[at] == record.character) {
            index = at;
        } else {
            // before is the last occurrence ahead of at, and after the first one from at on. For 学
            // in "学习学" with at 1, both are 1 away, so the earlier one, 0, wins.
            const qsizetype before = at > 0 ? text.first(at).lastIndexOf(record.character) : -1;
            const qsizetype after = text.indexOf(record.character, at);
            if (before < 0)
                index = after;
            else if (after < 0 || at - before <= after - at)
                index = before;
            else
                index = after;
        }
    } else {
        const QStringView set = scope == LearnScope::Common ? m_items.commonSet() : m_items.secondarySet();
        // In a set only the first occurrence counts; 记录 is not used.
        index = set.indexOf(record.character);
    }
    if (index < 0)
        return outcome;

    // The record holds: restore it all at once, text before scope.
    if (scope == LearnScope::Custom && record.text != m_customText) {
        m_customText = record.text;
        if (m_shuffleScope == LearnScope::Custom)
            m_shuffleValid = false;
    }
    m_scope = scope;
    // Opening always goes back to the ordered walk; the mode is left as it is.
    m_direction = LearnDirection::Ordered;
    // The next step continues after the restored character, and a save with no step in between
    // writes it again.
    m_learnPos = index + 1;
    m_shownPos = m_learnPos;

    outcome.opened = true;
    outcome.message.reset();
    outcome.character = QString(record.character);
    outcome.reading = m_items.reading(record.character).value_or(QStringView()).toString();
    if (scope == LearnScope::Custom) {
        // m_customText now holds record.text, so the reading is taken in the restored text.
        const QString inText = m_items.readingInText(m_customText, index);
        if (!inText.isEmpty())
            outcome.reading = inText;
    }
    outcome.scope = scope;
    if (scope == LearnScope::Custom) {
        outcome.customText = record.text;
        outcome.selectionStart = index;
    }
    return outcome;
}

StudyMessage LearningSession::deleteProgress(LearnProgressStore &store) const
{
    return store.erase() ? StudyMessages::learnProgressDeleted : StudyMessages::progressNotDeleted;
}
