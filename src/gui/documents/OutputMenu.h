#pragma once

#include <QMenu>

#include "core/documents/DocumentFormats.h"

// The output menu shuchu that 输出 (Command18) pops up at the pointer: an entry for each
// format of the table, in its order (wenben 输出为文本文件(*.txt), rtf 输出为文本文件(*.rtf),
// doc 输出为word文件(*.doc), htm 输出为htm文件(*.htm)). Whatever page is showing, the
// exports take the conversion page's boxes.
class OutputMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutputMenu)

public:
    explicit OutputMenu(QWidget *parent = nullptr);

    QAction *entry(DocumentFormatId format) const;

    // Opens at the pointer, as a click of 输出 does.
    void popUpAtPointer();

signals:
    void formatChosen(DocumentFormatId format);
};
