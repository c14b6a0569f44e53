#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QRect>
#include <QStringList>

#include "core/conversion/ConversionHost.h"

class QFrame;
class QTextEdit;

// The window's side of a conversion: lets pending events run every few milliseconds (so
// 停止, typing and painting stay live while a whole novel converts at full speed), moves
// the red fill of the progress strip, appends each finished chunk to the pinyin box and
// asks the user about polyphones through the choose-pinyin dialog.
class GuiConversionHost final : public ConversionHost
{
public:
    // Events run at least this often during a conversion: 停止 answers within it.
    static constexpr int kYieldIntervalMs = 20;
    // The pinyin box takes new text at most this often: every insertion makes it lay out
    // and paint again, and a chunk of 5000 characters takes the core well under a
    // millisecond, so a box that took every chunk at once would spend most of a long
    // conversion on itself.
    static constexpr int kShowIntervalMs = 150;

    struct Widgets
    {
        QTextEdit *output = nullptr; // text2
        QFrame *progress = nullptr; // picProgress
        QFrame *fill = nullptr; // picFill, inside it
    };
    // Asks about one polyphone; returns the reading to write.
    using Chooser = std::function<QString(QChar character, const QStringList &readings, const QString &before,
                                          const QString &after)>;

    GuiConversionHost(Widgets widgets, Chooser chooser);

    void yieldToEvents() override;
    void reportProgress(qsizetype done, qsizetype total) override;
    void clearOutput(Layout layout) override;
    void appendOutput(QStringView text) override;
    QString choosePinyin(QChar character, const QList<QStringView> &readings, QStringView before,
                         QStringView after) override;

    // Shows what the last chunks wrote and the box has not taken yet; the page calls it
    // when a conversion ends, however it ends.
    void flushOutput();
    // The fill's width back to zero.
    void resetProgress();
    // How often events run and the box takes new text during a conversion; tests make
    // both happen at every character and every chunk.
    void setYieldInterval(int milliseconds) { m_yieldIntervalMs = milliseconds; }
    void setShowInterval(int milliseconds) { m_showIntervalMs = milliseconds; }

private:
    Widgets m_widgets;
    Chooser m_chooser;
    QElapsedTimer m_sinceYield;
    QElapsedTimer m_sinceShown;
    int m_callsSinceClock = 0;
    QRect m_stripArea;
    int m_yieldIntervalMs = kYieldIntervalMs;
    int m_showIntervalMs = kShowIntervalMs;
    QString m_pending; // finished chunks' text the box has not taken yet
    int m_fillWidth = 0;
    bool m_afterCr = false;
};
