#pragma once

#include <optional>

#include <QDialog>
#include <QStringList>

#include "core/pinyin/PinyinStyle.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

// 请选择拼音: asks which reading a polyphone has at this place of the text. Shows the
// character large with up to five neighbours each side and its readings; a click on a
// reading answers, and after six seconds without one the first reading is taken.
// 取消自动选择 stops the countdown, 使用智能识别 switches to automatic recognition for the
// rest of the work (the question still needs its answer), 中止识别 aborts the conversion.
// Where the program keeps the user's own readings, a box offers to remember the answer for
// the word the character stands in (offerToRemember), so that it is not asked again.
class ChoosePinyinDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoosePinyinDialog)

public:
    static constexpr int kCountdownSeconds = 6;

    // The readings are shown in the pinyin style; the answer is the reading as given.
    ChoosePinyinDialog(QChar character, const QStringList &readings, const QString &before, const QString &after,
                       QWidget *parent = nullptr, PinyinStyle style = {});
    ~ChoosePinyinDialog() override;

    // The reading chosen, by click or countdown; nothing after 中止识别.
    std::optional<QString> answer() const { return m_answer; }

    // Shows the box that remembers the answer for word ("银行", or the character alone).
    void offerToRemember(const QString &word);
    // Whether the box was ticked when the answer was given.
    bool rememberAnswer() const;

signals:
    void automaticRecognitionChosen(); // 使用智能识别 ticked
    void abortRequested(); // 中止识别 pressed

public slots:
    // One second of the countdown (the dialog's timer calls it).
    void tick();
    // The close box and Esc.
    void reject() override;

private:
    void choose(const QString &reading);

    QStringList m_readings;
    std::optional<QString> m_answer;
    int m_secondsLeft = kCountdownSeconds;
    bool m_aborted = false;
    QTimer *m_timer;
    QLabel *m_secondsLabel;
    QLabel *m_countdownText;
    QCheckBox *m_remember; // 记住读音, hidden until offered
};
