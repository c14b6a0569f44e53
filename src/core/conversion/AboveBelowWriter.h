#pragma once

#include "core/conversion/LayoutWriter.h"

// 上下对照: a pinyin line over a line of characters, each character centred under its
// syllable, for a display where a hanzi takes two columns and a pinyin letter one. A line
// pair is closed after the unit that brings the pinyin line to 85 columns or more.
// "我是" -> "wǒ shì " CR LF "我 是  " CR LF.
class AboveBelowWriter final : public LayoutWriter
{
public:
    static constexpr int kWrapColumns = 85;

    void write(const Unit &unit, bool endOfText) override;
    bool trimsOutput() const override { return false; }
    bool atRest() const override { return m_pinyinLine.isEmpty() && m_hanziLine.isEmpty() && m_lineWidth == 0; }

    // A character (one UTF-16 unit, or the two of a surrogate pair) under a syllable of n
    // letters (n >= 1), n + 1 columns wide:
    // ("中", 5) -> " 中   ", ("我", 2) -> "我 ", ("啊", 1) -> "啊", ("𬭬", 3) -> "𬭬  ".
    static QString centerUnder(QStringView character, qsizetype n);
    // The columns a line of the layout takes: one for ASCII and the pinyin letters, two
    // for the other characters GBK holds in two bytes (hanzi, full-width symbols) and for
    // the hanzi it cannot hold (鿏, 䶮, 𬭬, a surrogate pair counting once).
    // "wǒ shì" -> 6, "我 是" -> 5.
    static qsizetype columns(QStringView line);
    // The columns a syllable takes on the pinyin line: one a letter, two a Bopomofo letter,
    // drawn as wide as a hanzi. "zhōnɡ" -> 5, "ㄓㄨㄥ" -> 6, "ㄒㄩㄝˊ" -> 7.
    static qsizetype syllableColumns(QStringView syllable);

private:
    void addSyllable(QStringView character, QStringView syllable);
    // A syllable for each character of a word, one space between them.
    void addSyllables(QStringView characters, QStringView syllables);
    void closeLinePair();

    QString m_styled; // the syllable being added, in the style
    QString m_pinyinLine;
    QString m_hanziLine;
    qsizetype m_lineWidth = 0;
};
