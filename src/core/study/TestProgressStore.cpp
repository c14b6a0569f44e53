/*
 * Loads, saves and clears the [测试进度] test position through the IniFile it owns, handling both
 * keys, 项目 and 进度, in one call each time. load raises the state step by step: nothing saved while
 * 项目 is empty, damaged once it has text, and saved only when storedScopeIndex accepts 项目 and 进度 is
 * not empty.
 */
#include "core/study/TestProgressStore.h"

#include <utility>

#include "core/settings/Settings.h"
#include "core/study/StoredScope.h"

TestProgressStore::TestProgressStore(IniFile file)
    : m_file(std::move(file))
{
}

TestProgressStore::Loaded TestProgressStore::load() const
{
    using namespace Settings;
    const QStringList values =
        m_file.readKeys(testProgressScope.section, {testProgressScope.key, testProgressPosition.key}, u"");
    Loaded loaded;
    if (values[0].isEmpty())
        return loaded;
    loaded.state = State::Damaged;
    loaded.record.source = storedScopeIndex(values[0]);
    if (loaded.record.source < 0 || values[1].isEmpty())
        return loaded;
    // Only the first UTF-16 unit of 进度 is kept; any characters after it are ignored.
    loaded.record.character = values[1][0];
    loaded.state = State::Saved;
    return loaded;
}

bool TestProgressStore::save(const TestProgressRecord &record)
{
    using namespace Settings;
    return m_file.writeKeys(testProgressScope.section,
                            {{testProgressPosition.key.toString(), QString(record.character)},
                             {testProgressScope.key.toString(), QString::number(record.source)}});
}

bool TestProgressStore::erase()
{
    using namespace Settings;
    return m_file.writeKeys(
        testProgressScope.section,
        {{testProgressPosition.key.toString(), QString()}, {testProgressScope.key.toString(), QString()}});
}
