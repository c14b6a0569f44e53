#pragma once

#include <QChar>
#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class ToneDigitRule;

// Tone-digit entry in a box: a tone digit typed ("1" … "4", "0", the numeric keypad's too)
// turns the key that ends at the caret into its marked final as the digit goes in, and
// nothing else in the box changes:
//   "pi" + 1 -> "pī"    "pin" + 1 -> "pīn"    "lv" + 4 -> "lǜ"    "data1 ma" + 1 -> "data1 mā"
// A syllable keeps one mark and a typed ü counts as v: "hǎo" + 4 -> "hào", "nü" + 3 -> "nǚ".
// The letters keep their formatting and one undo takes the conversion back. A digit no key
// ends at ("b1") and a digit typed over a selection go in as typed. The conversion page's text2 and the pinyin input
// page's text3 take typed digits only (pasting converts nothing); the test page's answer boxes also convert text that
// arrives whole, such as a paste: "zhong1 guo2" -> "zhōnɡ guó" there.
class ToneDigitEntry final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToneDigitEntry)

public:
    // The rule must outlive this object; it may be filled in later (start-up loads the
    // tone table after the window is built).
    explicit ToneDigitEntry(const ToneDigitRule &rule, QObject *parent = nullptr);

    void attachTo(QTextEdit &box);
    void attachTo(QPlainTextEdit &box);
    void attachTo(QLineEdit &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename Box> bool typeDigit(Box &box, QChar digit);
    bool typeDigit(QLineEdit &box, QChar digit);
    void convertWhole(QLineEdit &box);

    const ToneDigitRule &m_rule;
    bool m_converting = false; // an answer box is being rewritten by convertWhole
};
