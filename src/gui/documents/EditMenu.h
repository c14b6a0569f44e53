#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QTextEdit;
class QWidget;

// The edit menu kj the text boxes pop up with the right mouse button: 撤销, 重做, 复制,
// 剪切, 粘贴, 全选 (each with its key shown) and (for the Chinese box only) 将半角转为全角,
// which turns the half-width characters of the whole Chinese box into their full-width
// forms as one edit that 撤销 takes back.
class EditMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditMenu)

public:
    EditMenu(QTextEdit &chineseBox, QWidget *parent);

    // Pops up at the pointer for the box just right-clicked: 复制 and 剪切 only with a
    // selection, the full-width command only for the Chinese box.
    void popUpFor(QTextEdit &box, QPoint globalPosition);
    // Opens on the right button's release over the box (the pinyin input and learning
    // boxes; the Chinese box comes through its pop-up handling).
    void attachTo(QTextEdit &box);

    QMenu &menu() const { return *m_menu; }

public slots:
    void toFullWidth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepareFor(QTextEdit &box);

    QTextEdit &m_chineseBox;
    QMenu *m_menu;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_copy;
    QAction *m_cut;
    QAction *m_paste;
    QAction *m_selectAll;
    QAction *m_separator;
    QAction *m_fullWidth;
    QPointer<QTextEdit> m_target;
};
