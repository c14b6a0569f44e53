#pragma once

#include <QDialog>

#include "core/documents/DocumentFormats.h"

class FileBrowser;
class MessageBoxes;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Volumes;

// Form9, the program's own file dialog for text files: opening a .txt or .rtf file for
// the import, and choosing the file the pinyin box is saved to. Its caption, type box,
// button and file pattern come from the use it is set up for:
//
//   set-up          caption                          type box                 button  pattern
//   DesignTexts     导入文本                          文本文件(*.txt,*.rtf)     打开    *.txt;*.rtf
//   Import          将txt、rtf文件导入到音韵星中!      文本文件(*.txt、*.rtf)    打开    *.txt;*.rtf
//   save(Text)      将拼音保存为txt文件!              文本文件(*.txt)           保存    *.txt
//   save(Rtf)       将拼音保存为rtf文件!              文本文件(*.rtf)           保存    *.rtf
// (a format saved through this dialog gives its suffix to the texts of its save set-up)
//
// 打开/保存 (Command1) checks the name, completes it (in save mode a name without ".txt"
// or ".rtf" gets the entry's extension), asks before an existing file is replaced, and
// accepts with path() set; a declined overwrite rejects. Saving a text file, the dialog
// also offers its encoding (encodingBox): UTF-8 first, then GBK. 取消, Esc and the close box reject.
// The dialog lives for one use: the caller runs it and then imports or saves path().
class TextFileDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFileDialog)

public:
    struct Setup
    {
        enum class Use { DesignTexts, Import, Save };
        Use use = Use::Import;
        DocumentFormatId format = DocumentFormatId::Text; // what Save saves

        static Setup designTexts() { return {Use::DesignTexts}; }
        static Setup import() { return {Use::Import}; }
        static Setup save(DocumentFormatId format) { return {Use::Save, format}; }
        friend bool operator==(const Setup &, const Setup &) = default;
    };

    TextFileDialog(Setup setup, const QString &startFolder, const Volumes &volumes, MessageBoxes &messageBoxes,
                   QWidget *parent = nullptr);

    Setup setup() const { return m_setup; }
    bool isSaveMode() const { return m_setup.use == Setup::Use::Save; }
    // The format of the menu entry that opened a save dialog.
    const DocumentFormat &entryFormat() const { return DocumentFormats::of(m_setup.format); }
    // The confirmed file, once accepted.
    QString path() const { return m_path; }
    QString folder() const;
    FileBrowser &browser() const { return *m_browser; }
    // Whether the dialog offers the encoding: it saves a text file.
    bool offersEncoding() const { return m_encodingBox != nullptr; }
    // The encoding chosen for a text file; the one set where the dialog does not offer it
    // (a .txt name given in the RTF save); UTF-8 until set or chosen.
    TextFile::Choice encoding() const;
    void setEncoding(TextFile::Choice encoding);

public slots:
    // Command1: 打开 or 保存.
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Setup m_setup;
    MessageBoxes &m_messageBoxes;
    QString m_path;
    TextFile::Choice m_encoding = TextFile::Choice::Utf8;

    QLabel *m_locationLabel = nullptr; // SkinLabel3
    FileBrowser *m_browser = nullptr; // Drive1, Dir1, File1
    QLabel *m_nameLabel = nullptr; // SkinLabel1
    QLineEdit *m_nameBox = nullptr; // Text1
    QLabel *m_typeLabel = nullptr; // SkinLabel2
    QLineEdit *m_typeBox = nullptr; // Text2
    QPushButton *m_confirmButton = nullptr; // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
    QLabel *m_encodingLabel = nullptr; // 编码, when a text file is saved
    QComboBox *m_encodingBox = nullptr; // UTF-8, GBK
};

Q_DECLARE_METATYPE(TextFileDialog::Setup)
