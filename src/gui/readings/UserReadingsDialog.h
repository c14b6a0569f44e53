#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class UserReadingsStore;

// 我的读音: the user's own readings, a word (or a character) and its syllables each,
// which the conversion reads before the built-in tables. Lists them, adds or changes one
// (添加/修改: the syllables as typed, "yin2 hang2" or "yín hánɡ"), removes the selected
// one, imports the entries of another file and exports the whole file. Every change is
// written at once; a line of the file the program cannot read is shown with its number
// and stays in the file.
class UserReadingsDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserReadingsDialog)

public:
    explicit UserReadingsDialog(UserReadingsStore &store, QWidget *parent = nullptr);
    ~UserReadingsDialog() override;

    // 添加/修改 with the two boxes; false (and the reason shown) when they do not make an entry.
    bool addFromBoxes();
    // 删除 of the selected entry.
    void removeSelected();
    // 导入… and 导出… once a file is chosen; the outcome is shown in the status line.
    void importFrom(const QString &path);
    void exportTo(const QString &path);

private:
    void refresh();
    void selectionChanged();
    void showStatus(const QString &text);

    UserReadingsStore &m_store;
    QTableWidget *m_list = nullptr; // ReadingsList: 词语, 读音
    QLineEdit *m_word = nullptr; // WordBox
    QLineEdit *m_syllables = nullptr; // ReadingBox
    QPushButton *m_add = nullptr; // AddButton 添加/修改
    QPushButton *m_remove = nullptr; // RemoveButton 删除
    QLabel *m_badLines = nullptr; // BadLinesLabel
    QLabel *m_status = nullptr; // StatusLabel
};
