/*
 * Shows the readings held by a UserReadingsStore in a two-column table and edits them through the
 * store: the boxes and buttons call its set, remove and setAll, and the import and export
 * functions load and save other files. The table and the bad-line label are rebuilt only in
 * refresh, which runs once in the constructor and then on each changed signal of the store. The
 * edit slots only report their outcome in the status label. Selecting a row copies it into the two
 * boxes, so 添加/修改 with the same word replaces that entry.
 */
#include "gui/readings/UserReadingsDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dictionary/UserReadingsText.h"
#include "core/settings/UserReadingsFile.h"
#include "core/settings/UserReadingsStore.h"

namespace {

// Turns a parse problem into the message the user sees. Only BadSyllable uses detail, quoting the
// rejected syllable, and a value outside the four cases gives an empty string.
QString problemText(UserReadingsText::Problem problem, const QString &detail)
{
    switch (problem) {
    case UserReadingsText::Problem::NoSyllables:
        return QStringLiteral("词语后没有拼音");
    case UserReadingsText::Problem::NotHanzi:
        return QStringLiteral("词语中有不是汉字的字符");
    case UserReadingsText::Problem::SyllableCount:
        return QStringLiteral("拼音的个数与字数不同");
    case UserReadingsText::Problem::BadSyllable:
        return QStringLiteral("“%1”不是拼音").arg(detail);
    }
    return QString();
}

// Builds one message line per unreadable line of the text, with its line number, reason and
// original text, joined by newlines. With no bad lines the result is empty, which refresh uses to
// hide the label.
QString badLinesText(const UserReadingsText &text)
{
    QStringList lines;
    for (const UserReadingsText::BadLine &bad : text.badLines())
        lines << QStringLiteral("第 %1 行无法读取（%2），保留在文件中：%3")
                     .arg(bad.lineNumber)
                     .arg(problemText(bad.problem, bad.detail), bad.text);
    return lines.join(u'\n');
}

} // namespace

UserReadingsDialog::UserReadingsDialog(UserReadingsStore &store, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("UserReadingsDialog"));
    setWindowTitle(QStringLiteral("我的读音"));

    // The note names the store's own file in the platform's separators, so the user sees which
    // file the changes are written to.
    auto *note = new QLabel(QStringLiteral("这里的词语和单字按您给的读音转换，先于内置词表。文件：%1")
                                .arg(QDir::toNativeSeparators(store.path())),
                            this);
    note->setWordWrap(true);

    // Rows are filled in refresh. Editing in the cells is off, so every change goes through the
    // boxes and the store.
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("ReadingsList"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("词语"), QStringLiteral("读音")});
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_word = new QLineEdit(this);
    m_word->setObjectName(QStringLiteral("WordBox"));
    m_word->setPlaceholderText(QStringLiteral("词语或单字"));
    m_syllables = new QLineEdit(this);
    m_syllables->setObjectName(QStringLiteral("ReadingBox"));
    m_syllables->setPlaceholderText(QStringLiteral("读音，如 yín hánɡ 或 yin2 hang2"));
    m_add = new QPushButton(QStringLiteral("添加/修改"), this);
    m_add->setObjectName(QStringLiteral("AddButton"));
    m_remove = new QPushButton(QStringLiteral("删除"), this);
    m_remove->setObjectName(QStringLiteral("RemoveButton"));
    auto *importButton = new QPushButton(QStringLiteral("导入…"), this);
    importButton->setObjectName(QStringLiteral("ImportButton"));
    auto *exportButton = new QPushButton(QStringLiteral("导出…"), this);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    // With auto-default off no button becomes the dialog's default. Enter in the reading box then
    // runs addFromBoxes through returnPressed alone, and Enter in the word box presses nothing.
    for (QPushButton *button : {m_add, m_remove, importButton, exportButton, close})
        button->setAutoDefault(false);

    m_badLines = new QLabel(this);
    m_badLines->setObjectName(QStringLiteral("BadLinesLabel"));
    m_badLines->setWordWrap(true);
    m_badLines->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusLabel"));
    m_status->setWordWrap(true);

    auto *entry = new QHBoxLayout;
    // The reading box gets twice the stretch of the word box.
    entry->addWidget(m_word, 1);
    entry->addWidget(m_syllables, 2);
    entry->addWidget(m_add);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_list, 1);
    layout->addLayout(entry);
    layout->addWidget(m_badLines);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(m_add, &QPushButton::clicked, this, &UserReadingsDialog::addFromBoxes);
    connect(m_syllables, &QLineEdit::returnPressed, this, &UserReadingsDialog::addFromBoxes);
    connect(m_remove, &QPushButton::clicked, this, &UserReadingsDialog::removeSelected);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &UserReadingsDialog::selectionChanged);
    connect(importButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("导入读音"), QString(),
                                                          QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
        if (!path.isEmpty())
            importFrom(path);
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QStringLiteral("导出读音"), UserReadingsFile::fileName(),
                                         QStringLiteral("文本文件 (*.txt)"));
        if (!path.isEmpty())
            exportTo(path);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Each change signal of the store redraws the table; the call below fills it the first time.
    connect(&m_store, &UserReadingsStore::changed, this, &UserReadingsDialog::refresh);
    refresh();
}

UserReadingsDialog::~UserReadingsDialog() = default;

void UserReadingsDialog::refresh()
{
    // The rows are rebuilt from the store's entries on each call: setRowCount drops surplus rows
    // and setItem replaces the old items.
    const QList<UserReading> entries = m_store.text().entries();
    m_list->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        m_list->setItem(row, 0, new QTableWidgetItem(entries[row].word));
        m_list->setItem(row, 1, new QTableWidgetItem(entries[row].syllables));
    }
    // The remove button follows whatever selection survives the rebuild.
    m_remove->setEnabled(!m_list->selectedItems().isEmpty());
    const QString bad = badLinesText(m_store.text());
    m_badLines->setText(bad);
    m_badLines->setVisible(!bad.isEmpty());
}

void UserReadingsDialog::selectionChanged()
{
    const QList<QTableWidgetItem *> selected = m_list->selectedItems();
    m_remove->setEnabled(!selected.isEmpty());
    if (selected.isEmpty())
        return;
    // With single row selection the first selected item names the row. Both cells are copied so
    // the boxes can be edited and added back.
    const int row = selected.front()->row();
    m_word->setText(m_list->item(row, 0)->text());
    m_syllables->setText(m_list->item(row, 1)->text());
}

bool UserReadingsDialog::addFromBoxes()
{
    // problem holds NoSyllables before the call, so it has a defined value whatever parseEntry
    // sets. The word and syllables are parsed as the single line "word syllables" under the
    // store's rule.
    UserReadingsText::Problem problem = UserReadingsText::Problem::NoSyllables;
    QString detail;
    const auto entry = UserReadingsText::parseEntry(m_word->text().trimmed() + u' ' + m_syllables->text(),
                                                    m_store.rule(), &problem, &detail);
    // An empty word is rejected with its own message, whatever the parse said. For example, an
    // empty word box with "yin2" typed reports the missing word.
    if (m_word->text().trimmed().isEmpty() || !entry) {
        showStatus(QStringLiteral("不能添加：%1。").arg(m_word->text().trimmed().isEmpty()
                                                            ? QStringLiteral("请填写词语或单字")
                                                            : problemText(problem, detail)));
        return false;
    }
    // The boxes are cleared and true is returned once the entry parses. A write error only changes
    // the status text.
    const QString error = m_store.set(*entry);
    showStatus(error.isEmpty() ? QStringLiteral("已记住：%1").arg(UserReadingsText::formatEntry(*entry))
                               : QStringLiteral("无法写入文件：%1").arg(error));
    m_word->clear();
    m_syllables->clear();
    return true;
}

void UserReadingsDialog::removeSelected()
{
    const QList<QTableWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The entry is removed by its word, the text in column 0 of the selected row.
    const QString word = m_list->item(selected.front()->row(), 0)->text();
    const QString error = m_store.remove(word);
    showStatus(error.isEmpty() ? QStringLiteral("已删除：%1").arg(word)
                               : QStringLiteral("无法写入文件：%1").arg(error));
}

void UserReadingsDialog::importFrom(const QString &path)
{
    // A load error, or a path that does not exist, stops the import before the store is touched.
    const UserReadingsFile::Loaded loaded = UserReadingsFile::load(path, m_store.rule());
    if (!loaded.error.isEmpty() || !QFile::exists(path)) {
        showStatus(QStringLiteral("无法读取 %1。").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // setAll takes the loaded text as a whole. The status counts the entries read, lists the lines
    // left out, and adds any write error last.
    const QString error = m_store.setAll(loaded.text);
    QString text = QStringLiteral("导入了 %1 条。").arg(loaded.text.entryCount());
    if (const qsizetype bad = loaded.text.badLines().size())
        text += QStringLiteral("%1 行无法读取，未导入：\n%2").arg(bad).arg(badLinesText(loaded.text));
    if (!error.isEmpty())
        text += QStringLiteral("\n无法写入文件：%1").arg(error);
    showStatus(text);
}

void UserReadingsDialog::exportTo(const QString &path)
{
    // Writes the store's current text to the chosen path and reports either the native path or the
    // error.
    const QString error = UserReadingsFile::save(path, m_store.text());
    showStatus(error.isEmpty() ? QStringLiteral("已导出到 %1。").arg(QDir::toNativeSeparators(path))
                               : QStringLiteral("无法导出：%1").arg(error));
}

// Each outcome replaces the previous status message.
void UserReadingsDialog::showStatus(const QString &text)
{
    m_status->setText(text);
}
