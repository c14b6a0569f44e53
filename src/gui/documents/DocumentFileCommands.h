#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

#include "core/conversion/Layout.h"
#include "core/documents/DocumentFormats.h"
#include "gui/documents/TextFileDialog.h"
#include "gui/shell/TaskControls.h"

class HtmlFileDialog;
class IniFile;
class MessageBoxes;
class QDialog;
class QPlainTextEdit;
class QTextEdit;
class QWidget;
class SystemVolumes;
class Volumes;
class WindowDialogs;

// The file commands of the main window, with the two file dialogs:
//   导入 (Command70)           importInto(box of the page showing): Form9 set up for the
//                              import, then ImportIntoPage
//   the test page's 导入文本    importWithDesignTexts(its box): Form9 as designed, the same
//   输出 → wenben / rtf        savePinyin(format): Form9 set up for saving, then
//                              SavePinyinFile with the pinyin box in the layout that
//                              filled it; a text file in the encoding chosen in the
//                              dialog, which [文本输出] 编码 remembers for the next save
//   the HTML export            htmlFileDialog(): Form15, made once and kept
// Every dialog runs through the main window's runDialog (ReleaseTopmost, the skin, the
// DialogRunner). The dialogs open in the folder last confirmed in either of them, at
// first in the home folder.
class DocumentFileCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentFileCommands)

public:
    struct Services
    {
        WindowDialogs &dialogs; // runs the dialogs; the window is their parent
        MessageBoxes &messageBoxes;
        QPlainTextEdit &pinyinBox; // text2
        IniFile &settings; // option.ini, [文本输出]
        // The layout of the conversion whose output the pinyin box holds.
        std::function<Layout()> pinyinLayout;
        const Volumes *volumes = nullptr; // none: the system's
        TaskControls task = {}; // the strip and 停止 an import shows; none: it shows nothing
    };

    explicit DocumentFileCommands(const Services &services, QObject *parent = nullptr);
    ~DocumentFileCommands() override;

    // Returns whether a file was loaded or written.
    bool importInto(QTextEdit &box);
    bool importWithDesignTexts(QTextEdit &box);
    // The file into the box without a dialog (a file named at start): read on a thread of
    // its own while the window shows the strip and answers 停止, which leaves the box as it
    // was. One import runs at a time; another asked meanwhile does nothing.
    bool importFile(const QString &path, QTextEdit &box);
    bool savePinyin(const DocumentFormat &entry);

    HtmlFileDialog &htmlFileDialog();
    // Where the next dialog opens.
    QString startFolder() const;
    // The HTML export tells where it saved.
    void rememberFolder(const QString &folder) { m_lastFolder = folder; }

private:
    bool import(const TextFileDialog::Setup &setup, QTextEdit &box);

    Services m_services;
    const Volumes *m_volumes;
    std::unique_ptr<SystemVolumes> m_systemVolumes;
    QString m_lastFolder;
    QPointer<HtmlFileDialog> m_htmlDialog;
    bool m_importing = false;
};
