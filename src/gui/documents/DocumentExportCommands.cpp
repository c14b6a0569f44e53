#include "gui/documents/DocumentExportCommands.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>

#include "core/documents/HtmlPageWriter.h"
#include "core/documents/WordDocumentSettings.h"
#include "core/text/TextDecoding.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/SaveAsNewFile.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/UrlOpener.h"

// One walk of an export: the strip and 停止 show and 停止 stops this walk; afterwards the
// strip, 停止 and its other work (stopping a conversion) are as they were.
class DocumentExportCommands::Walk final
{
public:
    explicit Walk(DocumentExportCommands &commands)
        : m_commands(commands)
    {
        m_commands.m_running = true;
        m_commands.m_abandoned = false;
        m_commands.m_host.begin();
        GuiExportHost *host = &m_commands.m_host;
        m_stop = QObject::connect(m_commands.m_services.task.stopButton, &QAbstractButton::clicked, &m_commands,
                                  [host] { host->stop(); });
    }
    ~Walk()
    {
        QObject::disconnect(m_stop);
        m_commands.m_host.end();
        m_commands.m_running = false;
    }
    Q_DISABLE_COPY_MOVE(Walk)

    WalkEnd end() const
    {
        if (m_commands.m_abandoned)
            return WalkEnd::Abandoned;
        return m_commands.m_host.isStopped() ? WalkEnd::Stopped : WalkEnd::Finished;
    }

private:
    DocumentExportCommands &m_commands;
    QMetaObject::Connection m_stop;
};

DocumentExportCommands::DocumentExportCommands(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_window(services.dialogs.window())
    , m_host({services.task.progressStrip, services.task.progressFill, services.task.stopButton})
{
    m_window->installEventFilter(this);
}

bool DocumentExportCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the window ends a walk that is letting events run; nothing is saved after it.
    // Compared with the pointer kept at construction: during the window's destruction
    // its interfaces can no longer be called.
    if (watched == m_window && event->type() == QEvent::Close && m_running) {
        m_abandoned = true;
        m_host.stop();
    }
    return QObject::eventFilter(watched, event);
}

QString DocumentExportCommands::input() const
{
    // Line breaks as CR LF: the walk makes a row break of the CR and a cell of the LF.
    return TextDecoding::withCrLf(m_services.chineseBox.toPlainText());
}

DocumentContent DocumentExportCommands::content(const QString &text)
{
    DocumentContent content;
    content.chinese = text;
    content.dictionary = &m_services.dictionary;
    m_walkReadings = m_modes ? m_modes->userReadings : nullptr;
    content.userReadings = m_walkReadings.get();
    content.host = &m_host;
    if (m_services.pinyinStyle)
        content.style = *m_services.pinyinStyle;
    return content;
}

QString DocumentExportCommands::documentsFolder() const
{
    if (!m_documentsFolder.isEmpty())
        return m_documentsFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void DocumentExportCommands::saveFailed(const QString &path, const QString &reason)
{
    m_services.messageBoxes.show(m_services.dialogs.window(), QStringLiteral("错误"),
                                 QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason),
                                 MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
}

bool DocumentExportCommands::exportDocument(const DocumentFormat &format)
{
    // The pinyin box is saved at any time; a walk of the Chinese text runs once at a time.
    if (format.source == DocumentSource::Chinese && m_running)
        return false;
    switch (format.place) {
    case DocumentPlace::ChosenFile:
        return m_services.files.savePinyin(format);
    case DocumentPlace::PageDialog:
        return exportThroughPageDialog(format);
    case DocumentPlace::DocumentsFolder:
        return exportIntoDocumentsFolder(format);
    }
    return false;
}

bool DocumentExportCommands::exportThroughPageDialog(const DocumentFormat &format)
{
    HtmlFileDialog &dialog = m_services.files.htmlFileDialog();
    // runDialog releases always-on-top first. A declined overwrite leaves the dialog open
    // with "false" in Label2 until the user saves again or gives up.
    if (m_services.dialogs.runDialog(dialog) != QDialog::Accepted || !dialog.confirmed() || dialog.path().isEmpty())
        return false;
    const QString path = dialog.path();
    m_services.files.rememberFolder(QFileInfo(path).absolutePath());

    // The page goes into its file as it is made (it is some forty times the text), beside
    // the old file until everything is there: 停止 or a failure leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        saveFailed(path, file.errorString());
        dialog.clearName();
        return false;
    }
    WrittenDocument page;
    WalkEnd end = WalkEnd::Finished;
    {
        const QString text = input();
        DocumentContent walkedContent = content(text);
        walkedContent.perRow = HtmlPageWriter::perRowNumber(dialog.perRowText());
        Walk walk(*this);
        page = format.write(walkedContent, file);
        end = walk.end();
    }
    bool written = false;
    if (page.outcome == DocumentExport::Outcome::Failed) {
        const QString reason = file.errorString();
        file.cancelWriting();
        saveFailed(path, reason);
    } else if (!page.ok() || end != WalkEnd::Finished) {
        file.cancelWriting();
    } else if (!file.commit()) {
        saveFailed(path, file.errorString());
    } else {
        written = true;
        const auto answer =
            m_services.messageBoxes.show(m_services.dialogs.window(), QStringLiteral("拼音输出"),
                                         QStringLiteral("音韵星已为你将拼音成功输出到：%1！你现在要打开此文件吗?")
                                             .arg(QDir::toNativeSeparators(path)),
                                         MessageBoxes::Icon::Warning, MessageBoxes::Buttons::OkCancel);
        if (answer == MessageBoxes::Answer::Ok)
            m_services.urlOpener.open(QUrl::fromLocalFile(path));
    }
    dialog.clearName();
    return written;
}

bool DocumentExportCommands::exportIntoDocumentsFolder(const DocumentFormat &format)
{
    QWidget *window = m_services.dialogs.window();
    const QString text = input();
    if (text.isEmpty()) {
        m_services.messageBoxes.show(window, QStringLiteral("错误"), QStringLiteral("请先输入汉字！"),
                                     MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        m_services.chineseBox.setFocus();
        return false;
    }
    DocumentContent walkedContent = content(text);
    if (format.settings == DocumentSettingsKind::WordDocument) {
        // Checked before anything is walked: a bad size or spacing would otherwise show only
        // in a document that Word or LibreOffice cannot lay out.
        WordDocumentSettings::Problem problem;
        const std::optional<WordDocumentSettings> settings =
            WordDocumentSettings::fromTexts(WordDocumentSettings::Texts::read(m_services.settings), problem);
        if (!settings) {
            m_services.messageBoxes.show(window, QStringLiteral("错误"), problem.message(), MessageBoxes::Icon::Error,
                                         MessageBoxes::Buttons::Ok);
            return false;
        }
        walkedContent.word = *settings;
    }

    QBuffer document;
    document.open(QIODevice::WriteOnly);
    bool made = false;
    WalkEnd end = WalkEnd::Finished;
    {
        Walk walk(*this);
        made = format.write(walkedContent, document).ok();
        end = walk.end();
    }
    if (end == WalkEnd::Abandoned)
        return false;
    const QString folder = documentsFolder();
    const QString fileName = QString::fromUtf16(kDocumentBaseName) + QLatin1Char('.') + format.fileSuffix();
    if (!made || document.data().isEmpty()) {
        saveFailed(QDir(folder).filePath(fileName), QStringLiteral("内存不足，无法生成文档"));
        return false;
    }
    const SavedNewFile saved = saveAsNewFile(folder, fileName, document.data());
    if (!saved.ok()) {
        saveFailed(saved.path, saved.error);
        return false;
    }
    // The main window stays as it is: the document opens in a window of its own.
    const bool opened = m_services.urlOpener.open(QUrl::fromLocalFile(saved.path));
    const QString shownPath = QDir::toNativeSeparators(saved.path);
    if (!opened) {
        m_services.messageBoxes.show(
            window, QStringLiteral("完成"),
            QStringLiteral("音韵星已为你将拼音转换至Word文档“%1”中。系统中没有打开 .docx 文件的程序，"
                           "请用 LibreOffice Writer 或 Word 打开它进行编辑！")
                .arg(shownPath),
            MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
        return true;
    }
    if (end == WalkEnd::Stopped)
        return true;
    m_services.messageBoxes.show(window, QStringLiteral("完成"),
                                 QStringLiteral("音韵星已为你将拼音转换至Word文档“%1”中，请在word中进行编辑！").arg(shownPath),
                                 MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    return true;
}
