/*
 * Runs the test page: draws groups of 20 characters from a source text, grades the group on the
 * grid when the next one is drawn, adds this test's figures to the stored overall ones at the end,
 * and saves or restores an ordered position. Each draw goes through draw, which only computes, and
 * then commit, which alone moves TestPos or keeps the shuffle, so a failed draw changes no state.
 * m_running and m_group together decide whether there is a group to grade.
 */
#include "core/study/TestSession.h"

#include <utility>

#include "core/settings/UserStatisticsStore.h"
#include "core/study/StudyItems.h"
#include "core/study/StudyMessages.h"
#include "core/study/TestProgressStore.h"

TestSession::TestSession(const StudyItems &items, QRandomGenerator generator)
    : m_items(items)
    , m_generator(std::move(generator))
{
}

QStringView TestSession::sourceText(TestSource source) const
{
    switch (source) {
    case TestSource::Common:
        return m_items.commonSet();
    case TestSource::Combined:
        return m_items.combinedSet();
    case TestSource::Secondary:
        return m_items.secondarySet();
    case TestSource::Imported:
        break;
    }
    return m_importedText;
}

void TestSession::chooseSource(TestSource source)
{
    m_source = source;
    m_testPos = 1;
    // A shuffle belongs to its source, so a new source forces a fresh one at the next random draw.
    m_shuffleValid = false;
}

void TestSession::setImportedText(const QString &text)
{
    m_importedText = text;
    m_testPos = 1;
    if (m_shuffleSource == TestSource::Imported)
        m_shuffleValid = false;
}

std::optional<TestSession::Draw> TestSession::draw(TestSource source, TestOrder order, qint64 testPos, bool newTest,
                                                   DrawFailure *failure)
{
    const QStringView text = sourceText(source);
    *failure = DrawFailure::None;
    if (text.isEmpty()) {
        *failure = DrawFailure::NoText;
        return std::nullopt;
    }
    Draw drawn;
    drawn.group.source = source;
    drawn.group.order = order;
    drawn.nextPos = testPos;

    if (order == TestOrder::Ordered) {
        // testPos is 1-based and bounded to 1 … size + 1, so a position past the end starts the
        // search at the end; from is 0-based.
        qsizetype from = static_cast<qsizetype>(qBound<qint64>(1, testPos, text.size() + 1)) - 1;
        for (int slot = 0; slot < kTestGroupSize; ++slot) {
            qsizetype found = m_items.nextItem(text, from);
            if (found < 0)
                found = m_items.nextItem(text, 0);
            if (found < 0) {
                *failure = DrawFailure::NoItems;
                return std::nullopt;
            }
            drawn.group.characters[slot] = text[found];
            if (source == TestSource::Imported)
                drawn.group.readingsInText[slot] = m_items.readingInText(text, found);
            from = found + 1;
        }
        // from is the 0-based index after the last slot, so from + 1 is the 1-based position of
        // that same character: with items at 0 … 19, the next draw starts at position 21.
        drawn.nextPos = from + 1;
        return drawn;
    }

    // A later group of the same test and source goes on with the kept shuffle. Only commit stores
    // it back, so a failed draw leaves m_shuffle as it was. A new test or another source
    // reshuffles.
    if (!newTest && m_shuffleValid && m_shuffleSource == source)
        drawn.shuffle = m_shuffle;
    else
        drawn.shuffle.reset(ItemShuffle::distinctItems(text, m_items));
    if (drawn.shuffle.isEmpty()) {
        *failure = DrawFailure::NoItems;
        return std::nullopt;
    }
    for (int slot = 0; slot < kTestGroupSize; ++slot) {
        // The view covers only slots 0 … slot − 1, the characters already drawn into this group,
        // and is handed to next.
        const QStringView earlier(drawn.group.characters.data(), slot);
        drawn.group.characters[slot] = drawn.shuffle.next(m_generator, earlier);
        // Drawn at random, a character of the text stands for its first place there.
        if (source == TestSource::Imported)
            drawn.group.readingsInText[slot] = m_items.readingInText(text, text.indexOf(drawn.group.characters[slot]));
    }
    return drawn;
}

void TestSession::commit(Draw &&drawn)
{
    if (drawn.group.order == TestOrder::Ordered) {
        // Only an ordered draw moves TestPos, and only a random draw keeps its shuffle.
        m_testPos = drawn.nextPos;
    } else {
        m_shuffle = std::move(drawn.shuffle);
        m_shuffleSource = drawn.group.source;
        m_shuffleValid = true;
    }
    m_group = drawn.group;
}

TestDrawOutcome TestSession::start()
{
    TestDrawOutcome outcome;
    outcome.source = m_source;
    outcome.order = m_order;
    DrawFailure failure = DrawFailure::None;
    std::optional<Draw> drawn = draw(m_source, m_order, m_testPos, true, &failure);
    if (!drawn) {
        outcome.messages.append(failure == DrawFailure::NoText ? StudyMessages::noImportedText
                                                               : StudyMessages::drawFailedAtStart);
        outcome.figures = m_figures;
        return outcome;
    }
    commit(std::move(*drawn));
    m_running = true;
    m_figures = {};
    outcome.drawn = true;
    outcome.messages.append(StudyMessages::testStarts);
    outcome.group = *m_group;
    outcome.figures = m_figures;
    return outcome;
}

TestDrawOutcome TestSession::nextGroup(const TestAnswers &answers)
{
    TestDrawOutcome outcome;
    outcome.source = m_source;
    outcome.order = m_order;
    outcome.figures = m_figures;
    // Without a running test or a group, nothing is graded or drawn, and the outcome only carries
    // the current figures.
    if (!m_running || !m_group)
        return outcome;
    DrawFailure failure = DrawFailure::None;
    // The draw comes before the grading, so a failed draw leaves the current group on the grid and
    // its figures ungraded.
    std::optional<Draw> drawn = draw(m_source, m_order, m_testPos, false, &failure);
    if (!drawn) {
        outcome.messages.append(failure == DrawFailure::NoText ? StudyMessages::noImportedText
                                                               : StudyMessages::drawFailedAtNextGroup);
        return outcome;
    }
    // The grading uses the group still on the grid; commit replaces it only afterwards.
    const GroupGrade grade = TestGrading::gradeGroup(m_items, *m_group, answers);
    m_figures.count += grade.graded;
    m_figures.right += grade.right;
    outcome.gradedGroup = *m_group;
    outcome.gradedGrade = grade;
    commit(std::move(*drawn));
    outcome.drawn = true;
    outcome.group = *m_group;
    outcome.figures = m_figures;
    return outcome;
}

TestEndOutcome TestSession::end(const TestAnswers &answers, UserStatisticsStore &store)
{
    TestEndOutcome outcome;
    // The last group is graded only while a test runs; after an end m_group remains but is not
    // graded again.
    if (m_running && m_group) {
        outcome.grade = TestGrading::gradeGroup(m_items, *m_group, answers);
        m_figures.count += outcome.grade.graded;
        m_figures.right += outcome.grade.right;
    }
    outcome.figures = m_figures;
    // The store is read again at this point. The count is capped at kMaxCount before right is
    // capped at the new count.
    OverallFigures overall = TestScore::fromStore(store.figures());
    // Without a running test nothing is written, and overall is just what the store holds.
    if (m_running) {
        overall.count = qMin(overall.count + m_figures.count, TestScore::kMaxCount);
        overall.right = qMin(overall.right + m_figures.right, overall.count);
        outcome.storeWritten = store.setFigures(TestScore::toStore(overall));
    }
    m_running = false;
    outcome.overall = overall;
    return outcome;
}

OverallFigures TestSession::loadOverall(const UserStatisticsStore &store)
{
    return TestScore::fromStore(store.figures());
}

StudyMessage TestSession::saveProgress(TestProgressStore &store) const
{
    if (!m_group)
        return StudyMessages::testNotStarted;
    if (m_group->order == TestOrder::Random)
        return StudyMessages::testSaveInRandomOrder;
    if (m_group->source == TestSource::Imported)
        return StudyMessages::testSaveOfImportedText;
    // The group's last character is stored, so openProgress resumes just after it.
    const TestProgressRecord record {static_cast<int>(m_group->source), m_group->characters.back()};
    return store.save(record) ? StudyMessages::testProgressSaved : StudyMessages::progressNotSaved;
}

TestDrawOutcome TestSession::openProgress(const TestProgressStore &store)
{
    TestDrawOutcome outcome;
    outcome.source = m_source;
    outcome.order = m_order;
    outcome.figures = m_figures;
    const TestProgressStore::Loaded loaded = store.load();
    if (loaded.state == TestProgressStore::State::NothingSaved) {
        outcome.messages.append(StudyMessages::noTestProgress);
        return outcome;
    }
    // The damaged message is added first and cleared only once a group is drawn, so each early
    // return below reports damage.
    outcome.messages.append(StudyMessages::testProgressDamaged);
    if (loaded.state == TestProgressStore::State::Damaged)
        return outcome;

    const auto source = static_cast<TestSource>(loaded.record.source);
    const qsizetype at = sourceText(source).indexOf(loaded.record.character);
    if (at < 0 || !m_items.isItem(loaded.record.character))
        return outcome;
    DrawFailure failure = DrawFailure::None;
    // at is the 0-based index of the character's first place in the source, so at + 2 is the
    // 1-based position after it: index 19 resumes at position 21.
    std::optional<Draw> drawn = draw(source, TestOrder::Ordered, at + 2, true, &failure);
    if (!drawn)
        return outcome;

    m_source = source;
    m_order = TestOrder::Ordered;
    // The restored test is ordered, so any kept shuffle is dropped.
    m_shuffleValid = false;
    commit(std::move(*drawn));
    m_running = true;
    m_figures = {};
    outcome.drawn = true;
    outcome.messages.clear();
    outcome.group = *m_group;
    outcome.figures = m_figures;
    outcome.source = m_source;
    outcome.order = m_order;
    return outcome;
}

StudyMessage TestSession::deleteProgress(TestProgressStore &store) const
{
    return store.erase() ? StudyMessages::testProgressDeleted : StudyMessages::progressNotDeleted;
}
