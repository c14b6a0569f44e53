/*
 * Takes a lone leading digit 0 to 2 as the index; an empty value is 0, anything else -1.
 */
#include "core/study/StoredScope.h"

int storedScopeIndex(QStringView value)
{
    if (value.isEmpty())
        return 0;
    const QChar first = value[0];
    if (first < u'0' || first > u'2')
        return -1;
    if (value.size() > 1 && value[1] >= u'0' && value[1] <= u'9')
        return -1;
    return first.unicode() - u'0';
}
