#pragma once

#include <QMenu>

// The output menu shuchu that 输出 (Command18) pops up at the pointer, its four entries in
// this order: wenben 输出为文本文件(*.txt), rtf 输出为文本文件(*.rtf), doc 输出为word文件(*.doc),
// htm 输出为htm文件(*.htm). Whatever page is showing, the exports take the conversion
// page's boxes.
class OutputMenu final : public QMenu
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OutputMenu)

public:
    explicit OutputMenu(QWidget *parent = nullptr);

    QAction *textEntry() const { return m_wenben; }
    QAction *rtfEntry() const { return m_rtf; }
    QAction *wordEntry() const { return m_doc; }
    QAction *htmlEntry() const { return m_htm; }

    // Opens at the pointer, as a click of 输出 does.
    void popUpAtPointer();

private:
    QAction *m_wenben = nullptr; // wenben
    QAction *m_rtf = nullptr; // rtf
    QAction *m_doc = nullptr; // doc
    QAction *m_htm = nullptr; // htm
};
