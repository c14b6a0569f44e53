#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtEndian>

// Which faces a PDF printed by LibreOffice draws its Chinese characters in, as far as it
// matters here: whether any of them is a Japanese face.
//
// The Noto CJK faces of one weight share one glyph set in one file (a .ttc) and differ in
// which glyph each character gets: 直 is glyph 27745 in Noto Serif CJK JP and 27746 in
// Noto Serif CJK SC. LibreOffice embeds such a face under the glyph set's own name,
// "NotoSerifCJKjp-Regular-VKana" for every one of them, with its glyphs named by number
// ("cid27746"), so the name tells nothing and the glyph numbers tell all: a character
// whose glyph is the JP face's and not the SC face's was drawn in the Japanese face. Any
// other face counts as Japanese by its name.
namespace PdfFontsDetail {

struct PdfObject
{
    QByteArray dictionary;
    QByteArray stream; // decompressed
};

inline QHash<int, PdfObject> objects(const QByteArray &pdf)
{
    QHash<int, PdfObject> result;
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj"));
    qsizetype at = 0;
    const QString latin = QString::fromLatin1(pdf);
    for (;;) {
        const QRegularExpressionMatch match = start.match(latin, at);
        if (!match.hasMatch())
            break;
        const qsizetype begin = match.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", begin);
        if (end < 0)
            break;
        QByteArray body = pdf.mid(begin, end - begin);
        PdfObject object;
        const qsizetype streamAt = body.indexOf("stream");
        if (streamAt >= 0 && body.indexOf("endstream") > streamAt) {
            object.dictionary = body.left(streamAt);
            qsizetype dataStart = streamAt + 6;
            if (body.mid(dataStart, 2) == "\r\n")
                dataStart += 2;
            else if (body.at(dataStart) == '\n')
                ++dataStart;
            QByteArray data = body.mid(dataStart, body.lastIndexOf("endstream") - dataStart);
            if (object.dictionary.contains("/FlateDecode")) {
                QByteArray sized(4, 0);
                qToBigEndian<quint32>(quint32(data.size() * 8), sized.data());
                data = qUncompress(sized + data);
            }
            object.stream = data;
        } else {
            object.dictionary = body;
        }
        result.insert(match.captured(1).toInt(), object);
        at = end;
    }
    return result;
}

inline int reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(dictionary));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Code -> Unicode of a ToUnicode CMap (bfchar and bfrange of single characters).
inline QHash<int, char32_t> toUnicode(const QByteArray &cmap)
{
    QHash<int, char32_t> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    const auto unicodeOf = [](const QString &hex) {
        const QString units = hex.left(8);
        const char16_t high = char16_t(units.left(4).toUInt(nullptr, 16));
        if (units.size() == 8 && QChar::isHighSurrogate(high))
            return QChar::surrogateToUcs4(high, char16_t(units.mid(4, 4).toUInt(nullptr, 16)));
        return char32_t(high);
    };
    for (const QString &section : text.split(QStringLiteral("beginbf"))) {
        if (section.startsWith(QStringLiteral("char"))) {
            for (auto it = single.globalMatch(section.section(QStringLiteral("endbfchar"), 0, 0)); it.hasNext();) {
                const auto m = it.next();
                map.insert(m.captured(1).toInt(nullptr, 16), unicodeOf(m.captured(2)));
            }
        } else if (section.startsWith(QStringLiteral("range"))) {
            for (auto it = range.globalMatch(section.section(QStringLiteral("endbfrange"), 0, 0)); it.hasNext();) {
                const auto m = it.next();
                const int first = m.captured(1).toInt(nullptr, 16);
                const int last = m.captured(2).toInt(nullptr, 16);
                const char32_t base = unicodeOf(m.captured(3));
                for (int code = first; code <= last; ++code)
                    map.insert(code, base + char32_t(code - first));
            }
        }
    }
    return map;
}

// Character -> glyph of face index of a font collection (or font), from its format 12
// cmap; empty when there is none.
inline QHash<char32_t, int> characterGlyphs(const QString &path, int index)
{
    QHash<char32_t, int> map;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return map;
    const QByteArray data = file.readAll();
    const auto u16 = [&](qsizetype at) { return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0; };
    const auto u32 = [&](qsizetype at) { return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0u; };
    qsizetype face = 0;
    if (data.startsWith("ttcf")) {
        if (index >= int(u32(8)))
            return map;
        face = u32(12 + 4 * index);
    }
    qsizetype cmap = -1;
    for (int t = 0; t < u16(face + 4); ++t) {
        const qsizetype record = face + 12 + 16 * t;
        if (data.mid(record, 4) == "cmap")
            cmap = u32(record + 8);
    }
    if (cmap < 0)
        return map;
    for (int s = 0; s < u16(cmap + 2); ++s) {
        const qsizetype table = cmap + u32(cmap + 4 + 8 * s + 4);
        if (u16(table) != 12)
            continue;
        const quint32 groups = u32(table + 12);
        for (quint32 g = 0; g < groups; ++g) {
            const qsizetype group = table + 16 + 12 * g;
            const quint32 first = u32(group);
            const quint32 last = u32(group + 4);
            const quint32 glyph = u32(group + 8);
            for (quint32 c = first; c <= last && c - first < 0x30000; ++c)
                map.insert(c, int(glyph + c - first));
        }
        break;
    }
    return map;
}

// The file and face index fontconfig has for a family.
inline QPair<QString, int> faceOf(const QString &family)
{
    QProcess fcMatch;
    fcMatch.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}|%{index}|%{family[0]}"), family});
    fcMatch.waitForFinished(30000);
    const QStringList parts = QString::fromUtf8(fcMatch.readAllStandardOutput()).split(u'|');
    if (parts.size() != 3 || parts[2] != family)
        return {QString(), -1};
    return {parts[0], parts[1].toInt()};
}

} // namespace PdfFontsDetail

struct PdfFontReport
{
    QStringList fonts; // every font's name, without the subset tag
    QStringList japanese; // the faces found Japanese, with the character that shows it
    int chineseCharacters = 0; // hanzi whose face was checked by glyph
};

inline PdfFontReport pdfFontReport(const QString &pdfPath)
{
    using namespace PdfFontsDetail;
    PdfFontReport report;
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        report.japanese << QStringLiteral("cannot read ") + pdfPath;
        return report;
    }
    const QHash<int, PdfObject> all = objects(file.readAll());
    // Glyph tables of the JP and SC faces of each Noto CJK collection, loaded when needed.
    QHash<QString, QPair<QHash<char32_t, int>, QHash<char32_t, int>>> noto;
    static const QRegularExpression baseFont(QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]]+)"));
    for (const PdfObject &object : all) {
        if (!object.dictionary.contains("/Type /Font") && !object.dictionary.contains("/Type/Font"))
            continue;
        const QRegularExpressionMatch name = baseFont.match(QString::fromLatin1(object.dictionary));
        if (!name.hasMatch())
            continue;
        const QString font = name.captured(1);
        report.fonts << font;
        static const QRegularExpression notoSet(QStringLiteral("^Noto(Sans|Serif|SansMono)CJKjp-"));
        const QRegularExpressionMatch set = notoSet.match(font);
        if (!set.hasMatch()) {
            if (font.contains(QLatin1String("jp"), Qt::CaseInsensitive) || font.contains(QLatin1String("Japan")))
                report.japanese << font;
            continue;
        }
        const QString kind = set.captured(1) == u"SansMono" ? QStringLiteral("Sans Mono") : set.captured(1);
        if (!noto.contains(kind)) {
            const auto jp = faceOf(QStringLiteral("Noto %1 CJK JP").arg(kind));
            const auto sc = faceOf(QStringLiteral("Noto %1 CJK SC").arg(kind));
            noto.insert(kind, {characterGlyphs(jp.first, jp.second), characterGlyphs(sc.first, sc.second)});
        }
        const auto &[jpGlyphs, scGlyphs] = noto[kind];
        const int descriptor = reference(object.dictionary, "FontDescriptor");
        int program = reference(all.value(descriptor).dictionary, "FontFile");
        if (program < 0)
            program = reference(all.value(descriptor).dictionary, "FontFile3");
        const QHash<int, char32_t> unicode = toUnicode(all.value(reference(object.dictionary, "ToUnicode")).stream);
        static const QRegularExpression glyphName(QStringLiteral("dup (\\d+) /cid(\\d+) put"));
        for (auto it = glyphName.globalMatch(QString::fromLatin1(all.value(program).stream)); it.hasNext();) {
            const auto m = it.next();
            const char32_t c = unicode.value(m.captured(1).toInt());
            if (c < 0x3400 || !jpGlyphs.contains(c))
                continue;
            ++report.chineseCharacters;
            const int glyph = m.captured(2).toInt();
            if (glyph == jpGlyphs.value(c) && glyph != scGlyphs.value(c))
                report.japanese << QStringLiteral("Noto %1 CJK JP (%2)").arg(kind, QString::fromUcs4(&c, 1));
        }
    }
    return report;
}
