/*
 * Runs the main window's file dialogs and passes their results to the import and save helpers.
 * Each dialog opens in startFolder(), and each accepted one stores its folder in m_lastFolder,
 * which the text and HTML dialogs share. m_importing turns away an import asked for while another
 * runs.
 */
#include "gui/documents/DocumentFileCommands.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "gui/documents/GuiExportHost.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/ImportIntoPage.h"
#include "gui/documents/PinyinBoxContent.h"
#include "gui/documents/SavePinyinFile.h"
#include "gui/documents/SystemVolumes.h"
#include "gui/documents/TextFileDialog.h"
#include "gui/shell/WindowDialogs.h"

DocumentFileCommands::DocumentFileCommands(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_volumes(services.volumes)
{
    if (!m_volumes) {
        m_systemVolumes = std::make_unique<SystemVolumes>();
        m_volumes = m_systemVolumes.get();
    }
}

DocumentFileCommands::~DocumentFileCommands()
{
    // The QPointer is null once the parent window has destroyed the dialog, and deleting null does
    // nothing.
    delete m_htmlDialog.data();
}

QString DocumentFileCommands::startFolder() const
{
    // A remembered folder that has since been removed falls back to the home folder.
    if (!m_lastFolder.isEmpty() && QDir(m_lastFolder).exists())
        return m_lastFolder;
    return QDir::homePath();
}

bool DocumentFileCommands::import(const TextFileDialog::Setup &setup, QTextEdit &box)
{
    TextFileDialog dialog(setup, startFolder(), *m_volumes, m_services.messageBoxes, m_services.dialogs.window());
    if (m_services.dialogs.runDialog(dialog) != QDialog::Accepted)
        return false;
    // The folder is stored before the import, so the next dialog opens here even when the import
    // fails.
    m_lastFolder = dialog.folder();
    return importFile(dialog.path(), box);
}

bool DocumentFileCommands::importFile(const QString &path, QTextEdit &box)
{
    const TaskControls &task = m_services.task;
    if (!task.progressStrip)
        return importIntoPage(path, box, m_services.messageBoxes, m_services.dialogs.window());
    // A second call while an import is still in progress returns false and leaves its box alone.
    if (m_importing)
        return false;
    m_importing = true;
    GuiExportHost host({task.progressStrip, task.progressFill, task.stopButton});
    const QMetaObject::Connection stop =
        connect(task.stopButton, &QAbstractButton::clicked, this, [&host] { host.stop(); });
    const bool imported = importIntoPage(path, box, m_services.messageBoxes, m_services.dialogs.window(), &host);
    disconnect(stop);
    m_importing = false;
    return imported;
}

bool DocumentFileCommands::importInto(QTextEdit &box)
{
    return import(TextFileDialog::Setup::import(), box);
}

bool DocumentFileCommands::importWithDesignTexts(QTextEdit &box)
{
    return import(TextFileDialog::Setup::designTexts(), box);
}

bool DocumentFileCommands::savePinyin(const DocumentFormat &entry)
{
    TextFileDialog dialog(TextFileDialog::Setup::save(entry.id), startFolder(), *m_volumes, m_services.messageBoxes,
                          m_services.dialogs.window());
    dialog.setEncoding(TextFile::choiceOfName(m_services.settings.read(Settings::textEncoding)));
    if (m_services.dialogs.runDialog(dialog) != QDialog::Accepted)
        return false;
    m_lastFolder = dialog.folder();
    // The encoding is written back only when the dialog offered one, so a save without that choice
    // keeps the stored encoding.
    if (dialog.offersEncoding())
        m_services.settings.write(Settings::textEncoding, TextFile::choiceName(dialog.encoding()));
    // Without a layout function, the pinyin box is read as full pinyin.
    const PinyinBoxContent pinyin(m_services.pinyinBox,
                                  m_services.pinyinLayout ? m_services.pinyinLayout() : Layout::FullPinyin);
    return savePinyinFile(pinyin, dialog.path(), entry, dialog.encoding(), m_services.messageBoxes,
                          m_services.dialogs.window());
}

HtmlFileDialog &DocumentFileCommands::htmlFileDialog()
{
    // The dialog is made on first use and then reused; it gets the start folder current at that
    // first call only.
    if (!m_htmlDialog)
        m_htmlDialog =
            new HtmlFileDialog(startFolder(), *m_volumes, m_services.messageBoxes, m_services.dialogs.window());
    return *m_htmlDialog;
}
