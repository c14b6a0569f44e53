#pragma once

#include <QGroupBox>

#include "core/window/PinyinInputPageLayout.h"
#include "gui/shell/ShellPage.h"

class QPushButton;
class QTextEdit;
class Twips;

// The pinyin input page Frame8: the box text3, in which tone digits become tone marks
// as they are typed, and the help button Command12, which asks for the input help.
class PinyinInputPage final : public QGroupBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinyinInputPage)

public:
    explicit PinyinInputPage(const Twips &twips, QWidget *parent = nullptr);

    QTextEdit &inputBox() const { return *m_inputBox; }
    // The page as the window shows it: 拼音输入, 导入 fills text3.
    ShellPage shellPage();

signals:
    // Command12 help.
    void helpRequested();

protected:
    bool event(QEvent *event) override;

private:
    void applyGeometry();

    const Twips &m_twips;
    PinyinInputPageGeometry m_geometry = PinyinInputPageGeometry::design();
    QTextEdit *m_inputBox = nullptr; // text3
    QPushButton *m_helpButton = nullptr; // Command12 help
};
