#include "gui/shell/PlainTextBox.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

#include "gui/shell/DesignFonts.h"

namespace {

template <typename Box> void setUpBox(Box &box, const char *objectName)
{
    box.setObjectName(QLatin1String(objectName));
    box.setFont(DesignFonts::song(12));
    // Chinese and pinyin run left to right. Left to find out, the box would look at the
    // text of every line after an edit for its direction: a keystroke in the middle of a
    // long text would read all of the text below it.
    QTextOption option = box.document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    box.document()->setDefaultTextOption(option);
}

} // namespace

QTextEdit *newPlainTextBox(const char *objectName, QWidget *parent)
{
    auto *box = new QTextEdit(parent);
    setUpPlainTextBox(*box, objectName);
    return box;
}

void setUpPlainTextBox(QTextEdit &box, const char *objectName)
{
    box.setAcceptRichText(false);
    setUpBox(box, objectName);
}

void setUpPlainTextBox(QPlainTextEdit &box, const char *objectName)
{
    setUpBox(box, objectName);
}
