/*
 * Builds one context menu shared by several text boxes and points it at whichever box asked last.
 * prepareFor stores that box in m_target and sets each entry's state from it, and the action
 * handlers forward to m_target. Boxes given to attachTo reach popUpFor through the event filter on
 * their viewport. The full-width entry always edits the Chinese box passed to the constructor.
 */
#include "gui/documents/EditMenu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/text/FullWidth.h"

EditMenu::EditMenu(QTextEdit &chineseBox, QWidget *parent)
    : QObject(parent)
    , m_chineseBox(chineseBox)
    , m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("kj"));
    // The box's own keys, shown beside the entries as a desktop program shows them.
    m_undo = m_menu->addAction(QStringLiteral("撤销(&U)"));
    m_undo->setObjectName(QStringLiteral("undo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = m_menu->addAction(QStringLiteral("重做(&R)"));
    m_redo->setObjectName(QStringLiteral("redo"));
    m_redo->setShortcut(QKeySequence::Redo);
    m_menu->addSeparator();
    m_copy = m_menu->addAction(QStringLiteral("复制(&C)"));
    m_copy->setObjectName(QStringLiteral("copy"));
    m_cut = m_menu->addAction(QStringLiteral("剪切(&T)"));
    m_cut->setObjectName(QStringLiteral("cut"));
    m_paste = m_menu->addAction(QStringLiteral("粘贴(&P)"));
    m_paste->setObjectName(QStringLiteral("paste"));
    m_selectAll = m_menu->addAction(QStringLiteral("全选(&A)"));
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_cut->setShortcut(QKeySequence::Cut);
    m_paste->setShortcut(QKeySequence::Paste);
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    // Shown only: the keys reach the box that has the focus, which handles them itself.
    for (QAction *action : {m_undo, m_redo, m_copy, m_cut, m_paste, m_selectAll})
        action->setShortcutContext(Qt::WidgetShortcut);
    m_separator = m_menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("line5"));
    m_fullWidth = m_menu->addAction(QStringLiteral("将半角转为全角"));
    m_fullWidth->setObjectName(QStringLiteral("bjtoqj"));

    // The box just right-clicked does the work.
    connect(m_undo, &QAction::triggered, this, [this] {
        // m_target is a QPointer, so a box destroyed after the menu opened reads as null and the
        // entry does nothing.
        if (m_target)
            m_target->undo();
    });
    connect(m_redo, &QAction::triggered, this, [this] {
        if (m_target)
            m_target->redo();
    });
    connect(m_selectAll, &QAction::triggered, this, [this] {
        if (m_target)
            m_target->selectAll();
    });
    connect(m_copy, &QAction::triggered, this, [this] {
        if (m_target)
            m_target->copy();
    });
    connect(m_cut, &QAction::triggered, this, [this] {
        if (m_target)
            m_target->cut();
    });
    connect(m_paste, &QAction::triggered, this, [this] {
        if (m_target)
            m_target->paste();
    });
    // This acts on the Chinese box, not m_target; prepareFor shows the entry only when that box is
    // the target.
    connect(m_fullWidth, &QAction::triggered, this, &EditMenu::toFullWidth);
}

void EditMenu::popUpFor(QTextEdit &box, QPoint globalPosition)
{
    prepareFor(box);
    m_menu->popup(globalPosition);
}

void EditMenu::attachTo(QTextEdit &box)
{
    // The box's own context menu is turned off so that only this menu opens.
    box.setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events arrive at the viewport, so eventFilter finds the box as the watched object's
    // parent.
    box.viewport()->installEventFilter(this);
}

void EditMenu::toFullWidth()
{
    // The whole box, not the selection, as one edit that 撤销 takes back; each character
    // keeps its format. The change converts again in automatic mode.
    QTextDocument &document = *m_chineseBox.document();
    const QString text = document.toRawText(); // one character per position
    const QString full = ::toFullWidth(text);
    // With nothing to replace, returning here adds no empty step to the undo history.
    if (full == text)
        return;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Each replacement swaps one character for one, so the document keeps its length and position
    // i still matches text[i] and full[i]. If only position 3 differs, the single character at
    // 3..4 is replaced and every other run keeps its text and format.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == full[i])
            continue;
        cursor.setPosition(int(i));
        cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
        // The format of the character before the position: the one replaced.
        cursor.insertText(QString(full[i]), cursor.charFormat());
    }
    cursor.endEditBlock();
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *box = qobject_cast<QTextEdit *>(watched->parent());
        if (box && mouse->button() == Qt::RightButton) {
            // Focus moves first, so the box that gets the menu is also the one the shown keys
            // reach.
            box->setFocus();
            popUpFor(*box, mouse->globalPosition().toPoint());
        }
    }
    // The release is passed on rather than swallowed, so the box still sees it.
    return QObject::eventFilter(watched, event);
}

void EditMenu::prepareFor(QTextEdit &box)
{
    m_target = &box;
    const bool selection = box.textCursor().hasSelection();
    // A read-only box gets no undo or redo even when it has history; 全选 needs some text, and 复制
    // and 剪切 need a selection.
    m_undo->setEnabled(!box.isReadOnly() && box.document()->isUndoAvailable());
    m_redo->setEnabled(!box.isReadOnly() && box.document()->isRedoAvailable());
    m_selectAll->setEnabled(!box.document()->isEmpty());
    m_copy->setEnabled(selection);
    m_cut->setEnabled(selection);
    m_paste->setEnabled(true);
    const bool chinese = &box == &m_chineseBox;
    m_separator->setVisible(chinese);
    m_fullWidth->setVisible(chinese);
}
