#include "gui/documents/DocumentExportCommands.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>

#include "core/documents/DocumentExport.h"
#include "core/documents/HtmlPageWriter.h"
#include "core/documents/WordDocumentSettings.h"
#include "core/text/TextDecoding.h"
#include "gui/documents/DocumentFileCommands.h"
#include "gui/documents/HtmlFileDialog.h"
#include "gui/documents/SaveAsNewFile.h"
#include "gui/shell/MainWindow.h"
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
        m_stop = QObject::connect(m_commands.m_window.conversionPage().stopButton, &QAbstractButton::clicked,
                                  &m_commands, [host] { host->stop(); });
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

DocumentExportCommands::DocumentExportCommands(MainWindow &window, Wiring wiring, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_wiring(std::move(wiring))
    , m_chineseBox(window.conversionPage().chineseBox)
    , m_host({window.conversionPage().progressStrip, window.conversionPage().progressFill,
              window.conversionPage().stopButton})
{
    m_window.installEventFilter(this);
}

bool DocumentExportCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Closing the window ends a walk that is letting events run; nothing is saved after it.
    if (watched == &m_window && event->type() == QEvent::Close && m_running) {
        m_abandoned = true;
        m_host.stop();
    }
    return QObject::eventFilter(watched, event);
}

QString DocumentExportCommands::input() const
{
    // Line breaks as CR LF: the walk makes a row break of the CR and a cell of the LF.
    return TextDecoding::withCrLf(m_chineseBox->toPlainText());
}

QString DocumentExportCommands::documentsFolder() const
{
    if (!m_wiring.documentsFolder.isEmpty())
        return m_wiring.documentsFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void DocumentExportCommands::saveFailed(const QString &path, const QString &reason)
{
    m_wiring.messageBoxes->show(&m_window, QStringLiteral("错误"),
                                QStringLiteral("无法保存文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason),
                                MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
}

bool DocumentExportCommands::exportHtmlPage()
{
    if (m_running)
        return false;
    HtmlFileDialog &dialog = m_wiring.files->htmlFileDialog();
    // runDialog releases always-on-top first. A declined overwrite leaves the dialog open
    // with "false" in Label2 until the user saves again or gives up.
    if (m_window.runDialog(dialog) != QDialog::Accepted || !dialog.confirmed() || dialog.path().isEmpty())
        return false;
    const QString path = dialog.path();
    m_wiring.files->rememberFolder(QFileInfo(path).absolutePath());
    const double perRow = HtmlPageWriter::perRowNumber(dialog.perRowText());

    std::optional<QByteArray> page;
    {
        const QString text = input();
        Walk walk(*this);
        page = DocumentExport::htmlPage(*m_wiring.dictionary, text, perRow, m_host);
        if (walk.end() != WalkEnd::Finished)
            page.reset();
    }
    bool written = false;
    if (page) {
        QSaveFile file(path);
        written = file.open(QIODevice::WriteOnly) && file.write(*page) == page->size() && file.commit();
        if (!written) {
            file.cancelWriting();
            saveFailed(path, file.errorString());
        } else {
            const auto answer =
                m_wiring.messageBoxes->show(&m_window, QStringLiteral("拼音输出"),
                                            QStringLiteral("音韵星已为你将拼音成功输出到：%1！你现在要打开此文件吗?")
                                                .arg(QDir::toNativeSeparators(path)),
                                            MessageBoxes::Icon::Warning, MessageBoxes::Buttons::OkCancel);
            if (answer == MessageBoxes::Answer::Ok)
                m_wiring.urlOpener->open(QUrl::fromLocalFile(path));
        }
    }
    dialog.clearName();
    return written;
}

bool DocumentExportCommands::exportWordDocument()
{
    if (m_running)
        return false;
    const QString text = input();
    if (text.isEmpty()) {
        m_wiring.messageBoxes->show(&m_window, QStringLiteral("错误"), QStringLiteral("请先输入汉字！"),
                                    MessageBoxes::Icon::Warning, MessageBoxes::Buttons::Ok);
        m_chineseBox->setFocus();
        return false;
    }
    // Checked before anything is walked: a bad size or spacing would otherwise show only in
    // a document that Word or LibreOffice cannot lay out.
    WordDocumentSettings::Problem problem;
    const std::optional<WordDocumentSettings> settings =
        WordDocumentSettings::fromTexts(WordDocumentSettings::Texts::read(*m_wiring.settings), problem);
    if (!settings) {
        m_wiring.messageBoxes->show(&m_window, QStringLiteral("错误"), problem.message(), MessageBoxes::Icon::Error,
                                    MessageBoxes::Buttons::Ok);
        return false;
    }

    DocumentExport::WordDocument document;
    WalkEnd end = WalkEnd::Finished;
    {
        Walk walk(*this);
        document = DocumentExport::wordDocument(*m_wiring.dictionary, text, *settings, m_host);
        end = walk.end();
    }
    if (end == WalkEnd::Abandoned)
        return false;
    const QString folder = documentsFolder();
    const QString fileName = QString::fromUtf8(kWordFileName);
    if (document.docx.isEmpty()) {
        saveFailed(QDir(folder).filePath(fileName), QStringLiteral("内存不足，无法生成文档"));
        return false;
    }
    const SavedNewFile saved = saveAsNewFile(folder, fileName, document.docx);
    if (!saved.ok()) {
        saveFailed(saved.path, saved.error);
        return false;
    }
    m_wiring.urlOpener->open(QUrl::fromLocalFile(saved.path));
    if (end == WalkEnd::Stopped)
        return true;
    m_wiring.messageBoxes->show(&m_window, QStringLiteral("完成"),
                                QStringLiteral("音韵星已为你将拼音转换至Word文档“%1”中，请在word中进行编辑！")
                                    .arg(QDir::toNativeSeparators(saved.path)),
                                MessageBoxes::Icon::Information, MessageBoxes::Buttons::Ok);
    m_window.showMinimized();
    return true;
}
