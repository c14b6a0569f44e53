#include "gui/documents/EditMenu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTextEdit>

#include "core/text/FullWidth.h"

EditMenu::EditMenu(QTextEdit &chineseBox, QWidget *parent)
    : QObject(parent)
    , m_chineseBox(chineseBox)
    , m_menu(new QMenu(parent))
{
    m_menu->setObjectName(QStringLiteral("kj"));
    m_copy = m_menu->addAction(QStringLiteral("复制(&C)"));
    m_copy->setObjectName(QStringLiteral("copy"));
    m_cut = m_menu->addAction(QStringLiteral("剪切(&T)"));
    m_cut->setObjectName(QStringLiteral("cut"));
    m_paste = m_menu->addAction(QStringLiteral("粘贴(&P)"));
    m_paste->setObjectName(QStringLiteral("paste"));
    m_separator = m_menu->addSeparator();
    m_separator->setObjectName(QStringLiteral("line5"));
    m_fullWidth = m_menu->addAction(QStringLiteral("将半角转为全角"));
    m_fullWidth->setObjectName(QStringLiteral("bjtoqj"));

    // The box just right-clicked does the work.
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
    connect(m_fullWidth, &QAction::triggered, this, &EditMenu::toFullWidth);
}

void EditMenu::popUpFor(QTextEdit &box, QPoint globalPosition)
{
    prepareFor(box);
    m_menu->popup(globalPosition);
}

void EditMenu::attachTo(QTextEdit &box)
{
    box.setContextMenuPolicy(Qt::NoContextMenu);
    box.viewport()->installEventFilter(this);
}

void EditMenu::toFullWidth()
{
    // The whole box, not the selection; the change converts again in automatic mode.
    m_chineseBox.setPlainText(::toFullWidth(m_chineseBox.toPlainText()));
}

bool EditMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *box = qobject_cast<QTextEdit *>(watched->parent());
        if (box && mouse->button() == Qt::RightButton) {
            box->setFocus();
            popUpFor(*box, mouse->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

void EditMenu::prepareFor(QTextEdit &box)
{
    m_target = &box;
    const bool selection = box.textCursor().hasSelection();
    m_copy->setEnabled(selection);
    m_cut->setEnabled(selection);
    m_paste->setEnabled(true);
    const bool chinese = &box == &m_chineseBox;
    m_separator->setVisible(chinese);
    m_fullWidth->setVisible(chinese);
}
