#include "gui/documents/OutputMenu.h"

#include <QCursor>
#include <QKeySequence>

OutputMenu::OutputMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("shuchu"));
    for (const DocumentFormat &format : DocumentFormats::all()) {
        QAction *action = addAction(format.caption());
        action->setObjectName(QLatin1String(format.menuObjectName));
        action->setData(int(format.id));
        // Ctrl+S saves the pinyin as text; the window takes the entry in too, so that the
        // key works while the menu is closed.
        if (format.id == DocumentFormatId::Text)
            action->setShortcut(QKeySequence::Save);
        const DocumentFormatId id = format.id;
        connect(action, &QAction::triggered, this, [this, id] { emit formatChosen(id); });
    }
}

QAction *OutputMenu::entry(DocumentFormatId format) const
{
    for (QAction *action : actions())
        if (action->data().toInt() == int(format))
            return action;
    return nullptr;
}

void OutputMenu::popUpAtPointer()
{
    popup(QCursor::pos());
}
