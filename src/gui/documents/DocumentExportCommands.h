#pragma once

#include <QObject>
#include <QString>

#include "gui/documents/GuiExportHost.h"

class Dictionary;
class DocumentFileCommands;
class IniFile;
class MainWindow;
class MessageBoxes;
class QTextEdit;
class UrlOpener;

// The htm and doc entries of the output menu shuchu: the Chinese box Text1 of the
// conversion page, as it stands when the export starts, walked afresh into a web page or a
// Word document (DocumentExport), with the progress strip and 停止 live meanwhile.
//
//   htm   Form15 (ReleaseTopmost first); 取消 ends there. The page is written with
//         QSaveFile (a failed write says so and leaves the old file whole), then the
//         program offers to open it. 停止 writes nothing and says nothing. Form15's name
//         box is empty afterwards.
//   doc   an empty Text1 gets 请先输入汉字！; a bad [拼音输出] size or spacing gets a
//         message naming the key, before anything is walked. The .docx is a new file in
//         the documents folder (音韵星导出文档.docx, then (2) …, never replacing one),
//         opened with the desktop's handler; then the 完成 message names it and the main
//         window minimises. Stopped half-way, the document of the text walked so far is
//         saved and opened, without message.
//
// One export runs at a time: asked for again during its walk, nothing happens. Closing
// the main window during a walk abandons it: no file, no message.
class DocumentExportCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentExportCommands)

public:
    struct Wiring
    {
        const Dictionary *dictionary = nullptr;
        IniFile *settings = nullptr; // option.ini, [拼音输出]
        MessageBoxes *messageBoxes = nullptr;
        UrlOpener *urlOpener = nullptr;
        DocumentFileCommands *files = nullptr; // Form15 and the folder the dialogs open in
        QString documentsFolder; // where the Word documents go; empty: the user's documents folder
    };

    static constexpr const char *kWordFileName = "音韵星导出文档.docx";

    DocumentExportCommands(MainWindow &window, Wiring wiring, QObject *parent = nullptr);

    // htm: returns whether the page was written.
    bool exportHtmlPage();
    // doc: returns whether a document was written (also one stopped half-way).
    bool exportWordDocument();

    bool isRunning() const { return m_running; }
    GuiExportHost &host() { return m_host; }
    QString documentsFolder() const;
    void setDocumentsFolder(const QString &folder) { m_wiring.documentsFolder = folder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class WalkEnd { Finished, Stopped, Abandoned };
    class Walk;

    QString input() const;
    void saveFailed(const QString &path, const QString &reason);

    MainWindow &m_window;
    Wiring m_wiring;
    QTextEdit *m_chineseBox = nullptr; // Text1
    GuiExportHost m_host; // picProgress, picFill, Command3 停止
    bool m_running = false;
    bool m_abandoned = false;
};
