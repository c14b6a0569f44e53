#pragma once

#include <QDialog>

class FileBrowser;
class MessageBoxes;
class QLabel;
class QLineEdit;
class QPushButton;
class Volumes;

// Form15 (输出为htm文件): chooses the page file of the HTML export and the number of
// characters per table row (Text3, "17" at first). It is made once and then only hidden,
// so its number, folder and lists stay as the user left them.
//
// 保存 (Command1): a per-row text that reads below 1 ("", "0", "abc", "-3") gets the
// message 请输入每行字数，默认值为17 and becomes "17"; an empty name gets 请输入或选择文件名!;
// then the path is the folder and the name, ".htm" added unless the name ends in ".htm"
// or ".html" (without regard to case), and the name box holds that path. An existing file
// is replaced only after OK; Cancel empties the name box and the dialog stays open, and a
// later 保存 decides afresh. Accepted means confirmed() ("true" in Label2); 取消, Esc and
// the close box reject with "false".
class HtmlFileDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HtmlFileDialog)

public:
    static constexpr const char *kDefaultPerRow = "17";

    HtmlFileDialog(const QString &startFolder, const Volumes &volumes, MessageBoxes &messageBoxes,
                   QWidget *parent = nullptr);

    // Label2: "true" after a confirmed 保存, "false" after 取消 or a declined overwrite.
    bool confirmed() const;
    // The page file's path (the name box after 保存).
    QString path() const;
    // Text3 as the user left it; its reading as a number is the export's business.
    QString perRowText() const;
    QString folder() const;
    // The HTML export empties the name box when it is done.
    void clearName();
    FileBrowser &browser() const { return *m_browser; }

public slots:
    // Command1: 保存.
    void confirm();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    MessageBoxes &m_messageBoxes;

    QLabel *m_locationLabel = nullptr;
    FileBrowser *m_browser = nullptr; // Drive1, Dir1, File1
    QLabel *m_perRowLabel = nullptr; // SkinLabel3
    QLineEdit *m_perRowBox = nullptr; // Text3
    QLabel *m_nameLabel = nullptr; // SkinLabel1
    QLineEdit *m_nameBox = nullptr; // Text1
    QLabel *m_typeLabel = nullptr; // SkinLabel2
    QLineEdit *m_typeBox = nullptr; // Text2
    QPushButton *m_saveButton = nullptr; // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
    QLabel *m_result = nullptr; // Label2, hidden: "true" or "false"
};
