#pragma once

#include <QString>

// A reading as the syllable index spells it: toneless, ASCII g, ü as v but lüe and nüe
// as lue and nue, ng as n. "zhōnɡ" -> "zhong", "lǜ" -> "lv", "lüè" -> "lue", "m2" -> "m".
inline QString indexSpelling(QStringView reading)
{
    QString spelt;
    for (QChar c : reading.toString().normalized(QString::NormalizationForm_D)) {
        if (c == u'\u0308' && !spelt.isEmpty())
            spelt.back() = u'v';
        else if (c == u'ɡ')
            spelt += u'g';
        else if (c.isLetter())
            spelt += c;
    }
    if (spelt == u"lve" || spelt == u"nve")
        spelt.replace(1, 1, u'u');
    if (spelt == u"ng")
        spelt = QStringLiteral("n");
    return spelt;
}
