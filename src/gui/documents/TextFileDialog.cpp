/*
 * Builds the file dialog's widgets from a Setup, then turns the name the user types or picks into
 * a confirmed path. textsOf picks the caption, type text, button and pattern for each use. The
 * constructor lays out the browser, name and type rows, and adds an encoding row only when saving
 * text. Clicks in FileBrowser fill the name box, and activations confirm at once. confirm checks
 * the name, adds the entry's extension in save mode, asks before an overwrite, then stores m_path
 * and accepts. Callers read path() and encoding() after that.
 */
#include "gui/documents/TextFileDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/documents/FileNameRules.h"
#include "gui/documents/FileBrowser.h"
#include "gui/documents/FileDialogFrame.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/shell/NamedWidget.h"

namespace {

struct SetupTexts
{
    QString caption;
    QString typeText;
    QString button;
    QString pattern;
};

// Import and Save return from inside the switch. DesignTexts breaks out to the defaults below,
// which also cover any Use value not listed.
SetupTexts textsOf(const TextFileDialog::Setup &setup)
{
    using Use = TextFileDialog::Setup::Use;
    switch (setup.use) {
    case Use::Import:
        return {QStringLiteral("将txt、rtf文件导入到音韵星中!"), QStringLiteral("文本文件(*.txt、*.rtf)"),
                QStringLiteral("打开"), QStringLiteral("*.txt;*.rtf")};
    case Use::Save: {
        // The suffix comes from the chosen format, so a suffix of rtf yields the pattern *.rtf and
        // the type text 文本文件(*.rtf).
        const QString suffix = DocumentFormats::of(setup.format).fileSuffix();
        return {QStringLiteral("将拼音保存为%1文件!").arg(suffix), QStringLiteral("文本文件(*.%1)").arg(suffix),
                QStringLiteral("保存"), QStringLiteral("*.") + suffix};
    }
    case Use::DesignTexts:
        break;
    }
    return {QStringLiteral("导入文本"), QStringLiteral("文本文件(*.txt,*.rtf)"), QStringLiteral("打开"),
            QStringLiteral("*.txt;*.rtf")};
}

} // namespace

TextFileDialog::TextFileDialog(Setup setup, const QString &startFolder, const Volumes &volumes,
                               MessageBoxes &messageBoxes, QWidget *parent)
    : QDialog(parent)
    , m_setup(setup)
    , m_messageBoxes(messageBoxes)
{
    setObjectName(QStringLiteral("Form9"));
    const SetupTexts texts = textsOf(setup);
    setWindowTitle(texts.caption);

    m_locationLabel = named<QLabel>("SkinLabel3", QStringLiteral("文件位置"), this);
    m_browser = new FileBrowser(volumes, messageBoxes, this);
    m_nameLabel = named<QLabel>("SkinLabel1", QStringLiteral("文件名"), this);
    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    m_typeLabel = named<QLabel>("SkinLabel2", QStringLiteral("文件类型"), this);
    m_typeBox = new QLineEdit(texts.typeText, this);
    m_typeBox->setObjectName(QStringLiteral("Text2"));
    m_typeBox->setReadOnly(true);
    m_confirmButton = new QPushButton(texts.button, this);
    m_confirmButton->setObjectName(QStringLiteral("Command1"));
    m_confirmButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("Command2"));
    m_browser->setMinimumSize(480, 240);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_locationLabel, 0, 0, 1, 3);
    layout->addWidget(m_browser, 1, 0, 1, 3);
    layout->addWidget(m_nameLabel, 2, 0);
    layout->addWidget(m_nameBox, 2, 1);
    layout->addWidget(m_confirmButton, 2, 2);
    layout->addWidget(m_typeLabel, 3, 0);
    layout->addWidget(m_typeBox, 3, 1);
    layout->addWidget(m_cancelButton, 3, 2);
    // The encoding row exists only for a Text save. Otherwise m_encodingBox stays null, and
    // encoding() and offersEncoding() test for that.
    if (isSaveMode() && setup.format == DocumentFormatId::Text) {
        m_encodingLabel = named<QLabel>("encodingLabel", QStringLiteral("编码"), this);
        m_encodingBox = new QComboBox(this);
        m_encodingBox->setObjectName(QStringLiteral("encodingBox"));
        // What the item says, and what its choice is.
        m_encodingBox->addItem(QStringLiteral("UTF-8（Linux 程序通用）"), int(TextFile::Choice::Utf8));
        m_encodingBox->addItem(QStringLiteral("GBK（中文 Windows 记事本）"), int(TextFile::Choice::Gbk));
        m_encodingLabel->setBuddy(m_encodingBox);
        layout->addWidget(m_encodingLabel, 4, 0);
        layout->addWidget(m_encodingBox, 4, 1);
    }
    FileDialogFrame::setUp(*this);

    m_browser->setPattern(texts.pattern);
    m_browser->setFolder(startFolder);

    // A single click only copies the name; an activation also confirms, as if Command1 had been
    // pressed.
    connect(m_browser, &FileBrowser::fileClicked, m_nameBox, &QLineEdit::setText);
    connect(m_browser, &FileBrowser::fileActivated, this, [this](const QString &name) {
        m_nameBox->setText(name);
        confirm();
    });
    connect(m_confirmButton, &QPushButton::clicked, this, &TextFileDialog::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TextFile::Choice TextFileDialog::encoding() const
{
    // Without the combo box the stored m_encoding is returned, which stays UTF-8 unless
    // setEncoding changed it.
    return m_encodingBox ? TextFile::Choice(m_encodingBox->currentData().toInt()) : m_encoding;
}

void TextFileDialog::setEncoding(TextFile::Choice encoding)
{
    m_encoding = encoding;
    // findData gives -1 for a choice with no item, which leaves the combo box with no current
    // item. m_encoding is kept either way.
    if (m_encodingBox)
        m_encodingBox->setCurrentIndex(m_encodingBox->findData(int(encoding)));
}

QString TextFileDialog::folder() const
{
    return m_browser->folder();
}

void TextFileDialog::confirm()
{
    QString name = m_nameBox->text();
    // An empty name shows an error and keeps the dialog open, with focus on the name box.
    if (name.isEmpty()) {
        m_messageBoxes.show(this, QStringLiteral("缺少文件名"), QStringLiteral("请输入或选择文件名!"),
                            MessageBoxes::Icon::Error, MessageBoxes::Buttons::Ok);
        m_nameBox->setFocus();
        return;
    }
    if (isSaveMode()) {
        // The completed name is written back so the box shows the name actually used, e.g. pinyin
        // becoming pinyin.txt for a Text entry.
        name = FileNameRules::withEntryExtension(name, entryFormat());
        m_nameBox->setText(name);
    }
    const QString path = FileNameRules::joinFolder(m_browser->folder(), name);
    // Only save mode asks about existing files; an import path is not checked for existence here.
    if (isSaveMode() && QFileInfo::exists(path)) {
        const auto answer =
            m_messageBoxes.show(this, QStringLiteral("保存文件"), QStringLiteral("此文件已存在，是否要覆盖此文件？"),
                                MessageBoxes::Icon::Warning, MessageBoxes::Buttons::OkCancel);
        if (answer != MessageBoxes::Answer::Ok) {
            // Declining closes the dialog instead of letting the user pick another name.
            reject(); // nothing is written
            return;
        }
    }
    // m_path is set only here, so path() stays empty after any rejection.
    m_path = path;
    accept();
}

void TextFileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring runs on every show, after the base class has handled the event.
    FileDialogFrame::centreOnScreen(*this);
}
