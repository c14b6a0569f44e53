#pragma once

#include <QRandomGenerator>
#include <QString>

// Random texts for the exports: hanzi with and without readings, words of the pair table,
// ASCII with markup characters, control characters, spaces, line breaks, characters GBK
// lacks, surrogate pairs and lone halves of them.
inline QString randomExportText(QRandomGenerator &random, int length)
{
    static const QString pieces[] = {
        QStringLiteral("中"),   QStringLiteral("银行"), QStringLiteral("兙"),   QStringLiteral("ɡ"),
        QStringLiteral("ā"),    QStringLiteral("，"),   QStringLiteral("A"),    QStringLiteral("<"),
        QStringLiteral("&"),    QStringLiteral("\""),   QStringLiteral(">"),    QStringLiteral("\\"),
        QStringLiteral(","),    QStringLiteral("("),    QStringLiteral(")"),    QStringLiteral(" "),
        QStringLiteral("  "),   QStringLiteral("\r\n"), QStringLiteral("\n"),   QStringLiteral("\r"),
        QStringLiteral("\t"),   QStringLiteral("{"),    QStringLiteral("┌"),    QStringLiteral("한"),
        QStringLiteral("😀"),    QStringLiteral("𠀀"),   QString(QChar(0xD800)), QString(QChar(0xDC00)),
        QString(QChar(0x0000)), QString(QChar(0x0001)), QString(QChar(0x001F)), QString(QChar(0x007F)),
        QString(QChar(0xFFFE)), QString(QChar(0xFFFF)), QStringLiteral("?"),    QStringLiteral("€"),
    };
    QString text;
    while (text.size() < length)
        text += pieces[random.bounded(int(std::size(pieces)))];
    return text;
}
