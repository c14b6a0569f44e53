#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "core/conversion/ConversionModes.h"
#include "core/documents/DocumentFormats.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/shell/TaskControls.h"
#include "gui/shell/WindowDialogs.h"

class Dictionary;
class DocumentFileCommands;
class IniFile;
class MessageBoxes;
class QTextEdit;
class UrlOpener;

// The formats of the output menu made of the Chinese text Text1 of the conversion page,
// as it stands when the export starts, walked afresh (DocumentExport), with the progress
// strip and 停止 live meanwhile; exportDocument() also hands the formats saved from the
// pinyin box to the file commands. Where a format's document goes is its place:
//
//   PageDialog       (htm) Form15 (ReleaseTopmost first); 取消 ends there. The page is
//                    written with QSaveFile (a failed write says so and leaves the old file
//                    whole), then the program offers to open it. 停止 writes nothing and
//                    says nothing. Form15's name box is empty afterwards.
//   DocumentsFolder  (doc) an empty Text1 gets 请先输入汉字！; a bad [拼音输出] size or
//                    spacing gets a message naming the key, before anything is walked. The
//                    document is a new file in the documents folder (音韵星导出文档.docx,
//                    then (2) …, never replacing one), opened with the desktop's program
//                    for .docx; then the 完成 message names it. The main window stays as
//                    it is. Stopped half-way, the document of the text walked so far is
//                    saved and opened, without message. Where no program opens it, a
//                    message says where the file is (stopped half-way too).
//
// One export runs at a time: asked for again during its walk, nothing happens. Closing
// the main window during a walk abandons it: no file, no message.
class DocumentExportCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentExportCommands)

public:
    struct Services
    {
        WindowDialogs &dialogs;
        TaskControls task;
        QTextEdit &chineseBox; // Text1
        const Dictionary &dictionary;
        IniFile &settings; // option.ini, [拼音输出]
        MessageBoxes &messageBoxes;
        UrlOpener &urlOpener;
        DocumentFileCommands &files; // the save dialog, Form15 and the folder they open in
        const PinyinStyle *pinyinStyle = nullptr; // of the page and the document; none: the tables'
    };

    // The name of a document in the documents folder, before its suffix.
    static constexpr const char16_t *kDocumentBaseName = u"音韵星导出文档";

    explicit DocumentExportCommands(const Services &services, QObject *parent = nullptr);

    // Returns whether a document was written (also one stopped half-way that is kept).
    bool exportDocument(const DocumentFormat &format);

    bool isRunning() const { return m_running; }
    GuiExportHost &host() { return m_host; }
    // Where documents of the DocumentsFolder place go; by default the user's documents folder.
    QString documentsFolder() const;
    void setDocumentsFolder(const QString &folder) { m_documentsFolder = folder; }
    // The modes whose user readings the walks read before the tables (none: the tables only).
    void setModes(const ConversionSettings *modes) { m_modes = modes; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class WalkEnd { Finished, Stopped, Abandoned };
    class Walk;

    bool exportThroughPageDialog(const DocumentFormat &format);
    bool exportIntoDocumentsFolder(const DocumentFormat &format);
    DocumentContent content(const QString &text);
    QString input() const;
    void saveFailed(const QString &path, const QString &reason);

    Services m_services;
    QWidget *m_window; // the main window, whose closing abandons a walk
    QString m_documentsFolder;
    GuiExportHost m_host; // picProgress, picFill, Command3 停止
    bool m_running = false;
    bool m_abandoned = false;
    const ConversionSettings *m_modes = nullptr;
    // The user readings of the running walk, kept alive should they change meanwhile.
    std::shared_ptr<const UserReadings> m_walkReadings;
};
