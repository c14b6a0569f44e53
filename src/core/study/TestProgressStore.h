#pragma once

#include <QChar>

#include "core/settings/IniFile.h"
#include "core/study/SavedProgress.h"

// The saved test position, section [测试进度] of option.ini.
struct TestProgressRecord
{
    int source = 0; // 项目: 0 common set, 1 combined, 2 secondary set
    QChar character; // 进度: the last character of the saved group

    friend bool operator==(const TestProgressRecord &, const TestProgressRecord &) = default;
};

// Reads and writes [测试进度]; both keys of a save or a delete go in one replacement of the
// file.
//   项目=0
//   进度=千
class TestProgressStore final
{
public:
    explicit TestProgressStore(IniFile file);

    using State = SavedState;
    using Loaded = LoadedProgress<TestProgressRecord>;

    // NothingSaved when 项目 is empty or missing (also after a delete). Damaged when 项目
    // is no index 0-2 (storedScopeIndex) or 进度 is empty. Whether 进度 is in its source
    // is the caller's to check.
    Loaded load() const;
    bool save(const TestProgressRecord &record);
    // Empty values for both keys, which stay in the file.
    bool erase();

private:
    IniFile m_file;
};
