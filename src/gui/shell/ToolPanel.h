#pragma once

#include <array>

#include <QFrame>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTimer;
class Twips;

// The floating tool panel Frame23 that drops down under the 选项 button and lies over
// the page: 转换, 清除, 朗读, 停, 帮, ×, the layout buttons Option5_0 … Option5_3, the mode
// buttons Option1 (自动) and Option2 (手动) and 顶层显示 (Check2). The conversion, speech
// and clearing behind its buttons belong to their own parts of the program, which are
// handed the buttons through controls(); the panel itself only shows, hides and counts
// idle ticks.
//
// IdleTicks is shared with the reading pop-up of the Chinese box, whose own timer also
// advances it. Timer3 adds one every second; at 7 the panel hides, the timer stops and
// the count starts again from 0. Using one of the panel's controls sets the count to 1,
// which restarts the countdown; 选项 and × leave it alone, so a panel opened again soon
// after × may hide sooner than seven seconds later.
class ToolPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolPanel)

public:
    struct Controls
    {
        QPushButton *convert = nullptr; // Command4 转换
        QPushButton *clear = nullptr; // Command13 清除
        QPushButton *readAloud = nullptr; // Command2 朗读
        QPushButton *stopReading = nullptr; // Command14 停
        QPushButton *speechHelp = nullptr; // Command8 帮
        QPushButton *close = nullptr; // Command15 ×
        std::array<QRadioButton *, 4> layouts {}; // Option5_0 … Option5_3, in the order of Layout
        QRadioButton *automatic = nullptr; // Option1 自动
        QRadioButton *manual = nullptr; // Option2 手动
        QCheckBox *onTop = nullptr; // Check2 顶层显示
    };

    ToolPanel(const Twips &twips, QWidget *parent);

    const Controls &controls() const { return m_controls; }

    // A 16-bit counter, as the pop-up expects it.
    int idleTicks() const { return m_idleTicks; }
    void setIdleTicks(int ticks);

    QTimer &timer() const { return *m_timer; }

public slots:
    // 选项: shows a hidden panel (and starts Timer3), hides a shown one.
    void toggle();
    // ×: hides the panel; Timer3 keeps running.
    void hidePanel();
    // One tick of Timer3.
    void tick();

private:
    Controls m_controls;
    QTimer *m_timer;
    qint16 m_idleTicks = 0;
};
