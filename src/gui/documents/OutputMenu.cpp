#include "gui/documents/OutputMenu.h"

#include <QCursor>

namespace {

QAction *addEntry(QMenu &menu, const char *name, const QString &caption)
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

OutputMenu::OutputMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("shuchu"));
    m_wenben = addEntry(*this, "wenben", QStringLiteral("输出为文本文件(*.txt)"));
    m_rtf = addEntry(*this, "rtf", QStringLiteral("输出为文本文件(*.rtf)"));
    m_doc = addEntry(*this, "doc", QStringLiteral("输出为word文件(*.doc)"));
    m_htm = addEntry(*this, "htm", QStringLiteral("输出为htm文件(*.htm)"));
}

void OutputMenu::popUpAtPointer()
{
    popup(QCursor::pos());
}
