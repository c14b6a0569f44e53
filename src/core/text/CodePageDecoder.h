#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// Decodes bytes of a Windows code page leniently, as a reader of old documents must:
// RTF gives its non-ASCII text as bytes of the document's or the font's code page.
// 936 is GBK, where two bytes make one character ("\xD6\xD0" -> "中"); 1252 is Western
// ("\xE9" -> "é"). A byte that is not valid in the code page becomes U+FFFD, an
// incomplete two-byte character at the end is dropped, and a code page this build of Qt
// cannot decode is read as 1252.
class CodePageDecoder final
{
public:
    explicit CodePageDecoder(int codePage);

    QString decode(QByteArrayView bytes);
    int codePage() const { return m_codePage; }
    // The encoding name Qt knows the code page by: 936 -> "GBK", 1251 -> "windows-1251";
    // empty for a number that is no code page.
    static QByteArray encodingName(int codePage);

private:
    int m_codePage;
    QStringDecoder m_decoder;
};
