#include "gui/shell/PlainTextBox.h"

#include <QTextEdit>

#include "gui/shell/DesignFonts.h"

QTextEdit *newPlainTextBox(const char *objectName, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    setUpPlainTextBox(*box, objectName);
    return box;
}

void setUpPlainTextBox(QTextEdit &box, const char *objectName)
{
    box.setObjectName(QLatin1String(objectName));
    box.setAcceptRichText(false);
    box.setFont(DesignFonts::song(12));
}
