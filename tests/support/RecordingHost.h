#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "core/conversion/ConversionHost.h"

// A conversion host that keeps what the output box would show, counts the yields and
// answers polyphone questions through a function the test sets.
class RecordingHost : public ConversionHost
{
public:
    struct Question
    {
        QChar character;
        QStringList readings;
        QString before;
        QString after;
    };

    QString output;
    int appends = 0;
    int yields = 0;
    qsizetype lastDone = 0;
    QList<Question> questions;
    std::function<QString(const Question &)> answer;
    // Runs at every progress report with the characters done so far (to stop or type).
    std::function<void(qsizetype)> onProgress;

    void yieldToEvents() override { ++yields; }
    void reportProgress(qsizetype done, qsizetype) override
    {
        lastDone = done;
        if (onProgress)
            onProgress(done);
    }
    void clearOutput(Layout) override { output.clear(); }
    void appendOutput(QStringView text) override
    {
        output += text;
        ++appends;
    }
    QString choosePinyin(QChar c, const QList<QStringView> &readings, QStringView before, QStringView after,
                         qsizetype) override
    {
        Question q {c, {}, before.toString(), after.toString()};
        for (QStringView r : readings)
            q.readings << r.toString();
        questions << q;
        return answer ? answer(q) : q.readings.value(0);
    }
};
