#pragma once

#include <QStringView>

// The scope or source index a progress section stores in 项目, read from its first two
// characters as the program always has: "2" and "2x" are 2, "1." is 1, an empty value is
// 0; "12", "-1", "+1" and "a" are no index (-1). Only 0, 1 and 2 are returned.
int storedScopeIndex(QStringView value);
